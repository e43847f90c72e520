#include "RunnerComposition.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/input/XRManager.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/RuntimeInitialize.h"
#include "game/desktop/DesktopInputInstaller.h"
#include "game/flow/installers/LoadTimeHooks.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/flow/installers/OculusInputInstaller.h"
#include "game/flow/installers/PSVRInputInstaller.h"
#include "game/flow/installers/PlatformProviderInstaller.h"
#include "game/flow/installers/SteamVRInstaller.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/input/screen/ICursor.h"
#include "packages/interaction-indirect/IIndirectInteractionHandler.h"
#include "packages/interaction/contracts/InputActions.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/UserInfoInstaller.h"

namespace WildWeave {

namespace {

constexpr const char* HeadsetRuntimeName = "Oculus Loader";

// After the command line has kept or removed it.
void StartHeadsetRuntime() {
    if (Engine::XRManager::enabled()) Engine::XRManager::InitializeLoader();
}

std::shared_ptr<Verrin::WildWeave::MainInstaller> MakeMainInstaller() {
    using namespace Verrin::WildWeave;
    auto main = std::make_shared<MainInstaller>();
    main->SetVRSpecificInstallers({std::make_shared<OculusInputInstaller>(), std::make_shared<SteamVRInstaller>(),
                                   std::make_shared<PSVRInputInstaller>(), std::make_shared<DesktopInputInstaller>()});
    return main;
}

} // namespace

std::vector<std::string> GameCommandLine(const std::string& program, const std::vector<std::string>& switches) {
    std::vector<std::string> commandLine{program};
    commandLine.insert(commandLine.end(), switches.begin(), switches.end());
    const auto has = [&](const char* s) { return std::find(switches.begin(), switches.end(), s) != switches.end(); };
    if (!has("-vrmode") && !has("-monitormode")) commandLine.emplace_back("-monitormode");
    return commandLine;
}

void RegisterLoadTimeHooks() {
    Verrin::WildWeave::RegisterLoadTimeHooks();
    Verrin::Common::RegisterLoadTimeHooks();
    Verrin::Entities::RegisterLoadTimeHooks();
    Verrin::Entities::Spawning::RegisterSpawningLoadTimeHooks();
    Verrin::Entities::Spawning::RegisterServiceLoadTimeHooks();
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterAssembliesLoaded, "Runner.StartHeadsetRuntime",
                                        &StartHeadsetRuntime);
}

void RegisterComposition(const std::string& sceneName) {
    Engine::XRManager::AddLoader(HeadsetRuntimeName);
    Engine::GameRuntime::AddProjectInstaller([] { return MakeMainInstaller(); });
    Engine::GameRuntime::AddProjectInstaller(
        [] { return std::make_shared<Verrin::WildWeave::PlatformProviderInstaller>(); });
    Engine::GameRuntime::AddSceneInstaller(sceneName,
                                           [] { return std::make_shared<Verrin::Scene::User::UserInfoInstaller>(); });
}

bool CheckComposition(std::string& error) {
    try {
        Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
        if (scene == nullptr) {
            error = "the scene has no injection context";
            return false;
        }
        scene->Resolve<Verrin::Input::IInputAction_Boolean>(Verrin::Interaction::InputActions::Grab);
        scene->Resolve<Verrin::Input::IInputAction_Pose>(Verrin::Input::InputActionIds::RawPose);
        scene->Resolve<Verrin::Input::IHapticsExecutor>();
        scene->Resolve<Verrin::Input::ICursor>();
        scene->Resolve<Verrin::Scene::User::IUserInfo>();
        scene->Resolve<Verrin::Scene::IPlatformProvider>();
        scene->Resolve<Verrin::Interaction::Indirect::IIndirectInteractionHandler>();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace WildWeave
