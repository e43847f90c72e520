#pragma once
// Binds the flat-screen character motor's maximum stable slope angle (degrees) as a float under the id
// "OverrideMaxStableSlopeAngle". The motor takes it by optional injection and keeps its own angle in a
// scene without this installer. The editor keeps the angle within 0 to 89 degrees: a value set outside
// is clamped into that range, NaN to 0. An installer component. Main thread only.
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave {

class DesktopMaxStableSlopeInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    static constexpr const char* Id = "OverrideMaxStableSlopeAngle";

    DesktopMaxStableSlopeInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetOverrideMaxStableSlopeAngle(float value) { _overrideMaxStableSlopeAngle = ClampAngle(value); }
    float value() const noexcept { return _overrideMaxStableSlopeAngle; }

    static void CopyFields(const DesktopMaxStableSlopeInstaller& from, DesktopMaxStableSlopeInstaller& to) {
        to._overrideMaxStableSlopeAngle = from._overrideMaxStableSlopeAngle;
    }

    static constexpr float MinAngle = 0.0f;
    static constexpr float MaxAngle = 89.0f;

private:
    static float ClampAngle(float value);
    float _overrideMaxStableSlopeAngle = 45.0f;
};

} // namespace Verrin::WildWeave
