#pragma once
// The console's installer: the save framework keeps its records in the key-value preferences
// (PlayStationSaveFileIO, single) instead of files.
#include "engine/di/Installer.h"

namespace Verrin::WildWeave {

class PlayStationPlatformInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override;
};

} // namespace Verrin::WildWeave
