#pragma once
// A gamepad's two rumble motors (low- and high-frequency), as a sink that records every call.
// Speeds are 0..1 (clamped); NaN throws ArgumentException. While paused the motors are still, and
// resuming restores the speeds last set. Any thread.
#include <mutex>

#include "engine/haptics/HapticCallLog.h"

namespace Engine {

enum class RumbleOp { SetMotorSpeeds, Pause, Resume, Reset };

struct RumbleCall {
    RumbleOp op = RumbleOp::SetMotorSpeeds;
    float lowFrequency = 0.0f;
    float highFrequency = 0.0f;
};

class GamepadRumble {
public:
    void SetMotorSpeeds(float lowFrequency, float highFrequency);
    void Pause();
    void Resume();
    // Both motors to 0, and not paused.
    void Reset();

    // What the motors do now (0 while paused).
    float lowFrequency() const;
    float highFrequency() const;
    bool isPaused() const;

    const HapticCallLog<RumbleCall>& log() const noexcept { return _log; }

private:
    mutable std::mutex _mutex;
    float _low = 0.0f, _high = 0.0f;
    bool _paused = false;
    HapticCallLog<RumbleCall> _log;
};

} // namespace Engine
