/*
 * Turns control names from binding paths into values read from a keyboard, mouse or gamepad. Name
 * tables map a button name to the index of its ButtonControl, and vector controls are matched by
 * name with an optional axis suffix. Feed calls change pending state, Latch copies it into the
 * readable state, and ReadControl reports what was latched. The static IsControl functions accept
 * the same names as ReadControl without needing a device.
 */
#include "engine/input/InputDevices.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/input/InputSystem.h"

namespace Engine {

namespace {

// A vector control with optional "/x" or "/y".
bool ReadVector(std::string_view control, std::string_view name, Vector2 value, ControlValue& out) {
    // The bare name yields the whole vector, a suffixed one a single axis. For "scroll/y" against
    // "scroll", the size is 6 + 2, index 6 holds '/', and the last character selects value.y. On a
    // mismatch out stays untouched, so callers can chain several attempts.
    if (control == name) {
        out = ControlValue::From(value);
        return true;
    }
    if (control.size() == name.size() + 2 && control.substr(0, name.size()) == name && control[name.size()] == '/') {
        if (control.back() == 'x') {
            out = ControlValue::Axis(value.x);
            return true;
        }
        if (control.back() == 'y') {
            out = ControlValue::Axis(value.y);
            return true;
        }
    }
    return false;
}

// Indexed by the numeric value of Key, so the order must follow the enum. The assertion below
// checks the number of entries, not their order.
const char* const kKeyNames[] = {
    "space", "enter", "tab", "escape", "backspace", "delete", "insert", "home", "end", "pageUp", "pageDown",
    "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt",
    "upArrow", "downArrow", "leftArrow", "rightArrow",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "minus", "equals", "comma", "period", "slash", "backslash", "semicolon", "quote", "backquote", "leftBracket", "rightBracket",
};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<std::size_t>(Key::Count));

// These two tables are indexed by MouseButton and GamepadButton, so a new enumerator needs its
// name at the same position.
const char* const kMouseButtons[] = {"leftButton", "rightButton", "middleButton", "forwardButton", "backButton"};
const char* const kGamepadButtons[] = {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder",
                                       "rightShoulder", "leftTrigger", "rightTrigger", "leftStickPress",
                                       "rightStickPress", "start", "select", "dpad/up", "dpad/down", "dpad/left",
                                       "dpad/right"};

// Linear search that returns the position in the table, which doubles as the enum value and array
// index, or -1 when the name is absent.
template <std::size_t N>
int IndexOf(const char* const (&names)[N], std::string_view control) {
    for (std::size_t i = 0; i < N; ++i)
        if (control == names[i]) return static_cast<int>(i);
    return -1;
}

template <class Array, class E>
auto& At(Array& array, E e, const char* what) {
    // A negative enum value converts to a huge unsigned index, so one comparison rejects both
    // ends. Count equals the array size and throws as well.
    const auto i = static_cast<std::size_t>(e);
    if (i >= array.size()) throw ArgumentOutOfRangeException(what);
    return array[i];
}

} // namespace

// ---- Keyboard ----

Keyboard* Keyboard::current() { return InputSystem::Current<Keyboard>(); }

const char* Keyboard::ControlName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    if (i >= static_cast<std::size_t>(Key::Count)) throw ArgumentOutOfRangeException("key");
    return kKeyNames[i];
}

// "anyKey" has no entry in Key or the name table, so it is tested separately here and in
// ReadControl.
bool Keyboard::IsControl(std::string_view control) { return control == "anyKey" || IndexOf(kKeyNames, control) >= 0; }

const ButtonControl& Keyboard::key(Key k) const { return At(_keys, k, "key"); }
ButtonControl& Keyboard::key(Key k) { return At(_keys, k, "key"); }

bool Keyboard::ReadControl(std::string_view control, ControlValue& out) const {
    if (control == "anyKey") {
        out = ControlValue();
        // The flags are combined across keys independently. With A held and B going down this
        // frame, pressed and pressedThisFrame are both true; when B is let go, releasedThisFrame
        // is true although A keeps pressed true.
        for (const ButtonControl& k : _keys) {
            out.pressed |= k.isPressed();
            out.pressedThisFrame |= k.wasPressedThisFrame();
            out.releasedThisFrame |= k.wasReleasedThisFrame();
        }
        out.value = out.pressed ? 1.0f : 0.0f;
        return true;
    }
    const int i = IndexOf(kKeyNames, control);
    if (i < 0) return false;
    out = ControlValue::From(_keys[static_cast<std::size_t>(i)]);
    return true;
}

