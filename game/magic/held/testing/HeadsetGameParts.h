#pragma once
// The parts of the game's player composition that every magic test scene on the headset builds alike:
// the hand template (palm grab trigger, real grab handler, the hand's "being used" marker), the headset
// rig template, the player with its rig manager and body colliders, the root installers and load-time
// hooks, the follower that keeps objects on the palms, a still box entity, and the fixture those scenes boot in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/input/HeadsetCameraRig.h"
#include "engine/input/XRManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/CommandLine.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/HeadsetFixture.h"
#include "game/flow/installers/injection/AutoAddChildInstallers.h"
#include "game/flow/installers/services/EntityInstaller.h"
#include "game/flow/installers/platform/HapticActionsInstaller.h"
#include "game/flow/installers/platform/InteractionInputInstaller.h"
#include "game/flow/installers/LoadTimeHooks.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/flow/installers/platform/OculusInputInstaller.h"
#include "game/flow/installers/platform/PlatformProviderInstaller.h"
#include "game/flow/installers/rig/UserHandInstaller.h"
#include "game/flow/installers/rig/UserInstaller.h"
#include "game/flow/pausing/PauseGameInstaller.h"
#include "game/hands/HandEntityGrabManager.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/interaction/grabbing/BasicGrabTrigger.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/scene/oculus/OculusCameraRig.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/UserColliders.h"
#include "packages/scene/user/UserRigManager.h"

namespace HeldMagicTest {

// Keeps two objects on the user's palms, before the held magic's frame.
class PalmFollower : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = -100;
    void InjectMembers(Engine::DI::Injector& in) override { in(userInfo); }
    void Update() override {
        if (userInfo == nullptr || !userInfo->IsLoaded()) return;
        const auto follow = [](Engine::Transform* follower, const Verrin::Scene::User::IUserHand* hand) {
            if (follower != nullptr && hand != nullptr) follower->SetPosition(hand->Palm().position());
        };
        follow(left.Get(), userInfo->LeftHand());
        follow(right.Get(), userInfo->RightHand());
    }
    std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo;
    Engine::Handle<Engine::Transform> left;
    Engine::Handle<Engine::Transform> right;
};

inline Engine::SceneObject* Child(const char* name, Engine::SceneObject& parent,
                                  Engine::Vector3 localPosition = Engine::Vector3::zero()) {
    Engine::SceneObject* child = Engine::SceneObject::Create(name, &parent.transform());
    child->transform().SetLocalPosition(localPosition);
    return child;
}

// A still box with an entity of its own (its proxy's): a box collider of that size at a point, on a layer
// (negative keeps the default), and a kinematic body without gravity.
inline Engine::SceneObject* StillBox(const char* name, Engine::Vector3 position, Engine::Vector3 size, int layer = -1) {
    Engine::SceneObject* box = Engine::SceneObject::Create(name);
    box->SetActive(false);
    box->transform().SetPosition(position);
    if (layer >= 0) box->SetLayer(layer);
    box->AddComponent<Engine::BoxCollider>()->SetSize(size);
    auto* body = box->AddComponent<Engine::RigidBody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    box->AddComponent<Verrin::Entities::EntityBehavior>();
    box->SetActive(true);
    return box;
}

// The state the game's composition leaves behind, cleared before a scene boots.
inline void ResetHeadsetGame() {
    Engine::XRManager::Reset();
    Engine::CommandLine::Reset();
    Engine::Physics::Reset();
    Verrin::WildWeave::MainInstaller::ResetState();
    if (!Engine::ComponentTypes::IsRegistered<WildWeave::HandEntityGrabManager>())
        Engine::ComponentTypes::Register<WildWeave::HandEntityGrabManager>();
}

// What the scene logged as an error fails the test.
inline void ExpectNoErrors(const Engine::LogCapture& log) {
    for (const Engine::LogEntry& entry : log.Entries())
        EXPECT_TRUE(entry.type != Engine::LogType::Error && entry.type != Engine::LogType::Exception)
            << Engine::ToString(entry.type) << ": " << entry.message << " (" << entry.contextName << ")";
}

// The load-time hooks of the game and the packages it builds on.
inline void RegisterGameLoadTimeHooks() {
    Verrin::WildWeave::RegisterLoadTimeHooks();
    Verrin::Common::RegisterLoadTimeHooks();
    Verrin::Entities::RegisterLoadTimeHooks();
    Verrin::Entities::Spawning::RegisterSpawningLoadTimeHooks();
    Verrin::Entities::Spawning::RegisterServiceLoadTimeHooks();
}

