/*
 * Settles at start-up whether the game plays in a headset or on a flat screen, then composes the
 * root container to match. OnInit turns the command line into one shared flag and prunes the
 * headset runtimes; InstallBindings later reads that flag through PlatformName, runs the matching
 * platform installers and fills the gaps with defaults. OnInit has to come first: until then the
 * flag is false and an install would pick the "None" installers.
 */
#include "game/flow/installers/MainInstaller.h"

#include <algorithm>
#include <string>

#include "engine/core/EngineState.h"
#include "engine/di/DiContainer.h"
#include "engine/input/XRManager.h"
#include "engine/platform/CommandLine.h"
#include "game/flow/DefaultCursor.h"
#include "packages/common/timing/MainThreadDispatcher.h"
#include "packages/interaction-indirect/EmptyIndirectInteractionHandler.h"

namespace Verrin::WildWeave {

namespace {

struct State {
    bool vrModeActive = false;
};

State& S() { return Engine::EngineState::Get<State>(Engine::TeardownRank::Services); }

// Removes, last to first, every listed runtime whose name does not contain `key`.
void KeepOnlyLoadersContaining(std::string_view key) {
    const auto loaders = Engine::XRManager::loaders();
    // The unsigned index is tested before it is decremented: three entries are visited as 2, 1, 0,
    // and an empty list never enters the body.
    for (std::size_t i = loaders.size(); i-- > 0;)
        if (loaders[i]->name.find(key) == std::string::npos) Engine::XRManager::TryRemoveLoader(loaders[i]->name);
}

} // namespace

void MainInstaller::OnInit() {
    const std::vector<std::string>& args = Engine::CommandLine::GetCommandLineArgs();
    if (std::find(args.begin(), args.end(), "-monitormode") != args.end()) {
        KeepOnlyLoadersContaining("Monitor Mode");
        S().vrModeActive = false;
        Engine::XRManager::SetEnabled(false);
        return;
    }
    S().vrModeActive = true;
    const auto vrMode = std::find(args.begin(), args.end(), "-vrmode");
    // The second test guards the read of the following argument: when "-vrmode" comes last there
    // is no value to dereference. Returning here leaves the mode on, as set above.
    if (vrMode == args.end() || vrMode + 1 == args.end()) return;
    const std::string& runtime = *(vrMode + 1);
    if (runtime == "openvr")
        KeepOnlyLoadersContaining("Open VR");
    else if (runtime == "oculus")
        KeepOnlyLoadersContaining("Oculus");
    else if (runtime == "psvr")
        KeepOnlyLoadersContaining("PSVR");
}

bool MainInstaller::VRModeActive() { return S().vrModeActive; }

void MainInstaller::ResetState() { S() = State{}; }

void MainInstaller::InstallBindings() {
    Engine::DI::DiContainer& container = Container();
    container.Bind<Common::IMainThreadDispatcher>().To<Common::MainThreadDispatcher>().AsSingle();

    const std::string_view platformName = PlatformName();
    for (const auto& installer : _vrSpecificInstallers)
        if (installer && installer->VRPlatformName() == platformName) container.Install(*installer);

    using Interaction::Indirect::IIndirectInteractionHandler;
    // Asked only after the platform installers have run, so a handler bound by one of them is kept
    // and no second binding is added beside it.
    if (!container.HasBinding<IIndirectInteractionHandler>())
        container.Bind<IIndirectInteractionHandler>().To<Interaction::Indirect::EmptyIndirectInteractionHandler>().AsSingle();
    if (!container.HasBinding<Input::ICursor>()) container.BindInterfacesTo<DefaultCursor>().AsSingle();
}

} // namespace Verrin::WildWeave
