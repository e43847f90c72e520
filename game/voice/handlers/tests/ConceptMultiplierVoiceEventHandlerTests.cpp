// The concept multiplier voice handlers over the real multiplier implementation: the amounts of
// relative, absolute and reset commands, positive lowering, the hierarchy walk, immunity, validity,
// the friction's turned direction, concept-entity commands (the gravity concept's reach world gravity
// and a falling body), the speed warning, sizes shown with the hands and multi-object sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveType.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/DefaultMultiplierImplementation.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "game/concepts/MultiplierEvents.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/concepts/implementations/ConceptMultiplierComponents.h"
#include "game/concepts/implementations/DefaultGravityConceptImplementation.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "game/damage/types/HealthComponent.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/EntityImmuneToVoiceMagicEvent.h"
#include "game/voice/dispatch/UnsuccessfulVoiceEvent.h"
#include "game/voice/handlers/BouncinessConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/FrictionConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/HealthConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/MakeStopVoiceEvent.h"
#include "game/voice/handlers/MassConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/PitchConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/SizeConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/SpeedConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/StrengthConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/VoiceMagicSpellActiveComponent.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/entities/Entities.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/DynamicCondition.h"
#include "packages/gestures/ICondition.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"
#include "packages/gestures/parameters/ParameterSpace.h"
#include "packages/gestures/parameters/VectorVariableParameter.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/ui/ISubtitles.h"
#include "packages/voice/NearbyMatchingEntities.h"

namespace ConceptMultiplierVoiceEventHandlerTests {

namespace {

using namespace PhysicsEffectsTest;
using namespace Verrin::WildWeave::Voice;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::ImmuneToMagicComponent;
using Verrin::Entities::Components::MagicImmunities;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Voice::Intents::AmountModifier;
using Concepts = WildWeave::AbstractEntityConcept;

// Builds a voice event from the four contract fields. The flags are positional in the order
// absolute, reset, reversed, so (None, false, true) is a reset and (None, false, false, true) a
// reversed command.
template <class TEvent>
TEvent Command(AmountModifier amount = AmountModifier::None, bool absolute = false, bool reset = false, bool reversed = false) {
    TEvent voiceEvent;
    voiceEvent.AmountModifier = amount;
    voiceEvent.IsAbsolute = absolute;
    voiceEvent.IsReset = reset;
    voiceEvent.IsReversed = reversed;
    return voiceEvent;
}

// Shared ground for the handler tests: helpers that say a command and read the resulting
// multiplier, and recorders for the three outcomes a command can report. Each test adds the
// handlers it needs with Implementation.
class ConceptVoiceHandlerTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        // The handlers ask for a change by raising multiplier events; this implementation answers
        // them and stores the value.
        Implementation<WildWeave::DefaultMultiplierImplementation>("Multipliers");
    }
    // The result tells whether a handler consumed the command: true on success, false when it was
    // refused, could not be carried out or concerned nobody. The event is taken by value, so
    // changes a handler makes to it do not reach the caller.
    template <class TEvent>
    static bool Say(TEvent voiceEvent, Entity target) {
        return EntityEvents::Invoke(voiceEvent, target, Entity::Null);
    }
    // Reads 1 for an entity that has no such concept, so a value of 1 alone does not show whether
    // the concept exists; HasConcept tells the two apart.
    template <class TConcept>
    static float Multiplier(Entity entity) {
        return Concepts::GetMultiplierOfConcept<TConcept>(entity);
    }
    // Looks the concept up without adding it, unlike GetOrAddSubConcept, so the check does not
    // create what it tests for.
    template <class TConcept>
    static bool HasConcept(Entity entity) {
        TConcept concept_;
        return WildWeave::SubConceptComponentExtensions::TryGetSubConcept(entity, concept_);
    }
    // Runs frames of 0.01 s until the condition holds and returns the simulated time spent. A
    // condition that never holds ends the loop after about limit seconds, so callers must check
    // the returned time or the state afterwards. A condition already true costs no frame and gives
    // 0.
    template <class F>
    static float FramesUntil(F condition, float limit = 3.0f) {
        float waited = 0.0f;
        while (!condition() && waited < limit) {
            Engine::FrameLoop::Step(0.01f);
            waited += 0.01f;
        }
        return waited;
    }

    // The recorders count over the whole test, so expectations are either running totals or
    // differences from a count taken earlier.
    WildWeave::Testing::EntityEventRecorder<SuccessfulVoiceEvent> successes;
    WildWeave::Testing::EntityEventRecorder<UnsuccessfulVoiceEvent> failures;
    WildWeave::Testing::EntityEventRecorder<EntityImmuneToVoiceMagicEvent> immunities;
};

// One handler kind: its raise event, its lower event (none: void), its concept and what it should do.
template <class THandler, class TConcept, class TRaise, class TLower>
struct Kind {
    const char* name;
    MagicImmunities magic;
    float much;         // the table's entry for "a lot"
    bool inverted;      // the friction handler turns every direction round
    bool needsHealth;
    bool atConcept = false; // no object command: raise and lower are said to the object's concept entity
};

