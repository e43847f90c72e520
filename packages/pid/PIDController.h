#pragma once
// A proportional-integral-derivative controller for one float, and one for three axes made of three of
// them. Plain values: a component that holds one tunes its gains and keeps it across frames. The
// integral is not limited.
#include "engine/math/Vector3.h"

namespace Verrin::PID {

class PIDController {
public:
    // Proportional constant: counters the current error.
    float _kp = 0.2f;
    // Integral constant: counters the accumulated error.
    float _ki = 0.05f;
    // Derivative constant: fights oscillation.
    float _kd = 1.0f;
    float _lastError = 0.0f;
    // Accumulated error x time.
    float _integral = 0.0f;

    // The output for `error` after `dt` seconds. A step of no time (paused, or a time scale of 0) has no
    // rate of change: the derivative is left out then instead of dividing by zero.
    float Update(float error, float dt) noexcept;
    // The same over the engine's scaled frame time.
    float Update(float error) noexcept;
};

class Vector3PIDController {
public:
    PIDController _xPidController;
    PIDController _yPidController;
    PIDController _zPidController;

    // Each axis through its own controller, x, y, z in that order.
    Engine::Vector3 Update(Engine::Vector3 error, float dt) noexcept;
};

} // namespace Verrin::PID
