#pragma once
// The game booted into one scene whose container has the time-scale installer (a component of the
// scene), the pause installer, the user and a haptics executor (the phone's, on the recorded haptic
// engine, unless a test binds another), with the routine host running. Tests build the scene's objects
// before booting and step frames with the manual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/di/DiContainer.h"
#include "engine/di/IDisposable.h"
#include "engine/di/ILateTickable.h"
#include "engine/di/Installer.h"
#include "engine/di/NonOwning.h"
#include "engine/haptics/PhoneHapticEngine.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/XRManager.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/flow/PlatformProvider.h"
#include "game/flow/installers/platform/PlatformProviderInstaller.h"
#include "game/flow/pausing/PauseGameInstaller.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/flow/pausing/TimeScaleInstaller.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/input-phone/CoreHapticsExecutor.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/scene/user/UserInfoInstaller.h"

namespace PausingTest {

class BindingInstaller final : public Engine::DI::Installer {
public:
    explicit BindingInstaller(std::function<void(Engine::DI::DiContainer&)> bind) : _bind(std::move(bind)) {}
    void InstallBindings() override { _bind(Container()); }

private:
    std::function<void(Engine::DI::DiContainer&)> _bind;
};

inline void BindPhoneHaptics(Engine::DI::DiContainer& container) {
    using Verrin::Input::CoreHapticsExecutor;
    container
        .Bind<Verrin::Input::IHapticsExecutor, Engine::DI::ILateTickable, Engine::DI::IDisposable, CoreHapticsExecutor>()
        .To<CoreHapticsExecutor>()
        .AsSingle();
}

class PausingFixture : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::HeadsetRuntime::Reset();
        Engine::XRManager::Reset();
        Engine::Physics::Reset();
        Engine::PhoneHapticEngine::SetHardwareSupport(true);
        Verrin::Common::RegisterLoadTimeHooks();
        // A known platform: on the unknown one (0) an excluding mask leaves the handlers out.
        Engine::HeadsetRuntime::Feed().headsetType = Quest2HeadsetType;
        Engine::HeadsetRuntime::Latch();
    }
    void TearDown() override {
        pauseManager.reset();
        EngineFixture::TearDown();
        Engine::Physics::Reset();
        Engine::XRManager::Reset();
        Engine::HeadsetRuntime::Reset();
    }

    // Headset play (the user's IsVR) from now on.
    static void StartHeadset() {
        Engine::XRManager::AddLoader("Oculus Loader");
        Engine::XRManager::InitializeLoader();
    }

    // Boots "Main": `build` makes the scene's objects, then its context installs (injecting them).
    void Boot(std::function<void(Engine::Scene&)> build = {}) {
        Engine::GameRuntime::AddProjectInstaller([] { return std::make_shared<Verrin::WildWeave::PlatformProviderInstaller>(); });
        Engine::GameRuntime::AddSceneInstaller("Main", [] {
            Engine::SceneObject* holder = Engine::SceneObject::Create("Time Scale");
            auto* installer = holder->AddComponent<Verrin::WildWeave::TimeScaleInstaller>();
            return std::shared_ptr<Engine::DI::Installer>(Engine::DI::NonOwning<Engine::DI::Installer>(*installer));
        });
        Engine::GameRuntime::AddSceneInstaller("Main", [this] {
            return std::make_shared<BindingInstaller>([this](Engine::DI::DiContainer& c) {
                bindHaptics(c);
                c.Install<Verrin::Scene::User::UserInfoInstaller>();
            });
        });
        Engine::GameRuntime::AddSceneInstaller("Main", [] { return std::make_shared<Verrin::WildWeave::PauseGameInstaller>(); });
        Engine::SceneManager::RegisterScene("Main", [build](Engine::Scene& scene) {
            if (build) build(scene);
        });
        Engine::Application::Boot("Main");
        container = Engine::GameRuntime::ActiveSceneContainer();
        ASSERT_NE(container, nullptr);
        pauseManager = container->Resolve<Verrin::WildWeave::PauseManager>();
    }

    static void Frame(float delta = FrameDelta) { Engine::FrameLoop::Step(delta); }

    // The time-scale installer of the scene.
    static Verrin::WildWeave::TimeScaleInstaller* TimeScaleInstallerComponent() {
        Engine::SceneObject* holder = Engine::SceneObject::Find("Time Scale");
        return holder == nullptr ? nullptr : holder->GetComponent<Verrin::WildWeave::TimeScaleInstaller>();
    }

    static constexpr float FrameDelta = 0.02f;
    static constexpr int32_t Quest2HeadsetType = 9;

    std::function<void(Engine::DI::DiContainer&)> bindHaptics = BindPhoneHaptics;
    Engine::DI::DiContainer* container = nullptr;
    std::shared_ptr<Verrin::WildWeave::PauseManager> pauseManager;
};

} // namespace PausingTest