// Runs one generic check per handler kind. The lambda deduces the four types from the Kind
// argument, and a void lower event drops the lowering part at compile time. Each command goes to a
// fresh thing, so the expected multipliers start from 1.
TEST_F(ConceptVoiceHandlerTest, EveryHandlerKindChangesItsOwnConceptByItsTableAndHonoursItsImmunity) {
    int made = 0;
    auto check = [&]<class THandler, class TConcept, class TRaise, class TLower>(Kind<THandler, TConcept, TRaise, TLower> kind) {
        SCOPED_TRACE(kind.name);
        auto* handler = Implementation<THandler>(kind.name);
        EXPECT_EQ(handler->MagicTypes(), kind.magic);
        EXPECT_FLOAT_EQ(handler->AmountModifierMultipliers()[static_cast<int>(AmountModifier::Much)], kind.much);
        // Table entry times the handler's step. With a step of 0.4 an entry of 2 gives d = 0.8, so
        // 1.8 raised and 0.2 lowered; the friction entry 8 gives d = 3.2, where its raise event
        // must land on the lowered factor 0.05.
        const float d = kind.much * handler->multiplierIncrease();
        const float raised = 1.0f + d;
        // Taken from the handler's own formula, so this test only compares the command with the
        // formula; the strong lowering test holds the formula against fixed numbers.
        const float lowered = THandler::RelativeFactor(d, false);
        auto thing = [&] {
            const Thing made_ = MakeThing(std::string(kind.name) + " " + std::to_string(made), {2.0f * static_cast<float>(made), 0, 0});
            ++made;
            if (kind.needsHealth) made_.Entity.Set(WildWeave::HealthComponent{1.0f});
            return made_;
        };

        // An atConcept kind is addressed through the concept entity, which this call creates if it
        // is missing; the multiplier is still read from the owning object.
        const auto target = [&kind](const Thing& t) {
            return kind.atConcept ? WildWeave::SubConceptComponentExtensions::GetOrAddSubConcept<TConcept>(t.Entity).Entity : t.Entity;
        };

        const Thing up = thing();
        EXPECT_TRUE(Say(Command<TRaise>(AmountModifier::Much), target(up)));
        EXPECT_NEAR(Multiplier<TConcept>(up.Entity), kind.inverted ? lowered : raised, 1e-5f);
        // Must be a compile-time branch, because a command of type void could not be instantiated.
        if constexpr (!std::is_void_v<TLower>) {
            const Thing down = thing();
            EXPECT_TRUE(Say(Command<TLower>(AmountModifier::Much), target(down)));
            EXPECT_NEAR(Multiplier<TConcept>(down.Entity), kind.inverted ? raised : lowered, 1e-5f);
        }
        const Thing immune = thing();
        const std::size_t reported = immunities.Count();
        if (kind.magic == MagicImmunities::None) {
            // No kind of magic: nothing protects against it.
            immune.Entity.Set(ImmuneToMagicComponent{MagicImmunities::Everything});
            EXPECT_TRUE(Say(Command<TRaise>(AmountModifier::Much), target(immune)));
            EXPECT_NEAR(Multiplier<TConcept>(immune.Entity), kind.inverted ? lowered : raised, 1e-5f);
            EXPECT_EQ(immunities.Count(), reported);
            return;
        }
        immune.Entity.Set(ImmuneToMagicComponent{kind.magic});
        EXPECT_FALSE(Say(Command<TRaise>(AmountModifier::Much), target(immune)));
        // For an atConcept kind target() has itself added the concept, so only the other kinds can
        // show that the refused command created none.
        if (!kind.atConcept) {
            EXPECT_FALSE(HasConcept<TConcept>(immune.Entity));
        }
        EXPECT_FLOAT_EQ(Multiplier<TConcept>(immune.Entity), 1.0f);
        ASSERT_EQ(immunities.Count(), reported + 1);
        EXPECT_EQ(immunities.Entries.back().Event.MagicImmunities, kind.magic);
    };
    using WildWeave::BouncinessConcept, WildWeave::FrictionConcept, WildWeave::HealthConcept, WildWeave::MassConcept,
        WildWeave::PitchConcept, WildWeave::SpeedConcept, WildWeave::StrengthConcept, WildWeave::SizeConcept;
    constexpr MagicImmunities Physical = MagicImmunities::PhysicsModification;
    constexpr MagicImmunities NonPhysical = MagicImmunities::NonPhysicsModification;
    check(Kind<BouncinessConceptMultiplierVoiceEventHandler, BouncinessConcept, MakeBouncyVoiceEvent, void>{"bounciness", Physical, 2.0f, false, false});
    check(Kind<FrictionConceptMultiplierVoiceEventHandler, FrictionConcept, MakeFrictionVoiceEvent, void>{"friction", NonPhysical, 8.0f, true, false});
    check(Kind<HealthConceptMultiplierVoiceEventHandler, HealthConcept, MakeHealthierVoiceEvent, void>{"health", NonPhysical, 2.0f, false, true});
    check(Kind<MassConceptMultiplierVoiceEventHandler, MassConcept, MakeHeavierVoiceEvent, MakeLighterVoiceEvent>{"mass", Physical, 10.0f, false, false});
    check(Kind<PitchConceptMultiplierVoiceEventHandler, PitchConcept, MakeHigherPitchVoiceEvent, MakeLowerPitchVoiceEvent>{"pitch", NonPhysical, 2.0f, false, false});
    check(Kind<SpeedConceptMultiplierVoiceEventHandler, SpeedConcept, MakeFasterVoiceEvent, MakeSlowerVoiceEvent>{"speed", NonPhysical, 2.0f, false, false});
    check(Kind<StrengthConceptMultiplierVoiceEventHandler, StrengthConcept, MakeStrongerVoiceEvent, MakeWeakerVoiceEvent>{"strength", NonPhysical, 2.0f, false, false});
    check(Kind<SizeConceptMultiplierVoiceEventHandler, SizeConcept, MakeGrowVoiceEvent, MakeShrinkVoiceEvent>{"size", NonPhysical, 2.0f, false, false});
    // The last argument sends both commands to the concept entity. With a magic of None the check
    // takes its early return, where even an immunity to Everything must not stop the command.
    check(Kind<WildWeave::DefaultGravityConceptImplementation, WildWeave::GravityConcept, MakeIncreaseVoiceEvent, MakeDecreaseVoiceEvent>{
        "gravity", MagicImmunities::None, 2.0f, false, false, true});
}

