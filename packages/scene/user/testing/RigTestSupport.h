/*
 * Builds the engine scene in which the rig manager is tested. SetUp clears the engine's global
 * state, then binds one user and two hands in a fresh container and prepares five rig templates. A
 * test may swap a template or start a loader before it calls MakeManager, which wakes the manager.
 * That order matters, because the manager settles on flat screen or VR as it wakes.
 */
#pragma once
// A scene with a rig container, two hands and rig templates for the rig manager, and the container
// that injects it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/XRManager.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/types/Hand.h"
#include "packages/scene/user/CameraRig.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserRigManager.h"

namespace Verrin::Scene::User::Tests {

// A rig template: camera, two hand containers (the left one at an authored offset).
template <class TRig = CameraRig>
Engine::ObjectTemplate* MakeRigTemplate(const std::string& name) {
    // SetUp makes five templates, so a type is registered only when it is not registered yet.
    if (!Engine::ComponentTypes::IsRegistered<TRig>()) Engine::ComponentTypes::Register<TRig>();
    if (!Engine::ComponentTypes::IsRegistered<Engine::Camera>()) Engine::ComponentTypes::Register<Engine::Camera>();
    Engine::ObjectTemplate* rig = Engine::ObjectTemplate::Create(name);
    Engine::SceneObject& root = rig->root();
    // Tests read these children by index: the camera is 0, the left container 1 and the right one
    // 2, so the order of creation must stay.
    Engine::SceneObject* camera = Engine::SceneObject::Create("Camera", &root.transform());
    camera->transform().SetLocalPosition({0, 1.6f, 0});
    camera->AddComponent<Engine::Camera>();
    Engine::SceneObject* left = Engine::SceneObject::Create("LeftHandContainer", &root.transform());
    left->transform().SetLocalPosition({-0.2f, 1.0f, 0.3f});
    left->transform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 90));
    Engine::SceneObject* right = Engine::SceneObject::Create("RightHandContainer", &root.transform());
    auto* cameraRig = root.AddComponent<TRig>();
    cameraRig->SetCamera(camera->GetComponent<Engine::Camera>());
    cameraRig->SetHandContainers(&left->transform(), &right->transform());
    return rig;
}

class RigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::XRManager::Reset();
        Engine::Log::SetEchoToStderr(false);
        container = Engine::DI::DiContainer::Create();
        container->Bind<UserInfo>().AsSingle();
        rigContainer = Engine::SceneObject::Create("Rig Container");
        for (int i = 0; i < 2; ++i) {
            Engine::SceneObject* hand = Engine::SceneObject::Create(i == 0 ? "Left Hand" : "Right Hand");
            // The hands start away from the origin, so that a test can tell they were moved to
            // zero inside their containers.
            hand->transform().SetPosition({5, 5, 5});
            hands[i] = hand->AddComponent<HandReferences>();
            Engine::Transform& t = hand->transform();
            hands[i]->SetReferences(&t, &t, &t, &t);
            container->Bind<HandReferences>().WithId(i == 0 ? Common::Hand::Left : Common::Hand::Right).FromInstance(hands[i]);
        }
        rigs.monitorRig = MakeRigTemplate("Monitor Rig");
        rigs.oculusRig = MakeRigTemplate("Oculus Rig");
        rigs.steamVrRig = MakeRigTemplate("SteamVR Rig");
        rigs.psvrRig = MakeRigTemplate("PSVR Rig");
        rigs.iosRig = MakeRigTemplate("Phone Rig");
    }
    void TearDown() override { Engine::Application::Reset(); }

    void StartLoader(const std::string& name) {
        Engine::XRManager::AddLoader(name);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(Engine::XRManager::InitializeLoader());
    }

    // The manager on the rig container, injected before it wakes.
    UserRigManager* MakeManager() {
        // A component added to an active object would wake at once, before its rigs and injected
        // members are set. The object is switched off while they are filled in, and
        // SetActive(true) then wakes the manager inside this call.
        rigContainer->SetActive(false);
        UserRigManager* manager = rigContainer->AddComponent<UserRigManager>();
        manager->SetRigContainer(&rigContainer->transform());
        manager->SetRigs(rigs);
        container->Inject(*manager);
        rigContainer->SetActive(true);
        return manager;
    }

    // The binding is AsSingle, so a test that subscribes before MakeManager holds the same user
    // that the manager loads.
    std::shared_ptr<UserInfo> User() { return container->Resolve<UserInfo>(); }

    std::shared_ptr<Engine::DI::DiContainer> container;
    Engine::SceneObject* rigContainer = nullptr;
    HandReferences* hands[2] = {};
    UserRigManager::Rigs rigs;
};

} // namespace Verrin::Scene::User::Tests
