#pragma once
// Run-time choices of a drop-down row. OptionsChanged is raised after the list has changed.
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"

namespace Verrin::Menu::Settings {

class IOptionsProvider {
public:
    virtual ~IOptionsProvider() = default;
    virtual const std::vector<std::string>& GetOptions() const = 0;
    Engine::CallbackList<void()> OptionsChanged;
};

} // namespace Verrin::Menu::Settings
