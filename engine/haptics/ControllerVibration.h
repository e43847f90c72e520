#pragma once
// The headset controllers' vibration: a sink that records every request and keeps the latest
// frequency and amplitude per controller. Controller masks: 1 left touch controller, 2 right touch
// controller; a mask with several bits (-1 for all) sets each of them.
#include <cstdint>
#include <mutex>

#include "engine/haptics/HapticCallLog.h"

namespace Engine {

struct VibrationCall {
    float frequency = 0.0f;
    float amplitude = 0.0f;
    uint32_t controllerMask = 0;
};

struct VibrationState {
    float frequency = 0.0f;
    float amplitude = 0.0f;
};

class ControllerVibration {
public:
    static constexpr uint32_t LeftController = 1;
    static constexpr uint32_t RightController = 2;

    // Stores the values as given (the device decides what it makes of them); NaN throws ArgumentException.
    // Any thread.
    void Set(float frequency, float amplitude, uint32_t controllerMask);
    // The latest values of one controller (LeftController or RightController).
    VibrationState Current(uint32_t controller) const;

    const HapticCallLog<VibrationCall>& log() const noexcept { return _log; }
    void Reset();

private:
    mutable std::mutex _mutex;
    VibrationState _left, _right;
    HapticCallLog<VibrationCall> _log;
};

} // namespace Engine
