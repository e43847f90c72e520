#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <mutex>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioFilterReader.h"
#include "engine/audio/AudioThread.h"
#include "engine/core/Log.h"
#include "engine/core/ManualResetEvent.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"

namespace AudioFilterTests {

using namespace Engine;

namespace {

// A sixteenth of a second: 3000 output frames, so two blocks a frame and 952 frames carried over.
constexpr float Sixteenth = 0.0625f;
constexpr int32_t BlockFrames = AudioThread::blockFrames;
constexpr int32_t Channels = Audio::outputChannels;

// Keeps a copy of every block it is given and the thread it ran on; may scale the block in place.
struct Recorder : SceneComponent, IAudioFilterReader {
    void OnAudioFilterRead(std::span<float> data, int32_t channels) override {
        if (enter != nullptr) {
            enter->Set();
            // Long enough that a destroy that did not wait would be back before this call ends.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        {
            const std::lock_guard lock(mutex);
            blocks.emplace_back(data.begin(), data.end());
            this->channels = channels;
            thread = std::this_thread::get_id();
        }
        for (float& v : data) v *= scale;
        if (fail) throw std::runtime_error("filter failed");
        if (finished != nullptr) finished->store(true);
    }
    std::vector<std::vector<float>> Blocks() {
        const std::lock_guard lock(mutex);
        return blocks;
    }
    void Clear() {
        const std::lock_guard lock(mutex);
        blocks.clear();
    }

    std::mutex mutex;
    std::vector<std::vector<float>> blocks;
    int32_t channels = 0;
    std::thread::id thread;
    float scale = 1.0f;
    bool fail = false;
    ManualResetEvent* enter = nullptr;
    std::atomic<bool>* finished = nullptr;
};

class AudioFilterThreaded : public AudioTest::AudioFixture {
protected:
    // A clip whose frame i holds i + 1 on its first channel and -(i + 1) on a second, at `frequency` Hz.
    AudioClip* Ramp(int32_t frames, int32_t channels, int32_t frequency) {
        AudioClip* clip = AudioClip::Create("ramp", frames, channels, frequency);
        objects.emplace_back(clip);
        std::vector<float> data(static_cast<std::size_t>(frames * channels));
        for (int32_t i = 0; i < frames; ++i)
            for (int32_t c = 0; c < channels; ++c)
                data[static_cast<std::size_t>(i * channels + c)] = static_cast<float>(c == 0 ? i + 1 : -(i + 1));
        clip->SetData(data, 0);
        return clip;
    }
    static void Step(int count, float dt = Sixteenth) {
        AudioTest::AudioFixture::Frames(count, dt);
        AudioThread::WaitForBlocks();
    }
};

TEST_F(AudioFilterThreaded, BlocksRunOffTheMainThreadAndFollowTheClipsPlayPosition) {
    // One clip frame per output frame: block k holds clip frames k x 1024 on.
    AudioSource* source = Source(Ramp(48000, 2, Audio::outputSampleRate));
    source->SetVolume(0.5f);
    auto* recorder = source->sceneObject().AddComponent<Recorder>();
    source->Play();
    Step(16); // one second: 48000 frames make 46 whole blocks
    const std::vector<std::vector<float>> blocks = recorder->Blocks();
    ASSERT_EQ(blocks.size(), 46u);
    EXPECT_NE(recorder->thread, std::this_thread::get_id());
    EXPECT_NE(recorder->thread, std::thread::id());
    EXPECT_EQ(recorder->channels, Channels);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(blocks[k].size(), static_cast<std::size_t>(BlockFrames * Channels));
        for (std::size_t f : {std::size_t{0}, std::size_t{1}, std::size_t{BlockFrames - 1}}) {
            const float clipFrame = static_cast<float>(k * BlockFrames + f + 1);
            EXPECT_FLOAT_EQ(blocks[k][f * Channels], 0.5f * clipFrame);
            EXPECT_FLOAT_EQ(blocks[k][f * Channels + 1], -0.5f * clipFrame);
        }
    }
    EXPECT_EQ(AudioThread::blocksDone(), AudioThread::blocksQueued());
}

TEST_F(AudioFilterThreaded, AMonoClipFillsBothChannelsAtTheSourcesPitchAndLoops) {
    // A quarter-rate mono clip of 1000 frames at pitch 2: each clip frame lasts two output frames and
    // the loop comes round after 2000.
    AudioSource* source = Source(Ramp(1000, 1, Audio::outputSampleRate / 4));
    source->SetPitch(2.0f);
    source->SetLoop(true);
    auto* recorder = source->sceneObject().AddComponent<Recorder>();
    source->Play();
    Step(1);
    const std::vector<std::vector<float>> blocks = recorder->Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    const std::vector<float>& second = blocks[1];
    // Output frame 1024 + f reads clip frame ((1024 + f) / 2) mod 1000.
    for (int32_t f : {0, 1, 2, 975, 976, 1023}) {
        SCOPED_TRACE(f);
        const float expected = static_cast<float>(((BlockFrames + f) / 2) % 1000 + 1);
        EXPECT_FLOAT_EQ(second[static_cast<std::size_t>(f * Channels)], expected);
        EXPECT_FLOAT_EQ(second[static_cast<std::size_t>(f * Channels + 1)], expected);
    }
}

TEST_F(AudioFilterThreaded, AStreamedClipIsReadAsFarAsTheBlocksReach) {
    // The reader hands out 1, 2, 3, ... a block of 1024 frames at a time, as the play position needs them;
    // the filters' blocks see every frame they cover, also those the position reaches later in the step.
    float next = 1.0f;
    AudioClip* clip = AudioClip::Create("stream", 48000, 1, Audio::outputSampleRate, true, [&next](std::span<float> data) {
        for (float& v : data) v = next++;
    });
    objects.emplace_back(clip);
    AudioSource* source = Source(clip);
    auto* recorder = source->sceneObject().AddComponent<Recorder>();
    source->Play();
    Step(2); // 6000 frames: five blocks
    const std::vector<std::vector<float>> blocks = recorder->Blocks();
    ASSERT_EQ(blocks.size(), 5u);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(blocks[k][0], static_cast<float>(k * BlockFrames + 1));
        EXPECT_FLOAT_EQ(blocks[k][(BlockFrames - 1) * Channels + 1], static_cast<float>((k + 1) * BlockFrames));
    }
}

