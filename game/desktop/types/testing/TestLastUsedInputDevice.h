#pragma once
// A last used device for tests: a gamepad, or mouse and keyboard, as the test sets it, announcing each
// switch as the service does. Main thread only.
#include "game/desktop/types/LastUsedInputDevice.h"

namespace Verrin::WildWeave::Testing {

class TestLastUsedInputDevice final : public LastUsedInputDevice {
public:
    explicit TestLastUsedInputDevice(bool gamepad = false) : gamepad(gamepad) {}

    bool IsGamepad() const override { return gamepad; }
    bool IsMouseOrKeyboard() const override { return !gamepad; }

    // Switches the device and raises the binding-group change.
    void Use(bool pad) {
        gamepad = pad;
        LastUsedBindingGroupChanged.Invoke(pad ? "Gamepad" : "Keyboard and Mouse");
    }

    bool gamepad = false;
};

} // namespace Verrin::WildWeave::Testing
