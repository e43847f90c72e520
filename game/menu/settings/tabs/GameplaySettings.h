#pragma once
// The "Gameplay" tab: controls, camera and graphics. Rows read and write the locomotion, flat-screen,
// touch-screen and accessibility records, the video recording mode and the quality level.
//
// The drop-downs show lists of their own: the locomotion rows map their indexes to modes (index 2 of
// the controller list is SmoothMovementHead, index 0 of the hand list is None, "same as above"), and
// the quality rows count from High down to Low. A stored mode the list does not show reads as the row
// nearest to it, so a menu refresh never fails on a value set elsewhere; writing an index outside a
// list throws ArgumentOutOfRangeException ("value") and writes nothing.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/di/Injector.h"
#include "game/desktop/save/DesktopSaveData.h"
#include "game/menu/settings/ISettings.h"
#include "game/save/AccessibilitySaveData.h"
#include "game/save/TouchScreenSaveData.h"
#include "packages/locomotion/LocomotionName.h"
#include "packages/locomotion/LocomotionSaveData.h"
#include "packages/rendering/QualityManager.h"

namespace Verrin::Menu::Settings {

class GameplaySettings : public ISettings {
public:
    static constexpr std::array<const char*, 4> LocomotionOptions = {"Telepath (Steps)", "Telepath (Smooth)", "Smooth Movement",
                                                                     "Teleport"};
    static constexpr std::array<const char*, 4> HandLocomotionOptions = {"Same as above", "Telepath (Steps)",
                                                                         "Telepath (Smooth)", "Teleport"};
    static constexpr std::array<const char*, 3> QualityOptions = {"High", "Normal", "Low"};
    static constexpr std::array<const char*, 3> MobileQualityOptions = {"Quality", "Balanced", "Performance"};

    bool Enabled() const override { return true; }
    void InjectMembers(Engine::DI::Injector& in) override {
        in(_locomotionSaveData);
        in(_desktopSaveData);
        in(_touchScreenSaveData);
        in(_accessibilitySaveData);
    }

    bool VirtualJoystick() const { return _touchScreenSaveData->VirtualJoystickEnabled(); }
    void SetVirtualJoystick(bool value) { _touchScreenSaveData->SetVirtualJoystickEnabled(value); }
    float Haptics() const { return _accessibilitySaveData->HapticsIntensity(); }
    void SetHaptics(float value) { _accessibilitySaveData->SetHapticsIntensity(value); }
    int32_t Locomotion() const { return LocomotionIndex(_locomotionSaveData->CurrentLocomotion()); }
    void SetLocomotion(int32_t value) { _locomotionSaveData->SetCurrentLocomotion(LocomotionAt(value)); }
    int32_t HandLocomotion() const { return HandLocomotionIndex(_locomotionSaveData->CurrentHandLocomotion()); }
    void SetHandLocomotion(int32_t value) { _locomotionSaveData->SetCurrentHandLocomotion(HandLocomotionAt(value)); }
    bool SmoothRotation() const { return _locomotionSaveData->SmoothRotation(); }
    void SetSmoothRotation(bool value) { _locomotionSaveData->SetSmoothRotation(value); }
    float CameraSensitivity() const { return _desktopSaveData->MouseSensitivity(); }
    void SetCameraSensitivity(float value) { _desktopSaveData->SetMouseSensitivity(value); }
    bool InvertTouchScreenCamera() const { return _touchScreenSaveData->InvertCameraLook(); }
    void SetInvertTouchScreenCamera(bool value) { _touchScreenSaveData->SetInvertCameraLook(value); }
    bool VideoRecordingMode() const;
    void SetVideoRecordingMode(bool value);
    int32_t Quality() const { return QualityIndex(Rendering::QualityManager::Level()); }
    void SetQuality(int32_t value) { Rendering::QualityManager::Level(QualityAt(value)); }
    int32_t MobileQuality() const { return Quality(); }
    void SetMobileQuality(int32_t value) { SetQuality(value); }

    // The controller list: Telepath 0, TelepathSmooth 1, SmoothMovementHead 2, Teleport 3; the
    // controller steering reads as "Smooth Movement", no mode (or one outside the names) as the first.
    static int32_t LocomotionIndex(Locomotion::LocomotionName name) noexcept;
    static Locomotion::LocomotionName LocomotionAt(int32_t index);
    // The hand list: None 0, Telepath 1, TelepathSmooth 2, Teleport 3; either smooth movement reads as
    // "Telepath (Smooth)", which hand tracking falls back to, a name outside the six as "Same as above".
    static int32_t HandLocomotionIndex(Locomotion::LocomotionName name) noexcept;
    static Locomotion::LocomotionName HandLocomotionAt(int32_t index);
    // Index = 2 - level.
    static int32_t QualityIndex(Rendering::QualityLevel level) noexcept;
    static Rendering::QualityLevel QualityAt(int32_t index);

private:
    std::shared_ptr<Locomotion::LocomotionSaveData> _locomotionSaveData;
    std::shared_ptr<WildWeave::DesktopSaveData> _desktopSaveData;
    std::shared_ptr<WildWeave::Save::TouchScreenSaveData> _touchScreenSaveData;
    std::shared_ptr<WildWeave::Save::AccessibilitySaveData> _accessibilitySaveData;
};

} // namespace Verrin::Menu::Settings
