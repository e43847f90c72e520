// Context steering on real physics: the ring's maps around an agent at the origin facing a goal, walls
// and chased targets; and a body moved by its result around a wall in a scene read from a scene file.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/testing/EngineFixture.h"
#include "packages/ai/steering/ContextSteering.h"
#include "packages/ai/steering/FieldTables.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"

namespace ContextSteeringTests {

using Engine::Vector3;
using Verrin::AI::SensorySystem::Steering::ContextSteering;

namespace {

// Tolerance for lengths, directions and map weights that went through trigonometry or a ray cast.
constexpr float Near = 1e-3f;

// Compares component by component, so a failure names the axis that is off, and `what` names the
// case.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// An agent at the origin in an otherwise empty level. The tests call UpdateSense themselves, so
// their results do not depend on when the refresh rate would next let the sense run.
class SteeringTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The physics world is static and outlives a test. A collider left in it would show up as
        // danger in the next test's maps.
        Engine::Physics::Reset();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::Application::Boot("Level");
        steering = Engine::SceneObject::Create("Agent")->AddComponent<ContextSteering>();
        Frames(1); // started: the maps are there
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Physics::Reset();
    }

    // A wall whose near face stands `distance` ahead of the agent, narrow enough that the diagonal rays
    // pass it when it is nearer than 0.3 m.
    static Engine::SceneObject* WallAhead(float distance, float width = 0.6f) {
        Engine::SceneObject* wall = Engine::SceneObject::Create("Wall");
        // The position is the box's centre, so half the 0.1 m thickness is added: for a distance
        // of 0.5 the centre is at z = 0.55 and the near face at z = 0.5.
        wall->transform().SetPosition({0, 0, distance + 0.05f});
        // A 45 degree ray has x equal to z. Against a half width of 0.3 m it clears the wall once
        // the near face is more than 0.3 m ahead: at 0.5 m it passes 0.2 m outside the edge.
        wall->AddComponent<Engine::BoxCollider>()->SetSize({width, 2, 0.1f});
        return wall;
    }

    ContextSteering* steering = nullptr;
};

} // namespace

TEST_F(SteeringTest, InterestFollowsTheRingAroundAGoalStraightAhead) {
    steering->SetTarget(Vector3(0, 0, 10));
    steering->UpdateSense();

    // Interest is (1 + cos a) / 2, with a the angle between slot and goal. The eight slots are 45
    // degrees apart: 45 degrees gives (1 + 0.707) / 2 = 0.854, 90 degrees gives 0.5, 135 degrees
    // gives 0.146 and the slot behind gives 0.
    const std::vector<float> expected{1, 0.854f, 0.5f, 0.146f, 0, 0.146f, 0.5f, 0.854f};
    ASSERT_EQ(steering->InterestMap().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(steering->InterestMap()[i], expected[i], 0.001f) << i;
        EXPECT_EQ(steering->DangerMap()[i], 0.0f) << i;
        // Combined is interest less danger, so without obstacles it equals the interest.
        EXPECT_NEAR(steering->CombinedMap()[i], expected[i], 0.001f) << i;
    }
    EXPECT_EQ(steering->SelectedIndex(), 0.0f);
    ASSERT_TRUE(steering->GetSelectedDirection());
    ExpectNear(*steering->GetSelectedDirection(), {0, 0, 10}, Near, "straight ahead, the goal's distance long");
}

