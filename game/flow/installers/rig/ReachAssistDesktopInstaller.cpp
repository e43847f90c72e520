/*
 * Binds the gaze-driven trigger for one hand and leaves the pull to ReachAssistInstaller's shared
 * helper, so both variants use the same pull. The trigger comes from a factory that runs when the
 * container first needs it, not during the install.
 */
#include "game/flow/installers/rig/ReachAssistDesktopInstaller.h"

#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/di/IFixedTickable.h"
#include "engine/scene/ComponentTypes.h"
#include "game/flow/installers/rig/ReachAssistInstaller.h"
#include "packages/reach-assist/IReachAssistTrigger.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave {

namespace {
void RegisterReachAssistDesktopInstallerCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ReachAssistDesktopInstaller>(&ReachAssistDesktopInstaller::CopyFields), true);
    (void)registered;
}
} // namespace

ReachAssistDesktopInstaller::ReachAssistDesktopInstaller() { RegisterReachAssistDesktopInstallerCopy(); }

void ReachAssistDesktopInstaller::CopyFields(const ReachAssistDesktopInstaller& from, ReachAssistDesktopInstaller& to) {
    to._triggerSettings = from._triggerSettings;
    to._grabHandlerSettings = from._grabHandlerSettings;
}

void ReachAssistDesktopInstaller::InstallBindings() {
    using ReachAssist::ReachAssistGazeTrigger;
    Engine::DI::DiContainer& container = Container();
    // A local copy lets the factory capture the settings by value; it then does not depend on this
    // component when it runs later.
    const ReachAssistGazeTrigger::Settings settings = _triggerSettings;
    // Both contracts belong to one cached binding, so the object that gets the fixed tick is the
    // same one that consumers ask as their trigger.
    container.Bind<ReachAssist::IReachAssistTrigger, Engine::DI::IFixedTickable>()
        .FromMethod([settings](Engine::DI::DiContainer& c) {
            return std::make_shared<ReachAssistGazeTrigger>(settings, c.Resolve<Scene::User::IUserInfo>());
        })
        .AsCached();
    ReachAssistInstaller::BindPhysicsGrabHandler(container, _grabHandlerSettings);
}

} // namespace Verrin::WildWeave
