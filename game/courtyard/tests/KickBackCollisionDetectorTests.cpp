// The kick-back of a held object: one event per collision start on the object's own entity, for the hand
// holding it at the time; nothing for a loose object, a touch of the player's hand colliders, or a grabber
// that is no hand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/courtyard/KickBackCollisionDetector.h"
#include "game/courtyard/KickBackEvent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace KickBackCollisionDetectorTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using Verrin::Input::InputSource;
using WildWeave::KickBackEvent;

// SetUp gives this layer the name "Hands" and TearDown takes the names back, so that they do not
// leak into other tests.
constexpr int HandsLayer = 9;

// Keeps a copy of the event, since the handler receives it by reference.
struct Kick {
    KickBackEvent event;
    Entity target, source;
};
// Shared by all tests because the handler is a free function with no fixture to write to. SetUp
// empties it before it subscribes.
std::vector<Kick>& Kicks() {
    static std::vector<Kick> kicks;
    return kicks;
}
void OnKick(KickBackEvent& e, Entity target, Entity source) { Kicks().push_back({e, target, source}); }
using KickHandler = Engine::Delegate<void(KickBackEvent&, Entity, Entity)>;

// A ball held (or not) above a floor, dropped onto it at will; the hands are entities with their input source.
class KickBackTest : public PhysicsTest::PhysicsFixture {
protected:
    // The detector is added last, after the entity and the Grabbable it is wired to at creation,
    // and after the layer has its name. The floor's top lies at y = 0.
    void SetUp() override {
        PhysicsFixture::SetUp();
        Engine::LayerMask::SetLayerName(HandsLayer, "Hands");
        Kicks().clear();
        Verrin::Entities::Events::EntityEvents::SubscribeTo<KickBackEvent>(KickHandler::From(&OnKick));
        Box("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
        body = Ball("Rock", {0.0f, 1.0f, 0.0f}, 0.1f);
        rock = body->sceneObject().AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
        body->sceneObject().AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        detector = body->sceneObject().AddComponent<WildWeave::KickBackCollisionDetector>();
        left = Hand(InputSource::LeftHand);
        right = Hand(InputSource::RightHand);
    }
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<KickBackEvent>(KickHandler::From(&OnKick));
        Engine::LayerMask::ResetNames();
        PhysicsFixture::TearDown();
    }
    // The input source stored on the entity is what makes it a hand here; the claw in the last
    // test is the same kind of object without one.
    static Entity Hand(InputSource source) {
        const Entity hand = Node(source == InputSource::LeftHand ? "Left Hand" : "Right Hand")->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
        hand.AddOrReplaceValue(source);
        return hand;
    }
    // Lifts the rock and lets it fall onto the floor.
    void Drop() const {
        body->transform().SetPosition({0.0f, 0.3f, 0.0f});
        // At 3 units per second or more, the fall from 0.3 takes at most 0.1 s, so the 30 steps
        // leave plenty of time for the impact to be reported.
        body->SetVelocity({0.0f, -3.0f, 0.0f});
        Steps(30);
    }

    Engine::RigidBody* body = nullptr;
    Entity rock, left, right;
    WildWeave::KickBackCollisionDetector* detector = nullptr;
};

} // namespace

// No step is run before the checks, so the wiring has to happen while the component is being
// added.
TEST_F(KickBackTest, IsWiredToItsEntityAndGrabbableAtCreation) {
    EXPECT_EQ(detector->entity(), rock);
    EXPECT_NE(detector->grabbable(), nullptr);
}

// The same drop is made three times, and just the grabbed component changes between them.
// Replacing the left hand by the right while the rock is already held must redirect the next kick,
// so the holder cannot be remembered from the first grab.
TEST_F(KickBackTest, AHeldObjectKicksTheHandHoldingItOncePerCollisionStart) {
    Drop();
    EXPECT_TRUE(Kicks().empty()) << "lying loose, it kicks nobody";

    rock.AddOrReplace(IsGrabbedComponent(left));
    Drop();
    ASSERT_EQ(Kicks().size(), 1u) << "one collision start, one kick";
    EXPECT_EQ(Kicks()[0].event.InputSource, InputSource::LeftHand);
    EXPECT_TRUE(Kicks()[0].event.VelocityBased);
    EXPECT_EQ(Kicks()[0].target, rock);
    EXPECT_TRUE(Kicks()[0].source.IsNull());

    rock.AddOrReplace(IsGrabbedComponent(right));
    Drop();
    ASSERT_EQ(Kicks().size(), 2u);
    EXPECT_EQ(Kicks()[1].event.InputSource, InputSource::RightHand) << "the hand holding it now";
    EXPECT_EQ(detector->inputSource(), InputSource::RightHand);
}

// In the first half a real hand holds the rock, so the finger's layer is what keeps it quiet. In
// the second half the rock hits the floor, which does kick a hand, so the claw's missing input
// source is what counts.
TEST_F(KickBackTest, TouchesOfTheHandsLayerAndGrabbersThatAreNoHandKickNobody) {
    Engine::SceneObject* finger = Sphere("Finger", {0.0f, 1.0f, 0.0f}, 0.05f);
    finger->SetLayer(HandsLayer);
    body->SetUseGravity(false);
    rock.AddOrReplace(IsGrabbedComponent(right));
    body->transform().SetPosition({0.0f, 1.2f, 0.0f});
    body->SetVelocity({0.0f, -3.0f, 0.0f});
    // Ten steps at 3 units per second cover 0.6, more than the 0.2 between the two centres.
    Steps(10);
    EXPECT_TRUE(Kicks().empty()) << "the player's own hand";

    body->SetUseGravity(true);
    const Entity claw = Node("Claw")->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    rock.AddOrReplace(IsGrabbedComponent(claw));
    Drop();
    EXPECT_TRUE(Kicks().empty()) << "no hand to feel it";
}

} // namespace KickBackCollisionDetectorTests
