/*
 * Checks clips and the sources that play them: sample data, play position, play states, one-shots,
 * distance rolloff, copying and the listener's part in what is heard. Most tests start a source,
 * move the clock with Frames, which steps 0.1 s a frame unless told otherwise, and compare the
 * position with the seconds passed times the pitch. Positions are compared with a small tolerance
 * because the steps add up in floating point. AudioListener's volume and pause are static and
 * shared by all sources, so tests that pause the listener lift the pause again before they end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/tests/AudioTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace AudioSourceTests {

using namespace Engine;

namespace {

class AudioClipTest : public AudioTest::AudioFixture {};
class AudioSourceTest : public AudioTest::AudioFixture {};

} // namespace

TEST_F(AudioClipTest, ShapeAndSampleData) {
    AudioClip* clip = AudioClip::Create("voice", 32000, 2, 16000);
    objects.emplace_back(clip);
    // The count given to Create is in frames, not single values: 32000 frames at 16000 Hz last 2
    // s, whatever the number of channels.
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    EXPECT_EQ(clip->samples(), 32000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 16000);

    std::vector<float> read(4, 9.0f);
    clip->GetData(read, 10);
    EXPECT_EQ(read, std::vector<float>(4, 0.0f));  // never set: silence
    // Written across the end, the data wraps to the start.
    clip->SetData(std::vector<float>{1, 2, 3, 4, 5, 6}, 31999);
    // The six values were three stereo frames: 1, 2 went to the last frame, 31999, then 3, 4 to
    // frame 0 and 5, 6 to frame 1. A read across the end wraps in the same way.
    clip->GetData(read, 31999);
    EXPECT_EQ(read, (std::vector<float>{1, 2, 3, 4}));
    clip->GetData(read, 0);
    EXPECT_EQ(read, (std::vector<float>{3, 4, 5, 6}));

    EXPECT_THROW(clip->SetData(std::vector<float>{1, 2, 3}, 0), ArgumentException);  // half a frame
    // Offsets are in frames and run from 0 to 31999, so the frame count itself is already out of
    // range.
    EXPECT_THROW(clip->GetData(read, 32000), ArgumentOutOfRangeException);
    EXPECT_THROW(clip->GetData(read, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClip::Create("bad", 10, 0, 44100), ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClip::Create("bad", 10, 1, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClip::Create("bad", -1, 1, 44100), ArgumentOutOfRangeException);
}

TEST_F(AudioSourceTest, AdvancesWithTheFrameClockTimesPitch) {
    AudioSource* source = Source(Clip(4.0f));
    source->Play();
    Frames(5);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    source->SetPitch(2.0f);
    Frames(5);
    // 0.5 s from before plus five frames of 0.1 s at pitch 2: 0.5 + 1.0 = 1.5. A new pitch applies
    // from here on and does not rescale the time already played.
    EXPECT_NEAR(source->time(), 1.5f, 1e-4f);
    EXPECT_EQ(source->timeSamples(), 1500);
    // Game time scale does not slow sound down.
    Time::SetTimeScale(0.0f);
    source->SetPitch(0.5f);
    Frames(4);
    // Four frames at pitch 0.5 add 0.2 s even with the time scale at 0.
    EXPECT_NEAR(source->time(), 1.7f, 1e-4f);
    Time::SetTimeScale(1.0f);
    // Pitch stays within -3..3.
    source->SetPitch(10.0f);
    EXPECT_EQ(source->pitch(), 3.0f);
}

TEST_F(AudioSourceTest, EndOfClipStopsOrLoops) {
    AudioSource* once = Source(Clip(1.0f), "Once");
    AudioSource* looping = Source(Clip(1.0f), "Looping");
    looping->SetLoop(true);
    once->Play();
    looping->Play();
    // 0.9 s into a clip of 1 s, so both sources are still in their first pass.
    Frames(9);
    EXPECT_TRUE(once->isPlaying());
    Frames(2);
    EXPECT_FALSE(once->isPlaying());
    // After 1.1 s the source that plays once has stopped and gone back to the start.
    EXPECT_EQ(once->time(), 0.0f);
    EXPECT_TRUE(looping->isPlaying());
    // The loop keeps what ran past the end: 1.1 - 1.0 = 0.1. Restarting at exactly 0 would lose up
    // to a frame on each round.
    EXPECT_NEAR(looping->time(), 0.1f, 1e-4f);

    // Backwards from the end, then stopped at the start.
    AudioSource* reverse = Source(Clip(1.0f), "Reverse");
    reverse->SetPitch(-1.0f);
    reverse->Play();
    Frames(3);
    // With a negative pitch, Play from time 0 begins at the clip's end: 1.0 - 0.3 = 0.7.
    EXPECT_NEAR(reverse->time(), 0.7f, 1e-4f);
    // Eleven frames in all make 1.1 s, which takes the position past the start.
    Frames(8);
    EXPECT_FALSE(reverse->isPlaying());
}

TEST_F(AudioSourceTest, PlayStates) {
    AudioSource* source = Source(Clip(4.0f));
    EXPECT_FALSE(source->isPlaying());
    // A time set while stopped is where Play starts.
    source->SetTime(1.0f);
    source->Play();
    Frames(2);
    EXPECT_NEAR(source->time(), 1.2f, 1e-4f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Frames(3);
    EXPECT_NEAR(source->time(), 1.2f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // The three frames spent paused are not made up for: 1.2 + 0.1 = 1.3.
    Frames(1);
    EXPECT_NEAR(source->time(), 1.3f, 1e-4f);

    // Play while playing starts over.
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    // The delay runs first, then the clip.
    source->PlayDelayed(0.25f);
    // A source waiting out its delay already counts as playing, although its time stays at 0.
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_EQ(source->time(), 0.0f);
    // The third frame ends 0.3 s after the call. The 0.05 s beyond the delay go to the clip, so
    // the start is not rounded to a whole frame.
    Frames(1);
    EXPECT_NEAR(source->time(), 0.05f, 1e-4f);

    // Changing the clip stops the source.
    source->SetClip(Clip(2.0f, "other"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAndKeepTheSourcePlaying) {
    AudioSource* source = Source(Clip(4.0f));
    source->PlayOneShot(Clip(0.3f, "click"), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);  // the source's own clip is not playing
    // 0.2 s of the 0.3 s click. The next two frames reach 0.4 s, and with the one-shot over
    // nothing keeps the source playing.
    Frames(2);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->PlayOneShot(Clip(1.0f, "clack"));
    source->Stop();
    // Stop has to end the one-shot too; the 1 s clack alone would otherwise keep this true.
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, BadCallsAreReported) {
    LogCapture log;
    AudioSource* empty = Source(nullptr);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_TRUE(log.Contains(LogType::Warning, "has no clip to play"));
    empty->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "was given no clip"));

    AudioSource* source = Source(Clip(2.0f));
    source->SetTime(5.0f);
    EXPECT_EQ(source->time(), 2.0f);
    EXPECT_TRUE(log.Contains(LogType::Warning, "is clamped"));
    // A time that is not a number cannot be clamped, so it is refused with an error and the old
    // position stays. The single error counted below shows that the clamping before it was only a
    // warning.
    source->SetTime(std::nanf(""));
    EXPECT_EQ(source->time(), 2.0f);
    EXPECT_EQ(log.Count(LogType::Error), 1u);

    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(LogType::Warning, "cannot play"));
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
    AudioClip* clip = Clip(3.0f);
    SceneObject* o = SceneObject::Create("Speaker");
    // The object is inactive while the component is added, so the source does not wake before it
    // has its clip.
    o->SetActive(false);
    auto* source = o->AddComponent<AudioSource>();
    source->SetClip(clip);
    EXPECT_TRUE(source->playOnAwake());
    o->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    Frames(3);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Disabling is a stop and not a pause, so the position is lost. Enabling again starts the clip
    // anew because playOnAwake is set.
    EXPECT_EQ(source->time(), 0.0f);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsAllButIgnoringSources) {
    AudioSource* music = Source(Clip(10.0f), "Music");
    AudioSource* menu = Source(Clip(10.0f), "Menu");
    menu->SetIgnoreListenerPause(true);
    music->Play();
    menu->Play();
    Frames(2);
    AudioListener::SetPause(true);
    Frames(3);
    EXPECT_NEAR(music->time(), 0.2f, 1e-4f);
    // The menu source ran through both stretches, 0.2 + 0.3 s, while the music stayed at 0.2.
    EXPECT_NEAR(menu->time(), 0.5f, 1e-4f);
    EXPECT_TRUE(music->isPlaying());  // held, not paused
    // A source started during the pause waits for its end too.
    AudioSource* late = Source(Clip(10.0f), "Late");
    late->Play();
    Frames(1);
    EXPECT_EQ(late->time(), 0.0f);
    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_NEAR(music->time(), 0.3f, 1e-4f);
    // The late source begins at 0 when the pause ends; the frame it spent waiting is not counted.
    EXPECT_NEAR(late->time(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, DistanceRolloffAndVirtualSources) {
    SceneObject* ear = SceneObject::Create("Ear");
    ear->AddComponent<AudioListener>();
    AudioSource* source = Source(Clip(10.0f));
    source->transform().SetPosition(Vector3(10, 0, 0));
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(19.0f);
    source->SetVolume(0.8f);

    // Flat sound ignores distance.
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.8f);
    source->SetSpatialBlend(1.0f);
    // The source is 10 m from the listener and the minimum is 1 m, so the gain is 1 / 10.
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.8f * 0.1f);  // logarithmic: min / d
    source->SetRolloffMode(AudioRolloffMode::Linear);
    // Linear falls from 1 at the minimum to 0 at the maximum: (19 - 10) / (19 - 1) = 0.5.
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.8f * 0.5f);
    source->SetSpatialBlend(0.5f);
    // The blend mixes flat sound and distance gain: halfway between 1 and 0.5 is 0.75.
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.8f * 0.75f);
    source->SetSpatialBlend(1.0f);
    source->SetRolloffMode(AudioRolloffMode::Custom);
    source->SetCustomRolloffCurve(AnimationCurve::Constant(0.0f, 1.0f, 0.25f));
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.8f * 0.25f);

    source->Play();
    EXPECT_FALSE(source->isVirtual());
    source->SetRolloffMode(AudioRolloffMode::Linear);
    source->transform().SetPosition(Vector3(30, 0, 0));  // beyond the maximum distance
    EXPECT_TRUE(source->isVirtual());
    source->transform().SetPosition(Vector3(2, 0, 0));
    source->SetMute(true);
    EXPECT_TRUE(source->isVirtual());
    source->SetMute(false);
    AudioListener::SetVolume(0.5f);
    // At 2 m the source is 1 m into the 18 m range, so the rolloff takes off 1/18. The listener's
    // volume of 0.5 is a further factor.
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.8f * 0.5f * (1.0f - 1.0f / 18.0f));
}

TEST_F(AudioSourceTest, CopiesTakeTheSettingsButNotThePlayState) {
    AudioClip* clip = Clip(5.0f);
    AudioMixer* mixer = Mixer();
    AudioMixerGroup* sfx = mixer->AddGroup("SFX");
    AudioSource* source = Source(clip);
    source->SetVolume(0.3f);
    source->SetPitch(1.5f);
    source->SetLoop(true);
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(2.0f);
    source->SetMaxDistance(30.0f);
    source->SetRolloffMode(AudioRolloffMode::Linear);
    source->SetOutputAudioMixerGroup(sfx);
    source->SetIgnoreListenerPause(true);
    source->SetBypassReverbZones(true);
    source->Play();
    // The source is 0.3 s into its clip when copied (two frames at pitch 1.5), so a copied
    // position would show up below.
    Frames(2);

    SceneObject* copy = Instantiate(source->sceneObject());
    AudioSource* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip(), clip);
    EXPECT_FLOAT_EQ(c->volume(), 0.3f);
    EXPECT_FLOAT_EQ(c->pitch(), 1.5f);
    EXPECT_TRUE(c->loop());
    EXPECT_FALSE(c->playOnAwake());
    EXPECT_FLOAT_EQ(c->spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(c->minDistance(), 2.0f);
    EXPECT_FLOAT_EQ(c->maxDistance(), 30.0f);
    EXPECT_EQ(c->rolloffMode(), AudioRolloffMode::Linear);
    // The copy is routed to the very same group; the mixer is shared and not cloned.
    EXPECT_EQ(c->outputAudioMixerGroup(), sfx);
    EXPECT_TRUE(c->ignoreListenerPause());
    EXPECT_TRUE(c->bypassReverbZones());
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->time(), 0.0f);
}

TEST_F(AudioSourceTest, AReleasedClipStopsItsSources) {
    AudioClip* clip = Clip(5.0f);
    AudioSource* source = Source(clip);
    source->Play();
    Object::DestroyImmediate(clip);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    // The source no longer hands out the destroyed clip: callers get null and not a stale pointer.
    EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(AudioSourceTest, TheFrameRecordFollowsTheLateUpdateGroup) {
    Source(Clip(1.0f));
    // Gives 1 when the audio step comes directly after LateUpdate, -1 when it is anywhere else,
    // and 0 when it is absent. The loop is fetched anew on every call, so later changes to it are
    // seen.
    auto position = [] {
        const FrameLoopSystem loop = FrameLoop::GetCurrentLoop();
        for (std::size_t i = 0; i < loop.subSystems.size(); ++i)
            if (loop.subSystems[i].type == &AudioFrameLoopSteps::AudioUpdate) {
                // The index is unsigned, so a step in first place must be caught before i - 1 is
                // formed.
                return i > 0 && loop.subSystems[i - 1].type == &FrameLoopSteps::LateUpdate ? 1 : -1;
            }
        return 0;
    };
    EXPECT_EQ(position(), 1);
    // A replaced loop gets the record back when the next source is enabled.
    FrameLoop::Reset();
    EXPECT_EQ(position(), 0);
    AudioSource* source = Source(Clip(1.0f));
    EXPECT_EQ(position(), 1);
    // Being listed is not enough; playing for one frame shows that the restored step really
    // advances sources.
    source->Play();
    Frames(1);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, DistancesSetInEitherOrderGiveTheSameRolloff) {
    AudioSource* a = Source(nullptr, "A");
    AudioSource* b = Source(nullptr, "B");
    a->SetRolloffMode(AudioRolloffMode::Linear);
    b->SetRolloffMode(AudioRolloffMode::Linear);
    // A range of 0 to 0.5 m set maximum first (as the pooled spawner does) and minimum first.
    a->SetMaxDistance(0.5f);
    a->SetMinDistance(0.0f);
    b->SetMinDistance(0.0f);
    b->SetMaxDistance(0.5f);
    EXPECT_FLOAT_EQ(a->maxDistance(), 0.5f);
    // The distances cover both ends of the range, its middle and a point beyond the maximum.
    for (float d : {0.0f, 0.25f, 0.5f, 2.0f}) {
        SCOPED_TRACE(d);
        EXPECT_FLOAT_EQ(a->RolloffGain(d), b->RolloffGain(d));
    }
    // Linear from 0 to 0.5 m: (0.5 - 0.25) / 0.5 = 0.5. This pins the value itself, as the two
    // sources could otherwise agree on a wrong one.
    EXPECT_FLOAT_EQ(a->RolloffGain(0.25f), 0.5f);
}

TEST_F(AudioSourceTest, OnlyASourceThatIsHeardIsNotVirtual) {
    AudioSource* source = Source(Clip(10.0f));
    EXPECT_TRUE(source->isVirtual()) << "stopped: nothing of it is heard";
    source->Play();
    EXPECT_FALSE(source->isVirtual());
    source->Pause();
    EXPECT_TRUE(source->isVirtual());
    source->UnPause();
    AudioListener::SetPause(true);
    EXPECT_FALSE(source->isVirtual()) << "held by the listener's pause, it still plays";
    AudioListener::SetPause(false);
    source->SetVolume(0.0f);
    EXPECT_TRUE(source->isVirtual());
    // The volume is restored first, so that it cannot be what keeps the one-shot from being heard.
    source->SetVolume(1.0f);
    source->Stop();
    source->PlayOneShot(Clip(1.0f, "shot"));
    EXPECT_FALSE(source->isVirtual()) << "a one-shot is heard";
}

// Switching a source off where it cannot be heard and back on where it can, as a distance limiter does:
// keep its time, disable it; later enable it, give the time back and play it if it is virtual.
TEST_F(AudioSourceTest, ASourceSwitchedOffAndOnResumesAtItsTime) {
    for (bool playOnAwake : {false, true}) {
        SCOPED_TRACE(playOnAwake);
        AudioSource* source = Source(Clip(30.0f));
        source->SetLoop(true);
        source->SetPlayOnAwake(playOnAwake);
        source->Play();
        Frames(125);
        ASSERT_NEAR(source->time(), 12.5f, 1e-3f);

        // The time has to be read before the source is disabled, because disabling sets it back to
        // 0.
        const float kept = source->time();
        source->SetEnabled(false);
        EXPECT_FALSE(source->isPlaying());
        Frames(10);

        source->SetEnabled(true);
        // The time is set before Play, which starts a stopped source from the time it was given.
        source->SetTime(kept);
        // With playOnAwake the source is already playing and is left alone, since Play on a
        // playing source would start over at 0. Without it the source is stopped, hence virtual,
        // and has to be started.
        if (source->isVirtual()) source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), 12.5f, 1e-3f);
        Frames(5);
        EXPECT_NEAR(source->time(), 13.0f, 1e-3f);
    }
}

TEST_F(AudioSourceTest, ActiveListenersAreFoundInTheScene) {
    SceneObject* rig = SceneObject::Create("Rig");
    auto* head = SceneObject::Create("Head", &rig->transform())->AddComponent<AudioListener>();
    auto* spare = SceneObject::Create("Spare", &rig->transform())->AddComponent<AudioListener>();
    SceneObject* off = SceneObject::Create("Off", &rig->transform());
    off->AddComponent<AudioListener>();
    off->SetActive(false);
    spare->SetEnabled(false);

    // Components on active objects, enabled or not, in the scene's order; the caller keeps the enabled.
    const std::vector<AudioListener*> found = FindObjectsOfType<AudioListener>();
    // The disabled listener is listed, the one on the inactive object is not.
    EXPECT_EQ(found, (std::vector<AudioListener*>{head, spare}));
    EXPECT_TRUE(found[0]->isActiveAndEnabled());
    EXPECT_FALSE(found[1]->isActiveAndEnabled());
    EXPECT_EQ(AudioListener::active(), head);

    spare->SetEnabled(true);
    head->SetEnabled(false);
    EXPECT_EQ(AudioListener::active(), spare);
    spare->sceneObject().SetActive(false);
    // Head is disabled and the other two are on inactive objects, so no listener is left to be the
    // active one.
    EXPECT_EQ(AudioListener::active(), nullptr);
}

} // namespace AudioSourceTests
