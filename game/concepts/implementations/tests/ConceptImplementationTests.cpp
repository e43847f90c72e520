// The concept implementations on real rigid and articulated bodies in a stepped frame loop, driven
// through the multiplier events as the game raises them.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/DefaultMultiplierImplementation.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/concepts/implementations/ConceptMultiplierComponents.h"
#include "game/concepts/implementations/DefaultDamageResistanceConceptImplementation.h"
#include "game/concepts/implementations/DefaultFrictionConceptImplementation.h"
#include "game/concepts/implementations/DefaultGravityConceptImplementation.h"
#include "game/concepts/implementations/DefaultHealthConceptImplementation.h"
#include "game/concepts/implementations/DefaultTimeConceptImplementation.h"
#include "game/concepts/implementations/MassMultiplierHandler.h"
#include "game/concepts/implementations/PitchMultiplierHandler.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/AudioClipComponents.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/entities/Entities.h"
#include "packages/entities/physics-state/MassHandler.h"

namespace ConceptImplementationTests {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::MassComponent;
using namespace WildWeave;
using namespace PhysicsEffectsTest;
using Concepts = AbstractEntityConcept;

namespace {

// BodyKind::None is left out because the tests that loop over this array are about things with a
// body; tests that need a thing without one pass None themselves.
constexpr BodyKind BothKinds[] = {BodyKind::Rigid, BodyKind::Articulated};
constexpr float G = -9.81f;

// Shared setup for the concept tests. SetUp registers the handlers and installs the default
// multiplier implementation; the gravity and friction implementations are installed by the tests
// that need them, so a test sees only the concepts it asked for. The mass and pitch handlers
// register once per process, so calling their OnInitialize before each test adds no second
// listener.
class ConceptImplementationTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        Verrin::Common::CustomPhysicsUpdate::OnInitialize();
        Verrin::Entities::Components::MassHandler::OnInitialize();
        DefaultGravityConceptImplementation::GravityMultiplierHandler::OnInitialize();
        MassMultiplierHandler::OnInitialize();
        PitchMultiplierHandler::OnInitialize();
        Implementation<DefaultMultiplierImplementation>("Multipliers");
        // World gravity is engine-wide state that some tests change, so each test starts by
        // putting it back to a known value.
        Engine::Physics::SetGravity({0, G, 0});
    }

    static void Revert(Entity conceptEntity) {
        RevertEntityMultiplierEvent revert{RevertEntityMultiplierEvent::RevertType::Revert};
        Verrin::Entities::Events::EntityEvents::Invoke(revert, conceptEntity, Entity::Null);
    }
    // The vertical speed a body gains over `steps` physics steps, starting at rest.
    static float FallSpeedOver(const Thing& thing, int steps) {
        // Clearing the velocity lets one body be measured twice, before and after a revert,
        // without the first fall adding to the second result.
        thing.Body().SetVelocity(Vector3::zero());
        Steps(steps);
        return thing.Body().velocity().y;
    }
};

// Follows one original mass of 3 through a modify, a second modify, a set and a revert, checking
// the mass of the physics body and not just the component.
TEST_F(ConceptImplementationTest, MassFollowsTheOriginalMassTimesTheMultiplierOnBothBodyKinds) {
    for (BodyKind kind : BothKinds) {
        SCOPED_TRACE(ToString(kind));
        const Thing thing = MakeThing(std::string("Crate ") + ToString(kind), {0, 0, 0}, kind);
        // The mass has to be in place before the first multiplier change, because that change
        // records it as the original.
        thing.Entity.Set(MassComponent{3.0f});
        ASSERT_NEAR(thing.Body().mass(), 3.0f, 1e-5f);

        // Modify scales the multiplier the concept already has: 1 x 2 = 2, so the body gets 3 x 2
        // = 6.
        Concepts::ModifyMultiplierOfConcept<MassConcept>(thing.Entity, 2.0f);
        EXPECT_NEAR(thing.Body().mass(), 6.0f, 1e-5f);
        EXPECT_NEAR(thing.Entity.Get<OriginalMassComponent>().Mass, 3.0f, 1e-6f);
        // A further change starts from the original mass, not the current one.
        Concepts::ModifyMultiplierOfConcept<MassConcept>(thing.Entity, 0.5f);
        // The multiplier is now 2 x 0.5 = 1, which gives 3 x 1 = 3. Applied to the current mass of
        // 6 it would have left 6.
        EXPECT_NEAR(thing.Body().mass(), 3.0f, 1e-5f);
        // Set replaces the multiplier whatever it was before, so the result is 3 x 4 = 12.
        Concepts::SetMultiplierOfConcept<MassConcept>(thing.Entity, 4.0f);
        EXPECT_NEAR(thing.Body().mass(), 12.0f, 1e-5f);
        // Reverting brings the multiplier back to 1 and with it the original mass, although the
        // body weighed 12 a moment ago.
        Concepts::RevertMultiplierOfConcept<MassConcept>(thing.Entity);
        EXPECT_NEAR(thing.Body().mass(), 3.0f, 1e-5f);
        // The next body kind is created at the same position, so this crate is switched off first.
        thing.Object->SetActive(false);
    }
}

