#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace NavMeshObstacleTests {

using namespace Engine;

namespace {

constexpr float kStep = 0.02f;

float Flat(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, 0.0f, a.z - b.z).magnitude(); }

// A corridor 20 m long on x and 4 m wide, built by a surface; obstacles are placed across its middle.
class NavMeshObstacleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Physics::Reset();
        NavMesh::Reset();
        Log::SetEchoToStderr(false);
        level = SceneObject::Create("Level");
        SceneObject* floor = SceneObject::Create("Floor", &level->transform());
        floor->transform().SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(20, 1, 4));
        surface = level->AddComponent<NavMeshSurface>();
        surface->BuildNavMesh();
    }
    void TearDown() override {
        Application::Reset();
        NavMesh::Reset();
        Physics::Reset();
    }

    // A door across the corridor at x = 0 (0.5 m thick, wider than the corridor).
    NavMeshObstacle* MakeDoor(bool carving) {
        SceneObject* o = SceneObject::Create("Door");
        o->transform().SetPosition(Vector3(0, 1, 0));
        auto* door = o->AddComponent<NavMeshObstacle>();
        door->SetShape(NavMeshObstacleShape::Box);
        door->SetSize(Vector3(0.5f, 2, 5));
        door->SetCarving(carving);
        return door;
    }

    NavMeshAgent* MakeAgent(Vector3 at) {
        SceneObject* o = SceneObject::Create("Agent");
        o->transform().SetPosition(at);
        auto* agent = o->AddComponent<NavMeshAgent>();
        FrameLoop::Step(kStep);
        return agent;
    }

    NavMeshPathStatus PathAcross() {
        NavMeshPath path;
        NavMesh::CalculatePath(Vector3(-8, 0, 0), Vector3(8, 0, 0), NavMesh::AllAreas, path);
        return path.status();
    }

    SceneObject* level = nullptr;
    NavMeshSurface* surface = nullptr;
};

} // namespace