// The gravity concept has no object command of its own: "raise the gravity" reaches it at its concept
// entity. The world's is the world's gravity; an object's is the extra gravity its body feels.
TEST_F(ConceptVoiceHandlerTest, GravityCommandsAtItsConceptEntitiesChangeWorldGravityAndHowABodyFalls) {
    Verrin::Common::CustomPhysicsUpdate::OnInitialize();
    WildWeave::DefaultGravityConceptImplementation::GravityMultiplierHandler::OnInitialize();
    Implementation<WildWeave::DefaultGravityConceptImplementation>("Gravity");
    constexpr float G = WildWeave::DefaultGravityConceptImplementation::EarthGravity;
    Engine::Physics::SetGravity({0, G, 0});
    const auto gravityOf = [](Entity owner) {
        return WildWeave::SubConceptComponentExtensions::GetOrAddSubConcept<WildWeave::GravityConcept>(owner).Entity;
    };

    const Entity world = gravityOf(Entity::World);
    // Little steps by 0.2, so 1 becomes 0.8. The absolute command that follows ignores that 0.8
    // and lands on 2, and the reset then brings 2 back to 1.
    EXPECT_TRUE(Say(Command<MakeDecreaseVoiceEvent>(AmountModifier::Little), world));
    EXPECT_NEAR(Engine::Physics::gravity().y, 0.8f * G, 1e-4f);
    EXPECT_TRUE(Say(Command<MakeIncreaseVoiceEvent>(AmountModifier::None, true), world));
    EXPECT_NEAR(Engine::Physics::gravity().y, 2.0f * G, 1e-4f);
    EXPECT_TRUE(Say(Command<MakeIncreaseVoiceEvent>(AmountModifier::None, false, true), world));
    EXPECT_NEAR(Engine::Physics::gravity().y, G, 1e-4f) << "not high any more";

    // A lot more gravity on a falling ball (x1.8): it gains 1.8 g of speed, the world keeps its gravity.
    const Thing ball = MakeThing("Ball", {0, 50, 0});
    // The body must take part in world gravity: that supplies 1 g and the ball's own multiplier
    // the other 0.8.
    ball.Body().SetUseGravity(true);
    EXPECT_TRUE(Say(Command<MakeIncreaseVoiceEvent>(AmountModifier::Much), gravityOf(ball.Entity)));
    EXPECT_NEAR(ball.Entity.Get<WildWeave::GravityMultiplierComponent>().Multiplier, 1.8f, 1e-5f);
    EXPECT_TRUE(ball.Entity.Has<WildWeave::IsAffectedByMagicComponent>());
    ball.Body().SetVelocity(Engine::Vector3::zero());
    constexpr int StepCount = 10;
    Steps(StepCount);
    // Speed gained from rest is acceleration times the number of steps times the fixed step; were
    // the step 0.02 s, ten steps at 1.8 G would give 0.36 G.
    EXPECT_NEAR(ball.Body().velocity().y, 1.8f * G * StepCount * Engine::Time::fixedDeltaTime(), 0.05f);
    EXPECT_NEAR(Engine::Physics::gravity().y, G, 1e-4f);
    EXPECT_EQ(successes.Count(), 4u);
}

TEST_F(ConceptVoiceHandlerTest, RelativeAbsoluteAndResetCommandsFollowTheAmountTables) {
    Implementation<MassConceptMultiplierVoiceEventHandler>();
    Implementation<SpeedConceptMultiplierVoiceEventHandler>();
    struct Case {
        const char* said;
        bool mass;  // else speed
        bool raise; // the raise event, else the lower one
        // Only a carrier for the amount and the flags; the event really said is chosen by mass and
        // raise, and fill copies these fields into it.
        MakeHeavierVoiceEvent manner;
        float before;
        float after;
    };
    // A relative command multiplies: 1.4 x 1.4 = 1.96, and Much on the mass table gives 1 + 10 x
    // 0.4 = 5. An absolute one ignores the starting value: 0.3 becomes 2, and the lowering results
    // fit 1 / (1 + 2 x entry), so 10 gives 1/21 and 2 gives 1/5. A reset returns to 1 only from
    // the side its event names: "not heavy" leaves 0.5 alone but turns 1.96 into 1. Reversed swaps
    // raise and lower, so heavier gives 0.6.
    const Case cases[] = {
        {"make it heavier", true, true, Command<MakeHeavierVoiceEvent>(), 1.0f, 1.4f},
        {"make it heavier again", true, true, Command<MakeHeavierVoiceEvent>(), 1.4f, 1.96f},
        {"make it a lot heavier (mass table 10)", true, true, Command<MakeHeavierVoiceEvent>(AmountModifier::Much), 1.0f, 5.0f},
        {"make it a tiny bit lighter", true, false, Command<MakeHeavierVoiceEvent>(AmountModifier::Tiny), 1.0f, 0.84f},
        {"make it heavy", true, true, Command<MakeHeavierVoiceEvent>(AmountModifier::None, true), 0.3f, 2.0f},
        {"make it very light", true, false, Command<MakeHeavierVoiceEvent>(AmountModifier::Much, true), 1.96f, 1.0f / 21.0f},
        {"make it very slow", false, false, Command<MakeHeavierVoiceEvent>(AmountModifier::Much, true), 1.0f, 0.2f},
        {"make it a little faster", false, true, Command<MakeHeavierVoiceEvent>(AmountModifier::Little), 1.0f, 1.2f},
        {"make it not heavy any more, when light", true, true, Command<MakeHeavierVoiceEvent>(AmountModifier::None, false, true), 0.5f, 0.5f},
        {"make it not heavy any more, when heavy", true, true, Command<MakeHeavierVoiceEvent>(AmountModifier::None, false, true), 1.96f, 1.0f},
        {"make it not light any more, when heavy", true, false, Command<MakeHeavierVoiceEvent>(AmountModifier::None, false, true), 1.96f, 1.96f},
        {"make it not light any more, when light", true, false, Command<MakeHeavierVoiceEvent>(AmountModifier::None, false, true), 0.5f, 1.0f},
        {"heavier, reversed, lowers", true, true, Command<MakeHeavierVoiceEvent>(AmountModifier::None, false, false, true), 1.0f, 0.6f},
        {"slower, reversed, raises", false, false, Command<MakeHeavierVoiceEvent>(AmountModifier::None, false, false, true), 1.0f, 1.4f},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const Thing thing = MakeThing("Thing " + std::to_string(i), {2.0f * static_cast<float>(i), 0, 0});
        ++i;
        if (c.mass) Concepts::SetMultiplierOfConcept<WildWeave::MassConcept>(thing.Entity, c.before);
        else Concepts::SetMultiplierOfConcept<WildWeave::SpeedConcept>(thing.Entity, c.before);
        const MultiplierVoiceCommand m = MultiplierVoiceCommand::Of(c.manner);
        // Takes the event by value and returns the filled copy, so one lambda serves the four
        // event types.
        auto fill = [&m](auto e) {
            e.AmountModifier = m.AmountModifier;
            e.IsAbsolute = m.IsAbsolute;
            e.IsReset = m.IsReset;
            e.IsReversed = m.IsReversed;
            return e;
        };
        bool consumed = false;
        if (c.mass) consumed = c.raise ? Say(fill(MakeHeavierVoiceEvent{}), thing.Entity) : Say(fill(MakeLighterVoiceEvent{}), thing.Entity);
        else consumed = c.raise ? Say(fill(MakeFasterVoiceEvent{}), thing.Entity) : Say(fill(MakeSlowerVoiceEvent{}), thing.Entity);
        EXPECT_TRUE(consumed);
        const float after = c.mass ? Multiplier<WildWeave::MassConcept>(thing.Entity) : Multiplier<WildWeave::SpeedConcept>(thing.Entity);
        EXPECT_NEAR(after, c.after, 1e-5f);
        // The mark is expected even where the multiplier stayed as it was, as with the "not heavy"
        // reset of a thing at 0.5.
        EXPECT_TRUE(thing.Entity.Has<WildWeave::IsAffectedByMagicComponent>());
    }
    EXPECT_EQ(successes.Count(), std::size(cases));
}

