#pragma once
// An installer component that runs the standalone headset's installer in its container, when that is
// set. The PC and console installers are held for the other builds and not run.
#include <memory>

#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave {

class PlatformInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    // Editor data; each may be null.
    void SetInstallers(std::shared_ptr<Engine::DI::Installer> steamInstaller,
                       std::shared_ptr<Engine::DI::Installer> oculusInstaller,
                       std::shared_ptr<Engine::DI::Installer> playStationInstaller) {
        _steamInstaller = std::move(steamInstaller);
        _oculusInstaller = std::move(oculusInstaller);
        _playStationInstaller = std::move(playStationInstaller);
    }

    void InstallBindings() override {
        if (_oculusInstaller) Container().Install(*_oculusInstaller);
    }

private:
    std::shared_ptr<Engine::DI::Installer> _steamInstaller;
    std::shared_ptr<Engine::DI::Installer> _oculusInstaller;
    std::shared_ptr<Engine::DI::Installer> _playStationInstaller;
};

} // namespace Verrin::WildWeave