TEST_F(NavMeshObstacleTest, ACarvingDoorCutsTheMeshWhileEnabledAndWhereItStands) {
    ASSERT_EQ(PathAcross(), NavMeshPathStatus::PathComplete);
    NavMeshObstacle* door = MakeDoor(true);
    // The surface builds again in its next frame, not at once.
    EXPECT_EQ(PathAcross(), NavMeshPathStatus::PathComplete);
    FrameLoop::Step(kStep);
    EXPECT_EQ(PathAcross(), NavMeshPathStatus::PathPartial);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0, 0, 0), hit, 0.1f, NavMesh::AllAreas));
    // Cut by the door grown by the agent radius (0.5): free again beyond 0.75 m of its middle.
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(1.0f, 0, 0), hit, 0.1f, NavMesh::AllAreas));

    // Frames without a change build nothing.
    const Handle<NavMeshData> carved = surface->navMeshData();
    FrameLoop::Step(kStep);
    EXPECT_EQ(surface->navMeshData(), carved.Get());

    door->SetEnabled(false);
    FrameLoop::Step(kStep);
    EXPECT_EQ(PathAcross(), NavMeshPathStatus::PathComplete);
    door->SetEnabled(true);
    FrameLoop::Step(kStep);
    EXPECT_EQ(PathAcross(), NavMeshPathStatus::PathPartial);

    // Moved out of the corridor (its LateUpdate notices), the cut follows it.
    door->transform().SetPosition(Vector3(0, 1, 30));
    FrameLoop::Step(kStep);
    FrameLoop::Step(kStep);
    EXPECT_EQ(PathAcross(), NavMeshPathStatus::PathComplete);
    door->transform().SetPosition(Vector3(0, 1, 0));
    FrameLoop::Step(kStep);
    FrameLoop::Step(kStep);
    EXPECT_EQ(PathAcross(), NavMeshPathStatus::PathPartial);

    // Carving turned off leaves the mesh whole.
    door->SetCarving(false);
    FrameLoop::Step(kStep);
    EXPECT_EQ(PathAcross(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshObstacleTest, AWalkingAgentPlansAgainWhenADoorClosesAndOpens) {
    NavMeshAgent* agent = MakeAgent(Vector3(-8, 0, 0));
    const Vector3 goal(8, 0, 0);
    ASSERT_TRUE(agent->SetDestination(goal));
    NavMeshObstacle* door = MakeDoor(true);
    for (int i = 0; i < 400; ++i) FrameLoop::Step(kStep);
    // The closed door: the path ends before it and the agent waits there.
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(agent->transform().position().x, -0.5f);
    EXPECT_GT(agent->transform().position().x, -2.0f);

    door->SetEnabled(false);
    for (int i = 0; i < 600 && Flat(agent->transform().position(), goal) > 0.05f; ++i) FrameLoop::Step(kStep);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_LT(Flat(agent->transform().position(), goal), 0.05f);
}

// A door that does not carve leaves the mesh alone and holds agents at its edge, by their radius.
TEST_F(NavMeshObstacleTest, ADoorThatDoesNotCarveHoldsAgentsAtItsEdge) {
    NavMeshObstacle* door = MakeDoor(false);
    NavMeshAgent* agent = MakeAgent(Vector3(-8, 0, 0));
    agent->SetRadius(0.4f);
    const Vector3 goal(8, 0, 0);
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    for (int i = 0; i < 400; ++i) FrameLoop::Step(kStep);
    const float x = agent->transform().position().x;
    EXPECT_LT(x, -0.25f - 0.4f);
    EXPECT_GT(x, -0.25f - 0.4f - 0.1f);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_GT(agent->desiredVelocity().x, 0.0f); // it still wants to go on
    EXPECT_TRUE(agent->hasPath());

    // A push does not get it through either.
    agent->SetVelocity(Vector3(50, 0, 0));
    FrameLoop::Step(kStep);
    EXPECT_LT(agent->transform().position().x, -0.25f - 0.4f);

    door->SetEnabled(false);
    for (int i = 0; i < 600 && Flat(agent->transform().position(), goal) > 0.05f; ++i) FrameLoop::Step(kStep);
    EXPECT_LT(Flat(agent->transform().position(), goal), 0.05f);
}

TEST_F(NavMeshObstacleTest, FootprintsFollowShapeScaleAndPose) {
    SceneObject* o = SceneObject::Create("Obstacle");
    o->transform().SetPosition(Vector3(2, 0, 3));
    auto* obstacle = o->AddComponent<NavMeshObstacle>();

    struct Case {
        const char* name;
        NavMeshObstacleShape shape;
        Vector3 size;
        Vector3 scale;
        float yaw;
        Vector3 halfXZ;  // half the footprint's extent on x (.x) and z (.z)
        float halfY;
    };
    const Case cases[] = {
        {"box", NavMeshObstacleShape::Box, Vector3(2, 1, 4), Vector3::one(), 0.0f, Vector3(1, 0, 2), 0.5f},
        {"box turned 90", NavMeshObstacleShape::Box, Vector3(2, 1, 4), Vector3::one(), 90.0f, Vector3(2, 0, 1), 0.5f},
        {"box scaled", NavMeshObstacleShape::Box, Vector3(2, 1, 4), Vector3(2, 3, 1), 0.0f, Vector3(2, 0, 2), 1.5f},
        // A capsule is as wide as its radius times the wider of x and z; never shorter than it is wide.
        {"capsule", NavMeshObstacleShape::Capsule, Vector3(1, 3, 1), Vector3(1, 1, 2), 0.0f, Vector3(1, 0, 1), 1.5f},
        {"squat capsule", NavMeshObstacleShape::Capsule, Vector3(2, 0.5f, 2), Vector3::one(), 0.0f, Vector3(1, 0, 1), 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        obstacle->SetShape(c.shape);
        obstacle->SetSize(c.size);
        o->transform().SetLocalScale(c.scale);
        o->transform().SetRotation(Quaternion::Euler(0, c.yaw, 0));
        const NavMeshCarveVolume v = obstacle->WorldVolume();
        Vector3 lo(1e9f, 0, 1e9f), hi(-1e9f, 0, -1e9f);
        for (const Vector3& p : v.footprint) {
            lo = Vector3(std::min(lo.x, p.x), 0, std::min(lo.z, p.z));
            hi = Vector3(std::max(hi.x, p.x), 0, std::max(hi.z, p.z));
        }
        // Capsules are circumscribed polygons: up to 2 % wider than their circle.
        const float slack = c.shape == NavMeshObstacleShape::Capsule ? 0.03f : 1e-4f;
        EXPECT_NEAR((hi.x - lo.x) * 0.5f, c.halfXZ.x, slack);
        EXPECT_NEAR((hi.z - lo.z) * 0.5f, c.halfXZ.z, slack);
        EXPECT_NEAR((lo.x + hi.x) * 0.5f, 2.0f, 1e-4f);
        EXPECT_NEAR((lo.z + hi.z) * 0.5f, 3.0f, 1e-4f);
        EXPECT_NEAR(v.maxY - v.minY, 2.0f * c.halfY, 1e-4f);
    }
    // Bad sizes count as nothing.
    obstacle->SetSize(Vector3(-1, NAN, 2));
    EXPECT_EQ(obstacle->size(), Vector3(0, 0, 2));
}

TEST_F(NavMeshObstacleTest, BadCarveVolumesAreRefusedBeforeBuilding) {
    surface->RemoveData(); // only the mesh built here in the queries
    NavMeshBuildSource floor;
    floor.shape = NavMeshBuildSourceShape::Box;
    floor.transform = Matrix4x4::Translate(Vector3(0, -0.5f, 0));
    floor.size = Vector3(10, 1, 10);
    const NavMeshCarveVolume cases[] = {
        {{}, 0.0f, 1.0f},                                 // no footprint
        {{Vector3(0, 0, 0)}, 2.0f, 1.0f},                 // upside down
        {{Vector3(NAN, 0, 0)}, 0.0f, 1.0f},               // not finite
        {{Vector3(0, 0, 0)}, 0.0f, INFINITY},
    };
    for (const NavMeshCarveVolume& bad : cases)
        EXPECT_THROW(NavMeshBuilder::BuildNavMeshData({}, {floor}, {}, {bad}), ArgumentException);
    // A 1 m square, in any order of its corners, carves a hole grown by the agent radius (0.5).
    const NavMeshCarveVolume square{{Vector3(0.5f, 0, 0.5f), Vector3(-0.5f, 0, -0.5f), Vector3(0.5f, 0, -0.5f),
                                     Vector3(-0.5f, 0, 0.5f)},
                                    0.0f, 1.0f};
    NavMeshData* data = NavMeshBuilder::BuildNavMeshData({}, {floor}, {}, {square});
    NavMesh::AddNavMeshData(data);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0, 0, 0), hit, 0.5f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(2, 0, 0), hit, 0.1f, NavMesh::AllAreas));
    Object::DestroyImmediate(data);
}

