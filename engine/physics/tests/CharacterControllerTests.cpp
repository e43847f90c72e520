/*
 * Drives a CharacterController through Move and checks where it ends up, whether it is grounded
 * and which collision flags it reports, against boxes whose faces sit at round coordinates. The
 * Controller fixture builds the floor and player, and its one controller pointer is what the tests
 * and helpers act on. Most tests run a table of cases through one loop, either rebuilding the
 * scene for each row or undoing the previous row's changes first. Expected positions come from
 * geometry: the feet rest Skin above a surface, and walls hold the axis Reach away. The last tests
 * cover queries from outside, copying and refused input.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/CharacterController.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/testing/PhysicsFixture.h"

namespace CharacterControllerTests {

using namespace Engine;
using namespace PhysicsTest;

namespace {

constexpr float Skin = 0.08f;
// The grown capsule's radius: where a controller stops in front of a wall.
constexpr float Reach = 0.5f + Skin;

// A floor whose top is y = 0 and a controller (radius 0.5, height 2, centre 1 above its feet, step offset
// 0.3, slope limit 45) standing on it at the origin.
class Controller : public PhysicsFixture {
protected:
    // Also called by hand inside the slope and step loops, so it must leave a complete start state
    // each time: a new floor, a new player and the controller pointer moved to that player.
    void SetUp() override {
        PhysicsFixture::SetUp();
        Box("floor", {0, -0.5f, 0}, {60, 1, 60});
        SceneObject* o = SceneObject::Create("player");
        o->transform().SetPosition({0, 0.5f, 0});
        controller = o->AddComponent<CharacterController>();
        // The centre is set before the first Move because it places the capsule relative to the
        // feet. The player starts 0.5 up and asks to fall 1, so the floor cuts the move short and
        // every test begins grounded.
        controller->SetCenter({0, 1, 0});
        controller->Move({0, -1, 0});
    }
    Vector3 Feet() const { return controller->transform().position(); }
    // Frames of walking: `step` sideways and a little fall each frame, as a game loop with gravity does.
    void Walk(Vector3 step, int frames) {
        // Motion is a distance per frame, not a speed: a step of 0.05 over 160 frames asks for 8
        // units sideways and 8 down.
        for (int i = 0; i < frames; ++i) controller->Move(step + Vector3(0, -0.05f, 0));
    }
    // A box slope rising towards +x at `degrees`, its surface starting on the floor at x = 2.
    static void Slope(float degrees) {
        // The box centre is found by going from the foot of the surface at (2, 0) half the length
        // up the slope and half the thickness into it. At 30 degrees that is x = 2 + 8.66 + 0.25 =
        // 10.91 and y = 5 - 0.43 = 4.57. Rotating about that centre then brings the top face's
        // lower edge back to (2, 0).
        const float a = degrees * Mathf::Deg2Rad;
        const Vector3 along(std::cos(a), std::sin(a), 0);
        const Vector3 normal(-std::sin(a), std::cos(a), 0);
        SceneObject* o = Box("slope", Vector3(2, 0, 0) + along * 10.0f - normal * 0.5f, {20, 1, 10});
        o->transform().SetRotation(Quaternion::Euler(0, 0, degrees));
    }
    // Replaced by every SetUp, so a copy of this pointer taken before a rebuild refers to the
    // earlier player. Nothing here deletes it.
    CharacterController* controller = nullptr;
};

TEST_F(Controller, StandsSkinWidthAboveTheFloorAndIsGrounded) {
    EXPECT_NEAR(Feet().y, Skin, 2e-3f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_EQ(controller->collisionFlags(), CollisionFlags::Below);
    // Walking on flat ground keeps it grounded and at its height.
    Vector3 before = Feet();
    EXPECT_EQ(controller->Move({0.1f, 0, 0}), CollisionFlags::Below);
    EXPECT_NEAR(Feet().x, before.x + 0.1f, 1e-4f);
    EXPECT_NEAR(Feet().y, before.y, 2e-3f);
    // Rising leaves the ground; a ceiling stops the rise and reports Above.
    EXPECT_EQ(controller->Move({0, 0.5f, 0}), CollisionFlags::None);
    EXPECT_FALSE(controller->isGrounded());
    // The ceiling's underside is at y = 3. It is added only after the rise to feet height 0.58,
    // where the capsule top at 2.58 is still clear of it, so the next move must be stopped on the
    // way up, with the feet at 0.92.
    Box("ceiling", {0, 3.5f, 0}, {10, 1, 10});
    EXPECT_EQ(controller->Move({0, 2, 0}), CollisionFlags::Above);
    EXPECT_NEAR(Feet().y + 2.0f + Skin, 3.0f, 2e-3f);
}

TEST_F(Controller, WallsStopAndSlideWithoutTunnelling) {
    struct Case {
        const char* name;
        float thickness;
        Vector3 motion;
        int frames;
        // Sideways travel that must survive the contact. The wall runs along z, so only the x part
        // of the motion is lost: (4, 0, 3) still gives z = 3, and 30 frames of 0.1 give the same.
        float expectedZ;
    };
    const Case cases[] = {
        {"head-on in one long move", 0.2f, {100, 0, 0}, 1, 0.0f},
        {"head-on through a thin wall", 0.01f, {1000, 0, 0}, 1, 0.0f},
        {"head-on frame by frame", 0.2f, {0.2f, 0, 0}, 60, 0.0f},
        {"at an angle slides along", 0.2f, {4, 0, 3}, 1, 3.0f},
        {"at an angle frame by frame", 0.2f, {0.2f, 0, 0.1f}, 30, 3.0f},
    };
    for (const Case& c : cases) {
        // Half the thickness is added to the centre so the near face is at x = 3 for every row,
        // and the expected stop of 3 - 0.58 = 2.42 does not depend on thickness.
        SceneObject* wall = Box("wall", {3.0f + c.thickness * 0.5f, 2, 0}, {c.thickness, 4, 40});
        controller->transform().SetPosition({0, Skin, 0});
        // Setting the position is not a move, so a short fall settles the controller on the floor
        // before the row's motion starts.
        controller->Move({0, -0.1f, 0});
        CollisionFlags flags = CollisionFlags::None;
        // Only the last frame's flags are kept. The rows with many frames ask for more than the
        // distance to the wall, so the controller is still pushing against it at the end.
        for (int i = 0; i < c.frames; ++i) flags = controller->Move(c.motion);
        EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides)) << c.name;
        EXPECT_NEAR(Feet().x, 3.0f - Reach, 5e-3f) << c.name;
        EXPECT_NEAR(Feet().z, c.expectedZ, 2e-3f) << c.name;
        EXPECT_NEAR(Feet().y, Skin, 2e-3f) << c.name;
        // The wall has to go before the next row, which puts another one with its near face in the
        // same place.
        Object::DestroyImmediate(wall);
    }
}

TEST_F(Controller, SlopesAreClimbedOnlyWithinTheSlopeLimit) {
    struct Case {
        float degrees;
        float slopeLimit;
        float stepOffset;
        bool climbs;
    };
    // A walkable slope needs no step offset.
    const Case cases[] = {{20, 45, 0.3f, true},  {40, 45, 0.3f, true},  {30, 45, 0.0f, true},
                          {60, 45, 0.3f, false}, {75, 45, 0.3f, false}, {30, 20, 0.3f, false},
                          {60, 70, 0.3f, true}};
    for (const Case& c : cases) {
        SetUp();
        Slope(c.degrees);
        controller->SetSlopeLimit(c.slopeLimit);
        controller->SetStepOffset(c.stepOffset);
        // The 8 units asked for lead 6 past the foot of the slope. On the gentlest climbable one,
        // 20 degrees, that is a height of about 6 * 0.364 = 2.2, well over the 1.0 checked below.
        Walk({0.05f, 0, 0}, 160);
        const std::string name = std::to_string(c.degrees) + " degrees, limit " + std::to_string(c.slopeLimit) +
                                 ", step offset " + std::to_string(c.stepOffset);
        if (c.climbs) {
            // Well up the slope (far above any step) and standing on it.
            EXPECT_GT(Feet().y, 1.0f) << name;
            EXPECT_TRUE(controller->isGrounded()) << name;
            RaycastHit below;
            // The ray starts at the capsule's centre, inside the controller, and must report what
            // is underneath. Checking the name tells standing on the slope from standing on the
            // floor.
            ASSERT_TRUE(Physics::Raycast(Feet() + Vector3(0, 1, 0), Vector3::down(), below)) << name;
            EXPECT_EQ(below.collider()->sceneObject().name(), "slope") << name;
        } else {
            // A refused slope touches the round bottom before the axis reaches its foot, so x
            // stays below 2 and the feet stay near floor height.
            EXPECT_LT(Feet().x, 2.0f) << name;
            EXPECT_LT(Feet().y, Skin + 0.05f) << name;
        }
        TearDown();
    }
}

TEST_F(Controller, StepsAreClimbedUpToTheStepOffset) {
    struct Case {
        float height;
        float stepOffset;
        bool climbs;
    };
    const Case cases[] = {{0.1f, 0.3f, true},  {0.2f, 0.3f, true},  {0.28f, 0.3f, true}, {0.45f, 0.3f, false},
                          {0.6f, 0.3f, false}, {0.2f, 0.0f, false}, {0.45f, 0.5f, true}};
    for (const Case& c : cases) {
        SetUp();
        // The step's front face is at x = 2 and its top spans x = 2 to 8. The walk asks for 4
        // units, so a climber ends on top, short of the far edge.
        Box("step", {5, c.height * 0.5f, 0}, {6, c.height, 10});
        controller->SetStepOffset(c.stepOffset);
        Walk({0.05f, 0, 0}, 80);
        const std::string name = "step " + std::to_string(c.height) + ", offset " + std::to_string(c.stepOffset);
        if (c.climbs) {
            EXPECT_GT(Feet().x, 3.0f) << name;
            EXPECT_NEAR(Feet().y, c.height + Skin, 2e-3f) << name;
            EXPECT_TRUE(controller->isGrounded()) << name;
        } else {
            // Held where the grown capsule's round bottom meets the step's edge.
            const float rise = Reach - c.height;
            const float blockedX = rise > 0.0f ? 2.0f - std::sqrt(Reach * Reach - rise * rise) : 2.0f - Reach;
            EXPECT_NEAR(Feet().x, blockedX, 0.01f) << name;
            EXPECT_NEAR(Feet().y, Skin, 2e-3f) << name;
        }
        TearDown();
    }
}

TEST_F(Controller, GroundedSidewaysWalkHugsSlopesDownButLeavesLedges) {
    // Down a 20 degree slope without any fall in the motion: still on the ground every frame.
    Slope(20);
    controller->transform().SetPosition({6, 3, 0});
    controller->Move({0, -3, 0});
    ASSERT_TRUE(controller->isGrounded());
    const float startY = Feet().y;
    for (int i = 0; i < 60; ++i) {
        controller->Move({-0.05f, 0, 0});
        ASSERT_TRUE(controller->isGrounded()) << "frame " << i;
    }
    EXPECT_NEAR(Feet().x, 3.0f, 2e-3f);
    // A capsule resting on a plane keeps a fixed offset from it, so 3 units sideways must lower
    // the feet by 3 * tan(20) = 1.09. The walk ends at x = 3, before the foot of the slope at 2.
    EXPECT_NEAR(startY - Feet().y, 3.0f * std::tan(20.0f * Mathf::Deg2Rad), 0.01f);

    // Off a 1 m ledge: it rolls over the edge while the edge is within the slope limit, then the probe
    // no longer reaches the ground, so it is left in the air until it falls.
    Box("platform", {-25, 0.5f, 20}, {10, 1, 10});
    controller->transform().SetPosition({-22, 1 + Skin, 20});
    controller->Move({0, -0.1f, 0});
    ASSERT_TRUE(controller->isGrounded());
    // The platform ends at x = -20 and the walk goes from -22 to -19, which leaves even the grown
    // capsule (back edge at -19.58) clear of the ledge for the drop that follows.
    for (int i = 0; i < 60; ++i) controller->Move({0.05f, 0, 0});
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_NEAR(Feet().x, -19.0f, 2e-3f);
    EXPECT_LT(Feet().y, 1 + Skin);
    // Rolling over an edge until the contact tilts by 45 degrees lowers the round bottom by Reach
    // * (1 - cos 45) = 0.17. With no fall in the motion the feet then stay at that height, so they
    // must lie between about 0.91 and 1.08.
    EXPECT_GT(Feet().y, 1 + Skin - Reach * (1.0f - std::cos(45.0f * Mathf::Deg2Rad)) - 2e-3f);
    EXPECT_EQ(controller->Move({0, -2, 0}), CollisionFlags::Below);
    EXPECT_NEAR(Feet().y, Skin, 2e-3f);
}

TEST_F(Controller, WhatItWalksThroughFollowsIgnoresAndTheLayerMatrix) {
    SceneObject* wall = Box("wall", {3.1f, 2, 0}, {0.2f, 4, 40});
    auto* wallCollider = wall->GetComponent<Collider>();
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and receive both
        // colliders as arguments. The controller can be passed because it is itself a Collider.
        void (*setUp)(Collider* controller, Collider* wall);
        bool passes;
    };
    const Case cases[] = {
        {"blocked", [](Collider*, Collider*) {}, false},
        {"pair ignored", [](Collider* a, Collider* b) { Physics::IgnoreCollision(a, b); }, true},
        {"pair ignored then restored",
         [](Collider* a, Collider* b) {
             Physics::IgnoreCollision(a, b);
             Physics::IgnoreCollision(a, b, false);
         },
         false},
        {"layers ignored",
         [](Collider*, Collider* b) {
             b->sceneObject().SetLayer(9);
             Physics::IgnoreLayerCollision(0, 9);
         },
         true},
        {"layers ignored then restored",
         [](Collider*, Collider* b) {
             b->sceneObject().SetLayer(9);
             Physics::IgnoreLayerCollision(0, 9);
             // The layers are given in the opposite order to the call above, so this row also
             // requires the layer matrix to be symmetric.
             Physics::IgnoreLayerCollision(9, 0, false);
         },
         false},
        {"trigger", [](Collider*, Collider* b) { b->SetIsTrigger(true); }, true},
        {"disabled", [](Collider*, Collider* b) { b->SetEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        // Each row first undoes whatever an earlier one may have set: the ignored pair, the layer
        // matrix, the wall's layer, trigger and enabled state. A new row that changes anything
        // else needs its reset added here.
        Physics::IgnoreCollision(controller, wallCollider, false);
        Physics::IgnoreLayerCollision(0, 9, false);
        wall->SetLayer(0);
        wallCollider->SetIsTrigger(false);
        wallCollider->SetEnabled(true);
        controller->transform().SetPosition({0, Skin, 0});
        c.setUp(controller, wallCollider);
        controller->Move({6, 0, 0});
        // The wall fills x = 3 to 3.2, so a move of 6 ends either well beyond it or at 2.42, with
        // nothing in between accepted.
        EXPECT_NEAR(Feet().x, c.passes ? 6.0f : 3.0f - Reach, 2e-3f) << c.name;
    }
}

TEST_F(Controller, OthersSeeItAsACapsuleCollider) {
    controller->transform().SetPosition({0, Skin, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 1 + Skin, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider(), controller);
    // Queries meet the plain radius of 0.5, not the grown Reach used for stopping at walls.
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
    EXPECT_NEAR((controller->ClosestPoint({0, 10, 0}) - Vector3(0, 2 + Skin, 0)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((controller->ClosestPoint({3, 1, 0}) - Vector3(0.5f, 1, 0)).magnitude(), 0.0f, 1e-4f);
    // A ball dropped onto it comes to rest on its top.
    RigidBody* ball = Ball("ball", {0, 4, 0}, 0.25f);
    Steps(150);
    EXPECT_NEAR(ball->position().y, 2 + Skin + 0.25f, 0.02f);
    // Scale grows the capsule like a y capsule collider: radius by x or z, height by y.
    Object::DestroyImmediate(&ball->sceneObject());
    controller->transform().SetLocalScale({2, 1, 1});
    ASSERT_TRUE(Physics::Raycast({-5, 1 + Skin, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -1.0f, 1e-3f);
    controller->transform().SetLocalScale({1, 2, 1});
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // Doubling y doubles the centre height to 2 and the half height to 2, so the top is at 0.08 +
    // 2 + 2 = 4.08.
    EXPECT_NEAR(hit.point.y, Skin + 2 + 2, 1e-3f);
}

TEST_F(Controller, CopiesKeepTheSettingsAndStartUngrounded) {
    controller->SetRadius(0.4f);
    controller->SetHeight(1.8f);
    controller->SetStepOffset(0.25f);
    controller->SetSlopeLimit(30.0f);
    controller->SetSkinWidth(0.05f);
    controller->SetMinMoveDistance(0.0f);
    SceneObject* copy = Instantiate(controller->sceneObject(), Vector3(10, 3, 0), Quaternion::identity());
    auto* other = copy->GetComponent<CharacterController>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->center(), Vector3(0, 1, 0));
    EXPECT_EQ(other->radius(), 0.4f);
    EXPECT_EQ(other->height(), 1.8f);
    EXPECT_EQ(other->stepOffset(), 0.25f);
    EXPECT_EQ(other->slopeLimit(), 30.0f);
    EXPECT_EQ(other->skinWidth(), 0.05f);
    EXPECT_EQ(other->minMoveDistance(), 0.0f);
    // The source is grounded from SetUp, so this shows that grounded state is not copied along
    // with the settings. The copy gains its own with its first Move.
    EXPECT_FALSE(other->isGrounded());
    other->Move({0, -5, 0});
    EXPECT_TRUE(other->isGrounded());
    // Its feet (centre 1 - half height 0.9) rest a skin width above the floor.
    EXPECT_NEAR(copy->transform().position().y, 0.9f - 1.0f + 0.05f, 2e-3f);
}

TEST_F(Controller, BadInputIsRefusedAndChangesNothing) {
    const Vector3 before = Feet();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (Vector3 motion : {Vector3(nan, 0, 0), Vector3(0, inf, 0), Vector3(0, 0, -inf)}) {
        LogCapture log;
        EXPECT_EQ(controller->Move(motion), CollisionFlags::None);
        EXPECT_TRUE(log.Contains(LogType::Error, "finite motion")) << motion.ToString();
        EXPECT_EQ(Feet(), before);
        // Move returns None for a refused motion, yet isGrounded still answers from the last move
        // that was carried out.
        EXPECT_TRUE(controller->isGrounded());
    }
    {
        // Shorter than the minimum move distance: nothing moves and the last flags stay.
        LogCapture log;
        EXPECT_EQ(controller->Move({0.0005f, 0, 0}), CollisionFlags::None);
        EXPECT_EQ(Feet(), before);
        EXPECT_TRUE(controller->isGrounded());
        EXPECT_EQ(log.Entries().size(), 0u);
    }
    {
        controller->SetEnabled(false);
        LogCapture log;
        EXPECT_EQ(controller->Move({1, 0, 0}), CollisionFlags::None);
        EXPECT_TRUE(log.Contains(LogType::Error, "inactive or disabled"));
        EXPECT_EQ(Feet(), before);
        controller->SetEnabled(true);
    }
    struct Setter {
        const char* name;
        void (*set)(CharacterController&, float);
        float (*get)(const CharacterController&);
        // A value this setter must refuse besides NaN and infinity, which the loop tries on all of
        // them. Zero is bad for skin width, though step offset and minimum move distance accept it
        // in other tests. Slope limit lists NaN because a finite value out of range is clamped
        // instead.
        float bad;
    };
    const Setter setters[] = {
        {"radius", [](CharacterController& c, float v) { c.SetRadius(v); }, [](const CharacterController& c) { return c.radius(); }, -1.0f},
        {"height", [](CharacterController& c, float v) { c.SetHeight(v); }, [](const CharacterController& c) { return c.height(); }, -1.0f},
        {"step offset", [](CharacterController& c, float v) { c.SetStepOffset(v); }, [](const CharacterController& c) { return c.stepOffset(); }, -0.1f},
        {"skin width", [](CharacterController& c, float v) { c.SetSkinWidth(v); }, [](const CharacterController& c) { return c.skinWidth(); }, 0.0f},
        {"minimum move distance", [](CharacterController& c, float v) { c.SetMinMoveDistance(v); }, [](const CharacterController& c) { return c.minMoveDistance(); }, -1.0f},
        {"slope limit", [](CharacterController& c, float v) { c.SetSlopeLimit(v); }, [](const CharacterController& c) { return c.slopeLimit(); }, nan},
    };
    for (const Setter& s : setters) {
        for (float bad : {s.bad, nan, inf}) {
            const float kept = s.get(*controller);
            LogCapture log;
            s.set(*controller, bad);
            EXPECT_EQ(s.get(*controller), kept) << s.name << " " << bad;
            // Exactly one error is expected, so a setter that stays silent or reports the same
            // refusal twice fails.
            EXPECT_EQ(log.Count(LogType::Error), 1u) << s.name << " " << bad;
        }
    }
    LogCapture log;
    // One bad component refuses the whole vector; x and z are not taken over on their own.
    controller->SetCenter({0, nan, 0});
    EXPECT_EQ(controller->center(), Vector3(0, 1, 0));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    // Finite but too large, so it is clamped to 180 rather than refused with the old value kept.
    controller->SetSlopeLimit(500.0f);
    EXPECT_EQ(controller->slopeLimit(), 180.0f);
}

} // namespace

} // namespace CharacterControllerTests
