#pragma once
// Binds the flat-screen character's stable move speed as a float under the id "DesktopMoveSpeed". The
// character controller takes it by optional injection and keeps its own speed in a scene without this
// installer. An installer component. Main thread only.
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave {

class DesktopMoveSpeedInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    static constexpr const char* Id = "DesktopMoveSpeed";

    DesktopMoveSpeedInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetMoveSpeedOverride(float value) { _moveSpeedOverride = value; }
    float value() const noexcept { return _moveSpeedOverride; }

    static void CopyFields(const DesktopMoveSpeedInstaller& from, DesktopMoveSpeedInstaller& to) { to._moveSpeedOverride = from._moveSpeedOverride; }

private:
    float _moveSpeedOverride = 3.6f;
};

} // namespace Verrin::WildWeave
