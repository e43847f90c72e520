// The charged spells' shared steps: the gesture's particle gate, the charge over time and the voice force.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/magic/charge/ChargedSpell.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/gestures/testing/GestureTestSupport.h"

namespace {

using Verrin::Entities::Events::EntityEvents;
using WildWeave::ChargedSpell;
using WildWeave::WildWeavePower;
using WildWeave::WWPowerVoiceEvent;

// A gesture that holds as told and counts the frames it was judged on.
struct CountingGesture final : Verrin::Gestures::ICondition {
    bool holds = true;
    int evaluations = 0;
    bool Evaluate(const Verrin::Gestures::UserFrame&) override {
        // Counts each call whatever the result, so a test can tell a gesture that did not hold
        // from one that was not asked.
        ++evaluations;
        return holds;
    }
};

TEST(ChargedSpellTest, TheGestureIsJudgedOnlyWithEnoughParticles) {
    GestureTest::ScriptedUserHistory history;
    CountingGesture gesture;
    // One particle short of the minimum; the call with 10 of 10 below shows that the minimum
    // itself is enough.
    EXPECT_FALSE(ChargedSpell::IsGestureDetected(9, 10, &gesture, history.frame));
    EXPECT_EQ(gesture.evaluations, 0) << "its stateful rules see no frame while too few particles are held";
    EXPECT_TRUE(ChargedSpell::IsGestureDetected(10, 10, &gesture, history.frame));
    gesture.holds = false;
    EXPECT_FALSE(ChargedSpell::IsGestureDetected(50, 10, &gesture, history.frame));
    // The calls with 10 and 50 particles were judged, the one with 9 was not.
    EXPECT_EQ(gesture.evaluations, 2);
    EXPECT_FALSE(ChargedSpell::IsGestureDetected(50, 10, nullptr, history.frame)) << "no gesture never holds";
}

TEST(ChargedSpellTest, TheChargeMovesByFrameTimeOverItsDurations) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        bool charging;
        float deltaTime, chargeDuration, drainDuration, delta;
    };
    // In the first row 0.02 s of a 2 s charge gives 0.01, and in the second the same time of a 1 s
    // drain gives -0.02. The two durations differ in each row, so mixing them up would show.
    const std::vector<Case> cases{
        {true, 0.02f, 2.0f, 1.0f, 0.01f},
        {false, 0.02f, 2.0f, 1.0f, -0.02f},
        {false, 0.02f, 2.0f, 0.5f, -0.04f},
        {true, 0.0f, 2.0f, 1.0f, 0.0f},   // a paused frame
        {false, 0.0f, 2.0f, 0.0f, 0.0f},  // no time and no duration: no change, not NaN
        {true, 0.02f, 0.0f, 1.0f, inf},   // fills at once
        {false, 0.02f, 2.0f, 0.0f, -inf}, // empties at once
        {true, -0.02f, 2.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.charging ? "charging" : "draining") << " dt " << c.deltaTime << " durations "
                                        << c.chargeDuration << "/" << c.drainDuration);
        const float delta = ChargedSpell::ChargeDelta(c.charging, c.deltaTime, c.chargeDuration, c.drainDuration);
        // Infinity is compared exactly, because EXPECT_FLOAT_EQ tolerates a few units in the last
        // place and would accept the largest finite float for it.
        if (std::isinf(c.delta))
            EXPECT_EQ(delta, c.delta);
        else
            EXPECT_FLOAT_EQ(delta, c.delta);
    }
}

TEST(ChargedSpellTest, AVoiceNamesTheSpellOnlyWhenNoImplementerTookIt) {
    std::vector<bool> named;
    EntityEvents::Implement<WWPowerVoiceEvent>(
        Engine::Delegate<void(WWPowerVoiceEvent&)>::FromLambda(&named, [](WWPowerVoiceEvent& e) {
            // Only Shield is taken, so Lightning reaches the subscribers unclaimed.
            if (e.WildWeavePower == WildWeavePower::Shield) EntityEvents::Consume(e);
        }));
    EntityEvents::SubscribeTo<WWPowerVoiceEvent>(Engine::Delegate<void(WWPowerVoiceEvent&)>::FromLambda(
        &named, [&named](WWPowerVoiceEvent& e) { named.push_back(ChargedSpell::IsNamedByVoice(e, WildWeavePower::Shield)); }));
    // The order of 1 places this listener after the Shield one, which fixes the sequence of the
    // results.
    EntityEvents::SubscribeTo<WWPowerVoiceEvent>(Engine::Delegate<void(WWPowerVoiceEvent&)>::FromLambda(
        &named, [&named](WWPowerVoiceEvent& e) { named.push_back(ChargedSpell::IsNamedByVoice(e, WildWeavePower::Lightning)); }),
        1);
    EntityEvents::Invoke(WWPowerVoiceEvent(WildWeavePower::Lightning));
    EntityEvents::Invoke(WWPowerVoiceEvent(WildWeavePower::Shield));
    // Two results for each event, Shield's answer first. Lightning gives false and true. Shield
    // gives false because the implementer consumed it, where it would otherwise be true, and false
    // again because the second listener asks for another power.
    EXPECT_EQ(named, (std::vector<bool>{false, true, false, false}));
    // The listeners hold a reference to the local `named`, so they must be gone before it is
    // destroyed; a later event would otherwise write into a dead vector.
    EntityEvents::ClearListeners<WWPowerVoiceEvent>();
}

} // namespace
