// Surfaces and agents placed by template files: their fields read, carried into instances, and used.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationFieldTables.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/TemplateLibrary.h"

namespace NavigationFileTests {

using namespace Engine;

namespace {

// The numbers are chosen so positions can be worked out by hand. The floor is 16 by 1 by 16 around
// y = -0.5, so its top lies at y = 0 and reaches from -8 to 8 in x and z. The crate, 2 units wide
// around (5, 1, -5), covers x 4 to 6 and z -6 to -4.
constexpr const char* kRoom = R"({
  "format": 1,
  "template": "walk-room",
  "root": {
    "name": "Room",
    "components": [{"type": "Engine.NavMeshSurface", "fields": {"collectObjects": "Children", "useGeometry": "PhysicsColliders",
                    "agentRadius": 0.4, "agentHeight": 1.8, "tileSize": 32, "layerMask": -1, "defaultArea": 0}}],
    "children": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "Engine.BoxCollider", "fields": {"size": [16, 1, 16]}}]},
      {"name": "Walker", "position": [-6, 0, -6], "components": [{"type": "Engine.NavMeshAgent",
        "fields": {"speed": 2, "acceleration": 4, "angularSpeed": 90, "stoppingDistance": 1, "autoBraking": true,
                   "updateRotation": false, "areaMask": -1, "radius": 0.3, "updatePosition": true}}]},
      {"name": "Crate", "position": [5, 1, -5], "components": [{"type": "Engine.NavMeshObstacle",
        "fields": {"shape": "Box", "center": [0, 0, 0], "size": [2, 2, 2], "carving": true}}]}
    ]
  }
})";

class NavigationFileTest : public ::testing::Test {
protected:
    // The scene, physics, navigation and template stores are reached through static calls, so they
    // outlive a single test and are emptied first. The field tables are registered before a test
    // loads a template that names their fields.
    void SetUp() override {
        Application::Reset();
        Physics::Reset();
        NavMesh::Reset();
        TemplateLibrary::Clear();
        Log::SetEchoToStderr(false);
        RegisterPhysicsFieldTables();
        RegisterNavigationFieldTables();
    }
    void TearDown() override {
        NavMesh::Reset();
        Application::Reset();
        Physics::Reset();
        TemplateLibrary::Clear();
    }
};

} // namespace

// Checks the fields on the instance rather than on the template, then uses them: the mesh is baked
// from the placed surface and the placed agent walks across it.
TEST_F(NavigationFileTest, PlacedSurfaceAndAgentKeepTheirSettingsAndWalk) {
    const TemplateLoadResult loaded = TemplateLibrary::LoadText(kRoom, "walk-room.json");
    ASSERT_TRUE(loaded.ok());
    SceneObject* room = Instantiate(*TemplateLibrary::Find("walk-room"));
    ASSERT_NE(room, nullptr);
    auto* surface = room->GetComponent<NavMeshSurface>();
    auto* agent = room->GetComponentInChildren<NavMeshAgent>();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(surface->collectObjects(), NavMeshCollectObjects::Children);
    EXPECT_FLOAT_EQ(surface->buildSettings().agentRadius, 0.4f);
    EXPECT_FLOAT_EQ(surface->buildSettings().agentHeight, 1.8f);
    EXPECT_EQ(surface->buildSettings().tileSize, 32);
    EXPECT_FLOAT_EQ(agent->speed(), 2.0f);
    EXPECT_FLOAT_EQ(agent->acceleration(), 4.0f);
    EXPECT_FLOAT_EQ(agent->angularSpeed(), 90.0f);
    EXPECT_FLOAT_EQ(agent->stoppingDistance(), 1.0f);
    EXPECT_FALSE(agent->updateRotation());
    EXPECT_FLOAT_EQ(agent->radius(), 0.3f);
    EXPECT_TRUE(agent->updatePosition());
    auto* crate = room->GetComponentInChildren<NavMeshObstacle>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->shape(), NavMeshObstacleShape::Box);
    EXPECT_EQ(crate->size(), Vector3(2, 2, 2));
    EXPECT_TRUE(crate->carving());

    surface->BuildNavMesh();
    ASSERT_NE(surface->navMeshData(), nullptr);
    EXPECT_GT(surface->navMeshData()->tileCount(), 1);
    NavMeshHit hit;
    // The point is the centre of the crate's footprint, 1 unit from each side, so a search radius
    // of 0.5 cannot reach the ground around it.
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(5, 0, -5), hit, 0.5f, NavMesh::AllAreas)); // carved by the crate
    FrameLoop::Step(0.02f);
    ASSERT_TRUE(agent->SetDestination(Vector3(6, 0, 6)));
    // 2000 steps of 0.02 s are 40 s, while the straight way of about 17 units takes about 8.5 s at
    // speed 2, so the bound only ends a walk that got stuck.
    for (int i = 0; i < 2000 && agent->remainingDistance() > agent->stoppingDistance() + 0.01f; ++i) {
        const Vector3 before = agent->transform().position();
        FrameLoop::Step(0.02f);
        // At speed 2 a step of 0.02 s may cover 0.04 units; the small extra absorbs float
        // rounding.
        EXPECT_LE((agent->transform().position() - before).magnitude(), 2.0f * 0.02f + 1e-4f);
    }
    const Vector3 at = agent->transform().position();
    // Height is left out of the distance. The agent should halt its stopping distance of 1 short
    // of the goal, and the tolerance of 0.02 includes the 0.01 at which the loop gives up.
    EXPECT_NEAR(Vector3(6 - at.x, 0, 6 - at.z).magnitude(), 1.0f, 0.02f);
}

} // namespace NavigationFileTests
