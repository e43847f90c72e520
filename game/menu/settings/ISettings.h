#pragma once
// One settings tab: every registered concrete class implementing it is a tab of the settings view.
// Made anew through the container each time the view is built; its properties read and write the
// values where they live.
#include "engine/di/Injector.h"

namespace Verrin::Menu::Settings {

class ISettings {
public:
    virtual ~ISettings() = default;
    // A tab whose Enabled() is false is not shown.
    virtual bool Enabled() const = 0;
    // Collaborators from the container.
    virtual void InjectMembers(Engine::DI::Injector&) {}
};

// Enters ISettings in the type registry (once), so that tab classes can name it as their interface.
void RegisterSettingsInterface();

} // namespace Verrin::Menu::Settings
