/*
 * Prepares the player's body for a run without input devices and checks later that the scene can
 * supply it. One function hands the runtime two installer factories, one for the project context
 * and one for the scene of the given name. The other, meant for after boot, resolves five
 * contracts from the active scene's container and turns a thrown failure into a message for the
 * caller.
 */
#include "PlayerBodyInstallers.h"

#include <exception>
#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/runtime/GameRuntime.h"
#include "game/flow/PlatformProvider.h"
#include "packages/input/EmptyInputInstaller.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/interaction-indirect/EmptyIndirectInteractionHandler.h"
#include "packages/interaction/InteractionInputActions.h"
#include "packages/interaction/contracts/InputActions.h"
#include "packages/scene/platforms/IPlatformProvider.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/UserInfoInstaller.h"

namespace WildWeave {

namespace {

class NullInputInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override {
        Install<Verrin::Input::EmptyInputInstaller>();
        Verrin::Interaction::BindInteractionInputActions(Container());
        Install<Verrin::WildWeave::PlatformProviderInstaller>();
        // No platform here binds an indirect-interaction handler: everything that asks gets the null one.
        using Verrin::Interaction::Indirect::IIndirectInteractionHandler;
        // Has to stay after the installs above: the null handler is bound only if none of them
        // bound one, and an earlier test could not see their bindings.
        if (!Container().HasBinding<IIndirectInteractionHandler>())
            Container()
                .Bind<IIndirectInteractionHandler>()
                .To<Verrin::Interaction::Indirect::EmptyIndirectInteractionHandler>()
                .AsSingle();
    }
};

} // namespace

void RegisterPlayerBodyInstallers(const std::string& sceneName) {
    Engine::GameRuntime::AddProjectInstaller([] { return std::make_shared<NullInputInstaller>(); });
    Engine::GameRuntime::AddSceneInstaller(sceneName,
                                           [] { return std::make_shared<Verrin::Scene::User::UserInfoInstaller>(); });
}

bool CheckPlayerBodyBindings(std::string& error) {
    try {
        // No container means nothing can be asked, so this case gets its own message instead of a
        // call through a null pointer.
        Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
        if (scene == nullptr) {
            error = "the scene has no injection context";
            return false;
        }
        // The resolved objects are dropped, as only a throw counts. The two input actions are
        // asked for by identifier, the other three by type alone. The first failure ends the
        // check, so error carries one problem at a time, in this order.
        scene->Resolve<Verrin::Input::IInputAction_Boolean>(Verrin::Interaction::InputActions::Grab);
        scene->Resolve<Verrin::Input::IInputAction_Pose>(Verrin::Input::InputActionIds::RawPose);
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
