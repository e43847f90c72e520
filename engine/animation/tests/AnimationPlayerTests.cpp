/*
 * Checks how AnimationPlayer moves the weights and times of its states: both fade modes, resuming
 * and restarting, linear mixers, refused arguments and updates from the frame loop. The fixture
 * gives each test a player, two looping clips and a one-shot, and destroys the clips after the
 * reset. Playing a clip again on the same player brings back the state it already had, and the
 * tests rely on this when they compare weights and times across plays. Time advances through
 * Evaluate, except in the last test, where FrameLoop::Step drives the player.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimationPlayer.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace AnimationPlayerTests {

using namespace Engine;

namespace {

class AnimationPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        player = SceneObject::Create("Skull")->AddComponent<AnimationPlayer>();
        sleep = Clip("Sleep", 2.0f, true);
        talk = Clip("Talk", 1.0f, true);
        nod = Clip("Nod", 0.5f, false);
    }
    void TearDown() override {
        Application::Reset();
        for (auto& h : clips)
            if (Object* o = h.Get()) Object::DestroyImmediate(o);
    }
    // Records the clip for TearDown. A clip that a test creates without going through here has to
    // be destroyed by that test.
    AnimationClip* Clip(const char* name, float length, bool loop) {
        AnimationClip* c = AnimationClip::Create(name, length, loop);
        clips.emplace_back(c);
        return c;
    }
    AnimationPlayer* player = nullptr;
    AnimationClip* sleep = nullptr;
    AnimationClip* talk = nullptr;
    AnimationClip* nod = nullptr;
    std::vector<Handle<Object>> clips;
};

} // namespace

TEST_F(AnimationPlayerTest, AFixedSpeedFadeMovesEveryWeightAtOneOverTheDuration) {
    auto asleep = player->Play(sleep);
    EXPECT_EQ(asleep->weight(), 1.0f);
    auto talking = player->Play(talk, 0.25f, FadeMode::FixedSpeed);
    EXPECT_EQ(player->currentState(), talking);
    player->Evaluate(0.125f);
    EXPECT_FLOAT_EQ(talking->weight(), 0.5f);
    EXPECT_FLOAT_EQ(asleep->weight(), 0.5f);

    // Back to sleep half-way: each side has only half a fade to go, so it takes half the time.
    player->Play(sleep, 0.25f, FadeMode::FixedSpeed);
    // The speed is 1 / 0.25 = 4 per second, so 0.0625 seconds move each weight by 0.25, from 0.5
    // to 0.75 and to 0.25. A second such step completes the fade.
    player->Evaluate(0.0625f);
    EXPECT_FLOAT_EQ(asleep->weight(), 0.75f);
    EXPECT_FLOAT_EQ(talking->weight(), 0.25f);
    player->Evaluate(0.0625f);
    EXPECT_FLOAT_EQ(asleep->weight(), 1.0f);
    EXPECT_FLOAT_EQ(talking->weight(), 0.0f);
    EXPECT_FALSE(talking->isPlaying()); // faded out: stopped, time kept
    // Talk kept running while it faded: 0.125 + 0.0625 + 0.0625 = 0.25. The step in which it
    // reached weight 0 still counts in full.
    EXPECT_DOUBLE_EQ(talking->time(), 0.25);
    // A fade speed of 0 means that no fade is under way.
    EXPECT_EQ(asleep->fadeSpeed(), 0.0f);

    player->Evaluate(1.0f);
    EXPECT_DOUBLE_EQ(talking->time(), 0.25);
    EXPECT_DOUBLE_EQ(asleep->time(), 0.25 + 1.0);
}

TEST_F(AnimationPlayerTest, AFixedDurationFadeEndsAtTheDurationFromAnyWeight) {
    auto asleep = player->Play(sleep);
    auto talking = player->Play(talk, 0.25f, FadeMode::FixedDuration);
    player->Evaluate(0.125f);
    // Both weights are at 0.5 here. A fixed duration spreads the remaining 0.5 over the whole 0.25
    // seconds, 2 per second instead of 4, so 0.125 seconds give 0.75, where a fixed-speed fade
    // would already be complete.
    player->Play(sleep, 0.25f, FadeMode::FixedDuration);
    player->Evaluate(0.125f);
    EXPECT_FLOAT_EQ(asleep->weight(), 0.75f);
    EXPECT_FLOAT_EQ(talking->weight(), 0.25f);
    player->Evaluate(0.125f);
    EXPECT_FLOAT_EQ(asleep->weight(), 1.0f);
    EXPECT_FLOAT_EQ(talking->weight(), 0.0f);
}

TEST_F(AnimationPlayerTest, LoopsKeepTheirTimeAndEndedOneShotsStartOver) {
    auto talking = player->Play(talk);
    player->Evaluate(0.75f);
    player->Play(nod, 0.1f);
    player->Evaluate(0.6f); // the nod passed its end; the loop faded out within the step
    auto nodding = player->GetState(nod);
    EXPECT_GT(nodding->normalizedTime(), 1.0);
    EXPECT_EQ(nodding->remainingDuration(), 0.0);
    EXPECT_FALSE(talking->isPlaying());
    // The fade was over after 0.1 seconds, but the state's time takes the entire step: 0.75 + 0.6
    // = 1.35.
    EXPECT_NEAR(talking->time(), 1.35, 1e-6);

    EXPECT_EQ(player->Play(talk, 0.1f), talking);
    EXPECT_NEAR(talking->time(), 1.35, 1e-6); // resumed where it stopped
    player->Evaluate(0.1f);
    EXPECT_FALSE(nodding->isPlaying());
    player->Play(nod, 0.1f);
    EXPECT_DOUBLE_EQ(nodding->time(), 0.0); // the one-shot starts again
    // Talk and nod were each played twice but have one state each, because a replay reuses the
    // state of its clip.
    EXPECT_EQ(player->stateCount(), 2);

    // Instant play stops every other state at once.
    player->Play(sleep);
    EXPECT_FALSE(talking->isPlaying());
    EXPECT_EQ(talking->weight(), 0.0f);
    player->Stop();
    EXPECT_EQ(player->currentState(), nullptr);
    // Stop keeps the state with the player, so it can still be looked up, now at weight 0.
    EXPECT_EQ(player->GetState(sleep)->weight(), 0.0f);
}

TEST_F(AnimationPlayerTest, ALinearMixerBlendsItsChildrenByItsParameter) {
    AnimationClip* closed = Clip("Closed", 1.0f, true);
    AnimationClip* open = Clip("Open", 3.0f, true);
    LinearMixerTransition mouth;
    mouth.clips = {Handle<AnimationClip>(closed), Handle<AnimationClip>(open)};
    // Clip i plays alone at threshold i, and between two thresholds the neighbours share the
    // weight linearly. There must be as many thresholds as clips, in ascending order.
    mouth.thresholds = {0.0f, 1.0f};
    player->Play(sleep);
    Ref<LinearMixerState> mixer = player->Play(mouth);
    ASSERT_NE(mixer.Get(), nullptr);
    EXPECT_FLOAT_EQ(mixer->weight(), 0.0f); // fades in at the transition's 0.25 s
    player->Evaluate(0.25f);
    EXPECT_FLOAT_EQ(mixer->weight(), 1.0f);
    EXPECT_FALSE(player->GetState(sleep)->isPlaying());

    struct Case {
        float parameter, closedWeight, openWeight, length;
    };
    // At 0.25 the weights are 0.75 and 0.25, and the length is their weighted mean: 0.75 x 1 +
    // 0.25 x 3 = 1.5. Parameters beyond the thresholds, such as -1 and 4, give the nearest end
    // clip all the weight.
    const Case cases[] = {{-1.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.25f, 0.75f, 0.25f, 1.5f},
                          {1.0f, 0.0f, 1.0f, 3.0f}, {4.0f, 0.0f, 1.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        mixer->SetParameter(c.parameter);
        EXPECT_FLOAT_EQ(mixer->ChildWeight(0), c.closedWeight);
        EXPECT_FLOAT_EQ(mixer->ChildWeight(1), c.openWeight);
        EXPECT_FLOAT_EQ(mixer->length(), c.length);
    }
    EXPECT_THROW(mixer->ChildWeight(2), ArgumentOutOfRangeException);
    EXPECT_THROW(mixer->SetParameter(std::numeric_limits<float>::quiet_NaN()), ArgumentException);

    // Played again, the same transition resumes the same state with its parameter; a copy is another.
    EXPECT_EQ(player->Play(mouth).get(), mixer.Get());
    // The parameter is stored as given: 4 stays 4 although the weights treat it like 1. The
    // refused NaN did not overwrite it either.
    EXPECT_FLOAT_EQ(mixer->parameter(), 4.0f);
    LinearMixerTransition copy = mouth;
    EXPECT_NE(player->Play(copy).get(), mixer.Get());

    Object::DestroyImmediate(&player->sceneObject());
    // The Ref held by the test reads null once the player is gone, so holding one does not keep a
    // state usable.
    EXPECT_EQ(mixer.Get(), nullptr); // the player let its states go
}

TEST_F(AnimationPlayerTest, RefusedCallsChangeNothing) {
    auto asleep = player->Play(sleep);
    LinearMixerTransition unsorted;
    unsorted.clips = {Handle<AnimationClip>(talk), Handle<AnimationClip>(nod)};
    // Descending thresholds. The next two transitions break the other rules: one clip with two
    // thresholds, and no clips at all.
    unsorted.thresholds = {1.0f, 0.0f};
    LinearMixerTransition uneven;
    uneven.clips = {Handle<AnimationClip>(talk)};
    uneven.thresholds = {0.0f, 1.0f};
    LinearMixerTransition empty;
    EXPECT_THROW(player->Play(unsorted), ArgumentException);
    EXPECT_THROW(player->Play(uneven), ArgumentException);
    EXPECT_THROW(player->Play(empty), ArgumentException);
    EXPECT_THROW(player->Play(nullptr), ArgumentNullException);
    EXPECT_THROW(player->Play(talk, -1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(player->Play(talk, std::numeric_limits<float>::infinity()), ArgumentOutOfRangeException);
    EXPECT_THROW(player->Evaluate(-0.1f), ArgumentOutOfRangeException);
    EXPECT_THROW(AnimationClip::Create("bad", -1.0f), ArgumentOutOfRangeException);
    // Each refusal has to come before a state is made or a weight is touched. An instant play that
    // got partly through would have added a state or taken sleep's weight from 1 to 0.
    EXPECT_EQ(player->stateCount(), 1);
    EXPECT_EQ(player->currentState(), asleep);
    EXPECT_EQ(asleep->weight(), 1.0f);
}

TEST_F(AnimationPlayerTest, TheFrameLoopDrivesEnabledPlayersInTheirTime) {
    auto asleep = player->Play(sleep);
    FrameLoop::Step(0.1f);
    EXPECT_NEAR(asleep->time(), 0.1, 1e-6);
    Time::SetTimeScale(0.0f);
    FrameLoop::Step(0.1f);
    EXPECT_NEAR(asleep->time(), 0.1, 1e-6); // game time stands still
    player->SetUpdateMode(AnimationPlayerUpdateMode::UnscaledTime);
    player->SetSpeed(2.0f);
    // Unscaled time ignores the time scale of 0, while the player's own speed still applies: 0.1 +
    // 2 x 0.1 = 0.3.
    FrameLoop::Step(0.1f);
    EXPECT_NEAR(asleep->time(), 0.3, 1e-6);
    player->SetEnabled(false);
    FrameLoop::Step(0.1f);
    EXPECT_NEAR(asleep->time(), 0.3, 1e-6);
    // The time scale is shared through Time and not held by the player, so it is put back to 1
    // before the test ends.
    Time::SetTimeScale(1.0f);
}

} // namespace AnimationPlayerTests