// Checks lowering twice: fixed factors through real commands, then the formula alone over a fine
// sweep. A plain 1 - d would reach zero at d = 1 and turn negative beyond it, which the factor
// must not do.
TEST_F(ConceptVoiceHandlerTest, StrongLoweringStaysAPositiveFactorThatFallsWithTheAmount) {
    Implementation<MassConceptMultiplierVoiceEventHandler>();
    Implementation<SpeedConceptMultiplierVoiceEventHandler>();
    Implementation<FrictionConceptMultiplierVoiceEventHandler>();
    struct Case {
        const char* said;
        int handler; // 0 mass (lighter), 1 speed (slower), 2 friction (slippery)
        AmountModifier amount;
        float factor;
    };
    // The expected factors fit 1 - d up to d = 0.8 and 0.16 / d beyond it, and the two meet at
    // 0.2. For mass, Little is 2 x 0.4 = 0.8 and gives 0.2, Much is 10 x 0.4 = 4 and gives 0.04,
    // Ridiculous is 40 and gives 0.004. The friction row uses the raise event, since that handler
    // turns the direction round.
    const Case cases[] = {
        {"a lot slower keeps x0.2", 1, AmountModifier::Much, 0.2f},
        {"ridiculously slower (d 2)", 1, AmountModifier::Ridiculous, 0.08f},
        {"a little lighter keeps x0.2", 0, AmountModifier::Little, 0.2f},
        {"a lot lighter (d 4)", 0, AmountModifier::Much, 0.04f},
        {"ridiculously lighter (d 40)", 0, AmountModifier::Ridiculous, 0.004f},
        {"a lot more slippery (d 3.2)", 2, AmountModifier::Much, 0.05f},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const Thing thing = MakeThing("Thing " + std::to_string(i), {2.0f * static_cast<float>(i), 0, 0});
        ++i;
        float after = 0.0f;
        if (c.handler == 0) {
            EXPECT_TRUE(Say(Command<MakeLighterVoiceEvent>(c.amount), thing.Entity));
            after = Multiplier<WildWeave::MassConcept>(thing.Entity);
        } else if (c.handler == 1) {
            EXPECT_TRUE(Say(Command<MakeSlowerVoiceEvent>(c.amount), thing.Entity));
            after = Multiplier<WildWeave::SpeedConcept>(thing.Entity);
        } else {
            EXPECT_TRUE(Say(Command<MakeFrictionVoiceEvent>(c.amount), thing.Entity));
            after = Multiplier<WildWeave::FrictionConcept>(thing.Entity);
        }
        EXPECT_NEAR(after, c.factor, 1e-6f);
    }
    // Over every step: positive, and a larger step never lowers less.
    using Base = MassConceptMultiplierVoiceEventHandler;
    float previous = 1.0f;
    // Runs past 40, the largest step in the rows above, and through 0.8, where the factor changes
    // its course. Equal neighbours pass; a rise does not.
    for (float d = 0.0f; d <= 50.0f; d += 0.05f) {
        const float factor = Base::RelativeFactor(d, false);
        EXPECT_GT(factor, 0.0f) << d;
        EXPECT_LE(factor, previous) << d;
        previous = factor;
    }
}

TEST_F(ConceptVoiceHandlerTest, AnAmountWithoutATableEntryChangesNothingAndReportsFailure) {
    Implementation<MassConceptMultiplierVoiceEventHandler>();
    const Thing thing = MakeThing("Crate", {});
    // The size handler fills a Contextual amount from a gesture; the mass handler has no such
    // source and must refuse.
    EXPECT_FALSE(Say(Command<MakeHeavierVoiceEvent>(AmountModifier::Contextual), thing.Entity));
    // A value below the first entry must be refused before it is used as an index, or the lookup
    // would read outside the table.
    EXPECT_FALSE(Say(Command<MakeHeavierVoiceEvent>(static_cast<AmountModifier>(-1)), thing.Entity));
    EXPECT_FALSE(HasConcept<WildWeave::MassConcept>(thing.Entity));
    EXPECT_EQ(successes.Count(), 0u);
    EXPECT_EQ(failures.Count(), 2u);
}