TEST_F(AudioFilterThreaded, FiltersOnOneObjectRunInOrderOnTheSameSamples) {
    AudioSource* source = Source(Ramp(48000, 2, Audio::outputSampleRate));
    SceneObject& object = source->sceneObject();
    auto* doubler = object.AddComponent<Recorder>();
    doubler->scale = 2.0f;
    auto* off = object.AddComponent<Recorder>();
    off->SetEnabled(false);
    auto* last = object.AddComponent<Recorder>();
    source->Play();
    Step(1);
    ASSERT_EQ(last->Blocks().size(), 2u);
    EXPECT_FLOAT_EQ(doubler->Blocks()[0][0], 1.0f);
    EXPECT_FLOAT_EQ(last->Blocks()[0][0], 2.0f); // what the first one left
    EXPECT_TRUE(off->Blocks().empty());
    // A filter enabled later joins at the next step (3952 frames with the 952 carried: three blocks).
    off->SetEnabled(true);
    Step(1);
    EXPECT_EQ(off->Blocks().size(), 3u);
    EXPECT_EQ(last->Blocks().size(), 5u);
}

TEST_F(AudioFilterThreaded, OnlyAPlayingSourcesBlocksComeAndTheyCarryItsStartDelayVolumeAndMute) {
    AudioSource* source = Source(Ramp(48000, 2, Audio::outputSampleRate));
    auto* recorder = source->sceneObject().AddComponent<Recorder>();
    auto blocks = [&] { return recorder->Blocks().size(); };

    Step(2);
    EXPECT_EQ(blocks(), 0u); // stopped
    source->Play();
    source->Pause();
    Step(2);
    EXPECT_EQ(blocks(), 0u); // paused
    source->UnPause();
    Step(1);
    EXPECT_EQ(blocks(), 2u);
    source->Stop();
    Step(2);
    EXPECT_EQ(blocks(), 2u);

    // A start 1024 frames late: the first block is silent, the second starts at the clip's first frame.
    recorder->Clear();
    source->PlayDelayed(static_cast<float>(BlockFrames) / Audio::outputSampleRate);
    Step(1);
    std::vector<std::vector<float>> got = recorder->Blocks();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FLOAT_EQ(got[0][(BlockFrames - 1) * Channels], 0.0f);
    EXPECT_NEAR(got[1][0], 1.0f, 1.0f); // the delay in float seconds may land a frame either side
    EXPECT_GT(got[1][Channels], 0.0f);

    recorder->Clear();
    source->SetMute(true);
    Step(1);
    got = recorder->Blocks();
    ASSERT_EQ(got.size(), 3u); // with the 952 frames carried over
    for (float v : got[0]) ASSERT_EQ(v, 0.0f);
}

