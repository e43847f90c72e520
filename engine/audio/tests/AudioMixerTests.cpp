/*
 * Exercises a mixer's groups, exposed parameters and snapshots, and how they change the sources
 * routed through them. The tests set values by exposed name or by snapshot, move time on with
 * Frames, and read back a group's decibels and pitch or a source's audible volume. A value set
 * with SetFloat hides the snapshots' value until ClearFloat, while transitions keep running
 * underneath. Transitions start from the current values, so the expected numbers are fractions of
 * the way between two known points. The last test calls the mixer from a second thread, which
 * debug builds refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/tests/AudioTestSupport.h"
#include "engine/base/Exceptions.h"

namespace AudioMixerTests {

using namespace Engine;

namespace {

// The game's layout: Master with SFX, Music, Dialog and a custom group, "MasterPitch" exposed.
class AudioMixerTest : public AudioTest::AudioFixture {
protected:
    void SetUp() override {
        // The base fixture is set up before its Mixer() helper is used.
        AudioFixture::SetUp();
        mixer = Mixer();
        sfx = mixer->AddGroup("SFX");
        music = mixer->AddGroup("Music");
        dialog = mixer->AddGroup("Dialog");
        // This group sits below SFX while the other three sit directly below Master, so a source
        // routed here is affected by both SFXVolume and MasterPitch.
        custom = mixer->AddGroup("Footsteps", sfx);
        mixer->ExposeParameter("MasterPitch", mixer->masterGroup()->pitchParameter());
        mixer->ExposeParameter("SFXVolume", sfx->volumeParameter());
    }

    // The groups go when the mixer is destroyed, so a test that destroys it must not follow the
    // group pointers afterwards.
    AudioMixer* mixer = nullptr;
    AudioMixerGroup* sfx = nullptr;
    AudioMixerGroup* music = nullptr;
    AudioMixerGroup* dialog = nullptr;
    AudioMixerGroup* custom = nullptr;
};

// The mixer belongs to the main thread.
class AudioMixerThreadedTest : public AudioMixerTest {};

} // namespace

TEST_F(AudioMixerTest, GroupsAndLookUps) {
    EXPECT_EQ(mixer->masterGroup()->path(), "Master");
    EXPECT_EQ(custom->path(), "Master/SFX/Footsteps");
    EXPECT_EQ(custom->parent(), sfx);
    EXPECT_EQ(custom->audioMixer(), mixer);
    // The text is matched against the whole path, and every path begins with Master: the master
    // group and the four added ones make 5.
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 5u);
    // Footsteps is found as well, since its path Master/SFX/Footsteps contains the text. The
    // parent comes before the child.
    EXPECT_EQ(mixer->FindMatchingGroups("SFX"), (std::vector<AudioMixerGroup*>{sfx, custom}));
    EXPECT_TRUE(mixer->FindMatchingGroups("Ambience").empty());

    EXPECT_THROW(mixer->AddGroup("SFX"), ArgumentException);
    EXPECT_THROW(mixer->AddGroup(""), ArgumentException);
    // A slash separates the levels of a path, so it cannot be part of a group's name.
    EXPECT_THROW(mixer->AddGroup("A/B"), ArgumentException);
    AudioMixer* other = Mixer("Other");
    // A parent has to belong to the mixer that adds the group; here sfx is the first mixer's.
    EXPECT_THROW(other->AddGroup("X", sfx), ArgumentException);
}

TEST_F(AudioMixerTest, ExposedFloatsOverrideUntilCleared) {
    float value = 0.0f;
    // An exposed parameter can be read before anything has set it, and gives the group's own
    // value.
    EXPECT_TRUE(mixer->GetFloat("MasterPitch", value));
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(mixer->SetFloat("MasterPitch", 0.5f));
    EXPECT_TRUE(mixer->GetFloat("MasterPitch", value));
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(mixer->masterGroup()->pitch(), 0.5f);

    // Unknown names and a value that is not a number are answered with false and no exception, so
    // callers have to look at the result.
    EXPECT_FALSE(mixer->SetFloat("Nope", 1.0f));
    EXPECT_FALSE(mixer->GetFloat("Nope", value));
    EXPECT_FALSE(mixer->ClearFloat("Nope"));
    EXPECT_FALSE(mixer->SetFloat("MasterPitch", std::nanf("")));
    // Exposing is stricter than setting: a name already in use throws, and so does a parameter
    // path that the mixer does not have.
    EXPECT_THROW(mixer->ExposeParameter("MasterPitch", sfx->pitchParameter()), ArgumentException);
    EXPECT_THROW(mixer->ExposeParameter("Wet", "Master/Reverb/Wet"), ArgumentException);

    EXPECT_TRUE(mixer->ClearFloat("MasterPitch"));
    EXPECT_EQ(mixer->masterGroup()->pitch(), 1.0f);
}

TEST_F(AudioMixerTest, GroupPitchAndVolumeReachTheSources) {
    AudioSource* step = Source(Clip(10.0f));
    step->SetOutputAudioMixerGroup(custom);
    step->SetPitch(2.0f);
    mixer->SetFloat("MasterPitch", 0.5f);
    step->Play();
    Frames(4);
    EXPECT_NEAR(step->time(), 0.4f, 1e-4f);  // 2 x 0.5 x 0.4 s
    // The source's own pitch times the master's: 2 x 0.5 = 1. The master's pitch arrives through
    // SFX and Footsteps, which leave it as it is.
    EXPECT_FLOAT_EQ(step->effectivePitch(), 1.0f);

    mixer->SetFloat("SFXVolume", -20.0f);
    // Decibels become a factor of 10^(dB / 20), so -20 dB gives 0.1 of the source's full volume.
    EXPECT_NEAR(step->audibleVolume(), 0.1f, 1e-5f);
    mixer->SetFloat("SFXVolume", -80.0f);
    // The formula would still give 0.0001 at -80 dB, yet the source already counts as not heard.
    EXPECT_TRUE(step->isVirtual());

    // Released with its mixer, a group no longer routes: the source plays straight to the listener.
    Object::DestroyImmediate(mixer);
    EXPECT_EQ(step->outputAudioMixerGroup(), nullptr);
    EXPECT_FLOAT_EQ(step->audibleVolume(), 1.0f);
    // Only the source's own pitch is left; the master's 0.5 went with the mixer.
    EXPECT_FLOAT_EQ(step->effectivePitch(), 2.0f);
}

TEST_F(AudioMixerTest, SnapshotTransitionPassesItsMidpoint) {
    AudioMixerSnapshot* death = mixer->AddSnapshot("UserDeathSettings");
    death->SetParameter(sfx->volumeParameter(), -20.0f);
    death->SetParameter(mixer->masterGroup()->pitchParameter(), 0.5f);
    // The effect parameter has to be added before the snapshot can name it, because SetParameter
    // throws for a path the mixer does not know.
    const std::string reverb = mixer->AddEffectParameter(*music, "ReverbRoom", -1000.0f);
    death->SetParameter(reverb, 0.0f);
    EXPECT_EQ(mixer->FindSnapshot("UserDeathSettings"), death);
    EXPECT_EQ(mixer->FindSnapshot("Nope"), nullptr);

    death->TransitionTo(0.5f);
    EXPECT_TRUE(mixer->isTransitioning());
    // Half of the 0.5 s has passed, so each value is midway: 0 to -20 dB gives -10, pitch 1 to 0.5
    // gives 0.75, and -1000 to 0 gives -500.
    Frames(1, 0.25f);
    EXPECT_NEAR(sfx->volumeDecibels(), -10.0f, 1e-4f);
    EXPECT_NEAR(mixer->masterGroup()->pitch(), 0.75f, 1e-5f);
    EXPECT_NEAR(mixer->GetParameterValue(reverb), -500.0f, 1e-3f);
    EXPECT_EQ(dialog->volumeDecibels(), 0.0f);  // not in the snapshot: stays at its default
    Frames(1, 0.25f);
    EXPECT_FALSE(mixer->isTransitioning());
    EXPECT_NEAR(sfx->volumeDecibels(), -20.0f, 1e-4f);
    // Frames after the end must not carry the value past its target.
    Frames(2, 0.25f);
    EXPECT_NEAR(sfx->volumeDecibels(), -20.0f, 1e-4f);

    // Back to the first snapshot at once; a transition starts from where the values are.
    mixer->FindSnapshot("Snapshot")->TransitionTo(0.0f);
    EXPECT_EQ(sfx->volumeDecibels(), 0.0f);
    death->TransitionTo(1.0f);
    // 0.5 s of a 1 s transition towards -20 dB leaves the volume at -10, where the next one takes
    // over.
    Frames(2, 0.25f);
    mixer->FindSnapshot("Snapshot")->TransitionTo(1.0f);  // from -10 back to 0
    Frames(2, 0.25f);
    // Half of the way from -10 to 0. Had the second transition started from the full -20 of the
    // snapshot it interrupts, this would read -10.
    EXPECT_NEAR(sfx->volumeDecibels(), -5.0f, 1e-4f);
}

TEST_F(AudioMixerTest, ExposedOverrideBeatsTheSnapshotUntilCleared) {
    AudioMixerSnapshot* quiet = mixer->AddSnapshot("Quiet");
    quiet->SetParameter(sfx->volumeParameter(), -40.0f);
    mixer->SetFloat("SFXVolume", -3.0f);
    // The transition is started while the override is in force and moves on unseen below it.
    quiet->TransitionTo(1.0f);
    Frames(5);
    float value = 0.0f;
    mixer->GetFloat("SFXVolume", value);
    EXPECT_EQ(value, -3.0f);
    mixer->ClearFloat("SFXVolume");
    // Five frames of 0.1 s are half of the 1 s transition, and half of -40 dB is -20. A transition
    // held back by the override would show 0 here.
    EXPECT_NEAR(sfx->volumeDecibels(), -20.0f, 1e-3f);  // the snapshot's own progress shows through
}

TEST_F(AudioMixerTest, TransitionsRunOnScaledOrUnscaledTime) {
    AudioMixerSnapshot* deep = mixer->AddSnapshot("Deep");
    deep->SetParameter(mixer->masterGroup()->pitchParameter(), 0.0f);
    Time::SetTimeScale(0.0f);
    deep->TransitionTo(1.0f);
    Frames(5);
    EXPECT_EQ(mixer->masterGroup()->pitch(), 1.0f);  // game time stands still
    // The mode is changed while the transition is under way. It goes on with the new clock and
    // needs no second TransitionTo.
    mixer->SetUpdateMode(AudioMixerUpdateMode::UnscaledTime);
    Frames(5);
    // None of the first five frames counted, so only the last 0.5 s did: halfway from 1 to 0.
    EXPECT_NEAR(mixer->masterGroup()->pitch(), 0.5f, 1e-4f);
}

TEST_F(AudioMixerTest, WeightedBlendOfSnapshots) {
    AudioMixerSnapshot* normal = mixer->AddSnapshot("Normal");
    AudioMixerSnapshot* high = mixer->AddSnapshot("High");
    normal->SetParameter(music->volumeParameter(), -10.0f);
    high->SetParameter(music->volumeParameter(), -30.0f);
    AudioMixerSnapshot* both[] = {normal, high};
    const float weights[] = {3.0f, 1.0f};
    mixer->TransitionToSnapshots(both, weights, 0.0f);
    // The weights are divided by their sum: (3 x -10 + 1 x -30) / 4 = -15. With a time of 0 the
    // blend holds at once, without a frame in between.
    EXPECT_NEAR(music->volumeDecibels(), -15.0f, 1e-4f);

    // Weights adding up to 0 leave nothing to divide by. The next two calls fail for one weight
    // given to two snapshots, and for a snapshot of another mixer.
    const float zero[] = {0.0f, 0.0f};
    EXPECT_THROW(mixer->TransitionToSnapshots(both, zero, 1.0f), ArgumentException);
    EXPECT_THROW(mixer->TransitionToSnapshots(both, std::span<const float>(weights, 1), 1.0f), ArgumentException);
    AudioMixerSnapshot* foreign = Mixer("Other")->FindSnapshot("Snapshot");
    AudioMixerSnapshot* mixed[] = {normal, foreign};
    EXPECT_THROW(mixer->TransitionToSnapshots(mixed, weights, 1.0f), ArgumentException);
    EXPECT_THROW(normal->SetParameter("Master/Nope/Volume", 1.0f), ArgumentException);
    EXPECT_THROW(mixer->AddSnapshot("Normal"), ArgumentException);
}

TEST_F(AudioMixerTest, GroupsAndSnapshotsGoOnlyWithTheirMixer) {
    LogCapture log;
    Object::DestroyImmediate(sfx);
    Object::DestroyImmediate(mixer->FindSnapshot("Snapshot"));
    EXPECT_FALSE(sfx->IsDestroyed());
    // One error for each of the two refused destroys; neither throws.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    // The handle is taken while the group still exists, since sfx itself may not be followed once
    // the mixer is gone.
    Handle<AudioMixerGroup> group(sfx);
    Object::DestroyImmediate(mixer);
    EXPECT_EQ(group.Get(), nullptr);
}

TEST_F(AudioMixerTest, SnapshotsByNameAndTheLatestTransition) {
    AudioMixerSnapshot* main = mixer->AddSnapshot("MainSettings");
    AudioMixerSnapshot* room = mixer->AddSnapshot("StartEndSettings");
    room->SetParameter(sfx->volumeParameter(), -30.0f);
    ASSERT_EQ(mixer->FindSnapshot("MainSettings"), main);
    EXPECT_EQ(mixer->FindSnapshot("mainsettings"), nullptr) << "names are exact";
    EXPECT_EQ(mixer->FindSnapshot(""), nullptr);
    EXPECT_EQ(main->audioMixer(), mixer);

    // Before any transition the mixer is in its start snapshot.
    EXPECT_EQ(mixer->lastTransition().snapshots, (std::vector<AudioMixerSnapshot*>{mixer->startSnapshot()}));
    EXPECT_EQ(mixer->lastTransition().timeToReach, 0.0f);

    mixer->FindSnapshot("StartEndSettings")->TransitionTo(3.0f);
    EXPECT_EQ(mixer->lastTransition().snapshots, (std::vector<AudioMixerSnapshot*>{room}));
    // A transition to a single snapshot is recorded as a blend with the one weight 1.
    EXPECT_EQ(mixer->lastTransition().weights, (std::vector<float>{1.0f}));
    EXPECT_EQ(mixer->lastTransition().timeToReach, 3.0f);
    // Ten frames of 0.3 s cover the 3 s exactly, within the tolerance below.
    Frames(10, 0.3f);
    EXPECT_NEAR(sfx->volumeDecibels(), -30.0f, 1e-4f);
    EXPECT_EQ(mixer->lastTransition().snapshots.front(), room) << "kept after the transition ends";

    // A time of 0 is at once.
    main->TransitionTo(0.0f);
    EXPECT_EQ(sfx->volumeDecibels(), 0.0f);
    EXPECT_FALSE(mixer->isTransitioning());
}

TEST_F(AudioMixerTest, ATransitionTimeBelowZeroOrNotFiniteIsRefused) {
    AudioMixerSnapshot* deep = mixer->AddSnapshot("Deep");
    deep->SetParameter(music->volumeParameter(), -40.0f);
    AudioMixerSnapshot* high = mixer->AddSnapshot("High");
    // This gives the refused calls a running transition to disturb. High sets no parameter, so the
    // music volume stays at 0 and would only move if Deep's -40 came in.
    high->TransitionTo(1.0f);
    Frames(1, 0.25f);

    // The tiny negative value shows that nothing below zero is rounded up to 0, which on its own
    // is a valid time meaning at once.
    for (float bad : {-0.5f, -1e-6f, std::nanf(""), INFINITY, -INFINITY}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(deep->TransitionTo(bad), ArgumentOutOfRangeException);
        AudioMixerSnapshot* one[] = {deep};
        const float weight[] = {1.0f};
        EXPECT_THROW(mixer->TransitionToSnapshots(one, weight, bad), ArgumentOutOfRangeException);
        // Nothing changed: the running transition goes on, and the record still names it.
        EXPECT_TRUE(mixer->isTransitioning());
        EXPECT_EQ(music->volumeDecibels(), 0.0f);
        EXPECT_EQ(mixer->lastTransition().snapshots.front(), high);
    }
}

// In debug builds another thread is refused before anything changes; the main thread still may.
TEST_F(AudioMixerThreadedTest, AnotherThreadIsRefusedAndTheMixerIsLeftAsItWas) {
#ifdef NDEBUG
    GTEST_SKIP() << "The main-thread checks are compiled only into debug builds.";
#else
    float before = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("SFXVolume", before));
    // Three calls that would change the mixer and one that only looks something up: reading from
    // another thread is refused too.
    const std::function<void()> calls[] = {
        [&] { mixer->SetFloat("SFXVolume", before - 20.0f); },
        [&] { mixer->AddGroup("Ambience"); },
        [&] { mixer->AddSnapshot("Quiet"); },
        [&] { mixer->FindSnapshot("Quiet"); },
    };
    // Only the worker writes to this list, and the main thread reads it after join, so no lock is
    // needed.
    std::vector<std::string> refused;
    std::thread worker([&] {
        for (const auto& call : calls) {
            try {
                call();
                // Reached only when the call returned normally; the entry then spoils the
                // comparison of messages below. An exception of another type would leave the
                // thread function and end the program.
                refused.push_back("not refused");
            } catch (const InvalidOperationException& e) {
                refused.push_back(e.what());
            }
        }
    });
    worker.join();
    EXPECT_EQ(refused, (std::vector<std::string>{"AudioMixer::SetFloat can only be called from the main thread.",
                                                 "AudioMixer::AddGroup can only be called from the main thread.",
                                                 "AudioMixer::AddSnapshot can only be called from the main thread.",
                                                 "AudioMixer::FindSnapshot can only be called from the main thread."}));
    float after = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("SFXVolume", after));
    EXPECT_EQ(after, before);
    // The refused calls left no group or snapshot behind, so the check comes before any change.
    EXPECT_TRUE(mixer->FindMatchingGroups("Ambience").empty());
    EXPECT_EQ(mixer->FindSnapshot("Quiet"), nullptr);

    EXPECT_TRUE(mixer->SetFloat("SFXVolume", before - 20.0f));
    ASSERT_TRUE(mixer->GetFloat("SFXVolume", after));
    EXPECT_EQ(after, before - 20.0f);
#endif
}

} // namespace AudioMixerTests