// The headset's start and the game's installers: the root installer with the headset installer, the
// interaction aliases, the haptic actions, the platform, and the scene's pause manager.
inline void AddHeadsetGameInstallers(const std::string& sceneName, const std::string& startName) {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterAssembliesLoaded, startName, [] {
        if (Engine::XRManager::enabled()) Engine::XRManager::InitializeLoader();
    });
    Engine::XRManager::AddLoader("Oculus Loader");
    Engine::GameRuntime::AddProjectInstaller([] {
        auto main = std::make_shared<Verrin::WildWeave::MainInstaller>();
        main->SetVRSpecificInstallers({std::make_shared<Verrin::WildWeave::OculusInputInstaller>()});
        return main;
    });
    Engine::GameRuntime::AddProjectInstaller([] { return std::make_shared<Verrin::WildWeave::InteractionInputInstaller>(); });
    Engine::GameRuntime::AddProjectInstaller([] { return std::make_shared<Verrin::WildWeave::HapticActionsInstaller>(); });
    Engine::GameRuntime::AddProjectInstaller([] { return std::make_shared<Verrin::WildWeave::PlatformProviderInstaller>(); });
    Engine::GameRuntime::AddSceneInstaller(sceneName, [] { return std::make_shared<Verrin::WildWeave::PauseGameInstaller>(); });
}

// A controller hand's template: a palm with a grab trigger, the real grab handler, the hand's "being
// used" marker and its installer. `parts` adds more before the installer (the hand's container injects
// them either way).
inline Engine::ObjectTemplate* MakeControllerHand(const char* name, Verrin::Input::InputSource source,
                                                  const std::function<void(Engine::SceneObject&)>& parts = {}) {
    using namespace Verrin::Interaction;
    Engine::ObjectTemplate* hand = Engine::ObjectTemplate::Create(name);
    Engine::SceneObject& root = hand->root();
    Engine::SceneObject* palm = Child("Palm", root, {0.0f, 0.0f, 0.05f});
    auto* sphere = palm->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.08f);
    sphere->SetIsTrigger(true);
    auto* body = palm->AddComponent<Engine::RigidBody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* trigger = palm->AddComponent<Handlers::BasicGrabTrigger>();
    trigger->SetDistanceRange({0.0f, 0.1f});
    root.AddComponent<Verrin::Entities::EntityBehavior>();
    auto* references = root.AddComponent<Verrin::Scene::User::HandReferences>();
    references->SetReferences(&palm->transform(), &root.transform(), &palm->transform(), &palm->transform());
    auto* grabHandler = root.AddComponent<Handlers::UserGrabHandler>();
    grabHandler->SetIsLeftHand(source == Verrin::Input::InputSource::LeftHand);
    grabHandler->SetCenterPalmTransform(&palm->transform());
    grabHandler->SetGrabTriggers({trigger});
    root.AddComponent<WildWeave::HandEntityGrabManager>();
    if (parts) parts(root);
    auto* installer = root.AddComponent<Verrin::WildWeave::UserHandInstaller>();
    installer->SetReferences(grabHandler, nullptr, nullptr, references);
    installer->SetInputSource(source);
    return hand;
}

// The headset rig's template: tracking space, eye and hand anchors, the camera and the hand containers.
inline Engine::ObjectTemplate* MakeHeadsetRig() {
    Engine::ObjectTemplate* rig = Engine::ObjectTemplate::Create("Oculus Rig");
    Engine::SceneObject& root = rig->root();
    Engine::SceneObject* space = Child("TrackingSpace", root);
    Engine::SceneObject* eye = Child("CenterEyeAnchor", *space);
    Engine::SceneObject* leftAnchor = Child("LeftHandAnchor", *space);
    Engine::SceneObject* rightAnchor = Child("RightHandAnchor", *space);
    Engine::SceneObject* camera = Child("Camera", *eye);
    camera->AddComponent<Engine::Camera>();
    Engine::SceneObject* left = Child("LeftHandContainer", *leftAnchor);
    Engine::SceneObject* right = Child("RightHandContainer", *rightAnchor);
    auto* runtimeRig = root.AddComponent<Engine::HeadsetCameraRig>();
    runtimeRig->SetAnchors(&space->transform(), &eye->transform(), &leftAnchor->transform(), &rightAnchor->transform());
    auto* cameraRig = root.AddComponent<Verrin::Scene::Oculus::OculusCameraRig>();
    cameraRig->SetCamera(camera->GetComponent<Engine::Camera>());
    cameraRig->SetHandContainers(&left->transform(), &right->transform());
    cameraRig->SetOvrCameraRig(runtimeRig);
    return rig;
}

