#pragma once
// Binds the magnetize spell's reach as a float under the id "MagnetizeDistance". The spell takes it by
// optional injection and keeps its own reach in a scene without this installer. An installer component.
// Main thread only.
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave {

class MagnetizeSettingsInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    static constexpr const char* Id = "MagnetizeDistance";

    MagnetizeSettingsInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetMagnetizeDistance(float value) { _magnetizeDistance = value; }
    float value() const noexcept { return _magnetizeDistance; }

    static void CopyFields(const MagnetizeSettingsInstaller& from, MagnetizeSettingsInstaller& to) { to._magnetizeDistance = from._magnetizeDistance; }

private:
    float _magnetizeDistance = 15.0f;
};

} // namespace Verrin::WildWeave
