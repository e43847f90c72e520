/*
 * Hands the component's settings to the container, which makes the floor adjustment from them.
 */
#include "game/flow/installers/rig/FloorAdjustmentInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave {

FloorAdjustmentInstaller::FloorAdjustmentInstaller() {
    static const bool registered =
        (Engine::ComponentTypes::Register<FloorAdjustmentInstaller>(&FloorAdjustmentInstaller::CopyFields), true);
    (void)registered;
}

void FloorAdjustmentInstaller::InstallBindings() {
    // The settings travel as an extra constructor argument, so they need no binding of their own.
    Container().BindInterfacesTo<Locomotion::DefaultFloorAdjustment>().AsSingle().WithArguments(_floorAdjustmentSettings);
}

} // namespace Verrin::WildWeave
