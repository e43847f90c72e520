#pragma once
// Binds PlatformProvider to its interfaces, single. PlatformSpecificObject asks the project-wide
// container for the provider, so this installer is listed there.
#include "engine/di/Installer.h"

namespace Verrin::WildWeave {

class PlatformProviderInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override;
};

} // namespace Verrin::WildWeave