// Shows that the multiplied mass takes part in the simulation: an impulse changes velocity by
// impulse / mass, so 2 gives 2 / 1 = 2 to the light body and 2 / 4 = 0.5 to the heavy one.
TEST_F(ConceptImplementationTest, AHeavierBodyIsPushedLessByTheSameImpulse) {
    for (BodyKind kind : BothKinds) {
        SCOPED_TRACE(ToString(kind));
        const Thing light = MakeThing("Light", {0, 0, 0}, kind);
        // Five units along z keep the two bodies apart while both are pushed along x.
        const Thing heavy = MakeThing("Heavy", {0, 0, 5}, kind);
        // Both start from the same mass, so the multiplier is the only difference between them.
        for (const Thing* each : {&light, &heavy}) each->Entity.Set(MassComponent{1.0f});
        Concepts::SetMultiplierOfConcept<MassConcept>(heavy.Entity, 4.0f);
        for (const Thing* each : {&light, &heavy}) each->Body().AddForce({2, 0, 0}, Engine::ForceMode::Impulse);
        Steps(1);
        EXPECT_NEAR(light.Body().velocity().x, 2.0f, 0.05f);
        EXPECT_NEAR(heavy.Body().velocity().x, 0.5f, 0.05f);
        light.Object->SetActive(false);
        heavy.Object->SetActive(false);
    }
}

// The mass handler leaves before it records anything when the owner has no mass, so neither the
// mass nor the original appears.
TEST_F(ConceptImplementationTest, AnOwnerWithoutMassComponentGetsNoMass) {
    const Thing thing = MakeThing("Ghost", {0, 0, 0}, BodyKind::None);
    ASSERT_FALSE(thing.Entity.Has<MassComponent>());
    Concepts::SetMultiplierOfConcept<MassConcept>(thing.Entity, 5.0f);
    EXPECT_FALSE(thing.Entity.Has<MassComponent>());
    EXPECT_FALSE(thing.Entity.Has<OriginalMassComponent>());
}

// Compares the speed after a fixed number of steps with multiplier x G x t, then reverts and
// measures the same body again. The multiplier belongs to the object, so world gravity has to read
// the same at the end.
TEST_F(ConceptImplementationTest, TheGravityMultiplierChangesHowBothBodyKindsFallAndRevertRestoresIt) {
    Implementation<DefaultGravityConceptImplementation>("Gravity");
    constexpr int StepCount = 10;
    const float t = StepCount * Engine::Time::fixedDeltaTime();
    struct Case {
        float multiplier;
        float expectedSpeed;
    };
    // The cases cover normal fall, triple speed, no fall at all and, with -1, a body that rises:
    // -1 x G x t is positive because G is negative.
    const Case cases[] = {{1.0f, G * t}, {3.0f, 3.0f * G * t}, {0.0f, 0.0f}, {-1.0f, -G * t}};
    for (BodyKind kind : BothKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ToString(kind)) + ", multiplier " + std::to_string(c.multiplier));
            // The height of 50 leaves the ball in free fall, away from the things that other tests
            // place near the origin.
            const Thing thing = MakeThing("Ball", {0, 50, 0}, kind);
            // The multiplier acts on bodies that use gravity, so without this call the expected
            // speeds would not be reached.
            thing.Body().SetUseGravity(true);
            Concepts::SetMultiplierOfConcept<GravityConcept>(thing.Entity, c.multiplier);
            EXPECT_FLOAT_EQ(thing.Entity.Get<GravityMultiplierComponent>().Multiplier, c.multiplier);
            EXPECT_NEAR(FallSpeedOver(thing, StepCount), c.expectedSpeed, 0.05f);
            Concepts::RevertMultiplierOfConcept<GravityConcept>(thing.Entity);
            // FallSpeedOver starts from rest again, so the plain G x t is expected here whatever
            // speed the multiplier produced before.
            EXPECT_NEAR(FallSpeedOver(thing, StepCount), G * t, 0.05f) << "reverted";
            thing.Object->SetActive(false);
        }
    }
    // World gravity was never touched by an object's multiplier.
    EXPECT_FLOAT_EQ(Engine::Physics::gravity().y, G);
}

