#pragma once
// A test scene for the arc-and-dash mode: a 20 x 20 floor (top at y = 0) with a wall across its middle
// (x from -0.5 to 0.5, z from -6 to 6, 2 high), a navigation mesh built from their colliders, a loaded
// user whose rig stands in a play-space container, a Telepath on its own object and a hand that aims.
// Used by the tests and the benchmark; free of the test framework.
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/transforms/TransformWrapper.h"
#include "packages/locomotion-telepath/Telepath.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace Verrin::Locomotion::Tests {

class TelepathScene {
public:
    static constexpr int WallLayer = 9;

    // `addMode` puts the mode (Telepath or a variant) on its inactive object; a plain Telepath without it.
    explicit TelepathScene(Telepath* (*addMode)(Engine::SceneObject&) = nullptr) {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::NavMesh::Reset();
        Engine::Log::SetEchoToStderr(false);
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        wall = Box("Wall", {0, 1, 0}, {1, 2, 12});
        wall->SetLayer(WallLayer);
        std::vector<Engine::NavMeshBuildSource> sources;
        Engine::NavMeshBuilder::CollectSources(nullptr, Engine::NavMesh::AllAreas,
                                               Engine::NavMeshCollectGeometry::PhysicsColliders,
                                               Engine::NavMeshAreas::Walkable, sources);
        mesh = Engine::NavMeshBuilder::BuildNavMeshData({}, sources);
        Engine::NavMesh::AddNavMeshData(mesh.Get());

        // The head 1.6 m up looking along +z, the play space 5 m back from the wall.
        const auto rig = Scene::User::Testing::UserRig::Make(*user);
        rig.playSpace->transform().SetPosition({-5, 0, 0});
        rig.Load(*user);
        playSpace = rig.playSpace;
        headObject = rig.head;
        leftHand = rig.left;
        rightHand = rig.right;

        Engine::SceneObject* mode = Engine::SceneObject::Create("Telepath");
        mode->SetActive(false);
        telepath = addMode != nullptr ? addMode(*mode) : mode->AddComponent<Verrin::Locomotion::Telepath>();
        telepath->SetUserInfo(user);
        telepath->ArcRaycast = Line("Arc");
        telepath->PathLine = Line("Path");
        telepath->NextPathLine = Line("Next");
        telepath->RaycastMarker = Engine::SceneObject::Create("Marker");
        telepath->RaycastCross = Engine::SceneObject::Create("Cross");
        telepath->BlockedCross = Engine::SceneObject::Create("Blocked");
        mode->SetActive(true);

        hand = Engine::SceneObject::Create("Aiming hand");
        controller = std::make_unique<Common::TransformWrapper>(hand->transform());
    }

    ~TelepathScene() {
        Engine::NavMesh::Reset();
        if (Engine::NavMeshData* data = mesh.Get()) Engine::Object::DestroyImmediate(data);
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }

    TelepathScene(const TelepathScene&) = delete;
    TelepathScene& operator=(const TelepathScene&) = delete;

    // Holds the hand 3 m above the ground point looking straight down: the arc lands just below it.
    void AimAt(Engine::Vector3 groundPoint) {
        hand->transform().SetPositionAndRotation(groundPoint + Engine::Vector3(0, 3, 0),
                                                 Engine::Quaternion::LookRotation(Engine::Vector3::down(),
                                                                                  Engine::Vector3::forward()));
    }
    // Points the hand up beyond the floor's edge: the arc falls past everything.
    void AimAtSky() {
        hand->transform().SetPositionAndRotation({15, 1, 0}, Engine::Quaternion::LookRotation(Engine::Vector3::up(),
                                                                                              Engine::Vector3::back()));
    }

    void Step(float dt = 0.02f) { Engine::FrameLoop::Step(dt); }

    // Where the head pivot's foot stands.
    Engine::Vector3 Foot() const {
        const Engine::Transform& head = headObject->transform();
        const Engine::Vector3 pivot = head.position() - head.forward() * Telepath::CONST_pivotDistance;
        return {pivot.x, playSpace->transform().position().y, pivot.z};
    }

    // Rebuilds the mesh with an obstacle 0.3 m ahead of the feet, as if something now stood there; the
    // caller destroys the mesh it returns.
    Engine::NavMeshData* BlockAheadOfTheFeet() {
        Engine::NavMesh::Reset();
        std::vector<Engine::NavMeshBuildSource> sources;
        Engine::NavMeshBuilder::CollectSources(nullptr, Engine::NavMesh::AllAreas,
                                               Engine::NavMeshCollectGeometry::PhysicsColliders,
                                               Engine::NavMeshAreas::Walkable, sources);
        Engine::NavMeshBuildSource obstacle;
        obstacle.shape = Engine::NavMeshBuildSourceShape::Box;
        obstacle.transform = Engine::Matrix4x4::Translate(Foot() + Engine::Vector3(0, 1, 1.3f));
        obstacle.size = {4, 2, 1};
        obstacle.area = Engine::NavMeshAreas::NotWalkable;
        sources.push_back(obstacle);
        Engine::NavMeshData* blocked = Engine::NavMeshBuilder::BuildNavMeshData({}, sources);
        Engine::NavMesh::AddNavMeshData(blocked);
        return blocked;
    }

    std::shared_ptr<Scene::User::UserInfo> user = std::make_shared<Scene::User::UserInfo>();
    Engine::Handle<Engine::NavMeshData> mesh;
    Engine::SceneObject* wall = nullptr;
    Engine::SceneObject* playSpace = nullptr;
    Engine::SceneObject* hand = nullptr;
    Engine::SceneObject* headObject = nullptr;
    Engine::SceneObject* leftHand = nullptr;
    Engine::SceneObject* rightHand = nullptr;
    std::unique_ptr<Common::TransformWrapper> controller;
    Verrin::Locomotion::Telepath* telepath = nullptr;

private:
    static Engine::SceneObject* Box(const char* name, Engine::Vector3 centre, Engine::Vector3 size) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->transform().SetPosition(centre);
        object->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return object;
    }
    static Engine::LineRenderer* Line(const char* name) {
        return Engine::SceneObject::Create(name)->AddComponent<Engine::LineRenderer>();
    }
};

} // namespace Verrin::Locomotion::Tests