// The animation moves the object; the agent only plans and walks its own position ahead of it.
TEST_F(NavMeshObstacleTest, RootMotionMovesTheObjectWhileTheAgentWalksItsOwnPosition) {
    NavMeshAgent* agent = MakeAgent(Vector3(-8, 0, 0));
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    ASSERT_TRUE(agent->SetDestination(Vector3(8, 0, 0)));
    for (int i = 0; i < 10; ++i) FrameLoop::Step(kStep);
    Transform& body = agent->transform();
    EXPECT_EQ(body.position(), Vector3(-8, 0, 0));
    EXPECT_GT(agent->nextPosition().x, -8.0f + 0.1f);
    EXPECT_GT(agent->desiredVelocity().x, 0.0f);

    // Root motion of half the agent's step each frame, handed back to the agent.
    for (int i = 0; i < 50; ++i) {
        body.SetPosition(body.position() + Vector3(1, 0, 0) * (agent->speed() * 0.5f * kStep));
        agent->SetNextPosition(body.position());
        FrameLoop::Step(kStep);
    }
    EXPECT_NEAR(body.position().x, -8.0f + 50 * agent->speed() * 0.5f * kStep, 1e-3f);
    EXPECT_LT(agent->remainingDistance(), 16.0f - 1.0f);
    // Handed back off the mesh, the agent's position stops where the mesh ends.
    agent->SetNextPosition(Vector3(0, 0, 10));
    EXPECT_LT(agent->nextPosition().z, 2.0f);
    agent->SetNextPosition(Vector3(NAN, 0, 0));
    EXPECT_TRUE(IsFinite(agent->nextPosition()));

    // Turned back on, the object goes to where the agent is.
    const Vector3 at = agent->nextPosition();
    agent->SetUpdatePosition(true);
    EXPECT_EQ(body.position(), at);
}

} // namespace NavMeshObstacleTests
