/*
 * Computes a control output from the error, its running integral and its change since the previous
 * call, so each controller must be given the errors of one signal, in order.
 */
#include "packages/pid/PIDController.h"

#include "engine/scene/Time.h"

namespace Verrin::PID {

float PIDController::Update(float error, float dt) noexcept {
    const float integral = _integral + error * dt;
    float output = _kp * error + _ki * integral;
    // With the default gains, a fresh controller given error 1 over 0.5 s returns 0.2 + 0.025 + 2
    // = 2.225.
    if (dt > 0.0f) output += _kd * (error - _lastError) / dt;
    _lastError = error;
    _integral = integral;
    return output;
}

float PIDController::Update(float error) noexcept { return Update(error, Engine::Time::deltaTime()); }

Engine::Vector3 Vector3PIDController::Update(Engine::Vector3 error, float dt) noexcept {
    const float x = _xPidController.Update(error.x, dt);
    const float y = _yPidController.Update(error.y, dt);
    const float z = _zPidController.Update(error.z, dt);
    return {x, y, z};
}

} // namespace Verrin::PID
