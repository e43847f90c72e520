#pragma once
// The kind of device the player used last on the flat screen. Optional: platforms without it bind
// nothing, and readers skip what depends on it. Main thread only.
#include <string>

#include "engine/core/CallbackList.h"

namespace Verrin::WildWeave {

class LastUsedInputDevice {
public:
    virtual ~LastUsedInputDevice() = default;

    // Both false until a device was used.
    virtual bool IsGamepad() const = 0;
    virtual bool IsMouseOrKeyboard() const = 0;

    Engine::CallbackList<void(const std::string& bindingGroup)> LastUsedBindingGroupChanged;
    Engine::CallbackList<void(bool isKeyboardOrMouse)> LastUsedKeyboardOrMouseChanged;

protected:
    LastUsedInputDevice() = default;
};

} // namespace Verrin::WildWeave