// The counterpart to the fall test: gravity is not switched on for the body, so even a multiplier
// of 3 must leave it hanging where it is.
TEST_F(ConceptImplementationTest, ABodyWithoutGravityGetsNoExtraGravity) {
    Implementation<DefaultGravityConceptImplementation>("Gravity");
    for (BodyKind kind : BothKinds) {
        SCOPED_TRACE(ToString(kind));
        const Thing thing = MakeThing("Floater", {0, 50, 0}, kind);
        Concepts::SetMultiplierOfConcept<GravityConcept>(thing.Entity, 3.0f);
        // The tolerance is far tighter than in the fall test, because any extra force at all would
        // be a failure here.
        EXPECT_NEAR(FallSpeedOver(thing, 10), 0.0f, 1e-4f);
        thing.Object->SetActive(false);
    }
}

// On Entity::World the concept drives the engine's gravity vector itself. The test checks the new
// value, that a body does not feel the multiplier twice, that an unchanged vertical value causes
// no write, and that a revert restores the full vector.
TEST_F(ConceptImplementationTest, TheWorldGravityConceptSetsWorldGravityOnlyWhenItsVerticalPartDiffers) {
    Implementation<DefaultGravityConceptImplementation>("Gravity");
    Concepts::SetMultiplierOfConcept<GravityConcept>(Entity::World, 0.5f);
    // Half of -9.81 is -4.905, and the sideways part stays at zero.
    EXPECT_FLOAT_EQ(Engine::Physics::gravity().y, 0.5f * G);
    EXPECT_FLOAT_EQ(Engine::Physics::gravity().x, 0.0f);
    // The world entity has no body: the per-step extra gravity passes it by, and a falling ball feels
    // the halved world gravity only once.
    const Thing ball = MakeThing("Ball", {0, 50, 0});
    ball.Body().SetUseGravity(true);
    // If the multiplier were applied to the ball as well as to world gravity, the factor would no
    // longer be 0.5 and the speed would miss this value.
    EXPECT_NEAR(FallSpeedOver(ball, 10), 0.5f * G * 10 * Engine::Time::fixedDeltaTime(), 0.05f);

    // The same vertical value again leaves the engine's gravity alone (its sideways part stays).
    Engine::Physics::SetGravity({1.0f, 0.5f * G, 0});
    // The sideways 1 set just before serves as a marker: a rewrite of world gravity would bring x
    // back to 0, so a surviving 1 shows that nothing was written.
    Entity::World.Set(GravityMultiplierComponent{0.5f});
    EXPECT_FLOAT_EQ(Engine::Physics::gravity().x, 1.0f);

    // This time the vertical part does change, from -4.905 to -9.81, so the whole vector is
    // written and the marker in x disappears.
    Concepts::RevertMultiplierOfConcept<GravityConcept>(Entity::World);
    EXPECT_EQ(Engine::Physics::gravity(), Vector3(0, G, 0));
}

TEST_F(ConceptImplementationTest, WhileDisabledTheGravityConceptLeavesWorldGravityAlone) {
    auto* gravity = Implementation<DefaultGravityConceptImplementation>("Gravity");
    // The concept is disabled before the multiplier is set, so the change happens entirely while
    // it is off.
    gravity->SetEnabled(false);
    Concepts::SetMultiplierOfConcept<GravityConcept>(Entity::World, 0.5f);
    EXPECT_FLOAT_EQ(Engine::Physics::gravity().y, G);
}

// A copy of the friction values of a collider at one moment. It offers the accessor names of
// PhysicMaterial, and holding values means a missing material can be described in the same way as
// a present one.
struct Friction {
    float dynamic;
    float resting;
    Engine::PhysicMaterialCombine combine;
    float dynamicFriction() const { return dynamic; }
    float staticFriction() const { return resting; }
    Engine::PhysicMaterialCombine frictionCombine() const { return combine; }
};

