// Leaving the program with a navigation mesh in use: static destruction must tear the navigation state
// down after the scene content that removes its meshes as it goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace TeardownTests {

using namespace Engine;

namespace {

// Builds the mesh over the scene's colliders and keeps it added while enabled. A destroyed one leaves
// without its callbacks (as at the end of the program), so its destructor removes the mesh itself, as
// game components do.
class Surface : public SceneComponent {
public:
    ~Surface() override { OnDisable(); }
    void OnEnable() override {
        std::vector<NavMeshBuildSource> sources;
        NavMeshBuilder::CollectSources(nullptr, -1, NavMeshCollectGeometry::PhysicsColliders, NavMeshAreas::Walkable, sources);
        _data = Handle<NavMeshData>(NavMeshBuilder::BuildNavMeshData({}, sources));
        _instance = NavMesh::AddNavMeshData(_data.Get());
    }
    void OnDisable() override { _instance.Remove(); }

private:
    Handle<NavMeshData> _data;
    NavMeshDataInstance _instance;
};

// Walks towards a goal along the mesh, asking for the path every frame.
class Agent : public SceneComponent {
public:
    void Update() override {
        if (!NavMesh::CalculatePath(transform().position(), Vector3(5, 0, 0), NavMesh::AllAreas, _path)) return;
        if (_path.corners().size() > 1) transform().SetPosition(_path.corners()[1]);
        ++walked;
    }
    int walked = 0;

private:
    NavMeshPath _path;
};

// A program's whole life in a child process, left through exit() (which runs the static destructors, as
// returning from main does).
[[noreturn]] void WalkAndExit() {
    Log::SetEchoToStderr(false);
    SceneObject* floor = SceneObject::Create("Floor");
    floor->transform().SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(20, 1, 20));
    SceneObject::Create("Surface")->AddComponent<Surface>();
    SceneObject* walker = SceneObject::Create("Walker");
    walker->transform().SetPosition(Vector3(-5, 0, 0));
    Agent* agent = walker->AddComponent<Agent>();
    for (int i = 0; i < 5; ++i) FrameLoop::Step(0.02f);
    std::exit(NavMesh::navMeshDataCount() == 1 && agent->walked > 0 ? 0 : 3);
}

TEST(NavMeshTeardownDeathTest, LeavingTheProgramWithABuiltMeshAndAnAgentExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(WalkAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace TeardownTests
