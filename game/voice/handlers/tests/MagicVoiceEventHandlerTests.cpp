// The glue and pin voice handlers on real bodies: immunity, validity and consumption, the glue's
// candidates, keyed pins, and multi-object sequences with their pauses, cancelling and stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "game/concepts/glue/AttachedEntity.h"
#include "game/concepts/physics-effects/PhysicallyPinnedComponent.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "game/voice/ResettableVoiceEvents.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/EntityImmuneToVoiceMagicEvent.h"
#include "game/voice/handlers/MakeGluedVoiceEventHandler.h"
#include "game/voice/handlers/MakeStopVoiceEvent.h"
#include "game/voice/handlers/PinnedVoiceEventHandler.h"
#include "game/voice/handlers/VoiceMagicSpellActiveComponent.h"
#include "packages/entities/Entities.h"
#include "packages/voice/NearbyMatchingEntities.h"

namespace MagicVoiceEventHandlerTests {

namespace {

using namespace PhysicsEffectsTest;
using namespace Verrin::WildWeave::Voice;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::ImmuneToMagicComponent;
using Verrin::Entities::Components::MagicImmunities;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::AttachedEntity;
using WildWeave::PhysicallyPinnedComponent;

// Tests send voice events straight to the handlers, without classifier or mapping, and judge the
// result by links, pins and the two recorders. Sequences advance only when a test steps the frame
// loop.
class MagicVoiceHandlerTest : public PhysicsEffectsWorld {
protected:
    // The result tells whether the command was consumed. The source is the null entity, which is
    // also what the immunity report is expected to carry.
    template <class TEvent>
    static bool Say(TEvent voiceEvent, Entity target) {
        return EntityEvents::Invoke(voiceEvent, target, Entity::Null);
    }
    // A reset is the same event type with IsReset set, so it reaches the same handler as the
    // command it undoes.
    template <class TEvent>
    static TEvent Reset() {
        TEvent voiceEvent;
        voiceEvent.IsReset = true;
        return voiceEvent;
    }
    // An entity without a link set and one with an empty set both count as 0, so a test cannot
    // tell "never glued" from "links cleared" by this number.
    static std::size_t Links(Entity entity) {
        Verrin::Entities::Components::HashSetComponent<AttachedEntity> set;
        return entity.TryGetHashSet(set) ? static_cast<std::size_t>(set.Count()) : 0u;
    }
    // Looks only in a's set. Links are held per side, so a mutual link needs the check in both
    // directions.
    static bool LinkedTo(Entity a, Entity b) {
        Verrin::Entities::Components::HashSetComponent<AttachedEntity> set;
        return a.TryGetHashSet(set) && set.Contains(AttachedEntity{b});
    }
    // Tells only that the component is present, not who asked for it; a pin wanted by another
    // feature looks the same.
    static bool Pinned(Entity entity) { return entity.Has<PhysicallyPinnedComponent>(); }
    // Frames of 10 ms until the condition holds (at most `limit` seconds); the seconds it took.
    template <class F>
    static float FramesUntil(F condition, float limit = 3.0f) {
        // Returns 0 without stepping if the condition already holds. On a timeout it returns about
        // the limit and reports no failure, so callers have to check the time or the condition
        // afterwards.
        float waited = 0.0f;
        while (!condition() && waited < limit) {
            Engine::FrameLoop::Step(0.01f);
            waited += 0.01f;
        }
        return waited;
    }
    // Things stand along +x from the origin, so index 0 is the usual target and a higher index
    // means farther away: with spacing 0.3, number 3 is at 0.9 m.
    std::vector<Thing> Row(const std::string& name, int count, float spacing) {
        std::vector<Thing> things;
        for (int i = 0; i < count; ++i)
            things.push_back(MakeThing(name + " " + std::to_string(i), {spacing * static_cast<float>(i), 0, 0}));
        return things;
    }

