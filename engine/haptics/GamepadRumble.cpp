/*
 * Keeps the two motor speeds and the pause flag behind one mutex, and reports each accepted call
 * to the recorder slot once that mutex is released. Pausing only masks the stored speeds.
 */
#include "engine/haptics/GamepadRumble.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"

namespace Engine {

void GamepadRumble::SetMotorSpeeds(float lowFrequency, float highFrequency) {
    // Checked before anything is stored, because std::clamp would let NaN through; a refused call
    // changes neither speed and records nothing.
    if (std::isnan(lowFrequency)) throw ArgumentException("Motor speed is not a number.", "lowFrequency");
    if (std::isnan(highFrequency)) throw ArgumentException("Motor speed is not a number.", "highFrequency");
    {
        std::lock_guard lock(_mutex);
        _low = std::clamp(lowFrequency, 0.0f, 1.0f);
        _high = std::clamp(highFrequency, 0.0f, 1.0f);
    }
    // The record keeps the speeds as asked: 1.5 is recorded as 1.5, while _high holds 1.
    _recorder.Add({RumbleOp::SetMotorSpeeds, lowFrequency, highFrequency});
}

void GamepadRumble::Pause() {
    {
        std::lock_guard lock(_mutex);
        _paused = true;
    }
    _recorder.Add({RumbleOp::Pause, 0.0f, 0.0f});
}

void GamepadRumble::Resume() {
    {
        std::lock_guard lock(_mutex);
        _paused = false;
    }
    _recorder.Add({RumbleOp::Resume, 0.0f, 0.0f});
}

void GamepadRumble::Reset() {
    {
        std::lock_guard lock(_mutex);
        _low = _high = 0.0f;
        _paused = false;
    }
    _recorder.Add({RumbleOp::Reset, 0.0f, 0.0f});
}

float GamepadRumble::lowFrequency() const {
    std::lock_guard lock(_mutex);
    return _paused ? 0.0f : _low;
}
float GamepadRumble::highFrequency() const {
    std::lock_guard lock(_mutex);
    return _paused ? 0.0f : _high;
}
bool GamepadRumble::isPaused() const {
    std::lock_guard lock(_mutex);
    return _paused;
}

} // namespace Engine
