#pragma once
// Binds the arc-and-dash locomotion's tuning as floats: its arc speed under "TelepathArcSpeed" and its
// rotation lerp under "TelepathArcRotationLerp". The locomotion takes both by optional injection and
// keeps its own defaults in a scene without this installer. An installer component. Main thread only.
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave {

class TelepathArcSpeedInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    static constexpr const char* SpeedId = "TelepathArcSpeed";
    static constexpr const char* RotationLerpId = "TelepathArcRotationLerp";

    TelepathArcSpeedInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetTelepathArcSpeed(float value) { _telepathArcSpeed = value; }
    void SetTelepathArcLerp(float value) { _telepathArcLerp = value; }

    static void CopyFields(const TelepathArcSpeedInstaller& from, TelepathArcSpeedInstaller& to) {
        to._telepathArcSpeed = from._telepathArcSpeed;
        to._telepathArcLerp = from._telepathArcLerp;
    }

private:
    float _telepathArcSpeed = 5.0f;
    float _telepathArcLerp = 7.0f;
};

} // namespace Verrin::WildWeave
