/*
 * Publishes one float under a string id, which keeps it apart from other floats bound in the same
 * container.
 */
#include "game/flow/installers/services/MagnetizeSettingsInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave {

MagnetizeSettingsInstaller::MagnetizeSettingsInstaller() {
    static const bool registered = (Engine::ComponentTypes::Register<MagnetizeSettingsInstaller>(&MagnetizeSettingsInstaller::CopyFields), true);
    (void)registered;
}

// The distance is read at install; a later SetMagnetizeDistance does not reach this binding.
void MagnetizeSettingsInstaller::InstallBindings() { Container().Bind<float>().WithId(Id).FromInstance(_magnetizeDistance); }

} // namespace Verrin::WildWeave