// The command is said to the hub, climbs to the root cart and then covers the whole entity tree.
// The recorder keeps the order in which multiplier events arrive, which is what the order checks
// read.
TEST_F(ConceptVoiceHandlerTest, ACommandOnAPartReachesTheWholeObjectChildrenBeforeTheirParents) {
    auto* mass = Implementation<MassConceptMultiplierVoiceEventHandler>();
    WildWeave::Testing::EntityEventRecorder<WildWeave::ModifyEntityMultiplierEvent> modified;
    const Thing cart = MakeThing("Cart", {});
    const Thing wheel = MakeThing("Wheel", {0.3f, 0, 0}, BodyKind::None, cart.Object);
    const Thing hub = MakeThing("Hub", {0.3f, 0, 0.1f}, BodyKind::None, wheel.Object);
    const Thing seat = MakeThing("Seat", {0, 0.3f, 0}, BodyKind::None, cart.Object);
    // The walk follows entity parents, so the tree is set here too and not only between the scene
    // objects.
    wheel.Entity.MakeChildOf(cart.Entity);
    hub.Entity.MakeChildOf(wheel.Entity);
    seat.Entity.MakeChildOf(cart.Entity);
    ASSERT_EQ(hub.Entity.GetRootParent(), cart.Entity);

    EXPECT_TRUE(Say(Command<MakeHeavierVoiceEvent>(), hub.Entity));
    std::vector<Entity> owners;
    // The events are raised at concept entities, so each target is mapped back to the entity that
    // owns the concept.
    for (const auto& entry : modified.Entries) owners.push_back(WildWeave::SubConceptComponentExtensions::GetConceptDirectParent(entry.Target));
    // Depth first: every entity after all the entities beneath it (siblings in the child set's order).
    ASSERT_EQ(owners.size(), 4u);
    // Gives an index into owners; an entity that is missing gets 4, the end, and so cannot pass
    // for an earlier one.
    const auto at = [&owners](const Thing& thing) { return std::find(owners.begin(), owners.end(), thing.Entity) - owners.begin(); };
    EXPECT_LT(at(hub), at(wheel));
    EXPECT_LT(at(wheel), at(cart));
    EXPECT_LT(at(seat), at(cart));
    EXPECT_EQ(at(cart), 3);
    for (const Thing* each : {&cart, &wheel, &hub, &seat}) {
        EXPECT_NEAR(Multiplier<WildWeave::MassConcept>(each->Entity), 1.4f, 1e-6f);
        EXPECT_TRUE(each->Entity.Has<WildWeave::IsAffectedByMagicComponent>());
    }

    // Without the hierarchy setting only the root entity changes.
    mass->SetShouldApplyToAllChildEntities(false);
    modified.Entries.clear();
    // Said to the seat, yet the change lands on the cart: the setting stops the walk down, not the
    // climb to the root. So the cart goes from 1.4 to 1.96 and the seat stays at 1.4.
    EXPECT_TRUE(Say(Command<MakeHeavierVoiceEvent>(), seat.Entity));
    ASSERT_EQ(modified.Count(), 1u);
    EXPECT_NEAR(Multiplier<WildWeave::MassConcept>(cart.Entity), 1.96f, 1e-5f);
    EXPECT_NEAR(Multiplier<WildWeave::MassConcept>(seat.Entity), 1.4f, 1e-6f);
}

TEST_F(ConceptVoiceHandlerTest, AnImmuneObjectIsReportedWithTheHandlersMagicAndKeepsItsConcepts) {
    auto* mass = Implementation<MassConceptMultiplierVoiceEventHandler>();
    const Thing anvil = MakeThing("Anvil", {});
    anvil.Entity.Set(ImmuneToMagicComponent{MagicImmunities::PhysicsModification});
    EXPECT_FALSE(Say(Command<MakeHeavierVoiceEvent>(), anvil.Entity));
    EXPECT_FALSE(HasConcept<WildWeave::MassConcept>(anvil.Entity));
    EXPECT_EQ(successes.Count(), 0u);
    ASSERT_EQ(immunities.Count(), 1u);
    EXPECT_EQ(immunities.Entries[0].Target, anvil.Entity);
    EXPECT_EQ(immunities.Entries[0].Event.MagicImmunities, mass->MagicTypes())
        << "the kind of magic refused, as the other magic handlers report it";
    EXPECT_TRUE(immunities.Entries[0].Source.IsNull());

    // An immunity to other magic does not protect it.
    anvil.Entity.Set(ImmuneToMagicComponent{MagicImmunities::NonPhysicsModification});
    // Set has replaced the earlier immunity, so the object is now protected only against
    // NonPhysicsModification, which does not cover the handler's PhysicsModification.
    EXPECT_TRUE(Say(Command<MakeHeavierVoiceEvent>(), anvil.Entity));
    EXPECT_NEAR(Multiplier<WildWeave::MassConcept>(anvil.Entity), 1.4f, 1e-6f);
}

TEST_F(ConceptVoiceHandlerTest, HealthChangesOnlyWhatHasHealth) {
    Implementation<HealthConceptMultiplierVoiceEventHandler>();
    const Thing rock = MakeThing("Rock", {});
    EXPECT_FALSE(Say(Command<MakeHealthierVoiceEvent>(), rock.Entity));
    EXPECT_FALSE(HasConcept<WildWeave::HealthConcept>(rock.Entity));
    EXPECT_EQ(successes.Count(), 0u);

    const Thing plant = MakeThing("Plant", {2, 0, 0});
    const Thing pot = MakeThing("Pot", {2, -0.2f, 0}, BodyKind::None, plant.Object);
    pot.Entity.MakeChildOf(plant.Entity);
    plant.Entity.Set(WildWeave::HealthComponent{0.5f});
    // Said to the pot, the command still reaches the plant through the root. One entity with
    // health is enough for success; the one without is passed over.
    EXPECT_TRUE(Say(Command<MakeHealthierVoiceEvent>(), pot.Entity));
    EXPECT_NEAR(Multiplier<WildWeave::HealthConcept>(plant.Entity), 1.4f, 1e-6f);
    EXPECT_FALSE(HasConcept<WildWeave::HealthConcept>(pot.Entity)) << "the pot has no health";
}

