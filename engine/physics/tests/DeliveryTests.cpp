// Contact delivery and step hosts against user code that destroys, throws or resets under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/PhysicsFixture.h"

namespace DeliveryTests {

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Destroys the other collider's object at once on the first message it gets.
struct Destroyer : SceneComponent {
    // The counts go up before the destroy call, so a test can tell one message from a repeated one
    // even though the other object is gone by then.
    int triggers = 0;
    int collisions = 0;
    void OnTriggerEnter(Collider& other) override {
        ++triggers;
        Object::DestroyImmediate(&other.sceneObject());
    }
    void OnCollisionEnter(const Collision& c) override {
        ++collisions;
        Object::DestroyImmediate(&c.collider()->sceneObject());
    }
};

// Destroys the root of its own object at once on its first message, then reads its own members.
struct RootDestroyer : SceneComponent {
    std::string label = "root destroyer";
    std::vector<std::string> read;
    // Points at a vector owned by the test. It must be set before the first message, since
    // DestroyRoot writes through it without a check.
    std::vector<std::string>* readOut = nullptr;
    void OnTriggerEnter(Collider&) override { DestroyRoot("trigger"); }
    void OnCollisionEnter(const Collision&) override { DestroyRoot("collision"); }
    void DestroyRoot(const char* kind) {
        // A filled list means the root has already been destroyed, so a second message returns
        // here and one run records one entry.
        if (!read.empty()) return;
        Object::DestroyImmediate(&transform().root().sceneObject());
        // These reads touch members of a component whose root has just been destroyed. They hold
        // only if delivery keeps the receiver alive until its message returns. The copy to readOut
        // outlives the component.
        read.push_back(label + " read after its " + kind);
        *readOut = read;
    }
};

// Throws something that is not a std::exception from every message.
struct Thrower : SceneComponent {
    // An int is not caught by a handler for std::exception, so delivery needs a catch-all to get
    // past it.
    void OnTriggerEnter(Collider&) override { throw 7; }
    void OnCollisionEnter(const Collision&) override { throw std::string("not an exception type"); }
};

// Drops the whole physics world from inside a message.
struct Resetter : SceneComponent {
    void OnTriggerEnter(Collider&) override { Physics::Reset(); }
};

class Delivery : public PhysicsFixture {
protected:
    // A trigger zone at the origin and a ball moving into it along +x.
    SceneObject* Zone() {
        SceneObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        return zone;
    }
    // The ball's leading edge starts at -1.4 + 0.25 = -1.15, outside the zone's face at -1, so the
    // contact begins during a step. Without gravity it stays on the x axis.
    RigidBody* IncomingBall() {
        RigidBody* ball = Ball("ball", {-1.4f, 0, 0}, 0.25f);
        ball->SetUseGravity(false);
        ball->SetVelocity({5, 0, 0});
        return ball;
    }
};

TEST_F(Delivery, AReceiverDestroyingTheOtherColliderEndsTheMessageForTheRest) {
    SceneObject* zone = Zone();
    auto* destroyer = zone->AddComponent<Destroyer>();
    auto* after = zone->AddComponent<ContactLog>();
    // A handle reads as null once its object is destroyed, where a raw pointer would dangle.
    Handle<RigidBody> ball = IncomingBall();
    // This log dies with the ball, so the pointer must not be read after the steps.
    ContactLog* ballLog = ball->sceneObject().AddComponent<ContactLog>();
    (void)ballLog;
    Steps(20);
    EXPECT_EQ(destroyer->triggers, 1);
    EXPECT_TRUE(ball.IsNull());
    EXPECT_TRUE(after->Take().empty()) << "the receiver after the destroyer must not see a freed collider";
}

TEST_F(Delivery, CollisionReceiverDestroyingTheOtherSkipsItsOwnReceiversAfter) {
    SceneObject* wall = Box("wall", {0, 0, 0}, {1, 4, 4});
    auto* destroyer = wall->AddComponent<Destroyer>();
    auto* after = wall->AddComponent<ContactLog>();
    Handle<RigidBody> ball = IncomingBall();
    ball->sceneObject().AddComponent<ContactLog>();
    Steps(30);
    EXPECT_EQ(destroyer->collisions, 1);
    EXPECT_TRUE(ball.IsNull());
    EXPECT_TRUE(after->Take().empty());
}

// The receiver's object goes once the receiver's message has ended.
TEST_F(Delivery, AReceiverDestroyingItsOwnRootAtOnceEndsItsMessageFirst) {
    for (const bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "collision");
        Physics::Reset();
        SceneObject* holder = Node("holder");
        SceneObject* target = trigger ? Zone() : Box("wall", {0, 0, 0}, {1, 4, 4});
        // Under the holder, the target's root is another object, so the receiver destroys its own
        // ancestor and goes with it.
        target->transform().SetParent(&holder->transform());
        const Handle<SceneObject> holderAlive(holder);
        std::vector<std::string> read;
        target->AddComponent<RootDestroyer>()->readOut = &read;
        Handle<RigidBody> ball = IncomingBall();
        Steps(30);
        const std::string expected = std::string("root destroyer read after its ") + (trigger ? "trigger" : "collision");
        EXPECT_EQ(read, std::vector<std::string>{expected});
        EXPECT_TRUE(holderAlive.IsNull());
        ASSERT_FALSE(ball.IsNull());
        // The ball is not under the holder and outlives it. It is removed here so that the second
        // pass starts without it.
        Object::DestroyImmediate(&ball->sceneObject());
    }
}

