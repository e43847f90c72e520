#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace NavMeshAgentTests {

using namespace Engine;

namespace {

constexpr float kStep = 0.02f;

NavMeshBuildSource BoxSource(Vector3 centre, Vector3 size) {
    NavMeshBuildSource s;
    s.shape = NavMeshBuildSourceShape::Box;
    s.transform = Matrix4x4::Translate(centre);
    s.size = size;
    return s;
}

// A 20 x 20 floor (top at y = 0) with a wall along z across its middle, 12 m long, leaving 4 m at each end.
std::vector<NavMeshBuildSource> FloorWithWall() {
    return {BoxSource(Vector3(0, -0.5f, 0), Vector3(20, 1, 20)), BoxSource(Vector3(0, 1, 0), Vector3(1, 2, 12))};
}

float Flat(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, 0.0f, a.z - b.z).magnitude(); }

class NavMeshAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Physics::Reset();
        NavMesh::Reset();
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        for (const Handle<NavMeshData>& d : built)
            if (NavMeshData* data = d.Get()) Object::DestroyImmediate(data);
        NavMesh::Reset();
        Application::Reset();
        Physics::Reset();
    }

    void Build(const std::vector<NavMeshBuildSource>& sources) {
        NavMeshData* data = NavMeshBuilder::BuildNavMeshData({}, sources);
        built.push_back(data);
        ASSERT_FALSE(data->empty());
        NavMesh::AddNavMeshData(data);
    }

    NavMeshAgent* MakeAgent(Vector3 at) {
        SceneObject* o = SceneObject::Create("Agent");
        o->transform().SetPosition(at);
        auto* agent = o->AddComponent<NavMeshAgent>();
        FrameLoop::Step(kStep);  // started
        return agent;
    }

    // Steps until the agent stands still with its path walked (or the frames run out); the frames taken.
    int WalkOut(NavMeshAgent& agent, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            FrameLoop::Step(kStep);
            if (agent.velocity() == Vector3::zero() && agent.remainingDistance() <= agent.stoppingDistance() + 0.01f) return i;
        }
        return maxFrames;
    }

    std::vector<Handle<NavMeshData>> built;
};

} // namespace

TEST_F(NavMeshAgentTest, WalksAroundTheWallWithinItsSpeedAndAcceleration) {
    Build(FloorWithWall());
    NavMeshAgent* agent = MakeAgent(Vector3(-5, 0, 0));
    agent->SetSpeed(3.0f);
    agent->SetAcceleration(6.0f);
    const Vector3 goal(5, 0, 0);
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_EQ(agent->destination(), goal);
    const float planned = agent->remainingDistance();
    EXPECT_GT(planned, 10.0f);

    Transform& t = agent->transform();
    float lastSpeed = 0.0f;
    float lastRemaining = planned;
    bool arrived = false;
    for (int i = 0; i < 1000 && !arrived; ++i) {
        const Vector3 before = t.position();
        FrameLoop::Step(kStep);
        const Vector3 now = t.position();
        // Speed along the path: a frame that turns a corner covers more than the straight line between.
        const float moved = (lastRemaining - agent->remainingDistance()) / kStep;
        EXPECT_LE((now - before).magnitude(), 3.0f * kStep + 1e-4f);
        EXPECT_LE(moved, 3.0f + 1e-3f);
        arrived = agent->velocity() == Vector3::zero();
        // The frame that arrives may drop the last of the braking speed at once.
        if (!arrived) {
            EXPECT_LE(std::fabs(moved - lastSpeed), 6.0f * kStep + 1e-3f) << "frame " << i;
        }
        lastSpeed = moved;
        // Never through the wall (x in -0.5..0.5 for |z| up to 6).
        if (std::fabs(now.x) < 0.5f) {
            EXPECT_GT(std::fabs(now.z), 6.0f);
        }
        lastRemaining = agent->remainingDistance();
    }
    ASSERT_TRUE(arrived);
    EXPECT_LT(Flat(t.position(), goal), 0.05f);
    EXPECT_NEAR(agent->remainingDistance(), 0.0f, 0.01f);
    // It faces the way it last walked (the final leg runs from the wall's end towards the goal).
    EXPECT_GT(Vector3::Dot(t.forward(), Vector3(1, 0, 0)), 0.0f);
    EXPECT_EQ(agent->desiredVelocity(), Vector3::zero());
}