// The friction a collider has now (its override copy while overridden; the defaults without material).
Friction Effective(const Engine::Collider& collider) {
    const Engine::PhysicMaterial* material = collider.sharedMaterial();
    if (material == nullptr)
        return {Engine::PhysicMaterial::DefaultDynamicFriction, Engine::PhysicMaterial::DefaultStaticFriction,
                Engine::PhysicMaterialCombine::Average};
    return {material->dynamicFriction(), material->staticFriction(), material->frictionCombine()};
}

// Sets a range of multipliers on a crate with two colliders and checks both frictions and the
// combine mode on each collider, then checks that a revert brings back 0.6 with Average.
TEST_F(ConceptImplementationTest, TheFrictionMultiplierReplacesTheFrictionOfEveryColliderOfTheOwner) {
    Implementation<DefaultFrictionConceptImplementation>("Friction");
    struct Case {
        float multiplier;
        float friction;
        Engine::PhysicMaterialCombine combine;
    };
    // The expected frictions fit 0.6 x m below 1, as in 0.6 x 0.95 = 0.57, and 0.6 + 0.4 x (m - 1)
    // above it, as in 0.6 + 0.4 x 0.5 = 0.8, with 1 as the upper limit. Clearly low multipliers
    // switch the combine mode to Minimum and clearly high ones to Maximum, while 0.95 is close
    // enough to 1 to keep Average.
    const Case cases[] = {{0.1f, 0.06f, Engine::PhysicMaterialCombine::Minimum},
                          {0.5f, 0.3f, Engine::PhysicMaterialCombine::Minimum},
                          {0.95f, 0.57f, Engine::PhysicMaterialCombine::Average},
                          {1.5f, 0.8f, Engine::PhysicMaterialCombine::Maximum},
                          {2.0f, 1.0f, Engine::PhysicMaterialCombine::Maximum},
                          {5.0f, 1.0f, Engine::PhysicMaterialCombine::Maximum}};
    for (BodyKind kind : BothKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ToString(kind)) + ", multiplier " + std::to_string(c.multiplier));
            const Thing thing = MakeThing("Crate", {0, 0, 0}, kind);
            // A second collider on a child object without an entity of its own.
            Engine::SceneObject* lid = Engine::SceneObject::Create("Lid", &thing.Object->transform());
            // The override has to reach colliders lower in the scene hierarchy, not only the one
            // on the owner's own object.
            auto* lidCollider = lid->AddComponent<Engine::BoxCollider>();
            auto* collider = thing.Object->GetComponent<Engine::BoxCollider>();

            Concepts::SetMultiplierOfConcept<FrictionConcept>(thing.Entity, c.multiplier);
            for (Engine::Collider* each : {static_cast<Engine::Collider*>(collider), static_cast<Engine::Collider*>(lidCollider)}) {
                const Friction material = Effective(*each);
                EXPECT_NEAR(material.dynamicFriction(), c.friction, 1e-5f);
                EXPECT_NEAR(material.staticFriction(), c.friction, 1e-5f);
                EXPECT_EQ(material.frictionCombine(), c.combine);
            }
            Concepts::RevertMultiplierOfConcept<FrictionConcept>(thing.Entity);
            EXPECT_FLOAT_EQ(Concepts::GetMultiplierOfConcept<FrictionConcept>(thing.Entity), 1.0f);
            EXPECT_NEAR(Effective(*collider).dynamicFriction(), 0.6f, 1e-5f);
            EXPECT_EQ(Effective(*collider).frictionCombine(), Engine::PhysicMaterialCombine::Average);
            thing.Object->SetActive(false);
        }
    }
}

