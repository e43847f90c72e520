/*
 * Makes the installer known to the engine as a component and binds the focus handler as a single
 * instance. The field table it registers lists no fields.
 */
#include "game/menu/focus/InitialFocusHandlerInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/data/FieldTable.h"
#include "game/menu/focus/InitialFocusHandler.h"

namespace Verrin::Menu {

InitialFocusHandlerInstaller::InitialFocusHandlerInstaller() {
    // The comma expression turns the registration into an initialiser of a local static, so it
    // runs on the first construction only.
    static const bool registered = (Engine::ComponentTypes::Register<InitialFocusHandlerInstaller>(), true);
    (void)registered;
}

void InitialFocusHandlerInstaller::InstallBindings() {
    Container().Bind<InitialFocusHandler, Engine::DI::IInitializable, Engine::DI::IDisposable>().To<InitialFocusHandler>().AsSingle();
}

void RegisterMenuFocusFieldTables() {
    Engine::FieldTables::RegisterOnce("Menu.Focus", [] {
        Engine::FieldTableBuilder<InitialFocusHandlerInstaller>("Verrin.Menu.InitialFocusHandlerInstaller", "Menu").Register();
    });
}

} // namespace Verrin::Menu
