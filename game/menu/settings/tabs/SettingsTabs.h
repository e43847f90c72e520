#pragma once
// Enters the six settings tabs (their classes, rows and annotations) in the type registry, and names
// the microphone provider's installer for scene files. Once per process, at start-up; again changes
// nothing.
namespace Verrin::Menu::Settings {

void RegisterSettingsTabs();

} // namespace Verrin::Menu::Settings