    // Both recorders keep counting through a whole test, so the expected numbers are running
    // totals and not counts per command.
    WildWeave::Testing::EntityEventRecorder<SuccessfulVoiceEvent> successes;
    WildWeave::Testing::EntityEventRecorder<EntityImmuneToVoiceMagicEvent> immunities;
};

// Covers the ways a command can go unheard: an immune target, a disabled handler and a null
// target. Each must return false and leave the success count at 0.
TEST_F(MagicVoiceHandlerTest, AnImmuneTargetIsReportedAndTheCommandStaysUnconsumed) {
    auto* glue = Implementation<MakeGluedVoiceEventHandler>();
    auto* pin = Implementation<PinnedVoiceEventHandler>();
    const Thing golem = MakeThing("Golem", {});
    // The pebble gives the glue a partner in reach, so zero links on the golem come from its
    // immunity and not from a lack of candidates.
    MakeThing("Pebble", {0.3f, 0, 0});
    golem.Entity.Set(ImmuneToMagicComponent{MagicImmunities::PhysicsModification});

    EXPECT_FALSE(Say(MakeGluedVoiceEvent{}, golem.Entity));
    EXPECT_FALSE(Say(MakePinnedVoiceEvent{}, golem.Entity)) << "Physics shares the modification bit";
    EXPECT_EQ(successes.Count(), 0u);
    EXPECT_EQ(Links(golem.Entity), 0u);
    EXPECT_FALSE(Pinned(golem.Entity));
    // Asserted and not merely expected, because the next lines index the entries and would read
    // past the end if a report were absent.
    ASSERT_EQ(immunities.Count(), 2u);
    // Entries follow the order of the commands, glue first and pin second, and each carries the
    // magic types of the handler that was refused.
    EXPECT_EQ(immunities.Entries[0].Event.MagicImmunities, glue->MagicTypes());
    EXPECT_EQ(immunities.Entries[1].Event.MagicImmunities, pin->MagicTypes());
    EXPECT_EQ(immunities.Entries[1].Target, golem.Entity);
    EXPECT_TRUE(immunities.Entries[1].Source.IsNull());

    // A disabled handler hears nothing; the null target is no command.
    pin->SetEnabled(false);
    // A new crate without immunity, so that the refusal can only come from the disabled handler.
    const Thing crate = MakeThing("Crate", {5, 0, 0});
    EXPECT_FALSE(Say(MakePinnedVoiceEvent{}, crate.Entity));
    EXPECT_FALSE(Pinned(crate.Entity));
    // The glue handler is still enabled, so here it is the null target that makes the command
    // fail.
    EXPECT_FALSE(Say(MakeGluedVoiceEvent{}, Entity::Null));
    EXPECT_EQ(successes.Count(), 0u);
}

TEST_F(MagicVoiceHandlerTest, GlueLinksTheNearestObjectsEachToEveryOther) {
    Implementation<MakeGluedVoiceEventHandler>();
    // Alone: the only candidate is the target itself.
    const Thing lonely = MakeThing("Lonely", {20, 0, 0});
    // A glue command without a partner is still consumed and counted as a success; the target is
    // not linked to itself.
    EXPECT_TRUE(Say(MakeGluedVoiceEvent{}, lonely.Entity));
    EXPECT_EQ(Links(lonely.Entity), 0u);
    EXPECT_EQ(successes.Count(), 1u);

    // Twelve within reach: the target and the nine nearest to it.
    const std::vector<Thing> row = Row("Brick", 12, 0.08f);
    // The bricks are 0.08 m apart, which puts the tenth at 0.72 m and the last at 0.88 m. The
    // first target is 20 m away and cannot mix in.
    EXPECT_TRUE(Say(MakeGluedVoiceEvent{}, row[0].Entity));
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Ten linked objects give each one 10 - 1 = 9 links. Together with the pairwise check
        // below, this proves there are no links to anything else.
        EXPECT_EQ(Links(row[i].Entity), 9u);
        for (int j = 0; j < 10; ++j) {
            if (i == j) continue;
            EXPECT_TRUE(LinkedTo(row[i].Entity, row[j].Entity));
        }
    }
    // Bricks 10 and 11 are in reach too, at 0.80 m and 0.88 m; only the limit on the number keeps
    // them out.
    EXPECT_EQ(Links(row[10].Entity), 0u);
    EXPECT_EQ(Links(row[11].Entity), 0u);
}

TEST_F(MagicVoiceHandlerTest, GlueOnNamedObjectsTakesTheCloseListedOnesInListOrderAndResetClearsOnlyTheTargetsLinks) {
    auto* glue = Implementation<MakeGluedVoiceEventHandler>();
    // The allowed number includes the target, so 3 leaves room for two partners.
    glue->SetNumberOfObjectsAllowed(3);
    const std::vector<Thing> near = Row("Jar", 4, 0.3f);      // 0, 0.3, 0.6, 0.9 m
    const Thing far = MakeThing("Far Jar", {0, 0, 1.5f});       // out of reach
    const Thing stranger = MakeThing("Stranger", {0.1f, 0, 0}); // near but not named
    // Listed out of distance order: the list's order wins.
    near[0].Entity.Set(Verrin::Voice::NearbyMatchingEntities{{far.Entity, near[3].Entity, near[1].Entity, near[2].Entity}});
    // The list is walked in order: the far jar is out of reach and takes no place, jars 3 and 1
    // fill the two places, and jar 2 comes too late although it is nearer than jar 3.
    EXPECT_TRUE(Say(MakeGluedVoiceEvent{}, near[0].Entity));
    EXPECT_TRUE(LinkedTo(near[0].Entity, near[3].Entity));
    EXPECT_TRUE(LinkedTo(near[0].Entity, near[1].Entity));
    // The partners are linked to one another as well, not just to the target.
    EXPECT_TRUE(LinkedTo(near[3].Entity, near[1].Entity));
    EXPECT_EQ(Links(near[0].Entity), 2u);
    EXPECT_EQ(Links(near[2].Entity), 0u) << "the fourth candidate is past the allowed number";
    EXPECT_EQ(Links(far.Entity), 0u);
    // At 0.1 m the stranger is the nearest of all, so its zero shows that a list of named objects
    // replaces the search by distance.
    EXPECT_EQ(Links(stranger.Entity), 0u);

    // The reset empties the target's own set and does not visit the partners, so afterwards the
    // links between target and partners are one-sided.
    EXPECT_TRUE(Say(Reset<MakeGluedVoiceEvent>(), near[0].Entity));
    EXPECT_EQ(Links(near[0].Entity), 0u);
    EXPECT_TRUE(LinkedTo(near[3].Entity, near[0].Entity)) << "links others hold to the target stay";
    EXPECT_TRUE(LinkedTo(near[3].Entity, near[1].Entity));
}

// A pin stays as long as any requester wants it. The voice adds and withdraws a request of its
// own, so undoing a spoken pin must not release an object that another feature holds.
TEST_F(MagicVoiceHandlerTest, AVoiceUnpinWithdrawsOnlyTheVoicesRequest) {
    auto* pin = Implementation<PinnedVoiceEventHandler>();
    const Thing lantern = MakeThing("Lantern", {});
    EXPECT_TRUE(Say(MakePinnedVoiceEvent{}, lantern.Entity));
    EXPECT_TRUE(Pinned(lantern.Entity));
    EXPECT_TRUE(Say(Reset<MakePinnedVoiceEvent>(), lantern.Entity));
    EXPECT_FALSE(Pinned(lantern.Entity));

    int otherFeature = 0;
    // The address of a local variable serves as the second requester's key; it only has to differ
    // from the one the voice handler uses.
    lantern.Entity.WantToAdd<PhysicallyPinnedComponent>(&otherFeature);
    EXPECT_TRUE(Say(MakePinnedVoiceEvent{}, lantern.Entity));
    EXPECT_TRUE(Say(Reset<MakePinnedVoiceEvent>(), lantern.Entity));
    EXPECT_TRUE(Pinned(lantern.Entity)) << "the other feature still wants it";
    // Two pins and two resets: a reset counts as a success too, even when the object stays pinned.
    EXPECT_EQ(successes.Count(), 4u);
    EXPECT_FALSE(pin->IsSequenceRunning()) << "a single object plays at once";
}

TEST_F(MagicVoiceHandlerTest, ANamedGroupIsPinnedOneAfterAnotherSkippingImmuneOnesWithoutPausing) {
    auto* pin = Implementation<PinnedVoiceEventHandler>();
    const Thing golem = MakeThing("Golem", {});
    const Thing stone = MakeThing("Stone Golem", {1, 0, 0});
    const Thing ball = MakeThing("Ball", {2, 0, 0});
    // The target and the first listed object are both immune, leaving the ball as the only one to
    // pin. The ball comes last, so both skips happen before it.
    for (const Thing* immune : {&golem, &stone}) immune->Entity.Set(ImmuneToMagicComponent{MagicImmunities::Physics});
    golem.Entity.Set(Verrin::Voice::NearbyMatchingEntities{{stone.Entity, ball.Entity}});
    int stops = 0;
    // The delegate captures the local counter by reference, so it must be unsubscribed before the
    // test returns; otherwise a later stop would write to a dead variable.
    const auto onStop = Engine::Delegate<void(MakeStopVoiceEvent&)>::FromLambda(&stops, [&stops](MakeStopVoiceEvent&) { ++stops; });
    EntityEvents::SubscribeTo<MakeStopVoiceEvent>(onStop);

    // Unlike a single immune target, an immune target with a group still consumes the command. The
    // success is counted at the start, before anything is pinned, and the skipped objects send no
    // immunity reports.
    EXPECT_TRUE(Say(MakePinnedVoiceEvent{}, golem.Entity));
    EXPECT_EQ(successes.Count(), 1u);
    EXPECT_EQ(immunities.Count(), 0u);
    EXPECT_EQ(stops, 1) << "a sequence first stops the running ones";
    EXPECT_TRUE(Entity::World.Has<VoiceMagicSpellActiveComponent>());
    EXPECT_FALSE(Pinned(golem.Entity));
    EXPECT_FALSE(Pinned(ball.Entity)) << "the ball waits for its pause";
    const float waited = FramesUntil([&] { return Pinned(ball.Entity); });
    // One pause of 0.05 to 0.1 s: the immune ones cost no pause.
    EXPECT_GE(waited, 0.04f);
    // The bounds leave one 10 ms frame of slack on either side of the pause, since the wait is
    // measured in whole frames.
    EXPECT_LE(waited, 0.11f);
    EXPECT_FALSE(Pinned(stone.Entity));
    // The marker and the running state end with the last object; no further pause follows it.
    EXPECT_FALSE(Entity::World.Has<VoiceMagicSpellActiveComponent>());
    EXPECT_FALSE(pin->IsSequenceRunning());
    EntityEvents::UnsubscribeFrom<MakeStopVoiceEvent>(onStop);
}

TEST_F(MagicVoiceHandlerTest, TenNamedObjectsTakeHalfASecondToASecondOfRealTimeEvenAtTimeScaleZero) {
    Implementation<PinnedVoiceEventHandler>();
    // Eleven balls are the target plus the ten named ones that have to wait their turn.
    const std::vector<Thing> balls = Row("Ball", 11, 0.5f);
    std::vector<Entity> further;
    for (std::size_t i = 1; i < balls.size(); ++i) further.push_back(balls[i].Entity);
    balls[0].Entity.Set(Verrin::Voice::NearbyMatchingEntities{further});
    // At scale 0 the scaled game time stands still, so the sequence can finish only if its pauses
    // count unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    EXPECT_TRUE(Say(MakePinnedVoiceEvent{}, balls[0].Entity));
    EXPECT_TRUE(Pinned(balls[0].Entity)) << "the target at once";
    const float waited = FramesUntil([&] { return Pinned(balls.back().Entity); });
    // Ten pauses of 0.05 to 0.1 s add up to 0.5 to 1.0 s; the bounds add 0.01 s on each side for
    // the frame steps.
    EXPECT_GE(waited, 0.49f);
    EXPECT_LE(waited, 1.01f);
    for (const Thing& ball : balls) EXPECT_TRUE(Pinned(ball.Entity));
    // The time scale is global state and would carry over into whatever runs next.
    Engine::Time::SetTimeScale(1.0f);
}

// Follows the success count through a whole life of sequences: one when a sequence starts, one
// more when it is cut short, none when it simply ends.
TEST_F(MagicVoiceHandlerTest, ANewGroupCommandOrAStopCancelsTheRunningSequenceAndAStopAfterItEndedReportsNothing) {
    Implementation<PinnedVoiceEventHandler>();
    const std::vector<Thing> first = Row("Red Ball", 5, 0.5f);
    const std::vector<Thing> second = Row("Blue Ball", 3, 0.5f);
    first[0].Entity.Set(Verrin::Voice::NearbyMatchingEntities{{first[1].Entity, first[2].Entity, first[3].Entity, first[4].Entity}});
    second[0].Entity.Set(Verrin::Voice::NearbyMatchingEntities{{second[1].Entity, second[2].Entity}});

    EXPECT_TRUE(Say(MakePinnedVoiceEvent{}, first[0].Entity));
    // Stops in the middle of the first group: ball 1 is pinned and balls 2 to 4 are still waiting,
    // so the next command has something to cancel.
    FramesUntil([&] { return Pinned(first[1].Entity); });
    EXPECT_EQ(successes.Count(), 1u);
    // The second command cuts the first short: one success for the cancelled, one for the new.
    EXPECT_TRUE(Say(MakePinnedVoiceEvent{}, second[0].Entity));
    EXPECT_EQ(successes.Count(), 3u);
    FramesUntil([&] { return Pinned(second[2].Entity); });
    // Gives the cancelled sequence more time after the second group is done, so that a leftover
    // step would show up as a pin.
    Engine::FrameLoop::Step(0.5f);
    EXPECT_FALSE(Pinned(first[4].Entity)) << "a cancelled sequence plays nothing more";
    EXPECT_TRUE(Pinned(second[1].Entity));

    // The second ran to its end: a stop now cancels nothing and reports nothing, now or later.
    EXPECT_FALSE(Entity::World.Has<VoiceMagicSpellActiveComponent>());
    // Two stops in a row: the first must find nothing to cancel, and the second shows that the
    // first left nothing behind to be reported later.
    EntityEvents::Invoke(MakeStopVoiceEvent{});
    EntityEvents::Invoke(MakeStopVoiceEvent{});
    EXPECT_EQ(successes.Count(), 3u);

    // A stop while one runs: one success, the marker goes, nothing more is pinned.
    for (const Thing& ball : first) ball.Entity.WantToRemoveAll<PhysicallyPinnedComponent>();
    // The first group can be used again because its pin requests were just withdrawn; otherwise
    // the pin checks below would see old pins.
    EXPECT_TRUE(Say(MakePinnedVoiceEvent{}, first[0].Entity));
    EXPECT_EQ(successes.Count(), 4u);
    EXPECT_TRUE(Entity::World.Has<VoiceMagicSpellActiveComponent>());
    EntityEvents::Invoke(MakeStopVoiceEvent{});
    EXPECT_EQ(successes.Count(), 5u);
    EXPECT_FALSE(Entity::World.Has<VoiceMagicSpellActiveComponent>());
    Engine::FrameLoop::Step(1.0f);
    Engine::FrameLoop::Step(1.0f);
    // A stop does not undo what was already played: the target keeps its pin, and only the waiting
    // balls are spared.
    EXPECT_TRUE(Pinned(first[0].Entity));
    EXPECT_FALSE(Pinned(first[1].Entity));
    // The cancelled sequence is not reported a second time, so the total stays at 5.
    EntityEvents::Invoke(MakeStopVoiceEvent{});
    EXPECT_EQ(successes.Count(), 5u);
}

} // namespace

} // namespace MagicVoiceEventHandlerTests
