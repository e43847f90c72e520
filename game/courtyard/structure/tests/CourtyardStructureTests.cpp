/*
 * Runs the structure components in a small physics scene and checks what they leave behind after a
 * few steps. The fixtures build on one another: StructureTest adds entity helpers to the
 * interaction scene, and SwordTest adds listeners that write pushes and damage into one shared
 * record. Where a component reads its data on enable, the object is made with Prepared, filled in
 * and only then set active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/structure/ChildEntity.h"
#include "game/courtyard/structure/DisableBone.h"
#include "game/courtyard/structure/PerObjectSleepThreshold.h"
#include "game/courtyard/structure/Sword.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace CourtyardStructureTests {

namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::ChildEntityComponent;

class StructureTest : public InteractionTests::InteractionScene {
protected:
    // Gives the object an entity through an EntityBehavior. Call it before adding a component that
    // wires an entity field, since wiring looks for the proxy at creation.
    static Entity EntityOn(SceneObject* object) {
        return object->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    }
    // A missing link component reads as Entity::Null, so an unlinked entity can be compared like a
    // linked one.
    static Entity ParentOf(Entity entity) {
        ChildEntityComponent link;
        return entity.TryGet(link) ? link.ParentEntity() : Entity::Null;
    }
};

TEST_F(StructureTest, AChildEntityJoinsTheSetObjectsProxyOrTheNearestOneAboveIt) {
    // Castle (proxy) > Tower (none) > Flag; Gate (proxy) > Hinge (none).
    SceneObject* castle = Node("Castle");
    const Entity castleEntity = EntityOn(castle);
    SceneObject* tower = Node("Tower", Vector3::zero(), castle);
    SceneObject* gate = Node("Gate");
    const Entity gateEntity = EntityOn(gate);
    SceneObject* hinge = Node("Hinge", Vector3::zero(), gate);
    struct Case {
        const char* name;
        SceneObject* parentObject;
        Entity expected;
    };
    // Each case puts a new flag under the tower, so one link cannot carry over to the next. The
    // castle is the answer only in the unset case: a set object takes the search to the gate
    // although the flag still hangs below the castle.
    for (const Case& c : {Case{"unset: up from its own parent", nullptr, castleEntity}, Case{"set with a proxy", gate, gateEntity},
                          Case{"set without a proxy: up from there", hinge, gateEntity}}) {
        SCOPED_TRACE(c.name);
        SceneObject* flag = Prepared("Flag");
        flag->transform().SetParent(&tower->transform());
        const Entity flagEntity = EntityOn(flag);
        auto* child = flag->AddComponent<WildWeave::ChildEntity>();
        child->_parentEntityObject = c.parentObject;
        flag->SetActive(true);
        EXPECT_EQ(child->entity(), flagEntity);
        EXPECT_EQ(ParentOf(flagEntity), c.expected);
    }

    // Enabled again with another parent object, the link moves: the entity belongs to one whole at a time.
    SceneObject* banner = Prepared("Banner");
    banner->transform().SetParent(&tower->transform());
    const Entity bannerEntity = EntityOn(banner);
    auto* moving = banner->AddComponent<WildWeave::ChildEntity>();
    banner->SetActive(true);
    ASSERT_EQ(ParentOf(bannerEntity), castleEntity);
    // The parent object is read on enable, so the change needs a disable and an enable to take
    // effect.
    moving->SetEnabled(false);
    moving->_parentEntityObject = gate;
    moving->SetEnabled(true);
    EXPECT_EQ(ParentOf(bannerEntity), gateEntity);

    // A root object with nothing above stays its own entity.
    SceneObject* lone = Prepared("Lone");
    const Entity loneEntity = EntityOn(lone);
    lone->AddComponent<WildWeave::ChildEntity>();
    lone->SetActive(true);
    EXPECT_EQ(ParentOf(loneEntity), Entity::Null);
}

// Stands in for an animation: writes the bone's local pose every frame before the late step.
class Wobble final : public Engine::SceneComponent {
public:
    Engine::Handle<Engine::Transform> bone;
    float t = 0.0f;

protected:
    // Moves the bone from y 0.5 to 1 and turns it, so a hold that failed would show in both
    // position and rotation.
    void Update() override {
        t += 0.1f;
        if (Engine::Transform* b = bone.Get()) b->SetLocalPositionAndRotation({t, 1.0f, 0.0f}, Quaternion::Euler(0.0f, 30.0f * t, 0.0f));
    }
};

// The arm moves too, because a still parent would let the local and the world hold pass for each
// other.
TEST_F(StructureTest, AHeldBoneKeepsItsStartPoseInTheChosenSpaceAgainstAnimation) {
    for (const bool local : {true, false}) {
        SCOPED_TRACE(local ? "local" : "world");
        SceneObject* arm = Node("Arm", {1.0f, 0.0f, 0.0f});
        SceneObject* bone = Node("Bone", Vector3::zero(), arm);
        bone->transform().SetLocalPositionAndRotation({0.0f, 0.5f, 0.0f}, Quaternion::identity());
        const Vector3 localStart = bone->transform().localPosition();
        const Vector3 worldStart = bone->transform().position();
        auto* wobble = arm->AddComponent<Wobble>();
        wobble->bone = &bone->transform();
        auto* hold = arm->AddComponent<WildWeave::DisableBone>();
        hold->_REF_Bone = &bone->transform();
        hold->_DisablePosition = true;
        hold->_DisableRotation = true;
        hold->_isLocal = local;
        for (int i = 0; i < 5; ++i) {
            // The first pass leaves the arm at x = 1, so the pose sampled in that step equals the
            // one remembered above; the last pass puts it at 1 + 4 = 5.
            arm->transform().SetPosition({1.0f + static_cast<float>(i), 0.0f, 0.0f});
            Steps(1);
        }
        if (local) {
            EXPECT_NEAR(Vector3::Distance(bone->transform().localPosition(), localStart), 0.0f, 1e-5f);
            // A local hold lets the bone ride along: arm x 5 plus local x 0 gives 5.
            EXPECT_NEAR(bone->transform().position().x, 5.0f, 1e-4f) << "it follows its moving parent";
        } else {
            // A world hold keeps the bone at x 1 while the arm ends at 5.
            EXPECT_NEAR(Vector3::Distance(bone->transform().position(), worldStart), 0.0f, 1e-4f);
        }
        // The arm is never turned, so local and world rotation are the same and one check serves
        // both.
        EXPECT_NEAR(Quaternion::Angle(bone->transform().localRotation(), Quaternion::identity()), 0.0f, 1e-3f);
        SceneObject::DestroyImmediate(arm);
    }
}

TEST_F(StructureTest, TheSleepThresholdReachesEveryBodyBelowAndFollowsAnEdit) {
    Engine::RigidBody* cart = Ball("Cart", Vector3::zero(), 0.2f);
    Engine::RigidBody* wheel = Ball("Wheel", Vector3::zero(), 0.1f);
    // The wheel hangs below the cart, so it shows that the threshold reaches descendants and not
    // just the component's own object.
    wheel->transform().SetParent(&cart->transform());
    auto* sleep = cart->sceneObject().AddComponent<WildWeave::PerObjectSleepThreshold>();
    sleep->SetSleepThresholdToSet(0.02f);
    EXPECT_FLOAT_EQ(wheel->sleepThreshold(), Engine::Physics::sleepThreshold()) << "as scene data: applied at the first frame";
    Steps(1);
    EXPECT_FLOAT_EQ(cart->sleepThreshold(), 0.02f);
    EXPECT_FLOAT_EQ(wheel->sleepThreshold(), 0.02f);
    // Start has run by now, so the setter applies the value without another step.
    sleep->SetSleepThresholdToSet(0.2f);
    EXPECT_FLOAT_EQ(wheel->sleepThreshold(), 0.2f);
}

struct Hits {
    std::vector<float> damage;
    std::vector<Entity> damagedFrom;
    std::vector<Vector3> pushes;
};
// A function-local static, since the listeners are free functions without a fixture to write to.
// SetUp must empty it, or the hits of an earlier test would count.
Hits& Recorded() {
    static Hits hits;
    return hits;
}
void OnDamaged(WildWeave::EntityDamagedEvent& e, Entity, Entity source) {
    Recorded().damage.push_back(e.InflictedDamage.Amount());
    Recorded().damagedFrom.push_back(source);
}
void OnPushed(WildWeave::EntityPushedEvent& e, Entity, Entity) { Recorded().pushes.push_back(e.Force); }

class SwordTest : public StructureTest {
protected:
    using Damaged = Engine::Delegate<void(WildWeave::EntityDamagedEvent&, Entity, Entity)>;
    using Pushed = Engine::Delegate<void(WildWeave::EntityPushedEvent&, Entity, Entity)>;
    void SetUp() override {
        StructureTest::SetUp();
        Recorded() = {};
        Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::EntityDamagedEvent>(Damaged::From(&OnDamaged));
        Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::EntityPushedEvent>(Pushed::From(&OnPushed));
    }
    void TearDown() override {
        // These must name the same functions as in SetUp. Listeners left behind would go on
        // writing to the shared record in later tests.
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<WildWeave::EntityDamagedEvent>(Damaged::From(&OnDamaged));
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<WildWeave::EntityPushedEvent>(Pushed::From(&OnPushed));
        StructureTest::TearDown();
    }
};

TEST_F(SwordTest, AStrikeAtThreeMetresASecondDealsTwelveLetsGoAndTheSwordIsGoneASecondLater) {
    SceneObject* dummy = Box("Dummy", {0.6f, 1.0f, 0.0f}, {0.2f, 1.0f, 1.0f});
    const Entity dummyEntity = EntityOn(dummy);
    Verrin::Interaction::Interactables::Grabbable* grabbable = GrabbableBall("Sword", {0.0f, 1.0f, 0.0f});
    const Entity swordEntity = EntityOn(&grabbable->sceneObject());
    auto* sword = grabbable->sceneObject().AddComponent<WildWeave::Sword>();
    sword->_layerMask.value = 1 << dummy->layer();
    InteractionTests::TestGrabHandler* hand = Hand("Hand", {0.0f, 1.0f, 0.0f});
    hand->raiseEvents = false;
    ASSERT_TRUE(hand->Grab(*grabbable));
    // A handle and not a pointer, because the object is gone by the end and the handle then reads
    // as null.
    const Engine::Handle<SceneObject> swordObject = &grabbable->sceneObject();
    auto* body = grabbable->sceneObject().GetComponent<Engine::RigidBody>();
    body->SetVelocity({3.0f, 0.0f, 0.0f});

    Steps(20);
    // Stops the test here if nothing was recorded, as the lines below read element 0.
    ASSERT_EQ(Recorded().damage.size(), 1u) << "one hit, however long it touches";
    // Speed 3 times the default multiplier 4 is 12; the tolerance of 0.6 allows the speed at
    // contact to differ by 0.15.
    EXPECT_NEAR(Recorded().damage[0], 12.0f, 0.6f);
    EXPECT_EQ(Recorded().damagedFrom[0], swordEntity);
    ASSERT_EQ(Recorded().pushes.size(), 1u);
    // Damage and push come from the same vector, so this comparison can be much tighter than the
    // one with 12.
    EXPECT_NEAR(Recorded().pushes[0].magnitude(), Recorded().damage[0] / 4.0f, 1e-3f) << "the push is the relative velocity";
    EXPECT_EQ(hand->forceStops, 1);
    EXPECT_FALSE(grabbable->IsGrabbed());
    EXPECT_TRUE(sword->HasHit());
    EXPECT_NE(swordObject.Get(), nullptr);
    Steps(50);
    EXPECT_EQ(swordObject.Get(), nullptr) << "removed a second after the hit";
    (void)dummyEntity;
}

TEST_F(SwordTest, AnObjectOutsideTheMaskOrWithoutAnEntityIsNotHit) {
    Box("Wall", {0.6f, 1.0f, 0.0f}, {0.2f, 1.0f, 1.0f});
    Verrin::Interaction::Interactables::Grabbable* grabbable = GrabbableBall("Sword", {0.0f, 1.0f, 0.0f});
    EntityOn(&grabbable->sceneObject());
    auto* sword = grabbable->sceneObject().AddComponent<WildWeave::Sword>();
    // Accepts every layer, so the missing entity is the only thing left to turn the wall away.
    sword->_layerMask.value = ~0;
    grabbable->sceneObject().GetComponent<Engine::RigidBody>()->SetVelocity({3.0f, 0.0f, 0.0f});
    Steps(20);
    EXPECT_TRUE(Recorded().damage.empty()) << "a wall without an entity";
    EXPECT_FALSE(sword->HasHit());

    SceneObject* dummy = Box("Dummy", {-0.6f, 1.0f, 0.0f}, {0.2f, 1.0f, 1.0f});
    EntityOn(dummy);
    // The other way round: the dummy has an entity, but an empty mask contains no layer. The first
    // half left HasHit false, so the latch does not hide a hit here.
    sword->_layerMask.value = 0;
    grabbable->sceneObject().GetComponent<Engine::RigidBody>()->SetVelocity({-3.0f, 0.0f, 0.0f});
    Steps(30);
    EXPECT_TRUE(Recorded().damage.empty()) << "a dummy outside the mask";
}

} // namespace

} // namespace CourtyardStructureTests