TEST_F(AudioFilterThreaded, AFailingFilterIsLoggedAndTheNextOneStillRuns) {
    AudioSource* source = Source(Ramp(48000, 2, Audio::outputSampleRate));
    source->sceneObject().AddComponent<Recorder>()->fail = true;
    auto* next = source->sceneObject().AddComponent<Recorder>();
    LogCapture log;
    source->Play();
    Step(1);
    EXPECT_EQ(next->Blocks().size(), 2u);
    EXPECT_TRUE(log.Contains(LogType::Exception, "filter failed"));
}

TEST_F(AudioFilterThreaded, StoppingAFilterEndsItsCallsAndDestroyingItWaitsForARunningOne) {
    enum class How { Disable, Deactivate, Destroy };
    for (const How how : {How::Disable, How::Deactivate, How::Destroy}) {
        SCOPED_TRACE(static_cast<int>(how));
        AudioSource* source = Source(Ramp(48000, 2, Audio::outputSampleRate));
        SceneObject* filterObject = &source->sceneObject();
        auto* recorder = filterObject->AddComponent<Recorder>();
        ManualResetEvent entered;
        std::atomic<bool> finished{false};
        recorder->enter = &entered;
        recorder->finished = &finished;
        source->Play();
        AudioTest::AudioFixture::Frames(1, Sixteenth); // two blocks handed over, not waited for
        ASSERT_TRUE(entered.WaitFor(std::chrono::seconds(10)));
        const Handle<Recorder> alive(recorder);
        switch (how) {
        case How::Disable: recorder->SetEnabled(false); break;
        case How::Deactivate: filterObject->SetActive(false); break;
        case How::Destroy: Object::DestroyImmediate(recorder); break;
        }
        // The call that was running has ended, and none begins after it.
        EXPECT_TRUE(finished.load());
        AudioThread::WaitForBlocks();
        const std::size_t calls = alive.IsNull() ? 1u : recorder->Blocks().size();
        EXPECT_EQ(calls, 1u); // the second block of that step came after the stop
        Step(2);
        if (how == How::Destroy) {
            EXPECT_TRUE(alive.IsNull());
        } else {
            EXPECT_EQ(recorder->Blocks().size(), 1u);
        }
        Object::DestroyImmediate(filterObject);
    }
}

TEST_F(AudioFilterThreaded, DestroyingTheObjectStopsItsFiltersBeforeItGoes) {
    // Many steps with the object going mid-way: nothing runs on freed storage (the sanitizers watch).
    for (int round = 0; round < 20; ++round) {
        AudioSource* source = Source(Ramp(48000, 2, Audio::outputSampleRate));
        source->sceneObject().AddComponent<Recorder>();
        source->sceneObject().AddComponent<Recorder>()->scale = 0.5f;
        source->Play();
        AudioTest::AudioFixture::Frames(3, Sixteenth);
        Object::DestroyImmediate(&source->sceneObject());
    }
    AudioThread::WaitForBlocks();
    EXPECT_EQ(AudioThread::blocksDone(), AudioThread::blocksQueued());
    EXPECT_EQ(AudioThread::blocksQueued(), 20 * 8); // 3000, 3952 and 3880 frames: 2 + 3 + 3 blocks
}

// A program's whole life in a child process with blocks still going to the filters, left through exit()
// (which frees the scene content without disabling it): the thread must be done with them first.
[[noreturn]] void FilterAndExit() {
    Log::SetEchoToStderr(false);
    AudioClip* clip = AudioClip::Create("hum", 48000, 1, Audio::outputSampleRate);
    clip->SetData(std::vector<float>(48000, 0.25f), 0);
    auto* source = SceneObject::Create("Radio")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    for (int i = 0; i < 3; ++i) source->sceneObject().AddComponent<Recorder>();
    source->Play();
    for (int i = 0; i < 8; ++i) FrameLoop::Step(Sixteenth);
    std::exit(AudioThread::blocksQueued() > 0 ? 0 : 3);
}

TEST(AudioFilterThreadedDeathTest, LeavingTheProgramWhileBlocksGoToTheFiltersExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FilterAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace AudioFilterTests
