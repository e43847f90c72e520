/*
 * Offers two tuning floats to the container, told apart only by their string ids because both
 * share one type, and registers the field copier.
 */
#include "game/flow/installers/rig/TelepathArcSpeedInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave {

TelepathArcSpeedInstaller::TelepathArcSpeedInstaller() {
    // Runs once, at the first construction; the comma expression stores true.
    static const bool registered =
        (Engine::ComponentTypes::Register<TelepathArcSpeedInstaller>(&TelepathArcSpeedInstaller::CopyFields), true);
    (void)registered;
}

void TelepathArcSpeedInstaller::InstallBindings() {
    Container().Bind<float>().WithId(SpeedId).FromInstance(_telepathArcSpeed);
    Container().Bind<float>().WithId(RotationLerpId).FromInstance(_telepathArcLerp);
}

} // namespace Verrin::WildWeave
