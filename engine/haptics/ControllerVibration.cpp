/*
 * Keeps each controller's latest vibration under a mutex and hands accepted calls to the recorder
 * slot once that lock is released.
 */
#include "engine/haptics/ControllerVibration.h"

#include <cmath>

#include "engine/base/Exceptions.h"

namespace Engine {

void ControllerVibration::Set(float frequency, float amplitude, uint32_t controllerMask) {
    // Both checks come before any change, so a refused call alters no state and is not recorded.
    if (std::isnan(frequency)) throw ArgumentException("Vibration frequency is not a number.", "frequency");
    if (std::isnan(amplitude)) throw ArgumentException("Vibration amplitude is not a number.", "amplitude");
    const VibrationState state{frequency, amplitude};
    {
        std::lock_guard lock(_mutex);
        if (controllerMask & LeftController) _left = state;
        if (controllerMask & RightController) _right = state;
    }
    _recorder.Add({frequency, amplitude, controllerMask});
}

VibrationState ControllerVibration::Current(uint32_t controller) const {
    std::lock_guard lock(_mutex);
    // Compares whole values, not bits: a mask of 3 gets zeros.
    if (controller == LeftController) return _left;
    if (controller == RightController) return _right;
    return {};
}

void ControllerVibration::Reset() {
    {
        std::lock_guard lock(_mutex);
        _left = _right = {};
    }
    _recorder.Detach();
}

} // namespace Engine
