// The gates the skull's one-off reactions share, each through its edge cases: the speaking and
// sleeping tags (enabled only), waking that leaves a deep sleep alone, the cooldown's comparison and
// draw, the half-life counter's decay and its floor, the chance gate's ends and the one-shot flag.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/reactions/SkullReactionGates.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/speech/VoiceUserComponents.h"

namespace SkullReactionGatesTests {

namespace {

using Verrin::Entities::Entity;
using WildWeave::IsSleepingComponent;
using WildWeave::SkullReactionGates;
using Verrin::Speech::IsSpeakingComponent;

// Empty subclass that gives the tests their own suite name; EntityOf and Node, used below to build
// a skull, come from the fixture.
class SkullReactionGatesTest : public SceneEntityTest::SceneEntityFixture {};

// Decays a count frame by frame (10 ms frames) for `seconds`.
float Decayed(float count, float seconds, float halfLife) {
    // The 1e-4 slack absorbs rounding in the summed t, so 1.5 s runs 150 steps and not 151. With a
    // 1.5 s half-life, 2 then becomes 2 * 0.5^(1.5/1.5) = 1, and after 0.5 s a count of 1 becomes
    // 0.5^(1/3), about 0.794.
    for (float t = 0; t < seconds - 1e-4f; t += 0.01f) count = SkullReactionGates::DecayHalfLife(count, 0.01f, halfLife);
    return count;
}

// Each case: a gate, the state it sees and whether it lets the reaction through (or, for the counters,
// whether the value it leaves is the expected one).
TEST_F(SkullReactionGatesTest, EachGateLetsThroughExactlyWhatItShould) {
    // Null until the first reset; the gates below capture it by reference, so each sees whatever
    // entity it holds when the gate runs.
    Entity skull;
    struct Case {
        const char* name;
        // Held as a callable so that building the table runs nothing: the work waits until the
        // loop has given the case its own skull.
        std::function<bool()> gate;
        bool expected;
    };
    int made = 0;
    // Each call makes a new node with a new number in its name, so no two cases share an entity.
    const auto reset = [&] { skull = EntityOf(Node("Bonewick " + std::to_string(++made))); };
    // The floor cases pin the cut-off from both sides. A count of 0.0011 with no time passed must
    // stay as it is, while 0.001004 after 10 ms becomes about 0.000999 and must read exactly 0.
    // From 2, about 11 half-lives (16.5 s at 1.5 s each) lead down to that level, so 20 s is long
    // enough to reach 0.
    const std::vector<Case> cases = {
        {"speaking: silent skull", [] { return false; }, false},
        {"speaking: tagged", [&] { skull.Add(IsSpeakingComponent{}); return SkullReactionGates::IsSpeaking(skull); }, true},
        {"speaking: tag disabled",
         [&] {
             skull.Add(IsSpeakingComponent{});
             // The tag stays on the entity but switched off, so a gate that only asked whether the
             // component exists would fail here.
             skull.SetEnabled<IsSpeakingComponent>(false);
             return SkullReactionGates::IsSpeaking(skull);
         },
         false},
        {"speaking: null entity", [] { return SkullReactionGates::IsSpeaking(Entity::Null); }, false},
        {"sleeping: awake", [&] { return SkullReactionGates::IsSleeping(skull); }, false},
        {"sleeping: asleep", [&] { skull.Add(IsSleepingComponent{false}); return SkullReactionGates::IsSleeping(skull); }, true},
        {"sleeping: tag disabled",
         [&] {
             skull.Add(IsSleepingComponent{false});
             // Same check for sleep: a disabled tag has to count as awake.
             skull.SetEnabled<IsSleepingComponent>(false);
             return SkullReactionGates::IsSleeping(skull);
         },
         false},
        {"waking: a light sleeper wakes",
         [&] {
             skull.Add(IsSleepingComponent{false});
             SkullReactionGates::Wake(skull);
             return skull.Has<IsSleepingComponent>(true);
         },
         false},
        {"waking: a deep sleeper sleeps on",
         [&] {
             // True marks the deep sleep that Wake must leave in place; the light sleeper above is
             // built with false and loses its tag.
             skull.Add(IsSleepingComponent{true});
             SkullReactionGates::Wake(skull);
             return skull.Has<IsSleepingComponent>();
         },
         true},
        {"cooldown: before the time", [] { return SkullReactionGates::CooldownAllows(9.99f, 10.0f); }, false},
        {"cooldown: at the time", [] { return SkullReactionGates::CooldownAllows(10.0f, 10.0f); }, true},
        {"cooldown: at the time, strict", [] { return SkullReactionGates::CooldownAllows(10.0f, 10.0f, true); }, false},
        {"cooldown: a range with equal ends is fixed",
         [] {
             // Repeated because the result comes from a draw; 10 + 2.5 is exact in binary floating
             // point, so comparing with == is sound here.
             for (int i = 0; i < 50; ++i)
                 if (SkullReactionGates::NextAllowedTime(10.0f, {2.5f, 2.5f}) != 12.5f) return false;
             return true;
         },
         true},
        {"cooldown: draws stay within the range",
         [] {
             for (int i = 0; i < 200; ++i) {
                 // The range is an offset from the current time: 1 plus a draw from 2 to 3 has to
                 // land between 3 and 4, both ends allowed.
                 const float next = SkullReactionGates::NextAllowedTime(1.0f, {2.0f, 3.0f});
                 if (next < 3.0f || next > 4.0f) return false;
             }
             return true;
         },
         true},
        {"cooldown after line: the line's length and a draw",
         [] { return SkullReactionGates::NextAllowedTimeAfterLine(5.0f, 1.5f, {1.0f, 1.0f}) == 7.5f; }, true},
        {"half-life: 2 falls to 1 after one half-life", [] { return std::abs(Decayed(2.0f, 1.5f, 1.5f) - 1.0f) < 1e-3f; }, true},
        {"half-life: 1 after 0.5 s of 1.5 s is about 0.794",
         [] { return std::abs(Decayed(1.0f, 0.5f, 1.5f) - 0.7937f) < 1e-3f; }, true},
        {"half-life: just above the floor is kept", [] { return SkullReactionGates::DecayHalfLife(0.0011f, 0.0f, 1.5f) == 0.0011f; }, true},
        {"half-life: below the floor is exactly 0", [] { return SkullReactionGates::DecayHalfLife(0.001004f, 0.01f, 1.5f) == 0.0f; }, true},
        {"half-life: reaches exactly 0 in time", [] { return Decayed(2.0f, 20.0f, 1.5f) == 0.0f; }, true},
        {"half-life: no half-life empties it", [] { return SkullReactionGates::DecayHalfLife(3.0f, 0.01f, 0.0f) == 0.0f; }, true},
        {"chance: 0 never plays",
         [] {
             // Here true means the gate let something through, so a single pass in 500 tries fails
             // the case, whose expected value is false.
             for (int i = 0; i < 500; ++i)
                 if (SkullReactionGates::ChanceAllows(0.0f)) return true;
             return false;
         },
         false},
        {"chance: 1 always plays",
         [] {
             // The mirror of the case above: one refusal in 500 tries is enough to fail.
             for (int i = 0; i < 500; ++i)
                 if (!SkullReactionGates::ChanceAllows(1.0f)) return false;
             return true;
         },
         true},
        {"chance: a half plays about half the time",
         [] {
             int played = 0;
             for (int i = 0; i < 2000; ++i) played += SkullReactionGates::ChanceAllows(0.5f) ? 1 : 0;
             // For 2000 fair draws the mean is 1000 and the standard deviation about 22, so a
             // margin of 150 either way is wide enough for chance yet still catches a clearly
             // skewed gate.
             return played > 850 && played < 1150;
         },
         true},
        {"one-shot: the first time plays, the second not",
         [] {
             bool flag = false;
             const bool first = SkullReactionGates::TakeOneShot(flag);
             const bool second = SkullReactionGates::TakeOneShot(flag);
             // Checks the flag as well as the two results, since the caller's own variable has to
             // carry the memory between calls.
             return first && !second && flag;
         },
         true},
    };
    // Seeded once for the whole table and not per case, so the draws of one case depend on those
    // made by the cases before it.
    Engine::Random::InitState(3);
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, which would otherwise point at the same line
        // for every row.
        SCOPED_TRACE(c.name);
        // Must come before the gate runs: tags added by an earlier case would otherwise still be
        // there, and the awake case relies on a skull without any.
        reset();
        EXPECT_EQ(c.gate(), c.expected);
    }
}

} // namespace

} // namespace SkullReactionGatesTests