TEST_F(SteeringTest, AnObstacleAheadWeighsByItsDistanceAndANearOneBoostsTheOppositeSlot) {
    // Danger falls linearly over an avoidance range of 0.75 to 3 m, which is 2.25 m wide: (3 -
    // distance) / 2.25. At 1.875 m that is 1.125 / 2.25 = 0.5; at 0.5 m it is 2.5 / 2.25 = 1.11. A
    // danger above 1 is not subtracted but sets the combined weight to -1, and the opposite slot
    // rises from 0 to 1.
    struct Case {
        float distance;
        float danger;      // of the slot facing the wall
        float combined;    // the same slot's
        float opposite;    // the slot behind the agent (interest 0)
        float selected;    // the result's ring index; -1: behind the agent, anywhere
    };
    const Case cases[] = {
        {0.5f, 1.0f + 0.25f / 2.25f, -1.0f, 1.0f, -1}, // nearer than the minimum: blocked
        {1.875f, 0.5f, 0.5f, 0.0f, 1},                 // the diagonals (0.85) now beat it
        {2.9f, 0.1f / 2.25f, 1.0f - 0.1f / 2.25f, 0.0f, 0},
        {3.5f, 0.0f, 1.0f, 0.0f, 0}, // beyond the rays
    };
    for (const Case& c : cases) {
        Engine::SceneObject* wall = WallAhead(c.distance);
        steering->SetTarget(Vector3(0, 0, 10));
        steering->UpdateSense();
        const std::string what = "wall at " + std::to_string(c.distance) + " m";
        EXPECT_NEAR(steering->DangerMap()[0], c.danger, Near) << what;
        EXPECT_NEAR(steering->CombinedMap()[0], c.combined, Near) << what;
        EXPECT_NEAR(steering->CombinedMap()[4], c.opposite, Near) << what;
        // Just the front ray may hit. If a diagonal touched the wall too, the expected winner of
        // the 1.875 m case would no longer hold.
        for (int i = 1; i < 8; ++i) EXPECT_EQ(steering->DangerMap()[i], 0.0f) << what << ", slot " << i;
        if (c.selected < 0.0f) {
            // With the front blocked, the boosted slot behind outweighs the diagonals at 0.854, so
            // the sign of z is enough to show the retreat.
            EXPECT_LT(steering->GetSelectedDirection()->z, 0.0f) << what << ": away from the wall";
        } else {
            // At 1.875 m slots 1 and 7 lie symmetrically about the goal and both weigh 0.854; the
            // one with the lower index is expected.
            EXPECT_EQ(steering->SelectedIndex(), c.selected) << what;
            // The result is the chosen slot's direction scaled by the distance to the goal, here
            // 10 m, and not a unit vector.
            ExpectNear(*steering->GetSelectedDirection(), steering->InterestAngles()[static_cast<int>(c.selected)] * 10.0f,
                       Near, what);
        }
        // Removed at once, so the next case's rays meet its own wall alone.
        Engine::Object::DestroyImmediate(wall);
    }
}

TEST_F(SteeringTest, AChasedTargetInsideTheOffsetRangeIsAvoidedAndBeyondItDoesNotCount) {
    // A target given as a transform adds danger of its own, by the offset range of 1 to 1.3 m:
    // factor = (1.3 - distance) / 0.3. At 0.9 m that is 0.4 / 0.3 = 4/3, at 1.15 m it is 0.5, and
    // from 1.3 m on it is 0.
    struct Case {
        float distance;
        float factor; // the danger of a slot over its interest
        bool pushedAway;
    };
    const Case cases[] = {
        {0.9f, 4.0f / 3.0f, true},
        {1.15f, 0.5f, false},
        {1.3f, 0.0f, false},
        {3.0f, 0.0f, false},
    };
    Engine::SceneObject* target = Engine::SceneObject::Create("Player");
    for (const Case& c : cases) {
        target->transform().SetPosition({0, 0, c.distance});
        steering->SetTarget(&target->transform());
        steering->UpdateSense();
        const std::string what = "target at " + std::to_string(c.distance) + " m";
        // The factor scales each slot's interest, so the danger points at the target as the
        // interest does. At 1.15 m slot 1 gets 0.5 * 0.854 = 0.427.
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(steering->DangerMap()[i], c.factor * steering->InterestMap()[i], Near) << what << ", slot " << i;
        const Vector3 result = *steering->GetSelectedDirection();
        // The length stays the distance to the target even when the direction leads away from it.
        EXPECT_NEAR(result.magnitude(), c.distance, Near) << what;
        if (c.pushedAway) {
            // The front slot's danger is 4/3, above 1, so it is blocked outright instead of
            // getting 1 - 4/3.
            EXPECT_EQ(steering->CombinedMap()[0], -1.0f) << what;
            EXPECT_LT(result.z, 0.0f) << what;
        } else {
            EXPECT_NEAR(result.z, c.distance, Near) << what;
        }
    }
    // An offset moves the goal; a destroyed target is no goal at all, and the last result stays.
    steering->SetTarget(&target->transform(), Vector3(0, 0, 2));
    // The target still stands at z = 3 from the last case, and the offset of 2 puts the goal at z
    // = 5, well outside the offset range.
    steering->UpdateSense();
    ExpectNear(*steering->GetSelectedDirection(), {0, 0, 5}, Near, "offset goal");
    Engine::Object::DestroyImmediate(target);
    // The sense must notice that the transform it was given no longer exists. It then skips the
    // update and leaves the earlier result in place.
    steering->UpdateSense();
    ExpectNear(*steering->GetSelectedDirection(), {0, 0, 5}, Near, "target gone");
}