TEST_F(ConceptVoiceHandlerTest, FrictionRunsEveryCommandTheOtherWayAndConceptEntityCommandsGoToTheirConceptsHandler) {
    Implementation<FrictionConceptMultiplierVoiceEventHandler>();
    Implementation<MassConceptMultiplierVoiceEventHandler>();
    const Thing floor = MakeThing("Floor", {});
    EXPECT_TRUE(Say(Command<MakeFrictionVoiceEvent>(), floor.Entity));
    // A raise of one step is turned into a lowering: 1 x (1 - 0.4) = 0.6. Reversed turns it round
    // a second time, so the next command raises: 0.6 x 1.4 = 0.84.
    EXPECT_NEAR(Multiplier<WildWeave::FrictionConcept>(floor.Entity), 0.6f, 1e-6f);
    EXPECT_TRUE(Say(Command<MakeFrictionVoiceEvent>(AmountModifier::None, false, false, true), floor.Entity));
    EXPECT_NEAR(Multiplier<WildWeave::FrictionConcept>(floor.Entity), 0.84f, 1e-6f);
    // A reset reverts only a friction that is not above 1.
    EXPECT_TRUE(Say(Command<MakeFrictionVoiceEvent>(AmountModifier::None, false, true), floor.Entity));
    // The turned direction applies to resets as well: this event's reset restores values below 1,
    // so 0.84 goes back to 1.
    EXPECT_NEAR(Multiplier<WildWeave::FrictionConcept>(floor.Entity), 1.0f, 1e-6f);

    const Entity friction = WildWeave::SubConceptComponentExtensions::GetOrAddSubConcept<WildWeave::FrictionConcept>(floor.Entity).Entity;
    const Entity mass = WildWeave::SubConceptComponentExtensions::GetOrAddSubConcept<WildWeave::MassConcept>(floor.Entity).Entity;
    EXPECT_TRUE(Say(Command<MakeIncreaseVoiceEvent>(), friction));
    EXPECT_NEAR(Multiplier<WildWeave::FrictionConcept>(floor.Entity), 0.6f, 1e-6f) << "increase lowers friction";
    // The reverse flag plays no part in concept-entity commands.
    EXPECT_TRUE(Say(Command<MakeIncreaseVoiceEvent>(AmountModifier::None, false, false, true), mass));
    EXPECT_NEAR(Multiplier<WildWeave::MassConcept>(floor.Entity), 1.4f, 1e-6f);
    EXPECT_NEAR(Multiplier<WildWeave::FrictionConcept>(floor.Entity), 0.6f, 1e-6f) << "not the friction handler's concept";
    // Lowers from the 1.4 reached above, not from 1: 1.4 x 0.6 = 0.84.
    EXPECT_TRUE(Say(Command<MakeDecreaseVoiceEvent>(), mass));
    EXPECT_NEAR(Multiplier<WildWeave::MassConcept>(floor.Entity), 0.84f, 1e-6f);
    // An increase aimed at an object, not a concept entity, is nobody's.
    EXPECT_FALSE(Say(Command<MakeIncreaseVoiceEvent>(), floor.Entity));
}

struct RecordedSubtitles final : Verrin::UI::ISubtitles {
    Engine::Ref<Verrin::UI::ISubtitle> Add(const std::string& text, float duration) override {
        lines.emplace_back(text, duration);
        return {};
    }
    std::vector<std::pair<std::string, float>> lines;
};

struct HeadsetUser final : Verrin::Scene::User::UserInfo {
    bool IsVR() const override { return vr; }
    bool vr = true;
};

// Holds back the conditions of the warning one at a time: first a thing that is not the user, then
// a low speed, then play outside the headset, and only then a case that meets them all. The
// earlier steps must not use up the single warning.
TEST_F(ConceptVoiceHandlerTest, SpeedingUpTheUserInTheHeadsetWarnsOncePerRun) {
    auto* speed = Implementation<SpeedConceptMultiplierVoiceEventHandler>();
    auto subtitles = std::make_shared<RecordedSubtitles>();
    auto user = std::make_shared<HeadsetUser>();
    speed->SetServices(subtitles, user);
    const Thing player = MakeThing("Player", {});
    player.Entity.Set(Verrin::Entities::Components::UserComponent{});
    const Thing hand = MakeThing("Hand", {0.3f, 0, 0}, BodyKind::None, player.Object);
    hand.Entity.MakeChildOf(player.Entity);
    const Thing cart = MakeThing("Cart", {3, 0, 0});

    EXPECT_TRUE(Say(Command<MakeFasterVoiceEvent>(), cart.Entity));
    EXPECT_TRUE(Say(Command<MakeSlowerVoiceEvent>(), player.Entity)) << "slower than 1 is no high speed";
    EXPECT_TRUE(subtitles->lines.empty());
    user->vr = false;
    // The player stands at 0.6 here, so Much gives 0.6 x 1.8 = 1.08, already above the threshold
    // of 1; the headset check alone holds the warning back.
    EXPECT_TRUE(Say(Command<MakeFasterVoiceEvent>(AmountModifier::Much), player.Entity));
    EXPECT_TRUE(subtitles->lines.empty()) << "only in the headset";
    user->vr = true;
    // Climbs from the hand to the player and raises both from 1.08 to about 1.51. That makes two
    // changes above the threshold in one command, and the flag keeps them to one line.
    EXPECT_TRUE(Say(Command<MakeFasterVoiceEvent>(), hand.Entity));
    ASSERT_EQ(subtitles->lines.size(), 1u);
    EXPECT_EQ(subtitles->lines[0].first, "Warning - high speeds may cause discomfort");
    // Comes to 2.52 and is worked out by the subtitle helper, as the handler passes the text
    // alone.
    EXPECT_NEAR(subtitles->lines[0].second, 7.0f / 200.0f * 60.0f * 1.2f, 1e-5f);
    EXPECT_TRUE(SpeedConceptMultiplierVoiceEventHandler::WarningPromptDisplayed());
    EXPECT_TRUE(Say(Command<MakeFasterVoiceEvent>(AmountModifier::Ridiculous), player.Entity));
    EXPECT_EQ(subtitles->lines.size(), 1u);
}

