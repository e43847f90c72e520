#pragma once
// A loaded user for the user components' tests: height container, play space and user root, the head
// 1.6 m above the root and two hands, and helpers that add components to an inactive object so that
// they can be wired and given their services before they wake.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/input/XRManager.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace Verrin::WildWeave::Tests {

class UserScene : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::XRManager::Reset();
        Engine::Log::SetEchoToStderr(false);
        rig = Scene::User::Testing::UserRig::Make(*user);
        height = rig.height;
        playSpace = rig.playSpace;
        root = rig.root;
        head = rig.head;
        left = rig.left;
        right = rig.right;
    }

    void TearDown() override { Engine::Application::Reset(); }

    void LoadUser() { rig.Load(*user); }

    // An inactive object carrying an entity proxy, for components wired with their object's entity.
    static Engine::SceneObject* EntityObject(const char* name) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->SetActive(false);
        object->AddComponent<Verrin::Entities::EntityBehavior>();
        return object;
    }

    std::shared_ptr<Scene::User::UserInfo> user = std::make_shared<Scene::User::UserInfo>();
    Scene::User::Testing::UserRig rig;
    Engine::SceneObject* height = nullptr;
    Engine::SceneObject* playSpace = nullptr;
    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* head = nullptr;
    Engine::SceneObject* left = nullptr;
    Engine::SceneObject* right = nullptr;
};

} // namespace Verrin::WildWeave::Tests