TEST_F(NavMeshAgentTest, StopsShortOfTheDestinationByTheStoppingDistance) {
    Build(FloorWithWall());
    struct Case {
        float stopping;
        bool autoBraking;
    };
    for (const Case c : {Case{0.0f, true}, Case{1.5f, true}, Case{3.0f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "stopping " << c.stopping << " braking " << c.autoBraking);
        NavMeshAgent* agent = MakeAgent(Vector3(-8, 0, 3));
        agent->SetStoppingDistance(c.stopping);
        agent->SetAutoBraking(c.autoBraking);
        const Vector3 goal(-2, 0, 3);  // straight, on one side of the wall
        ASSERT_TRUE(agent->SetDestination(goal));
        ASSERT_LT(WalkOut(*agent), 2000);
        EXPECT_NEAR(Flat(agent->transform().position(), goal), c.stopping, 0.02f);
        EXPECT_NEAR(agent->remainingDistance(), c.stopping, 0.02f);
        EXPECT_TRUE(agent->hasPath());
        Object::DestroyImmediate(&agent->sceneObject());
    }
}

TEST_F(NavMeshAgentTest, PartialPathIsWalkedToItsEnd) {
    // An island 3 m away that no walk reaches.
    Build({BoxSource(Vector3(0, -0.5f, 0), Vector3(10, 1, 10)), BoxSource(Vector3(11, -0.5f, 0), Vector3(4, 1, 4))});
    NavMeshAgent* agent = MakeAgent(Vector3(-3, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vector3(11, 0, 0)));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    ASSERT_LT(WalkOut(*agent), 2000);
    EXPECT_NEAR(agent->transform().position().x, 4.5f, 0.3f);  // the floor's edge less the agent's radius
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshAgentTest, RequestsOffTheMeshChangeNothing) {
    Build(FloorWithWall());
    NavMeshAgent* agent = MakeAgent(Vector3(-5, 0, 3));
    ASSERT_TRUE(agent->SetDestination(Vector3(-5, 0, -3)));
    const std::vector<Vector3> corners = agent->path().corners();
    const Vector3 start = agent->transform().position();

    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vector3 target : {Vector3(-5, 50, 0), Vector3(40, 0, 0), Vector3(nan, 0, 0)}) {
        SCOPED_TRACE(testing::Message() << target.x << " " << target.y);
        EXPECT_FALSE(agent->SetDestination(target));
        EXPECT_EQ(agent->path().corners(), corners);
        EXPECT_EQ(agent->destination(), Vector3(-5, 0, -3));
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_FALSE(agent->Warp(target));
        EXPECT_EQ(agent->transform().position(), start);
        EXPECT_TRUE(agent->hasPath());
    }
    EXPECT_EQ(log.Count(LogType::Error), 2u);  // the target that is not finite, once per request

    // An agent standing off the mesh is told so.
    NavMeshAgent* lost = MakeAgent(Vector3(-5, 30, 0));
    EXPECT_FALSE(lost->SetDestination(Vector3(-5, 0, 3)));
    EXPECT_FALSE(lost->hasPath());
    EXPECT_TRUE(log.Contains(LogType::Error, "not on a navigation mesh"));
    NavMeshPath path;
    EXPECT_FALSE(lost->CalculatePath(Vector3(-5, 0, 3), path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshAgentTest, StopResetAndWarp) {
    Build(FloorWithWall());
    NavMeshAgent* agent = MakeAgent(Vector3(-8, 0, 3));
    agent->SetAcceleration(5.0f);
    ASSERT_TRUE(agent->SetDestination(Vector3(-2, 0, -3)));
    for (int i = 0; i < 40; ++i) FrameLoop::Step(kStep);
    ASSERT_GT(agent->velocity().magnitude(), 1.0f);

    // Stopped: brakes at the acceleration, keeps its path, and walks on once released.
    agent->SetIsStopped(true);
    float speed = agent->velocity().magnitude();
    for (int i = 0; i < 100; ++i) {
        FrameLoop::Step(kStep);
        const float now = agent->velocity().magnitude();
        EXPECT_GE(now, speed - 5.0f * kStep - 1e-3f);
        EXPECT_LE(now, speed + 1e-4f);
        speed = now;
    }
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_TRUE(agent->hasPath());
    const float left = agent->remainingDistance();
    agent->SetIsStopped(false);
    for (int i = 0; i < 10; ++i) FrameLoop::Step(kStep);
    EXPECT_LT(agent->remainingDistance(), left);

    // Reset: no path, nothing left to walk, the destination is where it stands.
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_EQ(agent->destination(), agent->transform().position());

    // Warp: onto the mesh point, at rest, without a path.
    ASSERT_TRUE(agent->SetDestination(Vector3(8, 0, 8)));
    FrameLoop::Step(kStep);
    ASSERT_TRUE(agent->Warp(Vector3(6, 0.5f, -6)));
    EXPECT_LT(Flat(agent->transform().position(), Vector3(6, 0, -6)), 0.01f);
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.3f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    const Vector3 at = agent->transform().position();
    FrameLoop::Step(kStep);
    EXPECT_EQ(agent->transform().position(), at);
}

TEST_F(NavMeshAgentTest, SetVelocityPushesForAFrameThenReplans) {
    Build(FloorWithWall());
    NavMeshAgent* agent = MakeAgent(Vector3(-8, 0, 3));
    ASSERT_TRUE(agent->SetDestination(Vector3(-2, 0, 3)));
    agent->SetVelocity(Vector3(0, 0, 10));
    FrameLoop::Step(kStep);
    EXPECT_NEAR(agent->transform().position().z, 3.2f, 0.01f);
    // The new path starts where the push left it.
    EXPECT_NEAR(agent->path().corners().front().z, 3.2f, 0.05f);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    ASSERT_LT(WalkOut(*agent), 2000);
    EXPECT_LT(Flat(agent->transform().position(), Vector3(-2, 0, 3)), 0.05f);

    // A push into the wall stops at its edge.
    agent->ResetPath();
    agent->SetVelocity(Vector3(200, 0, 0));
    FrameLoop::Step(kStep);
    EXPECT_LT(agent->transform().position().x, -0.5f);
}

TEST_F(NavMeshAgentTest, RotationLeftAloneWhenNotUpdated) {
    Build(FloorWithWall());
    NavMeshAgent* agent = MakeAgent(Vector3(-8, 0, 3));
    agent->SetUpdateRotation(false);
    const Quaternion facing = agent->transform().rotation();
    ASSERT_TRUE(agent->SetDestination(Vector3(-8, 0, -3)));
    for (int i = 0; i < 50; ++i) FrameLoop::Step(kStep);
    EXPECT_EQ(agent->transform().rotation(), facing);
    EXPECT_LT(agent->transform().position().z, 3.0f);
}

TEST_F(NavMeshAgentTest, CalculatePathFillsTheGivenPathOnly) {
    Build(FloorWithWall());
    NavMeshAgent* agent = MakeAgent(Vector3(-5, 0, 0));
    NavMeshPath path;
    ASSERT_TRUE(agent->CalculatePath(Vector3(5, 0, 0), path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_GE(path.corners().size(), 3u);
    EXPECT_FALSE(agent->hasPath());
    FrameLoop::Step(kStep);
    EXPECT_EQ(agent->transform().position(), Vector3(-5, 0, 0));
}

namespace {

SceneObject* Box(const char* name, Transform* parent, Vector3 centre, Vector3 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform().SetPosition(centre);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

} // namespace

// Two 8 x 8 rooms joined by a 2 m wide corridor, built under a root at run time in tiles of about
// 5.3 m. A floor beside them, not under the root, would be a shortcut if it were collected.
TEST_F(NavMeshAgentTest, WalksToAnotherRoomOnAMeshBuiltAtRunTime) {
    SceneObject* root = SceneObject::Create("Level");
    Box("RoomA", &root->transform(), Vector3(-10, -0.5f, 0), Vector3(8, 1, 8));
    Box("RoomB", &root->transform(), Vector3(10, -0.5f, 0), Vector3(8, 1, 8));
    Box("Corridor", &root->transform(), Vector3(0, -0.5f, 0), Vector3(12.5f, 1, 2));
    Box("Elsewhere", nullptr, Vector3(0, -0.5f, 6), Vector3(28, 1, 3));
    auto* surface = root->AddComponent<NavMeshSurface>();
    NavMeshBuildSettings settings;
    settings.tileSize = 32;
    surface->SetBuildSettings(settings);
    surface->BuildNavMesh();
    ASSERT_NE(surface->navMeshData(), nullptr);
    EXPECT_GT(surface->navMeshData()->tileCount(), 1);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0, 0, 6), hit, 0.5f, NavMesh::AllAreas));

    NavMeshAgent* agent = MakeAgent(Vector3(-12, 0, 2));
    const Vector3 goal(12, 0, -2);
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    for (int i = 0; i < 3000 && agent->remainingDistance() > 0.0f; ++i) {
        FrameLoop::Step(kStep);
        const Vector3 p = agent->transform().position();
        if (std::fabs(p.x) < 5.0f) {
            EXPECT_LT(std::fabs(p.z), 1.0f);  // in the corridor
        }
    }
    EXPECT_LT(Flat(agent->transform().position(), goal), 0.05f);

    // Rebuilt with the corridor blocked: the old mesh is replaced, and the way across is cut.
    Box("Rubble", &root->transform(), Vector3(0, 1, 0), Vector3(1, 2, 2));
    const Handle<NavMeshData> before = surface->navMeshData();
    surface->BuildNavMesh();
    EXPECT_EQ(before.Get(), nullptr);
    EXPECT_EQ(NavMesh::navMeshDataCount(), 1);
    ASSERT_TRUE(agent->SetDestination(Vector3(-12, 0, 0)));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);

    // Bad settings leave the mesh in place; a disabled surface takes it out of the queries.
    const Handle<NavMeshData> current = surface->navMeshData();
    NavMeshBuildSettings bad;
    bad.agentHeight = -1.0f;
    surface->SetBuildSettings(bad);
    EXPECT_THROW(surface->BuildNavMesh(), ArgumentException);
    EXPECT_EQ(surface->navMeshData(), current.Get());
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(10, 0, 0), hit, 0.5f, NavMesh::AllAreas));
    surface->SetEnabled(false);
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(10, 0, 0), hit, 0.5f, NavMesh::AllAreas));
    surface->SetEnabled(true);
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(10, 0, 0), hit, 0.5f, NavMesh::AllAreas));
    Object::DestroyImmediate(root);
    EXPECT_EQ(current.Get(), nullptr);
    EXPECT_EQ(NavMesh::navMeshDataCount(), 0);
}

} // namespace NavMeshAgentTests
