#pragma once
// The "Accessibility" tab: the added user height (through the floor adjustment) and the missing
// fingers. The finger flags are bindable properties without rows of their own, read from and written
// through FingerAccessibilityMenu (which refuses a fourth missing finger on a hand); the thumb is not
// offered. FingerAccessibility itself is a flag of the tab object that nothing reads.
#include <memory>
#include <string>

#include "engine/di/Injector.h"
#include "game/menu/settings/ISettings.h"
#include "packages/locomotion/IFloorAdjustment.h"

namespace Verrin::Menu::Settings {

class AccessibilitySettings : public ISettings {
public:
    static constexpr const char* UserHeightConverterGroup = "User height to formatted string";

    bool Enabled() const override { return true; }
    void InjectMembers(Engine::DI::Injector& in) override { in(_floorAdjustment); }

    float UserHeightAccessibility() const { return _floorAdjustment->Height(); }
    void SetUserHeightAccessibility(float value) { _floorAdjustment->SetHeight(value); }
    bool FingerAccessibility() const noexcept { return _fingerAccessibility; }
    void SetFingerAccessibility(bool value) noexcept { _fingerAccessibility = value; }

    // finger: 1 index, 2 middle, 3 ring, 4 pinky.
    static bool LeftFingerMissing(int finger);
    static void SetLeftFingerMissing(int finger, bool missing);
    static bool RightFingerMissing(int finger);
    static void SetRightFingerMissing(int finger, bool missing);

    // Registers the global converter group that shows the height with a sign and two decimals; once
    // per engine state, before the first scene (RegisterLoadTimeHooks).
    static void RegisterConverters();
    static void RegisterLoadTimeHooks();
    // "+#0.00;-#0.00;+0.00": a value that rounds to zero reads "+0.00".
    static std::string FormatUserHeight(float height);

private:
    std::shared_ptr<Locomotion::IFloorAdjustment> _floorAdjustment;
    bool _fingerAccessibility = false;
};

} // namespace Verrin::Menu::Settings