TEST_F(SteeringTest, TheRingIsLevelAndWorldAlignedWithIgnoreYAndTiltsOnlyItsFrontHalfWithout) {
    steering->_IgnoreYAxis = true;
    steering->SetTarget(Vector3(10, 3, 0));
    steering->UpdateSense();
    // In this mode the ring does not turn toward the goal. The goal moves round the ring instead,
    // and at 90 degrees to the right it falls on slot 2.
    EXPECT_EQ(steering->AlignedRotation(), Engine::Quaternion::identity());
    ExpectNear(steering->InterestAngles()[0], Vector3::forward(), Near, "ring faces world forward");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(steering->InterestAngles()[i].y, 0.0f) << i;
    EXPECT_NEAR(steering->InterestMap()[2], 1.0f, Near) << "the goal is to the right";
    // The height is dropped before the distance is taken: the length is 10, not the 10.44 of (10,
    // 3, 0).
    ExpectNear(*steering->GetSelectedDirection(), {10, 0, 0}, Near, "the goal's height dropped");

    steering->_IgnoreYAxis = false;
    steering->SetTarget(Vector3(0, 5, 5));
    steering->UpdateSense();
    // The component of a unit vector at 45 degrees, about 0.707; the goal (0, 5, 5) lies in the
    // direction (0, half, half).
    const float half = std::sqrt(0.5f);
    ExpectNear(steering->InterestAngles()[0], {0, half, half}, Near, "front slot toward the goal");
    // Slots 1 and 7 keep their part of the tilt: cos 45 degrees * 0.707 = 0.5.
    EXPECT_GT(steering->InterestAngles()[1].y, 0.1f);
    EXPECT_GT(steering->InterestAngles()[7].y, 0.1f);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(steering->InterestAngles()[i].y, 0.0f) << i;
    // Turned with the ring, slot 4 would be (0, -half, -half). Setting its y to 0 leaves a vector
    // 0.707 long, so code that uses the rear slots must not assume unit length.
    ExpectNear(steering->InterestAngles()[4], {0, 0, -half}, Near, "levelled, not renormalised");
    ExpectNear(*steering->GetSelectedDirection(), {0, 5, 5}, Near, "toward the raised goal");
}

TEST_F(SteeringTest, WithoutAGoalNothingIsComputedAndTheLastResultStays) {
    steering->UpdateSense();
    EXPECT_FALSE(steering->GetSelectedDirection());
    // An index of -1 stands for no slot chosen.
    EXPECT_EQ(steering->SelectedIndex(), -1.0f);

    steering->SetTarget(Vector3(0, 0, 10));
    steering->UpdateSense();
    steering->ResetTargets();
    // If the maps were computed now, this wall would give the front slot a danger of 1.11 and turn
    // the result round. The unchanged values below therefore show that the update was skipped.
    WallAhead(0.5f);
    Frames(5, 0.01f); // on the frame loop too
    steering->UpdateSense();
    ASSERT_TRUE(steering->GetSelectedDirection());
    ExpectNear(*steering->GetSelectedDirection(), {0, 0, 10}, Near, "stale result");
    EXPECT_EQ(steering->DangerMap()[0], 0.0f) << "no ray cast";
}

TEST_F(SteeringTest, WhenNothingScoresAboveZeroTheLastSlotIsTakenAndAGoalUnderfootGivesLengthZero) {
    // Chased at exactly the offset minimum: every danger equals its interest.
    Engine::SceneObject* target = Engine::SceneObject::Create("Player");
    // At the lower end of the offset range the factor is (1.3 - 1) / 0.3 = 1. That is not above 1,
    // so no slot is blocked and each one comes out at exactly 0.
    target->transform().SetPosition({0, 0, 1});
    steering->SetTarget(&target->transform());
    steering->UpdateSense();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(steering->CombinedMap()[i], 0.0f) << i;
    // A slot must score above zero to be chosen, so the index stays at -1. A direction is still
    // given: that of the last slot, number 7.
    EXPECT_EQ(steering->SelectedIndex(), -1.0f);
    ASSERT_TRUE(steering->GetSelectedDirection());
    const float half = std::sqrt(0.5f);
    ExpectNear(*steering->GetSelectedDirection(), {-half, 0, half}, Near, "the slot at -45 degrees");

    // A goal at the agent's own position has no direction, so the cosine term is 0 and each slot
    // gets (1 + 0) / 2 = 0.5.
    steering->SetTarget(steering->transform().position());
    steering->UpdateSense();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(steering->InterestMap()[i], 0.5f) << i;
    EXPECT_EQ(steering->GetSelectedDirection()->magnitude(), 0.0f);
}

