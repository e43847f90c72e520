/*
 * Drives a float-valued StateTransitionableBehaviour frame by frame and checks each blended value
 * it applies. A test calls TransitionTo with a target, a duration and a start time, steps the
 * frame loop with a fixed delta, then reads the recorded values and the current state.
 * TransitionTo itself applies nothing; values appear only as frames are stepped, so every check on
 * them has to follow a call to Frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/common/scene-objects/StateTransitionableBehaviour.h"

namespace Verrin::Common {
namespace {

// A float state starting at 0.25; ApplyState records every value shown.
class Fader : public StateTransitionableBehaviour<float> {
public:
    // Grows by one for each ApplyState call and is never cleared, so its size also tells how many
    // frames applied a state.
    std::vector<float> applied;

protected:
    float DefaultState() const override { return 0.25f; }
    // Does not clamp t: 0 gives from, 1 gives to, and a value outside that range would overshoot.
    float LerpTransition(const float& from, const float& to, float t) const override { return from + (to - from) * t; }
    void ApplyState(const float& state) override { applied.push_back(state); }
};

class StateTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        // Created after the reset so that it belongs to the fresh application; the fixture only
        // borrows the pointer.
        fader = Engine::SceneObject::Create("Fader")->AddComponent<Fader>();
    }
    void TearDown() override { Engine::Application::Reset(); }

    static void Frames(int count, float delta) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(delta);
    }

    Fader* fader = nullptr;
};

TEST_F(StateTransitionTest, StartsAtTheDefaultStateAndAppliesNothingWhileIdle) {
    EXPECT_FLOAT_EQ(fader->CurrentState(), 0.25f);
    EXPECT_FALSE(fader->IsTransitioning());
    Frames(3, 0.02f);
    EXPECT_TRUE(fader->applied.empty());
}

TEST_F(StateTransitionTest, BlendsOncePerFrameAndEndsAtTheTarget) {
    // 1/32 is exact in binary floating point, so 64 steps add up to exactly 2 seconds and the
    // blend ends in frame 64, not one later through rounding.
    constexpr float delta = 1.0f / 32.0f;
    fader->TransitionTo(1.25f, 2.0f, 0.0f); // from 0.25, so the state is 0.25 + t
    EXPECT_TRUE(fader->IsTransitioning());
    EXPECT_TRUE(fader->applied.empty()) << "nothing is applied before the next frame";

    Frames(64, delta);
    ASSERT_EQ(fader->applied.size(), 64u);
    // Frame i + 1 has covered (i + 1) / 64 of the way: after frame 32 the state is 0.25 + 0.5 =
    // 0.75.
    for (std::size_t i = 0; i < 64; ++i)
        EXPECT_NEAR(fader->applied[i], 0.25f + static_cast<float>(i + 1) / 64.0f, 1e-5f) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(fader->applied.back(), 1.25f);
    EXPECT_FALSE(fader->IsTransitioning());

    // Further frames must add nothing once the target is reached.
    Frames(5, delta);
    EXPECT_EQ(fader->applied.size(), 64u);
    EXPECT_FLOAT_EQ(fader->CurrentState(), 1.25f);
}

TEST_F(StateTransitionTest, StartTimeSkipsIntoTheTransition) {
    // Half of the second is skipped and the frame adds 0.1, so t is 0.6 and the state 0.85.
    fader->TransitionTo(1.25f, 1.0f, 0.5f);
    Frames(1, 0.1f);
    ASSERT_EQ(fader->applied.size(), 1u);
    EXPECT_NEAR(fader->applied[0], 0.25f + 0.6f, 1e-5f);

    // A negative start time counts from the beginning.
    fader->TransitionTo(0.0f, 1.0f, -3.0f);
    // Read before the frame runs, while the state is still the interrupted blend's 0.85. One tenth
    // of the way to 0 then leaves 0.9 of it, 0.765.
    const float from = fader->CurrentState();
    Frames(1, 0.1f);
    EXPECT_NEAR(fader->applied.back(), from * 0.9f, 1e-5f);
}

// A duration of 0 or less (or not a number) lasts 0.0001 s: the next frame of at least that long ends
// it on the target.
TEST_F(StateTransitionTest, DegenerateDurationsEndInTheNextFrame) {
    // NaN has its own case because every ordered comparison with it is false, so a plain test for
    // "0 or less" would miss it.
    const float durations[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    float target = 1.0f;
    for (float duration : durations) {
        fader->TransitionTo(target, duration, 0.0f);
        // The list keeps the values of earlier passes, so only the growth since this point counts.
        const std::size_t before = fader->applied.size();
        Frames(1, 0.02f);
        ASSERT_EQ(fader->applied.size(), before + 1) << duration;
        EXPECT_FLOAT_EQ(fader->applied.back(), target) << duration;
        EXPECT_FALSE(fader->IsTransitioning()) << duration;
        // A new target each time (1, 2, 3) keeps a pass from succeeding merely because the fader
        // already stands there.
        target += 1.0f;
    }

    // A frame shorter than that leaves it running.
    fader->TransitionTo(10.0f, 0.0f, 0.0f);
    // Half of the 0.0001 s minimum, so the blend is only half done.
    Frames(1, 0.00005f);
    EXPECT_TRUE(fader->IsTransitioning());
}

TEST_F(StateTransitionTest, NewTransitionStartsFromTheBlendedState) {
    fader->TransitionTo(1.25f, 1.0f, 0.0f);
    Frames(1, 0.25f);
    // A quarter of the way from 0.25 to 1.25.
    ASSERT_NEAR(fader->CurrentState(), 0.5f, 1e-5f);

    // Neither the first state (0.25) nor the old target (1.25) is the new start.
    fader->TransitionTo(0.0f, 1.0f, 0.0f);
    Frames(1, 0.25f);
    // 0.5 * 0.75 = 0.375. Starting from 0.25 would give 0.1875 and from 1.25 would give 0.9375, so
    // the value tells the three starts apart.
    EXPECT_NEAR(fader->applied.back(), 0.375f, 1e-5f);
}

} // namespace
} // namespace Verrin::Common
