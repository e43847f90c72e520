#pragma once
// A gamepad's two rumble motors (low- and high-frequency). They keep their latest speeds; a test that
// wants the calls themselves attaches a recorder.
// Speeds are 0..1 (clamped); NaN throws ArgumentException. While paused the motors are still, and
// resuming restores the speeds last set. Any thread.
#include <cstddef>
#include <memory>
#include <mutex>

#include "engine/haptics/HapticRecorder.h"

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

    using Recorder = HapticRecorder<RumbleCall>;
    // Records the calls made from now on until DetachRecorder (Reset is a call like the others).
    std::shared_ptr<Recorder> AttachRecorder(std::size_t capacity = Recorder::DefaultCapacity) {
        return _recorder.Attach(capacity);
    }
    void DetachRecorder() { _recorder.Detach(); }

private:
    mutable std::mutex _mutex;
    float _low = 0.0f, _high = 0.0f;
    bool _paused = false;
    HapticRecorderSlot<RumbleCall> _recorder;
};

} // namespace Engine
