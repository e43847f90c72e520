#pragma once
// Binds every registered SessionSaveData class to itself, cached: one instance per class per container,
// made when first asked for. Nothing is read or written.
#include "engine/di/Installer.h"

namespace Verrin::Saving {

class SessionSaveDataInstaller : public Engine::DI::Installer {
public:
    void InstallBindings() override;
};

} // namespace Verrin::Saving
