#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/tests/AudioTestSupport.h"
#include "engine/base/Exceptions.h"

namespace AudioOutputTests {

using namespace Engine;

namespace {

class AudioOutputTest : public AudioTest::AudioFixture {
protected:
    // A one-second 1 kHz clip whose frame f holds f + 1 on channel 0 and -(f + 1) on channel 1 (or
    // f + 1 alone when mono), so a read shows which frames it came from and silence reads 0.
    AudioClip* Numbered(int32_t channels, const char* name = "numbered") {
        AudioClip* clip = Clip(1.0f, name);
        if (channels == 2) {
            Object::DestroyImmediate(clip);
            clip = AudioClip::Create(name, 1000, 2, 1000);
            objects.emplace_back(clip);
        }
        std::vector<float> data;
        for (int f = 0; f < 1000; ++f)
            for (int c = 0; c < channels; ++c) data.push_back(c == 0 ? f + 1.0f : -(f + 1.0f));
        clip->SetData(data, 0);
        return clip;
    }
    static std::vector<float> Output(const AudioSource& source, std::size_t count, int32_t channel) {
        std::vector<float> samples(count, 99.0f);
        source.GetOutputData(samples, channel);
        return samples;
    }
};

} // namespace

TEST_F(AudioOutputTest, SamplesEndAtThePlayPositionPerChannelScaledByTheHeardVolume) {
    AudioSource* source = Source(Numbered(2));
    source->SetVolume(0.5f);
    source->Play();
    Frames(1, 0.0625f); // 62.5 clip frames in

    // 48 output samples span one millisecond: frames 61 and 62 of the clip.
    std::vector<float> left = Output(*source, 48, 0);
    EXPECT_EQ(left.back(), 0.5f * 63.0f);
    EXPECT_EQ(left.front(), 0.5f * 62.0f);
    std::vector<float> right = Output(*source, 48, 1);
    EXPECT_EQ(right.back(), -0.5f * 63.0f);

    // At pitch 2 the same samples reach twice as far back.
    source->SetPitch(2.0f);
    EXPECT_EQ(Output(*source, 48, 0).front(), 0.5f * 61.0f);
    source->SetPitch(1.0f);

    // A read reaching before the start is silent there, unless the clip loops (then it wraps).
    std::vector<float> early = Output(*source, 4800, 0);
    EXPECT_EQ(early.front(), 0.0f);
    EXPECT_EQ(early.back(), 0.5f * 63.0f);
    source->SetLoop(true);
    EXPECT_EQ(Output(*source, 4800, 0).front(), 0.5f * 963.0f); // 37.4 frames before the start: frame 962

    // Lip sync's measure: the mean absolute sample over both channels.
    float level = 0.0f;
    for (int32_t channel = 0; channel < 2; ++channel)
        for (float s : Output(*source, 48, channel)) level += std::fabs(s);
    EXPECT_GT(level / 96.0f, 0.0f);

    EXPECT_THROW(source->GetOutputData(left, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(source->GetOutputData(left, -1), ArgumentOutOfRangeException);
}

TEST_F(AudioOutputTest, AMonoClipFeedsBothChannelsAndOneShotsAddUp) {
    AudioSource* source = Source(Numbered(1));
    source->Play();
    Frames(1, 0.0625f);
    EXPECT_EQ(Output(*source, 8, 0), Output(*source, 8, 1));
    EXPECT_EQ(Output(*source, 8, 1).back(), 63.0f);

    source->Stop();
    source->PlayOneShot(Numbered(1, "shot"), 0.25f);
    Frames(1, 0.0625f);
    EXPECT_EQ(Output(*source, 8, 0).back(), 0.25f * 63.0f); // the stopped clip adds nothing
}

TEST_F(AudioOutputTest, SilenceWhileNothingIsHeard) {
    AudioSource* source = Source(Numbered(1));
    const std::vector<float> silence(16, 0.0f);
    EXPECT_EQ(Output(*source, 16, 0), silence); // stopped

    source->Play();
    Frames(1, 0.0625f);
    source->Pause();
    EXPECT_EQ(Output(*source, 16, 0), silence);
    source->UnPause();
    ASSERT_NE(Output(*source, 16, 0), silence);

    source->SetMute(true);
    EXPECT_EQ(Output(*source, 16, 0), silence);
    source->SetMute(false);
    AudioListener::SetVolume(0.0f);
    EXPECT_EQ(Output(*source, 16, 0), silence);
    AudioListener::SetVolume(1.0f);

    AudioListener::SetPause(true);
    EXPECT_EQ(Output(*source, 16, 0), silence);
    source->SetIgnoreListenerPause(true);
    EXPECT_NE(Output(*source, 16, 0), silence);
    AudioListener::SetPause(false);

    source->PlayDelayed(1.0f);
    EXPECT_EQ(Output(*source, 16, 0), silence); // still waiting out the delay

    AudioClip* empty = Clip(1.0f, "never set");
    AudioSource* unset = Source(empty, "Unset");
    unset->Play();
    Frames(1, 0.0625f);
    EXPECT_EQ(Output(*unset, 16, 0), silence);
}

} // namespace AudioOutputTests