// A size gesture whose holding and shown span the test sets.
struct HandsApartNode final : Verrin::Gestures::BehaviorGraphNode, Verrin::Gestures::IConditionNode {
    // Static, so a test can set it without a pointer to the node the graph works with. It keeps
    // its value between tests, so a test that depends on it sets it first.
    static inline bool holding = false;
    void Process() override {
        // The lambda reads the flag at each evaluation, not once here, so a later change of
        // holding takes effect without processing the graph again.
        _condition = std::make_shared<Verrin::Gestures::DynamicCondition>([](const Verrin::Gestures::UserFrame&) { return holding; });
    }
    Verrin::Gestures::ConditionPtr Condition() const override { return _condition; }

private:
    Verrin::Gestures::ConditionPtr _condition;
};

class SizeVoiceHandlerTest : public ConceptVoiceHandlerTest {
protected:
    void SetUp() override {
        ConceptVoiceHandlerTest::SetUp();
        GestureTest::RegisterTestTypes();
        // The registry can outlive one test's fixture, so the type is registered only if an
        // earlier test has not done so.
        if (Engine::Graphs::NodeTypes::Get<HandsApartNode>() == nullptr)
            Engine::Graphs::NodeTypes::Register<HandsApartNode>("HandlersTest.HandsApart");
        auto* asset = new Verrin::Gestures::BehaviorGraphAsset();
        HandsApartNode& apart = asset->AddNode<HandsApartNode>("apart");
        span = std::make_shared<Verrin::Gestures::VectorVariableParameter>(Engine::Vector3(0.6f, 0, 0));
        // Must match SizeVectorProperty letter for letter, because the handler asks the graph for
        // the property by that name.
        span->name = "Size Vector";
        asset->AddParameter(span);
        span->Settings()->Space = Verrin::Gestures::Space::Local;
        asset->Enable();
        // Puts the node on the conditions stack, which ties the graph's holding to this node's
        // condition.
        asset->conditionsStack()->nodeGUIDs.push_back(apart.GUID());
        graph = new Verrin::Gestures::BehaviorGraph("This Big");
        graph->SetGraphAsset(asset);
        size = Implementation<SizeConceptMultiplierVoiceEventHandler>();
        size->SetUserHistory(history);
        size->SetSizeBehaviorGraphs({Engine::Handle<Verrin::Gestures::BehaviorGraph>(graph)});
    }
    void TearDown() override {
        if (graph != nullptr) Engine::Object::DestroyImmediate(graph);
        ConceptVoiceHandlerTest::TearDown();
        // Comes after the base teardown, because the boxes' mesh filters share this mesh while the
        // world exists. Null if the test never called Box.
        if (cube != nullptr) Engine::Object::DestroyImmediate(cube);
    }
    // A thing drawn as a 0.2 m cube, so it has world bounds.
    Thing Box(const std::string& name, Engine::Vector3 position) {
        if (cube == nullptr) cube = Engine::Mesh::CreatePrimitive(Engine::PrimitiveType::Cube);
        const Thing thing = MakeThing(name, position);
        thing.Object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(cube);
        // The unit cube scaled to 0.2 has half extents of 0.1, the number the size arithmetic
        // starts from.
        thing.Object->transform().SetLocalScale(Engine::Vector3::one() * 0.2f);
        return thing;
    }

    std::shared_ptr<GestureTest::ScriptedUserHistory> history = std::make_shared<GestureTest::ScriptedUserHistory>();
    std::shared_ptr<Verrin::Gestures::VectorVariableParameter> span;
    Verrin::Gestures::BehaviorGraph* graph = nullptr;
    SizeConceptMultiplierVoiceEventHandler* size = nullptr;
    Engine::Mesh* cube = nullptr;
};

TEST_F(SizeVoiceHandlerTest, ThisBigScalesTheObjectToTheSpanBetweenTheHands) {
    const Thing box = Box("Box", {});
    Engine::Bounds bounds;
    ASSERT_TRUE(Verrin::Entities::Components::TryGetBounds(box.Entity, bounds));
    ASSERT_NEAR(bounds.extents().x, 0.1f, 1e-6f);
    HandsApartNode::holding = true;
    EXPECT_TRUE(Say(Command<MakeGrowVoiceEvent>(AmountModifier::Contextual), box.Entity));
    ASSERT_TRUE(size->lastSizeVector().has_value());
    EXPECT_NEAR(size->lastSizeVector()->magnitude(), 0.6f, 1e-6f);
    // The span 0.6 over the box's own 0.2 along x gives 3.
    EXPECT_NEAR(Multiplier<WildWeave::SizeConcept>(box.Entity), 3.0f, 1e-4f);
    EXPECT_EQ(successes.Count(), 1u);

    // Shown along a diagonal: the extents are weighed by the direction, |(0.2, 0.2, 0.2) x n| = 0.2.
    const Thing crate = Box("Crate", {3, 0, 0});
    span->SetValue(Engine::Vector3(0.4f, 0.4f, 0));
    // Moves the history to a later frame, so the new span belongs to a reading of its own rather
    // than to the frame already evaluated.
    history->frame.Timestamp += 0.1f;
    // Said as shrink, yet the crate grows to about 2.83: with a shown size the wanted extent
    // decides, and the direction of the event plays no part.
    EXPECT_TRUE(Say(Command<MakeShrinkVoiceEvent>(AmountModifier::Contextual), crate.Entity));
    EXPECT_NEAR(Multiplier<WildWeave::SizeConcept>(crate.Entity), std::sqrt(0.32f) / 0.2f, 1e-4f);

    // Bounds already showing a multiplier of 2 stand for an object of half their size.
    const Thing grown = Box("Grown", {6, 0, 0});
    // The multiplier is set but the drawn cube stays 0.2 m, so the handler takes the half extents
    // of 0.1 for a doubled object: own half extents 0.05, own extent 0.1, and 0.6 / 0.1 = 6.
    Concepts::SetMultiplierOfConcept<WildWeave::SizeConcept>(grown.Entity, 2.0f);
    span->SetValue(Engine::Vector3(0, 0.6f, 0));
    history->frame.Timestamp += 0.1f;
    EXPECT_TRUE(Say(Command<MakeGrowVoiceEvent>(AmountModifier::Contextual), grown.Entity));
    EXPECT_NEAR(Multiplier<WildWeave::SizeConcept>(grown.Entity), 6.0f, 1e-4f);

    // Nothing drawn, no extent to measure: the command counts, the size stays.
    const Thing bare = MakeThing("Bare", {9, 0, 0});
    // The graph holds, so the command can be carried out; missing bounds only make the later step
    // for this entity return early.
    EXPECT_TRUE(Say(Command<MakeGrowVoiceEvent>(AmountModifier::Contextual), bare.Entity));
    EXPECT_NEAR(Multiplier<WildWeave::SizeConcept>(bare.Entity), 1.0f, 1e-6f);
}