TEST_F(Delivery, AnyExceptionFromAReceiverIsLoggedAndDeliveryGoesOn) {
    LogCapture log;
    SceneObject* zone = Zone();
    zone->AddComponent<Thrower>();
    auto* zoneLog = zone->AddComponent<ContactLog>();
    // The zone is a trigger and lets the ball through. The wall's face is at 3 - 0.5 = 2.5, so the
    // ball's centre travels from -1.4 to 2.25, about 37 steps at 5 m/s.
    SceneObject* wall = Box("wall", {3, 0, 0}, {1, 4, 4});
    wall->AddComponent<Thrower>();
    auto* wallLog = wall->AddComponent<ContactLog>();
    IncomingBall();
    ASSERT_NO_THROW(Steps(60));
    const std::vector<std::string> zoneEvents = zoneLog->Take();
    ASSERT_FALSE(zoneEvents.empty());
    EXPECT_EQ(zoneEvents.front(), "TriggerEnter:ball");
    const std::vector<std::string> wallEvents = wallLog->Take();
    ASSERT_FALSE(wallEvents.empty());
    EXPECT_EQ(wallEvents.front(), "CollisionEnter:ball");
    // One exception comes from the zone's enter and one from the wall's. A second touch may add
    // more, hence the lower bound.
    EXPECT_GE(log.Count(LogType::Exception), 2u);
}

TEST_F(Delivery, StepCallbacksMayThrowAnything) {
    LogCapture log;
    RigidBody* ball = Ball("ball", {0, 0, 0}, 0.5f);
    int after = 0;
    PhysicsWorld::Instance().beforeSimulate().Add(Delegate<void(float)>::FromLambda(&log, [](float) { throw 1; }));
    PhysicsWorld::Instance().afterSimulate().Add(Delegate<void(float)>::FromLambda(&after, [&after](float) { ++after; }));
    ASSERT_NO_THROW(Steps(3));
    // The throw before the simulation must not skip the rest of the step: the later callback still
    // runs three times and the ball still falls.
    EXPECT_EQ(after, 3);
    EXPECT_LT(ball->position().y, 0.0f);
    EXPECT_EQ(log.Count(LogType::Exception), 3u);
}

TEST_F(Delivery, DroppingTheWorldDuringDeliveryIsRefused) {
    LogCapture log;
    SceneObject* zone = Zone();
    zone->AddComponent<Resetter>();
    // Added after the Resetter, this log shows that delivery carries on once the refused reset has
    // thrown.
    auto* zoneLog = zone->AddComponent<ContactLog>();
    IncomingBall();
    Steps(5);
    EXPECT_TRUE(log.Contains(LogType::Exception, "cannot be dropped while it runs a step"));
    ASSERT_FALSE(zoneLog->Take().empty());
    EXPECT_NE(PhysicsWorld::Existing(), nullptr);
}

} // namespace

} // namespace DeliveryTests
