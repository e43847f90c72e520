/*
 * Tests the clamping of size, mass and generic concept multipliers together with its feedback and
 * its place in the order of listeners. The fixture enables one clamping component with three
 * behaviours, and the tests change multipliers through AbstractEntityConcept, then read back the
 * stored value and count the spawned effects. Feedback depends on state kept between changes,
 * namely the monitor's previous value, the last target and the time of the last effect, so the
 * order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/AbstractConceptInitializer.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/DefaultMultiplierImplementation.h"
#include "game/concepts/components/EnemyComponent.h"
#include "game/concepts/EntityComponentChangeMonitor.h"
#include "game/concepts/clamping/ConceptMultiplierClamping.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "packages/common/math/Range.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/OriginalComponent.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/hierarchy/UserComponent.h"

namespace ConceptMultiplierClampingTests {

using Verrin::Common::Range;
using Verrin::Entities::Entity;
using namespace WildWeave;
namespace Components = Verrin::Entities::Components;
using Clamping = ConceptMultiplierClamping;

namespace {

class ClampingTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AbstractConceptInitializer::OnInitialize();
        Engine::SceneObject::Create("Multipliers")->AddComponent<DefaultMultiplierImplementation>();
        effectTemplate = Engine::SceneObject::Create("Clamp Effect");
        effectTemplate->SetActive(false);
        clampingObject = Engine::SceneObject::Create("Clamping");
        // Inactive until all fields are set, because enabling the component is what enables the
        // behaviours in its list.
        clampingObject->SetActive(false);
        clamping = clampingObject->AddComponent<Clamping>();
        // Size and mass keep their default ranges of 0.1 to 10; speed gets 0.5 to 2. Strength has
        // no behaviour, which a test below relies on.
        clamping->_conceptClampingBehaviors = {std::make_shared<Clamping::SizeConceptClampingBehavior>(),
                                               std::make_shared<Clamping::MassConceptClampingBehavior>(),
                                               std::make_shared<Clamping::GenericClampingBehavior>(
                                                   Engine::TypeId::Of<SpeedConcept>(), Range{0.5f, 2.0f})};
        clamping->_clampingEffect = effectTemplate;
        // With one second, repeated clamps inside a test fall within the cooldown unless frames
        // are run in between.
        clamping->_clampingEffectCooldown = 1.0f;
        clamping->_scaleRangeForClampingEffect = {0.5f, 2.0f};
        clampingObject->SetActive(true);
    }
    // An object with a scale, a centre of mass and, when not 0, an original scale.
    static Entity Object(float originalScale = 0.0f) {
        const Entity e = Entity::CreateEmpty();
        e.Set(Components::ScaleComponent{1.0f});
        e.Set(Components::CenterOfMassComponent{});
        if (originalScale != 0.0f)
            e.Set(Components::Overrides::OriginalComponent<Components::ScaleComponent>{Components::ScaleComponent{originalScale}});
        return e;
    }
    static float Size(Entity e) { return AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(e); }
    static void ModifySize(Entity e, float amount) { AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(e, amount); }
    static void SetSize(Entity e, float amount) { AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(e, amount); }
    // Counts the spawned entities that carry a PrefabComponent, which leaves out other spawns.
    // Each recorded target is asked at the time of the call, not when it was spawned.
    std::size_t Effects() const {
        std::size_t n = 0;
        for (const auto& entry : spawned.Entries) n += entry.Target.Has<Verrin::Entities::Spawning::PrefabComponent>() ? 1 : 0;
        return n;
    }

    Engine::SceneObject* effectTemplate = nullptr;
    Engine::SceneObject* clampingObject = nullptr;
    Clamping* clamping = nullptr;
    Testing::EntityEventRecorder<Verrin::Entities::Spawning::EntitySpawnedEvent> spawned;
};

} // namespace

TEST_F(ClampingTest, ClampedAgainAtTheLimitPlaysFeedbackOnce) {
    const Entity box = Object();
    // 1 * 20 = 20 is clamped to 10. The monitor still holds 1 as the value before, which is not
    // the limit, so there is no feedback.
    ModifySize(box, 20.0f);
    EXPECT_FLOAT_EQ(Size(box), 10.0f);
    EXPECT_EQ(Effects(), 0u) << "the value before was 1";
    // 10 * 2 = 20 is clamped to 10 again, and now the value before is 10 as well, so the clamp
    // event is raised. The box differs from the empty last target, so the cooldown does not
    // matter.
    ModifySize(box, 2.0f);
    EXPECT_FLOAT_EQ(Size(box), 10.0f);
    EXPECT_EQ(Effects(), 1u);
    EXPECT_EQ(clamping->LastTargetEntity(), box);
}

TEST_F(ClampingTest, LaterListenersSeeTheClampedValue) {
    const Entity box = Object();
    Testing::EntityEventRecorder<Clamping::MultiplierChangedEvent> after;
    ModifySize(box, 20.0f);
    ASSERT_EQ(after.Count(), 1u);
    EXPECT_FLOAT_EQ(after.Entries[0].Event.Component.Multiplier, 10.0f);
    MultiplierComponent previous;
    // 10 * 0.5 = 5 lies inside the range and stands. The value before it must be 10; it would be
    // 20 if the monitor had run ahead of the clamping in the first change.
    ModifySize(box, 0.5f);
    ASSERT_TRUE(EntityComponentChangeMonitor<MultiplierComponent>::TryGetPreviousComponentValue(after.Entries[1].Target, previous));
    EXPECT_FLOAT_EQ(previous.Multiplier, 10.0f) << "the monitor kept the clamped value";
}

TEST_F(ClampingTest, RangesFollowBeingsOverridesAndTheOriginalScaleOrMass) {
    // Expected bounds are the base range divided by the original scale: for 2, 0.1 / 2 = 0.05 and
    // 10 / 2 = 5. For 20 the upper bound would be 0.5 and is raised to 1, so that the unchanged
    // size stays allowed.
    const struct {
        const char* name;
        float originalScale;
        bool being;
        float expectedLow, expectedHigh;
    } cases[] = {
        {"object", 0.0f, false, 0.1f, 10.0f},
        {"being", 0.0f, true, 0.317f, 3.15f},
        {"original scale 2", 2.0f, false, 0.05f, 5.0f},
        {"original scale 20: the upper bound is raised to 1", 20.0f, false, 0.1f / 20.0f, 1.0f},
        {"original scale not above 0 counts as 1", -3.0f, false, 0.1f, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity e = Object(c.originalScale);
        if (c.being) e.Add(Components::BeingComponent{});
        // Both values lie far outside every range in the table, so each set ends on a bound and
        // shows it directly.
        SetSize(e, 1000.0f);
        EXPECT_NEAR(Size(e), c.expectedHigh, 1e-5f);
        SetSize(e, 0.0001f);
        EXPECT_NEAR(Size(e), c.expectedLow, 1e-6f);
    }

    const Entity custom = Object();
    // The component on the owner takes the place of the behaviour's range; with no original scale
    // it is divided by 1, so 9 ends at 4.
    custom.Set(Verrin::Entities::SizeConceptClampingRangeComponent{Range{0.5f, 4.0f}});
    SetSize(custom, 9.0f);
    EXPECT_FLOAT_EQ(Size(custom), 4.0f);

    const Entity heavy = Object();
    // The mass range is divided by the original mass: 10 / 4 = 2.5.
    heavy.Set(Components::Overrides::OriginalComponent<Components::MassComponent>{Components::MassComponent{4.0f}});
    AbstractEntityConcept::SetMultiplierOfConcept<MassConcept>(heavy, 100.0f);
    EXPECT_FLOAT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<MassConcept>(heavy), 2.5f);

    AbstractEntityConcept::SetMultiplierOfConcept<SpeedConcept>(heavy, 0.1f);
    EXPECT_FLOAT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<SpeedConcept>(heavy), 0.5f) << "the generic behaviour";
    AbstractEntityConcept::SetMultiplierOfConcept<StrengthConcept>(heavy, 50.0f);
    EXPECT_FLOAT_EQ(AbstractEntityConcept::GetMultiplierOfConcept<StrengthConcept>(heavy), 50.0f) << "no behaviour for it";
}

TEST_F(ClampingTest, ASetExactlyAtTheLimitCountsAsClampedOnlyWhenAlreadyThere) {
    const Entity box = Object();
    SetSize(box, 9.0f);
    // Only values strictly inside the range stand, so 10 goes through the clamping although it
    // does not change. The value before was 9, so there is no feedback; the next set finds 10
    // before it and raises it.
    SetSize(box, 10.0f);
    EXPECT_FLOAT_EQ(Size(box), 10.0f);
    EXPECT_EQ(Effects(), 0u);
    SetSize(box, 10.0f);
    EXPECT_EQ(Effects(), 1u);
}

TEST_F(ClampingTest, CooldownPerTargetAndNoneForUsersOrEnemies) {
    const Entity a = Object();
    const Entity b = Object();
    // These two sets only bring both objects to the limit; the value before was not 10, so neither
    // plays an effect.
    SetSize(a, 10.0f);
    SetSize(b, 10.0f);
    // The first set plays, since no target was recorded yet. The second has the same target and no
    // time has passed, so it is dropped.
    SetSize(a, 10.0f);
    SetSize(a, 10.0f); // same object within the cooldown
    EXPECT_EQ(Effects(), 1u);
    // Each of these three sets has another owner than the one before, which skips the cooldown: 1
    // + 3 = 4 effects.
    SetSize(b, 10.0f);
    SetSize(a, 10.0f);
    SetSize(b, 10.0f);
    EXPECT_EQ(Effects(), 4u) << "alternating plays every time";
    // 60 * 0.02 = 1.2 s is past the cooldown of 1 s but short of the 2 s after which an effect is
    // destroyed, so the earlier four should still be there to count.
    Frames(60, 0.02f); // 1.2 s
    SetSize(b, 10.0f);
    EXPECT_EQ(Effects(), 5u) << "after the cooldown";

    const Entity user = Object();
    user.Add(Components::UserComponent{});
    const Entity enemy = Object();
    enemy.Add(EnemyComponent{});
    for (Entity e : {user, enemy}) {
        // The first set reaches the limit and the second is clamped there again, so the clamp
        // event is raised and it is the handler that ignores the owner.
        SetSize(e, 50.0f);
        SetSize(e, 50.0f);
        EXPECT_FLOAT_EQ(Size(e), 10.0f) << "clamped all the same";
    }
    EXPECT_EQ(Effects(), 5u);
    EXPECT_EQ(clamping->LastTargetEntity(), b) << "ignored owners are not the last target";
}

TEST_F(ClampingTest, DisablingStopsClampingAndTheMonitor) {
    const Entity box = Object();
    clampingObject->SetActive(false);
    SetSize(box, 30.0f);
    EXPECT_FLOAT_EQ(Size(box), 30.0f);
    // The clamping is the only user of the monitor here, so a count above 0 would mean that a
    // behaviour did not give back its start.
    EXPECT_EQ(EntityComponentChangeMonitor<MultiplierComponent>::Listeners(), 0);
    clampingObject->SetActive(true);
    // Multiplying by 1 keeps 30 but still raises a changed event, and that event is what brings
    // the stored value into the range.
    ModifySize(box, 1.0f);
    EXPECT_FLOAT_EQ(Size(box), 10.0f);
}

TEST_F(ClampingTest, AChangeRunsClampingMonitorImplementationsThenTheAfterBand) {
    using Verrin::Entities::Events::EntityEvents;
    using Changed = Clamping::MultiplierChangedEvent;
    using Monitor = EntityComponentChangeMonitor<MultiplierComponent>;
    const Entity box = Object();
    std::vector<std::string> order;
    // Reads what the monitor holds for the entity at that moment; -1 stands for an entity it does
    // not know.
    const auto current = [](Entity e) {
        MultiplierComponent m;
        return Monitor::TryGetCurrentComponentValue(e, m) ? m.Multiplier : -1.0f;
    };
    // The casts to int keep the text short, "10" and not "10.000000".
    const auto beforeMonitor = Engine::Delegate<void(Changed&, Entity)>::FromLambda(&order, [&](Changed& c, Entity e) {
        order.push_back("before monitor " + std::to_string(static_cast<int>(c.Component.Multiplier)) + " monitor " +
                        std::to_string(static_cast<int>(current(e))));
    });
    const auto implementation = Engine::Delegate<void(Changed&, Entity)>::FromLambda(this, [&](Changed& c, Entity e) {
        order.push_back("implementation " + std::to_string(static_cast<int>(c.Component.Multiplier)) + " monitor " +
                        std::to_string(static_cast<int>(current(e))));
        // Consuming the event stops the implementations with a higher order, so the one at 0 must
        // not appear in the list. The subscriber still runs.
        EntityEvents::Consume(c);
    });
    const auto ordinary = Engine::Delegate<void(Changed&)>::FromLambda(clamping, [&](Changed&) { order.push_back("ordinary during"); });
    const auto after = Engine::Delegate<void(Changed&)>::FromLambda(effectTemplate, [&](Changed& c) {
        order.push_back("after " + std::to_string(static_cast<int>(c.Component.Multiplier)));
    });
    // Done before the test's own listeners are added, so it leaves no entry in the list.
    ModifySize(box, 1.0f); // the monitor knows the box: 1
    // The orders place this one between the clamping at -9999 and the monitor at -1000, and the
    // next one after the monitor.
    EntityEvents::Implement<Changed>(beforeMonitor, -5000);
    EntityEvents::Implement<Changed>(implementation, -99);
    EntityEvents::Implement<Changed>(ordinary, 0);
    EntityEvents::SubscribeTo<Changed>(after, 0);
    ModifySize(box, 40.0f);
    // The lambdas refer to locals of this test, so they have to be removed before it returns.
    EntityEvents::Unimplement<Changed>(beforeMonitor);
    EntityEvents::Unimplement<Changed>(implementation);
    EntityEvents::Unimplement<Changed>(ordinary);
    EntityEvents::UnsubscribeFrom<Changed>(after);
    // 1 * 40 is already 10 at the first listener while the monitor still holds 1; by the
    // implementation at -99 the monitor has taken over the 10.
    EXPECT_EQ(order, (std::vector<std::string>{"before monitor 10 monitor 1", "implementation 10 monitor 10", "after 10"}));
}

} // namespace ConceptMultiplierClampingTests
