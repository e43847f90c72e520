/*
 * Registers the installer as a component type and binds its addresses in the container.
 */
#include "game/menu/sub-menus/SubMenuAddresses.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::Menu::SubMenus {

SubMenuAddressesInstaller::SubMenuAddressesInstaller() {
    // A function-local static, so the type is registered by the first installer constructed and
    // not again.
    static const bool registered =
        (Engine::ComponentTypes::Register<SubMenuAddressesInstaller>(&SubMenuAddressesInstaller::CopyFields), true);
    (void)registered;
}

void SubMenuAddressesInstaller::InstallBindings() { Container().Bind<SubMenuAddresses>().FromInstance(_addresses); }

} // namespace Verrin::Menu::SubMenus