void Keyboard::Latch() {
    for (ButtonControl& k : _keys) k.Latch();
    // The swap publishes the typed text for one frame. Pending then holds the previous frame's
    // text, which would reappear at the next update without the clear.
    _text.swap(_pendingText);
    _pendingText.clear();
}

// ---- Mouse ----

Mouse::Mouse() {
    // Movement and scrolling fed in several pieces between two updates must sum up, while the
    // position keeps the last value set.
    _delta.SetAccumulating(true);
    _scroll.SetAccumulating(true);
}

Mouse* Mouse::current() { return InputSystem::Current<Mouse>(); }

bool Mouse::IsControl(std::string_view control) {
    if (IndexOf(kMouseButtons, control) >= 0) return true;
    // Runs the name through the same matcher as ReadControl with a dummy vector; just the return
    // value matters.
    ControlValue ignored;
    for (const char* v : {"position", "delta", "scroll"})
        if (ReadVector(control, v, Vector2(), ignored)) return true;
    return false;
}

const ButtonControl& Mouse::button(MouseButton b) const { return At(_buttons, b, "button"); }
ButtonControl& Mouse::button(MouseButton b) { return At(_buttons, b, "button"); }

void Mouse::MoveTo(Vector2 position) {
    // The delta is measured from the last fed position, not the latched one, so several moves
    // before an update add up. From (0, 0), moving to (10, 0) and then (15, 0) adds 10 and 5,
    // giving a delta of 15. The fed position must be replaced after the subtraction.
    _delta.Add(position - _fedPosition);
    _position.Set(position);
    _fedPosition = position;
}

void Mouse::MoveBy(Vector2 delta) { MoveTo(_fedPosition + delta); }

bool Mouse::ReadControl(std::string_view control, ControlValue& out) const {
    const int i = IndexOf(kMouseButtons, control);
    if (i >= 0) {
        out = ControlValue::From(_buttons[static_cast<std::size_t>(i)]);
        return true;
    }
    return ReadVector(control, "position", position(), out) || ReadVector(control, "delta", delta(), out) ||
           ReadVector(control, "scroll", scroll(), out);
}

void Mouse::Latch() {
    _position.Latch();
    _delta.Latch();
    _scroll.Latch();
    for (ButtonControl& b : _buttons) b.Latch();
}

// ---- Gamepad ----

Gamepad* Gamepad::current() { return InputSystem::Current<Gamepad>(); }

bool Gamepad::IsControl(std::string_view control) {
    // Directions such as "dpad/up" are buttons in the table, whereas "dpad", "dpad/x" and "dpad/y"
    // fall through to the vector match.
    if (IndexOf(kGamepadButtons, control) >= 0) return true;
    ControlValue ignored;
    for (const char* v : {"leftStick", "rightStick", "dpad"})
        if (ReadVector(control, v, Vector2(), ignored)) return true;
    return false;
}

const ButtonControl& Gamepad::button(GamepadButton b) const { return At(_buttons, b, "button"); }
ButtonControl& Gamepad::button(GamepadButton b) { return At(_buttons, b, "button"); }

Vector2 Gamepad::dpad() const {
    auto v = [&](GamepadButton b) { return button(b).isPressed() ? 1.0f : 0.0f; };
    // Opposite directions held together cancel to 0. Right and up together give (1, 1), which is
    // not normalised.
    return Vector2(v(GamepadButton::DpadRight) - v(GamepadButton::DpadLeft), v(GamepadButton::DpadUp) - v(GamepadButton::DpadDown));
}

void Gamepad::SetStick(GamepadStick stick, Vector2 value) {
    // The value is used as an index into the two sticks, so it is checked before the cast.
    if (static_cast<int>(stick) < 0 || static_cast<int>(stick) > 1) throw ArgumentOutOfRangeException("stick");
    _sticks[static_cast<std::size_t>(stick)].Set(value);
}

bool Gamepad::ReadControl(std::string_view control, ControlValue& out) const {
    const int i = IndexOf(kGamepadButtons, control);
    if (i >= 0) {
        out = ControlValue::From(_buttons[static_cast<std::size_t>(i)]);
        return true;
    }
    return ReadVector(control, "leftStick", leftStick(), out) || ReadVector(control, "rightStick", rightStick(), out) ||
           ReadVector(control, "dpad", dpad(), out);
}

void Gamepad::Latch() {
    // The d-pad needs no latch of its own because dpad() is computed from the latched buttons.
    for (ButtonControl& b : _buttons) b.Latch();
    for (Vector2Control& s : _sticks) s.Latch();
}

} // namespace Engine