TEST_F(SizeVoiceHandlerTest, ThisBigWithoutTheHandsShowingASizeReportsFailureAndOtherAmountsIgnoreTheHands) {
    const Thing box = MakeThing("Box", {});
    HandsApartNode::holding = false;
    EXPECT_FALSE(Say(Command<MakeGrowVoiceEvent>(AmountModifier::Contextual), box.Entity));
    EXPECT_FALSE(HasConcept<WildWeave::SizeConcept>(box.Entity));
    EXPECT_EQ(successes.Count(), 0u);
    EXPECT_EQ(failures.Count(), 1u);
    // An empty list ends the same way as a graph that does not hold: no span is found and the
    // command fails.
    size->SetSizeBehaviorGraphs({});
    EXPECT_FALSE(Say(Command<MakeGrowVoiceEvent>(AmountModifier::Contextual), box.Entity));
    EXPECT_EQ(failures.Count(), 2u);

    size->SetSizeBehaviorGraphs({Engine::Handle<Verrin::Gestures::BehaviorGraph>(graph)});
    HandsApartNode::holding = true;
    // The hands show a size, but Much never consults them: the step 2 x 0.4 = 0.8 lowers 1 to 0.2.
    // The stored span stays empty because each command clears it before looking at the amount.
    EXPECT_TRUE(Say(Command<MakeShrinkVoiceEvent>(AmountModifier::Much), box.Entity));
    EXPECT_FALSE(size->lastSizeVector().has_value());
    EXPECT_NEAR(Multiplier<WildWeave::SizeConcept>(box.Entity), 0.2f, 1e-6f);
}

TEST_F(ConceptVoiceHandlerTest, ANamedGroupChangesOneObjectAfterAnotherUntilAStop) {
    auto* mass = Implementation<MassConceptMultiplierVoiceEventHandler>();
    std::vector<Thing> crates;
    for (int i = 0; i < 4; ++i) crates.push_back(MakeThing("Crate " + std::to_string(i), {static_cast<float>(i), 0, 0}));
    // Physics covers the mass handler's PhysicsModification, so this crate is passed over in the
    // middle of the sequence.
    crates[2].Entity.Set(ImmuneToMagicComponent{MagicImmunities::Physics});
    crates[0].Entity.Set(Verrin::Voice::NearbyMatchingEntities{{crates[1].Entity, crates[2].Entity, crates[3].Entity}});

    EXPECT_TRUE(Say(Command<MakeHeavierVoiceEvent>(), crates[0].Entity));
    EXPECT_EQ(successes.Count(), 1u);
    EXPECT_TRUE(Entity::World.Has<VoiceMagicSpellActiveComponent>());
    EXPECT_NEAR(Multiplier<WildWeave::MassConcept>(crates[0].Entity), 1.4f, 1e-6f);
    // Only the first crate changes within the call; the others wait for later frames.
    EXPECT_NEAR(Multiplier<WildWeave::MassConcept>(crates[1].Entity), 1.0f, 1e-6f);
    // Crate 3 is the last in the list, so its change marks the end of the sequence.
    const float waited = FramesUntil([&] { return Multiplier<WildWeave::MassConcept>(crates[3].Entity) > 1.0f; });
    EXPECT_GE(waited, 0.09f);
    EXPECT_LE(waited, 0.21f) << "two pauses: the immune crate costs none";
    EXPECT_NEAR(Multiplier<WildWeave::MassConcept>(crates[2].Entity), 1.0f, 1e-6f);
    EXPECT_FALSE(Entity::World.Has<VoiceMagicSpellActiveComponent>());
    EntityEvents::Invoke(MakeStopVoiceEvent{});
    EXPECT_EQ(successes.Count(), 1u) << "nothing left to stop";

    EXPECT_TRUE(Say(Command<MakeHeavierVoiceEvent>(), crates[0].Entity));
    EXPECT_TRUE(mass->IsSequenceRunning());
    EntityEvents::Invoke(MakeStopVoiceEvent{});
    // One from the first group, one from the second command and one from the stop that ended a
    // running sequence.
    EXPECT_EQ(successes.Count(), 3u);
    EXPECT_FALSE(Entity::World.Has<VoiceMagicSpellActiveComponent>());
    // A frame far longer than the pauses, so a sequence still alive would show itself in crate 1.
    Engine::FrameLoop::Step(1.0f);
    EXPECT_NEAR(Multiplier<WildWeave::MassConcept>(crates[0].Entity), 1.96f, 1e-5f);
    EXPECT_NEAR(Multiplier<WildWeave::MassConcept>(crates[1].Entity), 1.4f, 1e-6f) << "stopped before its turn";
}

} // namespace

} // namespace ConceptMultiplierVoiceEventHandlerTests