TEST_F(SteeringTest, NoiseTurnsTheGoalDirectionByPerlinNoiseOfTheGameTime) {
    struct Case {
        bool horizontal;
        float time;
    };
    // Times in increasing order: the clock runs on from case to case.
    for (const Case c : {Case{true, 3.3f}, Case{false, 4.1f}, Case{true, 7.9f}, Case{false, 9.3f}}) {
        while (Verrin::Common::VerrinTime::time() < c.time) Frames(1, 0.02f);
        steering->_randomizeXZDirection = c.horizontal;
        // One axis is randomized at a time, so that the whole turn can be put down to it.
        steering->_randomizeYDirection = !c.horizontal;
        steering->SetTarget(Vector3(0, 0, 10));
        steering->UpdateSense();
        const float t = Verrin::Common::VerrinTime::time();
        const Engine::Vector2 frequency = c.horizontal ? steering->_randomizedXZPerlinNoise : steering->_randomizedYPerlinNoise;
        // Perlin noise can stray slightly outside 0 to 1; the clamp keeps the turn within 30
        // degrees either way.
        const float n = Engine::Mathf::Clamp01(Engine::Mathf::PerlinNoise(t * frequency.x, t * frequency.y));
        // Maps noise of 0 to 1 onto -30 to 30 degrees: 0.5 is no turn, 0.75 is 15 degrees.
        const float degrees = 60.0f * n - 30.0f;
        const Vector3 front = steering->InterestAngles()[0];
        const std::string what = (c.horizontal ? "sideways at " : "up or down at ") + std::to_string(t);
        // With a turn close to zero the checks below would pass even if the noise were ignored, so
        // such a time is rejected.
        ASSERT_GT(std::fabs(degrees), 1.0f) << what << ": pick a time with a visible turn";
        // The angle between two vectors has no sign, so the expected turn is compared by its size.
        EXPECT_NEAR(Vector3::Angle(front, Vector3::forward()), std::fabs(degrees), 0.1f) << what;
        if (c.horizontal) {
            EXPECT_NEAR(front.y, 0.0f, Near) << what;
        } else {
            EXPECT_NEAR(front.x, 0.0f, Near) << what;
        }
        EXPECT_NEAR(steering->GetSelectedDirection()->magnitude(), 10.0f, Near) << what;
    }
}

TEST_F(SteeringTest, ACopyKeepsTheSettingsAndMakesItsOwnMaps) {
    steering->_ContextResolution = 12;
    steering->_ObstacleAvoidanceRange = {0.5f, 2.0f};
    steering->_IgnoreYAxis = true;
    steering->_refreshRate = 10;
    steering->SetTarget(Vector3(0, 0, 10));
    // The original's maps were made at its start, before the resolution was changed. The copy
    // starts with 12 already set, so its maps have 12 slots.
    auto* copy = Engine::Instantiate(*steering);
    Frames(1);
    EXPECT_EQ(copy->_ContextResolution, 12);
    EXPECT_EQ(copy->_ObstacleAvoidanceRange, Verrin::Common::Range(0.5f, 2.0f));
    EXPECT_TRUE(copy->_IgnoreYAxis);
    EXPECT_EQ(copy->_refreshRate, 10);
    EXPECT_EQ(copy->InterestMap().size(), 12u);
    // The original has a goal at this point. Had it been copied along, this update would produce a
    // result.
    copy->UpdateSense();
    EXPECT_FALSE(copy->GetSelectedDirection()) << "targets are not copied";
}

// The golem's and the Larvops' movers push their bodies along the result; this one stands in for them.
class SteeringMover : public Engine::SceneComponent {
public:
    ContextSteering* steering = nullptr;
    Engine::RigidBody* body = nullptr;

protected:
    void FixedUpdate() override {
        const std::optional<Vector3> direction = steering->GetSelectedDirection();
        // Until the first update with a goal there is no result, and the body is left alone.
        if (!direction) return;
        // The result's length is the distance to the goal. Farther than 0.3 m the wanted speed is
        // 2 m/s whatever the distance; nearer, it is zero, so the body brakes instead of
        // overshooting.
        const Vector3 desired = direction->magnitude() > 0.3f ? direction->normalized() * 2.0f : Vector3::zero();
        // The push is proportional to the missing velocity: from rest, 2 m/s * 8 = 16 m/s².
        // Acceleration mode leaves out the mass, so the agent's 20 kg do not slow its response.
        body->AddForce((desired - body->velocity()) * 8.0f, Engine::ForceMode::Acceleration);
    }
};

