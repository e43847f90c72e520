#pragma once
// Binds one InitialFocusHandler for the menu's context, under its own type and as initialisable and
// disposable, so it hears device changes from the context's start to its end. An installer
// component. Main thread only.
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Menu {

class InitialFocusHandlerInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    InitialFocusHandlerInstaller();

    void InstallBindings() override;
};

void RegisterMenuFocusFieldTables();

} // namespace Verrin::Menu
