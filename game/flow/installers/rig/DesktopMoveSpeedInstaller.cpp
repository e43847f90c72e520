/*
 * Offers the component's move speed to its container as a float under an id; the value is bound as
 * set, with no range check.
 */
#include "game/flow/installers/rig/DesktopMoveSpeedInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave {

DesktopMoveSpeedInstaller::DesktopMoveSpeedInstaller() {
    static const bool registered = (Engine::ComponentTypes::Register<DesktopMoveSpeedInstaller>(&DesktopMoveSpeedInstaller::CopyFields), true);
    (void)registered;
}

void DesktopMoveSpeedInstaller::InstallBindings() { Container().Bind<float>().WithId(Id).FromInstance(_moveSpeedOverride); }

} // namespace Verrin::WildWeave
