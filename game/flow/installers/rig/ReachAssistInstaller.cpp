/*
 * Binds the two halves of one hand's reach assist, the trigger and the physics pull, each through
 * a factory that runs on first resolve. The factories look up their dependencies in the container
 * they are given, so the grab handler and the user info need not be bound before this installer
 * runs. Each half shares one cached object between its own contract and the fixed tick.
 */
#include "game/flow/installers/rig/ReachAssistInstaller.h"

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IFixedTickable.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/common/transforms/TransformWrapper.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/hand/IHandColliders.h"
#include "packages/reach-assist/IReachAssistGrabHandler.h"
#include "packages/reach-assist/IReachAssistTrigger.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave {

namespace {
void RegisterReachAssistInstallerCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ReachAssistInstaller>(&ReachAssistInstaller::CopyFields), true);
    (void)registered;
}
} // namespace

ReachAssistInstaller::ReachAssistInstaller() { RegisterReachAssistInstallerCopy(); }

void ReachAssistInstaller::CopyFields(const ReachAssistInstaller& from, ReachAssistInstaller& to) {
    to._origin = from._origin;
    to._triggerSettings = from._triggerSettings;
    to._grabHandlerSettings = from._grabHandlerSettings;
}

// CopyFields leaves the origin on the source's transform; without this step the copy's cone would
// start from the source hand.
void ReachAssistInstaller::OnAfterClone(const Engine::ComponentRemap& remap) { _origin = remap.Map(_origin.Get()); }

void ReachAssistInstaller::BindPhysicsGrabHandler(Engine::DI::DiContainer& container,
                                                  ReachAssist::ReachAssistPhysicsGrabHandler::Settings settings) {
    using ReachAssist::ReachAssistPhysicsGrabHandler;
    container.Bind<ReachAssist::IReachAssistGrabHandler, Engine::DI::IFixedTickable>()
        .FromMethod([settings](Engine::DI::DiContainer& c) {
            // The grab handler is required, hence Resolve: without it there is nothing to pull
            // with.
            const Engine::Ref<Interaction::Handlers::IGrabHandler> grabHandler(
                c.Resolve<Interaction::Handlers::IGrabHandler>());
            // The colliders are optional: TryResolve lets a hand without them still get its pull,
            // made with an empty reference.
            const Engine::Ref<Interaction::Hand::IHandColliders> handColliders(
                c.TryResolve<Interaction::Hand::IHandColliders>());
            auto handler = std::make_shared<ReachAssistPhysicsGrabHandler>(grabHandler, handColliders, settings);
            // The object is made here with make_shared and not by the container, so its injected
            // members are filled only by this explicit call.
            c.Inject(*handler);
            return handler;
        })
        .AsCached();
}

void ReachAssistInstaller::InstallBindings() {
    using ReachAssist::ReachAssistOverlapConeTrigger;
    Engine::DI::DiContainer& container = Container();
    // The factory captures the handle and the settings instead of this component; the handle is
    // turned into a transform only when the trigger is made.
    const Engine::Handle<Engine::Transform> origin = _origin;
    const ReachAssistOverlapConeTrigger::Settings settings = _triggerSettings;
    container.Bind<ReachAssist::IReachAssistTrigger, Engine::DI::IFixedTickable>()
        .FromMethod([origin, settings](Engine::DI::DiContainer& c) {
            auto trigger = std::make_shared<ReachAssistOverlapConeTrigger>(
                std::make_shared<Common::TransformWrapper>(origin.Get()), settings, c.Resolve<Scene::User::IUserInfo>());
            // As with the pull, a hand-made trigger gets its injected members only through this
            // call.
            c.Inject(*trigger);
            return trigger;
        })
        .AsCached();
    BindPhysicsGrabHandler(container, _grabHandlerSettings);
}

} // namespace Verrin::WildWeave