// One revert on the parent must reach the entities below it, here two levels deep. Each of the
// three has its own multiplier first, so each has something to undo.
TEST_F(ConceptImplementationTest, RevertingAParentsFrictionRevertsItsChildEntities) {
    Implementation<DefaultFrictionConceptImplementation>("Friction");
    const Thing parent = MakeThing("Cart", {0, 0, 0});
    const Thing child = MakeThing("Wheel", {0, 0.5f, 0}, BodyKind::None, parent.Object);
    const Thing grandchild = MakeThing("Hub", {0, 0.7f, 0}, BodyKind::None, child.Object);
    // The things are already nested as scene objects; these calls link the entities as well, so
    // both hierarchies have the same shape.
    child.Entity.MakeChildOf(parent.Entity);
    grandchild.Entity.MakeChildOf(child.Entity);
    Concepts::SetMultiplierOfConcept<FrictionConcept>(parent.Entity, 0.2f);
    Concepts::SetMultiplierOfConcept<FrictionConcept>(child.Entity, 0.3f);
    Concepts::SetMultiplierOfConcept<FrictionConcept>(grandchild.Entity, 0.4f);

    // Only the parent is reverted; the child's 0.3 and the grandchild's 0.4 must go without a call
    // of their own.
    Concepts::RevertMultiplierOfConcept<FrictionConcept>(parent.Entity);
    for (const Thing* each : {&parent, &child, &grandchild}) {
        SCOPED_TRACE(each->Object->name());
        EXPECT_FLOAT_EQ(Concepts::GetMultiplierOfConcept<FrictionConcept>(each->Entity), 1.0f);
        EXPECT_NEAR(Effective(*each->Object->GetComponent<Engine::BoxCollider>()).dynamicFriction(), 0.6f, 1e-5f);
    }
}

// Checks that the friction values matter in the simulation: two sleds get the same starting speed
// and the one with the lower multiplier has to travel clearly farther.
TEST_F(ConceptImplementationTest, LowFrictionLetsABoxSlideFartherThanHighFriction) {
    Implementation<DefaultFrictionConceptImplementation>("Friction");
    Engine::SceneObject* floor = Engine::SceneObject::Create("Floor");
    // The floor box is 1 high, so a centre at -0.5 puts its top at y = 0.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<Engine::BoxCollider>()->SetSize({100, 1, 100});
    float distances[2] = {};
    const float multipliers[2] = {0.1f, 2.0f};
    for (int i = 0; i < 2; ++i) {
        // The first sled is still in the scene when the second one runs, so each gets its own
        // track 10 units apart in z.
        const Thing box = MakeThing("Sled", {0, 0.1f, static_cast<float>(i) * 10.0f});
        box.Body().SetUseGravity(true);
        Concepts::SetMultiplierOfConcept<FrictionConcept>(box.Entity, multipliers[i]);
        // A few steps let the sled settle on the floor before it is pushed, so the measured slide
        // starts in contact.
        Steps(5);
        box.Body().SetVelocity({3, 0, 0});
        Steps(60);
        distances[i] = box.Position().x;
    }
    // The margin of 0.3 asks for a real difference, not one that numerical noise in the solver
    // could produce.
    EXPECT_GT(distances[0], distances[1] + 0.3f) << "slippery " << distances[0] << " m, rough " << distances[1] << " m";
}

// The multiplier is still recorded on the owner; only the override is missing, because there are
// no colliders to put it on.
TEST_F(ConceptImplementationTest, AnOwnerWithoutASceneObjectGetsNoFrictionOverride) {
    Implementation<DefaultFrictionConceptImplementation>("Friction");
    const Entity bare = Entity::CreateEmpty();
    Concepts::SetMultiplierOfConcept<FrictionConcept>(bare, 0.2f);
    EXPECT_FLOAT_EQ(bare.Get<FrictionMultiplierComponent>().Multiplier, 0.2f);
    EXPECT_FALSE(bare.Has<DefaultFrictionConceptImplementation::StoredFrictionOverride>());
}

TEST_F(ConceptImplementationTest, DroppingTheStoredOverrideTakesItsOverriderOffTheColliders) {
    Implementation<DefaultFrictionConceptImplementation>("Friction");
    const Thing thing = MakeThing("Crate", {0, 0, 0});
    Concepts::SetMultiplierOfConcept<FrictionConcept>(thing.Entity, 0.2f);
    auto* collider = thing.Object->GetComponent<Engine::BoxCollider>();
    // The component is removed directly, without a revert, so the clean-up of the colliders has to
    // follow from the removal itself.
    thing.Entity.Remove<DefaultFrictionConceptImplementation::StoredFrictionOverride>();
    // The collider went back to its own material and recomputing it reaches no freed overrider.
    EXPECT_NEAR(Effective(*collider).dynamicFriction(), Engine::PhysicMaterial::DefaultDynamicFriction, 1e-6f);
    collider->SetSize({0.3f, 0.3f, 0.3f});
}

} // namespace

} // namespace ConceptImplementationTests
