#pragma once
// Binds the pause manager to itself, cached: every injection point of the container that runs this
// installer (and of its children) gets the same one. The container must also bind a TimeScale
// (TimeScaleInstaller) and an IHapticsExecutor.
#include "engine/di/Installer.h"

namespace Verrin::WildWeave {

class PauseGameInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override;
};

} // namespace Verrin::WildWeave