// The wall covers x from -2 to 2 and z from 2.9 to 3.1, between the agent and its goal. The agent
// is on layer 8 while the layer mask of 1 selects layer 0, so the rays do not hit its own sphere.
// The two ranges are written in the two forms the reader must accept, an array and a min/max
// object.
constexpr const char* WallScene = R"({"format": 1, "scene": "Hall", "objects": [
    {"name": "Wall", "position": [0, 0.5, 3], "components": [
        {"type": "Engine.BoxCollider", "fields": {"size": [4, 3, 0.2]}}]},
    {"name": "Agent", "layer": 8, "position": [0.3, 0.5, 0], "components": [
        {"type": "Engine.RigidBody", "fields": {"mass": 20, "useGravity": false}},
        {"type": "Engine.SphereCollider", "fields": {"radius": 0.3}},
        {"type": "Verrin.AI.SensorySystem.Steering.ContextSteering", "fields": {
            "_LayerMask": 1, "_ObstacleAvoidanceRange": [0.75, 3], "_TargetOffsetRange": {"min": 1, "max": 1.3},
            "_ContextResolution": 8, "_refreshRate": 30, "_randomizedXZPerlinNoise": [0.6, 0.8]}}]}]})";

// Does not boot a level here: the test must first register the field tables and the scene text
// that the boot reads.
class SteeringSceneTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Physics::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Physics::Reset();
    }
};

TEST_F(SteeringSceneTest, ABodyMovedAlongTheResultGoesAroundAWallToItsGoal) {
    Engine::RegisterPhysicsFieldTables();
    // The scene names its components by type and field, so both sets of tables must be registered
    // before the boot builds the objects.
    Verrin::AI::SensorySystem::Steering::RegisterSteeringFieldTables();
    Verrin::Common::RegisterLoadTimeHooks();
    Engine::SceneReader::RegisterSceneText("Hall", WallScene, "hall.json");
    // Capture starts just before the boot, so any message logged while the scene is read, such as
    // one about an unknown field, fails the test.
    Engine::LogCapture log;
    Engine::Application::Boot("Hall");
    for (const Engine::LogEntry& entry : log.Entries()) ADD_FAILURE() << entry.message;

    Engine::SceneObject* agent = Engine::SceneObject::Find("Agent");
    ASSERT_NE(agent, nullptr);
    auto* steering = agent->GetComponent<ContextSteering>();
    ASSERT_NE(steering, nullptr);
    EXPECT_EQ(steering->_LayerMask.value, 1);
    EXPECT_EQ(steering->_TargetOffsetRange, Verrin::Common::Range(1.0f, 1.3f));
    auto* mover = agent->AddComponent<SteeringMover>();
    mover->steering = steering;
    mover->body = agent->GetComponent<Engine::RigidBody>();

    const Vector3 goal(0, 0.5f, 7);
    steering->SetTarget(goal);
    Engine::Time::SetFixedDeltaTime(0.02f);
    bool reached = false;
    // Starts far beyond any real value, so the first position sampled beside the wall replaces it.
    float closestToWallCentre = 100.0f;
    // At most 1500 frames of 0.01 s, or 15 s of game time. A body caught behind the wall ends the
    // loop by this limit.
    for (int frame = 0; frame < 1500 && !reached; ++frame) {
        Frames(1, 0.01f);
        const Vector3 p = agent->transform().position();
        // The wall's half thickness of 0.1 m plus the body's radius of 0.3 m gives 0.4 m: while
        // the centre is within that band, the sphere is level with the wall.
        if (std::fabs(p.z - 3.0f) < 0.4f) closestToWallCentre = std::fmin(closestToWallCentre, std::fabs(p.x));
        // Wider than the 0.3 m at which the mover brakes, so arrival does not depend on how the
        // body settles.
        reached = (p - goal).magnitude() < 0.5f;
    }
    EXPECT_TRUE(reached) << "stopped at " << agent->transform().position().ToString();
    // The wall's edges are at x = -2 and x = 2, so the centre must have passed beyond one of them.
    EXPECT_GE(closestToWallCentre, 2.0f) << "passed beside the wall, not through it";
    EXPECT_GT(agent->transform().position().z, 3.0f);
}

} // namespace ContextSteeringTests
