/*
 * Stores two switches for touch input and tells listeners about changes to one of them. The
 * joystick setter stores first and then raises its event; the camera setter just stores, so code
 * that depends on it has to read the getter.
 */
#pragma once
// Touch-screen controls ("touch-screen", version 0). Left alone by the progress reset.
#include <cstdint>
#include <string>

#include "engine/core/CallbackList.h"
#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class TouchScreenSaveData : public Saving::SaveData {
public:
    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "touch-screen"; }
    // Writes the fields directly, so joystick listeners are not told when a reset turns the
    // joystick off.
    void Reset() override {
        _virtualJoystickEnabled = false;
        _invertCameraLook = false;
    }
    void SerializeFields(Saving::SaveFields& fields) override {
        fields("_virtualJoystickEnabled", _virtualJoystickEnabled);
        fields("_invertCameraLook", _invertCameraLook);
    }

    bool VirtualJoystickEnabled() const noexcept { return _virtualJoystickEnabled; }
    // Raises only when the value changes.
    void SetVirtualJoystickEnabled(bool value) {
        if (value == _virtualJoystickEnabled) return;
        // Stored before the event, so a listener that calls VirtualJoystickEnabled() already sees
        // the new value.
        _virtualJoystickEnabled = value;
        VirtualJoystickEnabledChangedEvent.Invoke(value);
    }
    bool InvertCameraLook() const noexcept { return _invertCameraLook; }
    void SetInvertCameraLook(bool value) noexcept { _invertCameraLook = value; }

    Engine::CallbackList<void(bool)> VirtualJoystickEnabledChangedEvent;

private:
    bool _virtualJoystickEnabled = false;
    bool _invertCameraLook = false;
};

} // namespace Verrin::WildWeave::Save
