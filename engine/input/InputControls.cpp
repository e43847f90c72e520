/*
 * Buffers device input between frames: setters write a pending value, and Latch publishes it and
 * works out the edges, so new input does not alter what readers see until the next Latch.
 * ControlValue gives buttons, vectors and single axes one form that can be compared by magnitude.
 */
#include "engine/input/InputControls.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"

namespace Engine {

void ButtonControl::SetValue(float value) {
    // Has to precede the clamp, which would let NaN through.
    if (std::isnan(value)) throw ArgumentException("A button's value is not a number.", "value");
    value = std::clamp(value, 0.0f, 1.0f);
    // Crossings are counted against the pending value, not the latched one, so 0, 1, 0 between two
    // latches still leaves one press and one release.
    const bool was = _pending >= PressPoint;
    const bool now = value >= PressPoint;
    if (now && !was) ++_presses;
    if (was && !now) ++_releases;
    _pending = value;
}

void ButtonControl::Latch() {
    const bool previous = _pressed;
    _value = _pending;
    _pressed = _value >= PressPoint;
    // A tap from rest reports both edges in one frame although the button ends up not pressed.
    const bool tapped = !previous && _presses > 0 && _releases > 0;
    _pressedThisFrame = !previous && (_pressed || _presses > 0);
    _releasedThisFrame = (previous && (!_pressed || _releases > 0)) || (tapped && !_pressed);
    _presses = 0;
    _releases = 0;
}

void ButtonControl::Clear() { *this = ButtonControl(); }

void Vector2Control::Set(Vector2 value) {
    if (std::isnan(value.x) || std::isnan(value.y)) throw ArgumentException("A 2D control's value is not a number.", "value");
    _pending = value;
}

void Vector2Control::Add(Vector2 amount) {
    if (std::isnan(amount.x) || std::isnan(amount.y)) throw ArgumentException("A 2D control's value is not a number.", "amount");
    _pending = _pending + amount;
}

void Vector2Control::Latch() {
    _value = _pending;
    // An accumulating control sums anew for each frame; any other keeps its last value until set
    // again.
    if (_accumulating) _pending = Vector2();
}

// Leaves _accumulating as it is, so the control keeps its mode.
void Vector2Control::Clear() {
    _pending = _value = Vector2();
}

float ControlValue::Magnitude() const { return isVector ? vector.magnitude() : std::fabs(value); }

ControlValue ControlValue::From(const ButtonControl& button) {
    ControlValue v;
    v.value = button.value();
    v.pressed = button.isPressed();
    v.pressedThisFrame = button.wasPressedThisFrame();
    v.releasedThisFrame = button.wasReleasedThisFrame();
    return v;
}

// Judges pressed by length: (0.3, 0.3) is about 0.42 and stays below the press point of 0.5. No
// edges are set.
ControlValue ControlValue::From(Vector2 vector) {
    ControlValue v;
    v.vector = vector;
    v.isVector = true;
    v.value = vector.magnitude();
    v.pressed = v.value >= ButtonControl::PressPoint;
    return v;
}

// The value keeps its sign while pressed ignores it, so -0.7 counts as pressed.
ControlValue ControlValue::Axis(float value) {
    ControlValue v;
    v.value = value;
    v.pressed = std::fabs(value) >= ButtonControl::PressPoint;
    return v;
}

} // namespace Engine
