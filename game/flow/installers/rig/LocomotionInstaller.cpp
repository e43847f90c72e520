/*
 * Feeds the scene's locomotion objects into the container. The manager is an existing component
 * and is bound as an instance, while the container builds the rotation itself from the settings.
 * Cloning works in two steps: CopyFields copies the handle as it is, then OnAfterClone remaps it.
 */
#include "game/flow/installers/rig/LocomotionInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/locomotion/LocomotionInputActions.h"

namespace Verrin::WildWeave {

namespace {
void RegisterLocomotionInstallerCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<LocomotionInstaller>(&LocomotionInstaller::CopyFields), true);
    (void)registered;
}
} // namespace

LocomotionInstaller::LocomotionInstaller() { RegisterLocomotionInstallerCopy(); }

void LocomotionInstaller::CopyFields(const LocomotionInstaller& from, LocomotionInstaller& to) {
    to._snapRotationSettings = from._snapRotationSettings;
    to._locomotionManager = from._locomotionManager;
}

void LocomotionInstaller::OnAfterClone(const Engine::ComponentRemap& remap) {
    // Until this runs, the copied handle still names the source's manager; binding it would tie
    // the copy's container to the source.
    _locomotionManager = remap.Map(_locomotionManager.Get());
}

void LocomotionInstaller::InstallBindings() {
    Engine::DI::DiContainer& container = Container();
    // A missing manager is logged but does not stop the install: the input aliases and the
    // rotation below are bound either way.
    if (Locomotion::LocomotionManager* manager = _locomotionManager.Get())
        container.Bind<Locomotion::ILocomotionManager, Locomotion::LocomotionManager>().FromInstance(manager);
    else
        Engine::Log::Error("The LocomotionInstaller '" + sceneObject().name() + "' has no locomotion manager.",
                           &sceneObject());
    Locomotion::BindLocomotionInputActions(container);
    container.BindInterfacesAndSelfTo<Locomotion::PlaySpaceRotation>()
        .AsSingle()
        .WithArguments(_snapRotationSettings)
        .NonLazy();
}

} // namespace Verrin::WildWeave
