/*
 * Offers the component's slope angle to its container as a float, told apart from other floats by
 * its id. The setter goes through ClampAngle, so the bound value stays in range.
 */
#include "game/flow/installers/rig/DesktopMaxStableSlopeInstaller.h"

#include <algorithm>
#include <cmath>

#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave {

DesktopMaxStableSlopeInstaller::DesktopMaxStableSlopeInstaller() {
    static const bool registered = (Engine::ComponentTypes::Register<DesktopMaxStableSlopeInstaller>(&DesktopMaxStableSlopeInstaller::CopyFields), true);
    (void)registered;
}

void DesktopMaxStableSlopeInstaller::InstallBindings() { Container().Bind<float>().WithId(Id).FromInstance(_overrideMaxStableSlopeAngle); }

float DesktopMaxStableSlopeInstaller::ClampAngle(float value) {
    // NaN would pass any range check; the editor would show the lower bound.
    if (std::isnan(value)) return MinAngle;
    // Both bounds are allowed: 120 becomes 89, -5 becomes 0.
    return std::clamp(value, MinAngle, MaxAngle);
}

} // namespace Verrin::WildWeave
