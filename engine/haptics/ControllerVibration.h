#pragma once
// The headset controllers' vibration: keeps the latest frequency and amplitude per controller, as the
// device does; a test that wants the calls themselves attaches a recorder. Controller masks: 1 left touch
// controller, 2 right touch controller; a mask with several bits (-1 for all) sets each of them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/haptics/HapticRecorder.h"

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

    using Recorder = HapticRecorder<VibrationCall>;
    // Records the calls made from now on until DetachRecorder or Reset.
    std::shared_ptr<Recorder> AttachRecorder(std::size_t capacity = Recorder::DefaultCapacity) {
        return _recorder.Attach(capacity);
    }
    void DetachRecorder() { _recorder.Detach(); }
    // Both controllers still, and no recorder.
    void Reset();

private:
    mutable std::mutex _mutex;
    VibrationState _left, _right;
    HapticRecorderSlot<VibrationCall> _recorder;
};

} // namespace Engine
