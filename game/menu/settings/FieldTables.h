#pragma once
// Names the settings view's components for scene files.
namespace Verrin::Menu::Settings {

void RegisterSettingsFieldTables();

} // namespace Verrin::Menu::Settings
