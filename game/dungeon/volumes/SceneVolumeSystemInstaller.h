#pragma once
// Binds one SceneVolumeSystem in the scene's container, under its own type and its interfaces, so the
// container initialises it (subscribing to the culling pass) and disposes it with the scene context.
// Installed after the culling systems' installer, whose culling system it is given. Main thread only.
#include "engine/di/Installer.h"

namespace WildWeave {

class SceneVolumeSystemInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override;
};

} // namespace WildWeave
