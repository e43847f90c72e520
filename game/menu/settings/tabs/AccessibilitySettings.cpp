/*
 * Backs the accessibility tab: passes finger flags to and from the shared finger menu state, and
 * turns the user height into signed text. The load-time hook registers a global converter group,
 * through which bindings reach the formatter.
 */
#include "game/menu/settings/tabs/AccessibilitySettings.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/RuntimeInitialize.h"
#include "engine/uitk/ConverterGroups.h"
#include "game/snippets/accessibility/FingerAccessibilityMenu.h"

namespace Verrin::Menu::Settings {

using Snippets::FingerAccessibilityMenu;

// The finger number indexes the hand's flags directly, so callers must keep to the numbering in
// the header.
bool AccessibilitySettings::LeftFingerMissing(int finger) { return FingerAccessibilityMenu::LeftHand()[finger]; }
void AccessibilitySettings::SetLeftFingerMissing(int finger, bool missing) { FingerAccessibilityMenu::SetLeftFinger(finger, missing); }
bool AccessibilitySettings::RightFingerMissing(int finger) { return FingerAccessibilityMenu::RightHand()[finger]; }
void AccessibilitySettings::SetRightFingerMissing(int finger, bool missing) { FingerAccessibilityMenu::SetRightFinger(finger, missing); }

std::string AccessibilitySettings::FormatUserHeight(float height) {
    // Two decimals, halves away from zero; a value that rounds to zero takes the zero section.
    const double hundredths = std::round(static_cast<double>(height) * 100.0);
    // Tested after rounding: -0.004 becomes -0.4 hundredths, rounds to negative zero, equals 0.0
    // and so never prints as "-0.00". NaN and infinities take the same text.
    if (hundredths == 0.0 || !std::isfinite(hundredths)) return "+0.00";
    char text[64];
    // The sign is written separately from the magnitude: -0.126 rounds to -13 hundredths and
    // prints "-0.13". Even the largest float needs under 50 characters here.
    std::snprintf(text, sizeof text, "%c%.2f", hundredths < 0.0 ? '-' : '+', std::fabs(hundredths) / 100.0);
    return text;
}

void AccessibilitySettings::RegisterConverters() {
    // A group already registered under this name is kept, so a repeated call changes nothing.
    if (Engine::UIElements::ConverterGroups::TryGetConverterGroup(UserHeightConverterGroup)) return;
    auto group = std::make_shared<Engine::UIElements::ConverterGroup>(UserHeightConverterGroup);
    group->AddConverter<float, std::string>([](const float& height) { return FormatUserHeight(height); });
    Engine::UIElements::ConverterGroups::RegisterGlobalConverterGroup(std::move(group));
}

void AccessibilitySettings::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::SubsystemRegistration, "Menu.Settings.UserHeightConverters",
                                        &AccessibilitySettings::RegisterConverters);
}

} // namespace Verrin::Menu::Settings
