/*
 * Drives small scenes of boxes and balls through fixed steps and checks which contact messages
 * arrive, in what order and with what data. ContactLog components record messages as strings such
 * as "CollisionEnter:ground", naming the other side. Take returns what was gathered and empties
 * the log, so tests call it between phases to drop events they do not care about. Settle builds
 * the common ball and ground scene. Further tests cover triggers, filtering by pair, layer and
 * body, bounce materials, sleeping bodies, and bodies whose colliders change while they touch
 * something.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/testing/PhysicsFixture.h"

namespace ContactTests {

using namespace Engine;
using namespace PhysicsTest;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

class Contacts : public PhysicsFixture {
protected:
    // A ball resting on the ground after it settled; both carry a ContactLog.
    void Settle() {
        // Builds the scene but runs no steps, so a caller can still change layers or ignore pairs
        // before the first contact. The ground's top is at y = 0.5 and the ball's radius is 0.5,
        // so it drops 0.2 from 1.2 and rests with its centre at y = 1.0. Callers that need it at
        // rest run about 40 steps.
        ground = Box("ground", {0, 0, 0}, {10, 1, 10});
        groundLog = ground->AddComponent<ContactLog>();
        ball = Ball("ball", {0, 1.2f, 0}, 0.5f);
        ballLog = ball->sceneObject().AddComponent<ContactLog>();
    }
    // These stay null until Settle or the test itself fills them in.
    SceneObject* ground = nullptr;
    ContactLog* groundLog = nullptr;
    RigidBody* ball = nullptr;
    ContactLog* ballLog = nullptr;
};

// Matches whole strings, so both the message kind and the other object's name have to agree.
std::size_t CountOf(const std::vector<std::string>& events, const std::string& what) {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), what));
}

TEST_F(Contacts, CollisionEntersStaysAndExits) {
    Settle();
    Steps(40);
    std::vector<std::string> events = ballLog->Take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "CollisionEnter:ground");
    EXPECT_EQ(CountOf(events, "CollisionEnter:ground"), 1u);
    // Skipping the first element is valid because the log was asserted non-empty. Everything after
    // the Enter has to be a Stay, so the contact may not flicker while the ball settles.
    EXPECT_THAT(std::vector<std::string>(events.begin() + 1, events.end()), Each("CollisionStay:ground"));
    EXPECT_EQ(CountOf(groundLog->Take(), "CollisionEnter:ball"), 1u);

    // Stay comes once per step.
    Steps(3);
    EXPECT_THAT(ballLog->Take(), ElementsAre("CollisionStay:ground", "CollisionStay:ground", "CollisionStay:ground"));

    // Lifts the ball clear of the ground. The next step sends the Exit alone, without a last Stay.
    ball->transform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_THAT(ballLog->Take(), ElementsAre("CollisionExit:ground"));
    EXPECT_THAT(groundLog->Take(), Contains("CollisionExit:ball"));
    Steps(2);
    EXPECT_THAT(ballLog->Take(), IsEmpty());
}

// Contact messages go only to receivers whose type overrides them: a pair that nobody listens to is
// still followed, and a receiver added while it goes on (or listening on one side only) hears it.
TEST_F(Contacts, AReceiverAddedDuringAContactHearsItsStaysAndOneSideSuffices) {
    ground = Box("ground", {0, 0, 0}, {10, 1, 10});
    ball = Ball("ball", {0, 1.2f, 0}, 0.5f);
    // Keeps the ball awake, so the resting contact goes on being reported every step.
    ball->SetSleepThreshold(0.0f);
    Steps(40);
    ballLog = ball->sceneObject().AddComponent<ContactLog>();
    Steps(2);
    // The late receiver gets Stays without an Enter, because the contact began before it was
    // there.
    EXPECT_THAT(ballLog->Take(), ElementsAre("CollisionStay:ground", "CollisionStay:ground"));

    // With the ball's log gone, the ground is the only listener, which tests the other direction
    // of one-sided listening.
    Object::DestroyImmediate(ballLog);
    groundLog = ground->AddComponent<ContactLog>();
    Steps(1);
    EXPECT_THAT(groundLog->Take(), ElementsAre("CollisionStay:ball"));
    ball->transform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_THAT(groundLog->Take(), ElementsAre("CollisionExit:ball"));
}

TEST_F(Contacts, CollisionReportDescribesTheOtherSide) {
    Settle();
    Steps(40);
    ASSERT_FALSE(ballLog->collisions.empty());
    // The earliest report, so this is the Enter made at the moment of landing.
    const Collision& enter = ballLog->collisions.front();
    EXPECT_EQ(enter.collider(), ground->GetComponent<BoxCollider>());
    EXPECT_EQ(enter.thisCollider(), ball->sceneObject().GetComponent<SphereCollider>());
    // The ground has a collider but no body, so the report carries null here while the object and
    // transform are still filled in.
    EXPECT_EQ(enter.rigidbody(), nullptr);
    EXPECT_EQ(enter.sceneObject(), ground);
    EXPECT_EQ(enter.transform(), &ground->transform());
    ASSERT_GT(enter.contactCount(), 0);
    const ContactPoint& p = enter.GetContact(0);
    // The normal pushes the ball away from the ground.
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
    // The ground's top surface: centre 0 plus half of its height of 1.
    EXPECT_NEAR(p.point.y, 0.5f, 0.05f);
    EXPECT_EQ(p.thisCollider(), enter.thisCollider());
    EXPECT_EQ(p.otherCollider(), enter.collider());
    // The ball came down onto still ground.
    EXPECT_LT(enter.relativeVelocity().y, -1.0f);
    // The impulse is the one acting on the report's own side: up for the ball, and down in the
    // ground's report below.
    EXPECT_GT(enter.impulse().y, 0.0f);
    // Valid indices run from 0 to contactCount() - 1, so the count itself is the first one
    // refused.
    EXPECT_THROW(enter.GetContact(enter.contactCount()), ArgumentOutOfRangeException);

    // The ground's report names the ball and its body.
    ASSERT_FALSE(groundLog->collisions.empty());
    const Collision& other = groundLog->collisions.front();
    EXPECT_EQ(other.rigidbody(), ball);
    EXPECT_EQ(other.sceneObject(), &ball->sceneObject());
    EXPECT_NEAR(other.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_LT(other.impulse().y, 0.0f);
}

TEST_F(Contacts, RelativeVelocityIsTakenBeforeTheStepThatMadeTheContact) {
    // Two balls without gravity closing at 5 m/s (3 and -2); they bounce apart in the step they meet.
    Physics::SetGravity(Vector3::zero());
    // The centres are 1.15 apart and the radii add up to 1, leaving a gap of 0.15. At 5 m/s that
    // closes in 0.03 s, well within the ten steps allowed below.
    RigidBody* a = Ball("a", {0, 0, 0}, 0.5f);
    RigidBody* b = Ball("b", {1.15f, 0, 0}, 0.5f);
    ContactLog* logA = a->sceneObject().AddComponent<ContactLog>();
    ContactLog* logB = b->sceneObject().AddComponent<ContactLog>();
    a->SetVelocity({3, 0, 0});
    b->SetVelocity({-2, 0, 0});
    // Stops at the step that delivers the first report, so the velocities read later are those
    // just after the bounce.
    for (int i = 0; i < 10 && logA->collisions.empty(); ++i) Steps(1);
    ASSERT_FALSE(logA->collisions.empty());
    ASSERT_FALSE(logB->collisions.empty());
    const Collision& hitA = logA->collisions.front();
    const Collision& hitB = logB->collisions.front();
    // Relative velocity is the own side's minus the other's: 3 - (-2) = 5 for a, and -2 - 3 = -5
    // for b.
    EXPECT_NEAR((hitA.relativeVelocity() - Vector3(5, 0, 0)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((hitB.relativeVelocity() - Vector3(-5, 0, 0)).magnitude(), 0.0f, 1e-4f);
    // By then the bounce has turned the velocities round.
    EXPECT_LT(a->velocity().x, 3.0f);
    // One point between the two surfaces, each side's normal pushing it away from the other.
    ASSERT_GE(hitA.contactCount(), 1);
    const ContactPoint& pa = hitA.GetContact(0);
    const ContactPoint& pb = hitB.GetContact(0);
    EXPECT_NEAR((pa.normal - Vector3(-1, 0, 0)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((pb.normal - Vector3(1, 0, 0)).magnitude(), 0.0f, 1e-3f);
    // Both balls have the same radius, so the touching point lies halfway between their centres.
    const float midway = (a->position().x + b->position().x) * 0.5f;
    EXPECT_NEAR(pa.point.x, midway, 0.05f);
    EXPECT_NEAR(pa.point.y, 0.0f, 1e-3f);
    EXPECT_GT(hitA.impulse().magnitude(), 0.0f);
    // Ball b is on the right, so the push on a points to -X, the same way as its normal.
    EXPECT_LT(hitA.impulse().x, 0.0f);
}

TEST_F(Contacts, ReportsReachTheBodyObjectOfAChildCollider) {
    Box("ground", {0, 0, 0}, {10, 1, 10});
    SceneObject* root = SceneObject::Create("root");
    root->transform().SetPosition({0, 1.5f, 0});
    // The root has a body but no collider of its own. The child's sphere supplies the shape, and
    // the contact has to reach both objects, once each.
    root->AddComponent<RigidBody>();
    ContactLog* rootLog = root->AddComponent<ContactLog>();
    SceneObject* child = Sphere("child", {0, 1.2f, 0}, 0.5f);
    child->transform().SetParent(&root->transform());
    ContactLog* childLog = child->AddComponent<ContactLog>();
    Steps(40);
    EXPECT_EQ(CountOf(rootLog->Take(), "CollisionEnter:ground"), 1u);
    EXPECT_EQ(CountOf(childLog->Take(), "CollisionEnter:ground"), 1u);
}

TEST_F(Contacts, TriggerEntersStaysExitsAndDoesNotStopTheBody) {
    SceneObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    ContactLog* zoneLog = zone->AddComponent<ContactLog>();
    RigidBody* ball = Ball("ball", {-3, 0, 0}, 0.25f);
    ball->SetUseGravity(false);
    ContactLog* ballLog = ball->sceneObject().AddComponent<ContactLog>();
    ball->SetVelocity({5, 0, 0});
    // 100 steps are about 2 s, so at 5 m/s the ball travels 10 m, from x = -3 to about x = 7, well
    // beyond the zone.
    Steps(100);
    // The ball passed straight through.
    EXPECT_NEAR(ball->velocity().x, 5.0f, 1e-4f);
    EXPECT_GT(ball->position().x, 5.0f);
    const std::vector<std::string> events = zoneLog->Take();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "TriggerEnter:ball");
    EXPECT_EQ(events.back(), "TriggerExit:ball");
    // Inside for 2.5 m at 5 m/s = 0.5 s: about 25 steps, one stay each.
    const std::size_t stays = CountOf(events, "TriggerStay:ball");
    EXPECT_GE(stays, 20u);
    EXPECT_LE(stays, 27u);
    // Leaves room for exactly one Enter and one Exit besides the Stays.
    EXPECT_EQ(events.size(), stays + 2);
    const std::vector<std::string> other = ballLog->Take();
    EXPECT_EQ(other.front(), "TriggerEnter:zone");
    EXPECT_EQ(other.back(), "TriggerExit:zone");
    EXPECT_EQ(CountOf(other, "CollisionEnter:zone"), 0u);
}

TEST_F(Contacts, TriggerStayComesOncePerStepForEveryColliderInside) {
    struct Case {
        const char* name;
        int balls;
        int collidersPerBall;
        int stepsPerFrame;
    };
    const Case cases[] = {
        {"one ball", 1, 1, 1},
        {"two balls", 2, 1, 1},
        {"one body with two colliders", 1, 2, 1},
        {"two steps in one frame", 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        ContactLog* zoneLog = zone->AddComponent<ContactLog>();
        std::vector<SceneObject*> made;
        for (int b = 0; b < c.balls; ++b) {
            // Two balls sit at x = -0.5 and 0.5 with radius 0.2, so they lie inside the zone
            // without touching each other.
            RigidBody* ball = Ball("ball" + std::to_string(b), {b * 1.0f - 0.5f, 0, 0}, 0.2f);
            ball->SetUseGravity(false);
            made.push_back(&ball->sceneObject());
            // Starts at 1 because Ball already brings the first collider. Each extra sphere
            // becomes a child, so it joins the same body and is destroyed with it.
            for (int extra = 1; extra < c.collidersPerBall; ++extra) {
                SceneObject* part = Sphere("part" + std::to_string(extra), {b * 1.0f - 0.5f, 0.5f, 0}, 0.2f);
                part->transform().SetParent(&ball->transform());
            }
        }
        Steps(2);
        // Drops the Enter and early Stay messages, so the frame below is counted from an empty
        // log.
        zoneLog->Take();
        // One frame as long as stepsPerFrame fixed steps. Two steps in a frame have to give two
        // Stays, since the message belongs to the physics step and not to the frame.
        FrameLoop::Step(Time::fixedDeltaTime() * static_cast<float>(c.stepsPerFrame));
        const std::vector<std::string> events = zoneLog->Take();
        std::size_t stays = 0;
        // rfind with position 0 can match only at the start, which makes it a prefix test whatever
        // name follows the colon.
        for (const std::string& e : events) stays += e.rfind("TriggerStay:", 0) == 0 ? 1 : 0;
        // Counted per collider, not per body: one ball with two colliders in one step gives 1 * 2
        // * 1 = 2.
        EXPECT_EQ(stays, static_cast<std::size_t>(c.balls * c.collidersPerBall * c.stepsPerFrame));
        EXPECT_EQ(events.size(), stays);
        for (SceneObject* o : made) Object::DestroyImmediate(o);
        Object::DestroyImmediate(zone);
        // Runs a step with the old objects gone before the next case builds its zone in the same
        // place.
        Steps(1);
    }
}

TEST_F(Contacts, TriggerOnABodyReportsToTheBodyAndCollidesWithNothing) {
    SceneObject* wall = Box("wall", {0, 0, 0}, {1, 4, 4});
    ContactLog* wallLog = wall->AddComponent<ContactLog>();
    SceneObject* root = SceneObject::Create("carrier");
    root->transform().SetPosition({-3, 0, 0});
    RigidBody* body = root->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    ContactLog* rootLog = root->AddComponent<ContactLog>();
    SceneObject* sensor = SceneObject::Create("sensor", &root->transform());
    auto* trigger = sensor->AddComponent<SphereCollider>();
    trigger->SetIsTrigger(true);
    body->SetVelocity({5, 0, 0});
    // 60 steps at 5 m/s cover about 6 m, taking the body from x = -3 to about x = 3, past the wall
    // that ends at x = 0.5.
    Steps(60);
    EXPECT_GT(body->position().x, 2.0f);
    const std::vector<std::string> events = rootLog->Take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "TriggerEnter:wall");
    EXPECT_EQ(events.back(), "TriggerExit:wall");
    // The wall hears the name of the object holding the trigger collider, "sensor", and not that
    // of the body's object, "carrier".
    EXPECT_EQ(wallLog->Take().front(), "TriggerEnter:sensor");
}

TEST_F(Contacts, StaticTriggerIgnoresStaticColliders) {
    SceneObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    ContactLog* zoneLog = zone->AddComponent<ContactLog>();
    // Overlaps the zone completely, but neither object has a body, so no trigger message is due.
    Box("wall", {0, 0, 0}, {1, 1, 1});
    Steps(5);
    EXPECT_THAT(zoneLog->Take(), IsEmpty());
}

TEST_F(Contacts, IgnoreCollisionLetsABodyFallThroughAndSendsNothing) {
    Settle();
    Physics::IgnoreCollision(ball->sceneObject().GetComponent<SphereCollider>(), ground->GetComponent<BoxCollider>());
    // Asks with the two colliders swapped: an ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(ground->GetComponent<BoxCollider>(),
                                            ball->sceneObject().GetComponent<SphereCollider>()));
    Steps(40);
    EXPECT_LT(ball->position().y, -1.0f);
    EXPECT_THAT(ballLog->Take(), IsEmpty());
    EXPECT_THROW(Physics::IgnoreCollision(nullptr, ground->GetComponent<BoxCollider>()), ArgumentNullException);
}

TEST_F(Contacts, IgnoringDuringAContactEndsItWithExit) {
    Settle();
    Steps(40);
    ballLog->Take();
    Physics::IgnoreCollision(ball->sceneObject().GetComponent<SphereCollider>(), ground->GetComponent<BoxCollider>());
    Steps(1);
    // Ignoring a touching pair ends the contact with an Exit, unlike disabling a collider, which
    // ends it without a message.
    EXPECT_THAT(ballLog->Take(), ElementsAre("CollisionExit:ground"));
    // Passing false lifts the ignore again.
    Physics::IgnoreCollision(ball->sceneObject().GetComponent<SphereCollider>(), ground->GetComponent<BoxCollider>(),
                             false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(ball->sceneObject().GetComponent<SphereCollider>(),
                                             ground->GetComponent<BoxCollider>()));
}

TEST_F(Contacts, LayerMatrixFiltersContactsAndReports) {
    Settle();
    // The layers and the matrix are set before the first step, so no contact ever starts and the
    // log has to stay empty.
    ground->SetLayer(9);
    ball->sceneObject().SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    // Ignoring the pair clears bit 9, value 512, in the mask of layer 8.
    EXPECT_EQ(Physics::GetLayerCollisionMask(8) & (1 << 9), 0);
    Steps(40);
    EXPECT_LT(ball->position().y, -1.0f);
    EXPECT_THAT(ballLog->Take(), IsEmpty());
    // Layers run from 0 to 31, so 32 and -1 fall just outside on either side.
    EXPECT_THROW(Physics::IgnoreLayerCollision(32, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(Physics::GetIgnoreLayerCollision(0, -1), ArgumentOutOfRangeException);
}

TEST_F(Contacts, BodyLayerOverridesBeatTheMatrix) {
    Settle();
    ground->SetLayer(9);
    ball->sceneObject().SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    // The override is a bit mask of layers, so layer 9 is passed as 1 << 9 and not as 9.
    ball->SetIncludeLayers(1 << 9);
    Steps(40);
    EXPECT_NEAR(ball->position().y, 1.0f, 0.02f);
    // Exclusion wins over the matrix and over inclusion.
    ball->SetExcludeLayers(1 << 9);
    // The include bit is still set, so the ball can fall only if exclusion outranks it.
    Steps(40);
    EXPECT_LT(ball->position().y, 0.0f);
}

TEST_F(Contacts, DetectCollisionsOffMakesTheBodyPassThrough) {
    Settle();
    ball->SetDetectCollisions(false);
    Steps(40);
    EXPECT_LT(ball->position().y, -1.0f);
    EXPECT_THAT(ballLog->Take(), IsEmpty());
}

TEST_F(Contacts, ABodyThatDetectsNoCollisionsTouchesNothingUntilTurnedBackOn) {
    Settle();
    Steps(40);
    ballLog->Take();
    groundLog->Take();
    // A trigger the ball will fall through, and one it sits in.
    SceneObject* gate = Box("gate", {0, -3, 0}, {4, 1, 4});
    gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    ball->SetDetectCollisions(false);
    Steps(1);
    // Drops whatever the step of switching off sent; the silence checked below starts after it.
    ballLog->Take();
    Steps(60);
    // Below the gate, whose underside is at y = -3.5, so the ball really crossed the trigger
    // without a message.
    EXPECT_LT(ball->position().y, -4.0f);
    EXPECT_THAT(ballLog->Take(), IsEmpty());
    EXPECT_THAT(gateLog->Take(), IsEmpty());
    // Queries still see it.
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Ray(ball->position() + Vector3(0, -5, 0), Vector3::up()), hit, 10.0f));
    // The ray starts 5 below the ball's centre and meets it after about 4.5 units, before it could
    // reach the gate above.
    EXPECT_EQ(hit.rigidbody(), ball);

    ball->SetDetectCollisions(true);
    // The long fall left the ball with a high speed, which moving the transform would not be
    // expected to remove. Starting from rest makes this a gentle landing.
    ball->SetVelocity(Vector3::zero());
    ball->transform().SetPosition({0, 1.2f, 0});
    Steps(20);
    EXPECT_NEAR(ball->position().y, 1.0f, 0.05f);
    EXPECT_THAT(ballLog->Take(), Contains("CollisionEnter:ground"));
    ball->transform().SetPosition({0, -3, 0});
    // Without gravity the ball stays in the middle of the gate while the Enter is awaited.
    ball->SetUseGravity(false);
    Steps(2);
    EXPECT_THAT(gateLog->Take(), Contains("TriggerEnter:ball"));
}

TEST_F(Contacts, DisablingOrDestroyingAColliderEndsItsContactsSilently) {
    Settle();
    Steps(40);
    ballLog->Take();
    groundLog->Take();
    // Unlike moving away, this ends the contact with no Exit on either side.
    ground->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(1);
    EXPECT_THAT(ballLog->Take(), IsEmpty());
    EXPECT_THAT(groundLog->Take(), IsEmpty());
    ground->GetComponent<BoxCollider>()->SetEnabled(true);
    // Puts the ball back at its resting height after the step without ground. The old contact was
    // dropped, so touching again counts as a new Enter.
    ball->transform().SetPosition({0, 1.0f, 0});
    Steps(2);
    EXPECT_THAT(ballLog->Take(), Contains("CollisionEnter:ground"));
    Object::DestroyImmediate(ground);
    Steps(1);
    EXPECT_THAT(ballLog->Take(), IsEmpty());
}

TEST_F(Contacts, MaterialsCombineIntoTheBounce) {
    SceneObject* floor = Box("floor", {0, 0, 0}, {10, 1, 10});
    RigidBody* ball = Ball("ball", {0, 3, 0}, 0.5f);
    PhysicMaterial* bouncy = PhysicMaterial::Create("bouncy");
    bouncy->SetBounciness(1.0f);
    bouncy->SetBounceCombine(PhysicMaterialCombine::Maximum);
    ball->sceneObject().GetComponent<SphereCollider>()->SetSharedMaterial(bouncy);
    float highest = 0.0f;
    bool landed = false;
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        // Peaks count only after the landing; otherwise the starting height of 3 would pass the
        // check by itself. The ball rests at y = 1.0, so below 1.1 means it has come down.
        if (ball->position().y < 1.1f) landed = true;
        if (landed) highest = std::max(highest, ball->position().y);
    }
    EXPECT_TRUE(landed);
    // Maximum of 1 and the floor's default 0: the ball comes back up most of the way.
    EXPECT_GT(highest, 2.0f);
    (void)floor;
    Object::DestroyImmediate(bouncy);
}

TEST_F(Contacts, MinimumCombineKeepsTheFloorDead) {
    Box("floor", {0, 0, 0}, {10, 1, 10});
    RigidBody* ball = Ball("ball", {0, 3, 0}, 0.5f);
    PhysicMaterial* bouncy = PhysicMaterial::Create("bouncy");
    bouncy->SetBounciness(1.0f);
    bouncy->SetBounceCombine(PhysicMaterialCombine::Minimum);
    ball->sceneObject().GetComponent<SphereCollider>()->SetSharedMaterial(bouncy);
    // The 2 m drop takes well under the 1.2 s of these steps, so the heights recorded afterwards
    // exclude the fall.
    Steps(60);
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        highest = std::max(highest, ball->position().y);
    }
    // Minimum of 1 and the floor's 0 is 0, so the ball may not rise more than 0.1 above its
    // resting height of 1.0.
    EXPECT_LT(highest, 1.1f);
    Object::DestroyImmediate(bouncy);
}

} // namespace

namespace {

// Static colliders sleep like Bullet's static bodies; one placed or moved into a sleeping body still
// makes its contact, and receivers added later are found.
TEST_F(Contacts, AStaticMovedOntoASleepingBodyStillMakesContact) {
    Settle();
    // The loop is bounded, so a ball that never falls asleep fails at the assertion below instead
    // of hanging the test.
    for (int i = 0; i < 300 && !ball->IsSleeping(); ++i) Steps(1);
    ASSERT_TRUE(ball->IsSleeping());
    ballLog->Take();
    SceneObject* wall = Box("wall", {3, 1, 0}, {1, 1, 1});
    Steps(2);
    // The wall's near face is at x = 2.5, far from the ball, so placing it there makes no contact
    // yet.
    EXPECT_EQ(CountOf(ballLog->Take(), "CollisionEnter:wall"), 0u);
    ContactLog* lateLog = ball->sceneObject().AddComponent<ContactLog>();
    // At x = 0.9 the wall starts at x = 0.4 while the ball reaches to 0.5, an overlap of 0.1.
    wall->transform().SetPosition({0.9f, 1.0f, 0}); // into the ball
    Steps(1);
    EXPECT_EQ(CountOf(ballLog->Take(), "CollisionEnter:wall"), 1u);
    EXPECT_EQ(CountOf(lateLog->Take(), "CollisionEnter:wall"), 1u);
}

// A rolling body's compound stays as it is: its contact with the ground lasts the whole roll.
TEST_F(Contacts, ARollingBodyKeepsItsContact) {
    Settle();
    // Shrinks the radius to 0.35, so the ball drops to a new resting height. The steps and the
    // Take below let that pass before the roll is watched.
    ball->sceneObject().transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    Steps(30);
    ballLog->Take();
    ball->SetAngularVelocity({0, 0.3f, 4});
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        const std::vector<std::string> events = ballLog->Take();
        EXPECT_EQ(CountOf(events, "CollisionEnter:ground"), 0u) << "step " << i;
        EXPECT_EQ(CountOf(events, "CollisionExit:ground"), 0u) << "step " << i;
    }
    // The ball has to be still turning at the end, or the unbroken contact would only show that a
    // resting ball keeps touching.
    EXPECT_GT(ball->angularVelocity().magnitude(), 1.0f);
}

// Colliders joining and leaving a body's compound rebuild its shape: the ball rests on the crate with one
// collider, with a second inside it, and with one again, and its contact never breaks. The crate, one collider too, rests on the static ground all along.
TEST_F(Contacts, ABodyKeepsItsContactWhileItsCollidersComeAndGo) {
    Box("ground", {0, 0, 0}, {10, 1, 10});
    SceneObject* crate = Box("crate", {0, 1.0f, 0}, {2, 1, 2});
    RigidBody* crateBody = crate->AddComponent<RigidBody>();
    crateBody->SetMass(5.0f);
    RigidBody* ball = Ball("ball", {0, 2.05f, 0}, 0.5f);
    // Awake, so that every step reports the contact.
    crateBody->SetSleepThreshold(0.0f);
    ball->SetSleepThreshold(0.0f);
    auto* log = ball->sceneObject().AddComponent<ContactLog>();
    // The crate's top is at y = 1.5, so the ball comes down 0.05 and rests at y = 2.0.
    Steps(60);
    ASSERT_NEAR(ball->transform().position().y, 2.0f, 0.05f);
    log->Take();

    // Checks step by step, since a contact that broke and came back within the 30 steps would
    // leave the final heights unchanged.
    auto expectResting = [&](const char* stage) {
        for (int i = 0; i < 30; ++i) {
            Steps(1);
            const std::vector<std::string> events = log->Take();
            EXPECT_EQ(CountOf(events, "CollisionExit:crate"), 0u) << stage << ", step " << i;
            EXPECT_EQ(CountOf(events, "CollisionStay:crate"), 1u) << stage << ", step " << i;
        }
        EXPECT_NEAR(ball->transform().position().y, 2.0f, 0.05f) << stage;
        EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f) << stage;
    };
    SceneObject* inner = Node("inner", ball->transform().position(), &ball->sceneObject());
    SphereCollider* second = inner->AddComponent<SphereCollider>();
    // Has the same centre as the outer sphere but a smaller radius, so its lowest point stays 0.2
    // above the crate. The body's shape changes while the touching surface does not, and one Stay
    // per step remains right.
    second->SetRadius(0.3f);
    expectResting("two colliders");
    // Removes the collider alone; its object stays under the ball.
    Object::DestroyImmediate(second);
    expectResting("one collider again");
}

} // namespace

} // namespace ContactTests
