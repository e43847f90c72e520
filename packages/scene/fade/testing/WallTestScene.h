/*
 * Sets up a clean world, a loaded user rig and the component under test, joined through setters
 * instead of injection. Application and physics are global and are reset on both construction and
 * destruction, so only one instance may be alive at a time. Walls come from Box, and the resulting
 * shift is read through RootPosition.
 */
#pragma once
// A loaded user (root at the origin, head 1.6 m up) and a UserWallCollision with a head sphere of
// radius 0.2 on its own object. Used by the tests and the benchmark; free of the test framework.
#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "packages/scene/fade/UserWallCollision.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace Verrin::Scene::Tests {

class WallTestScene {
public:
    static constexpr float HeadRadius = 0.2f;

    WallTestScene() {
        // The resets come first so that nothing from an earlier scene overlaps the head sphere.
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        const auto rig = User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        root = rig.root;
        head = rig.head;

        Engine::SceneObject* object = Engine::SceneObject::Create("Wall Collision");
        headCollider = object->AddComponent<Engine::SphereCollider>();
        headCollider->SetRadius(HeadRadius);
        wallCollision = object->AddComponent<UserWallCollision>();
        wallCollision->SetHeadCollider(headCollider);
        wallCollision->SetUserInfo(user);
    }
    ~WallTestScene() {
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }
    // A copy's destructor would reset the global state while the other instance still points into
    // it.
    WallTestScene(const WallTestScene&) = delete;
    WallTestScene& operator=(const WallTestScene&) = delete;

    // Needs no instance, but the wall lasts only until the next reset. The size goes to the
    // collider, so the object's scale is untouched.
    static Engine::BoxCollider* Box(Engine::Vector3 centre, Engine::Vector3 size,
                                    Engine::Quaternion rotation = Engine::Quaternion::identity()) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Wall");
        object->transform().SetPositionAndRotation(centre, rotation);
        Engine::BoxCollider* box = object->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // The root starts at the origin, so this is also the sum of all pushes so far.
    Engine::Vector3 RootPosition() const { return root->transform().position(); }

    // Created by its initialiser before the constructor body runs, which already passes it to the
    // rig.
    std::shared_ptr<User::UserInfo> user = std::make_shared<User::UserInfo>();
    // These pointers are borrowed from the engine's scene and must not be used after a reset.
    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* head = nullptr;
    Engine::SphereCollider* headCollider = nullptr;
    UserWallCollision* wallCollision = nullptr;
};

} // namespace Verrin::Scene::Tests