// How the player's body and head colliders are made.
struct UserCollidersLook {
    bool triggers = false;
    // The colliders' layer; negative keeps the default.
    int layer = -1;
};

// The player under the game object: its entity, the rig installer with the hand templates, the body
// and head colliders, and the rig manager with the rig templates `makeRigs` gives.
inline void AddPlayer(Engine::SceneObject& game, const Verrin::WildWeave::HandPrefabs& hands,
                      const std::function<Verrin::Scene::User::UserRigManager::Rigs()>& makeRigs,
                      UserCollidersLook look = {}) {
    using namespace Verrin::Scene::User;
    Engine::SceneObject* player = Child("Player", game);
    player->AddComponent<Verrin::Entities::EntityBehavior>();
    player->AddComponent<Verrin::WildWeave::EntityInstaller>();
    Engine::SceneObject* playSpace = Child("Play Space", *Child("Height", *player));
    Engine::SceneObject* root = Child("User Root", *playSpace);
    Engine::SceneObject* collidersObject = Child("User Colliders", *playSpace);
    if (look.layer >= 0) collidersObject->SetLayer(look.layer);
    auto* bodyCollider = collidersObject->AddComponent<Engine::BoxCollider>();
    bodyCollider->SetSize({0.25f, 1.0f, 0.25f});
    if (look.triggers) bodyCollider->SetIsTrigger(true);
    Engine::SceneObject* headObject = Child("Head Collider", *collidersObject);
    if (look.layer >= 0) headObject->SetLayer(look.layer);
    auto* headCollider = headObject->AddComponent<Engine::SphereCollider>();
    headCollider->SetRadius(UserColliders::HEAD_SIZE * 0.5f);
    if (look.triggers) headCollider->SetIsTrigger(true);
    auto* colliders = collidersObject->AddComponent<UserColliders>();
    colliders->SetColliders(bodyCollider, headCollider, nullptr);
    auto* userInstaller = player->AddComponent<Verrin::WildWeave::UserInstaller>();
    userInstaller->SetHandPrefabs(hands, hands);
    userInstaller->SetParentRigTransform(&root->transform());
    userInstaller->SetUserColliders(colliders);
    root->SetActive(false);
    auto* manager = root->AddComponent<UserRigManager>();
    manager->SetRigContainer(&root->transform());
    manager->SetRigs(makeRigs());
    root->SetActive(true);
}

// The player on the headset rig.
inline void AddHeadsetPlayer(Engine::SceneObject& game, const Verrin::WildWeave::HandPrefabs& hands,
                             UserCollidersLook look = {}) {
    AddPlayer(game, hands, [] {
        Verrin::Scene::User::UserRigManager::Rigs rigs;
        rigs.oculusRig = Verrin::Common::Prefab(MakeHeadsetRig());
        return rigs;
    }, look);
}

// The scripted headset with the game's state reset around each test; what the scene logs as an error
// fails the test.
class HeadsetGame : public HeadsetTest::HeadsetFixture {
protected:
    void SetUp() override {
        HeadsetFixture::SetUp();
        ResetHeadsetGame();
        _log = std::make_unique<Engine::LogCapture>();
    }
    void TearDown() override {
        ShutDownGame();
        TearDownHeadset();
    }
    // The log's errors fail the test; the game shuts down.
    void ShutDownGame() {
        ExpectNoErrors(*_log);
        _log.reset();
        if (Engine::GameRuntime::isRunning()) Engine::Application::Shutdown();
    }
    void TearDownHeadset() {
        HeadsetFixture::TearDown();
        Engine::XRManager::Reset();
        Engine::CommandLine::Reset();
    }

    static Engine::DI::DiContainer& Scene() { return *Engine::GameRuntime::ActiveSceneContainer(); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    static void For(float seconds) { Frames(static_cast<int>(seconds / FrameDelta + 0.5f)); }

    // Engine space to the runtime's and back (the runtime's z points the other way).
    static Engine::Vector3 Runtime(Engine::Vector3 engine) { return {engine.x, engine.y, -engine.z}; }
    static Engine::Quaternion Runtime(Engine::Quaternion engine) { return {-engine.x, -engine.y, engine.z, engine.w}; }

private:
    std::unique_ptr<Engine::LogCapture> _log;
};

} // namespace HeldMagicTest
