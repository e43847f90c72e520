#pragma once
// The walk every time-window variable makes: the frames of the window of `duration` seconds that
// ends at the evaluated frame, oldest first, ending with that frame itself (its GetFrames(duration,
// false)); none for a frame without a history. The input is evaluated on each frame in turn and its
// value handed on before the next frame is visited, so the input's cache ends on the evaluated
// frame. The pooled enumerator is disposed when the walk ends, also when an evaluation throws.
#include "packages/gestures/IUserFrameEnumerator.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/UserFrame.h"

namespace Verrin::Gestures::Detail {

// Steps of the rates shorter than this (seconds) are skipped.
inline constexpr float ShortestRateStep = 0.000001f;

class WindowFrames {
public:
    WindowFrames(const UserFrame& frame, float duration) : _frames(&frame.GetFrames(duration, false)) {}
    ~WindowFrames() { _frames->Dispose(); }
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;

    bool MoveNext() { return _frames->MoveNext(); }
    const UserFrame& Current() const { return _frames->Current(); }

private:
    IUserFrameEnumerator* _frames; // frame-local
};

// visit(value, timestamp) for each frame of the window; the value reference lives until the next call.
template <class T, class Visit>
void ForEachInWindow(const UserFrame& frame, float duration, IVariable<T>& variable, Visit&& visit) {
    WindowFrames frames(frame, duration);
    while (frames.MoveNext()) {
        const UserFrame& current = frames.Current();
        visit(variable.GetValue(current), current.Timestamp);
    }
}

// The rates of change along a window, step by step: a step starts at the first frame, and a later
// frame ends it, and starts the next, unless its time after the step's start is not positive or is
// shorter than shortestStep: such a frame is skipped and the start kept. So frames that share a
// timestamp never make a rate (no division by zero). onRate gets (v - p) / (u - t) of each step.
template <class T>
class RateSteps {
public:
    explicit RateSteps(float shortestStep) : _shortestStep(shortestStep) {}

    template <class OnRate>
    void Visit(const T& value, float timestamp, OnRate&& onRate) {
        if (_started) {
            const float span = timestamp - _timestamp;
            if (!(span > 0.0f) || span < _shortestStep) return;
            onRate((value - _value) / span);
        }
        _started = true;
        _value = value;
        _timestamp = timestamp;
    }

private:
    float _shortestStep;
    T _value{};
    float _timestamp = 0.0f;
    bool _started = false;
};

} // namespace Verrin::Gestures::Detail
