#pragma once
// Controls of the scripted input devices. The feed (tests, the game runner) writes a control's pending
// value at any time; the input update at the start of each frame latches it, so a frame reads one
// consistent state. A press and release between two updates still counts as pressed and released in
// the frame that follows.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace Engine {

class ButtonControl {
public:
    // A button counts as pressed from this value on (analogue triggers).
    static constexpr float PressPoint = 0.5f;

    bool isPressed() const noexcept { return _pressed; }
    bool wasPressedThisFrame() const noexcept { return _pressedThisFrame; }
    bool wasReleasedThisFrame() const noexcept { return _releasedThisFrame; }
    float value() const noexcept { return _value; }

    // Feed: value 0..1 (clamped; NaN throws ArgumentException), or fully down / up.
    void SetValue(float value);
    void SetPressed(bool pressed) { SetValue(pressed ? 1.0f : 0.0f); }

    void Latch();
    void Clear();

private:
    float _pending = 0.0f;
    float _value = 0.0f;
    bool _pressed = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    int _presses = 0;
    int _releases = 0;
};

// A 2D control (sticks, pointer position, deltas); the feed sets or adds to it.
class Vector2Control {
public:
    Vector2 value() const noexcept { return _value; }
    void Set(Vector2 value);
    // Accumulating controls (deltas, scroll) add up everything fed since the last update.
    void Add(Vector2 amount);
    void Latch();
    void Clear();
    void SetAccumulating(bool accumulating) noexcept { _accumulating = accumulating; }

private:
    Vector2 _pending;
    Vector2 _value;
    bool _accumulating = false;
};

// What a binding reads from one control.
struct ControlValue {
    float value = 0.0f;
    Vector2 vector;
    bool isVector = false;
    bool pressed = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;

    float Magnitude() const;
    static ControlValue From(const ButtonControl& button);
    static ControlValue From(Vector2 vector);
    static ControlValue Axis(float value);
};

} // namespace Engine
