#pragma once
// The scripted keyboard, mouse and gamepad (the touch screen: Touchscreen.h). Devices are added to the input system (InputSystem::
// AddDevice); `current()` of each kind is the one added last that is still there. Controls are named
// as in binding paths: "<Keyboard>/space", "<Mouse>/leftButton", "<Mouse>/scroll/y",
// "<Gamepad>/buttonSouth", "<Gamepad>/leftStick".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/haptics/GamepadRumble.h"
#include "engine/input/InputControls.h"

namespace Engine {

class InputDevice {
public:
    virtual ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    // "Keyboard", "Mouse", "Gamepad" or "Touchscreen" (or a derived device's own name).
    virtual const char* layout() const noexcept = 0;
    // Whether bindings to `layout` read this device (a derived device also answers to its base's).
    virtual bool IsLayout(std::string_view name) const { return name == layout(); }
    const std::string& name() const noexcept { return _name; }
    int32_t deviceId() const noexcept { return _id; }

    // Reads a control by its path name below the device ("space", "leftStick/x"); false when unknown.
    virtual bool ReadControl(std::string_view control, ControlValue& out) const = 0;
    // Latches the fed state (the input update).
    virtual void Latch() = 0;

protected:
    InputDevice() = default;

private:
    friend class InputSystem;
    std::string _name;
    int32_t _id = 0;
};

enum class Key : int32_t {
    Space, Enter, Tab, Escape, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Backslash, Semicolon, Quote, Backquote, LeftBracket, RightBracket,
    Count
};

class Keyboard final : public InputDevice {
public:
    static Keyboard* current();
    // The control name of a key in binding paths ("space", "a", "1", "leftShift").
    static const char* ControlName(Key key);
    static bool IsControl(std::string_view control);

    const char* layout() const noexcept override { return "Keyboard"; }
    const ButtonControl& key(Key k) const;
    ButtonControl& key(Key k);
    // Feed.
    void SetKey(Key k, bool down) { key(k).SetPressed(down); }
    // Text typed since the last update (feed: Type), readable for the frame.
    const std::string& textThisFrame() const noexcept { return _text; }
    void Type(std::string_view text) { _pendingText += text; }

    bool ReadControl(std::string_view control, ControlValue& out) const override;
    void Latch() override;

private:
    std::array<ButtonControl, static_cast<std::size_t>(Key::Count)> _keys{};
    std::string _pendingText, _text;
};

enum class MouseButton : int32_t { Left, Right, Middle, Forward, Back, Count };

class Mouse final : public InputDevice {
public:
    Mouse();
    static Mouse* current();
    static bool IsControl(std::string_view control);

    const char* layout() const noexcept override { return "Mouse"; }
    // Pointer position in pixels; delta and scroll add up what was fed since the last update.
    Vector2 position() const noexcept { return _position.value(); }
    Vector2 delta() const noexcept { return _delta.value(); }
    Vector2 scroll() const noexcept { return _scroll.value(); }
    const ButtonControl& button(MouseButton b) const;
    ButtonControl& button(MouseButton b);

    // Feed. MoveTo also adds the move to the delta; WarpCursorPosition moves without a delta.
    void MoveTo(Vector2 position);
    void MoveBy(Vector2 delta);
    void WarpCursorPosition(Vector2 position) { _position.Set(position); }
    void Scroll(Vector2 amount) { _scroll.Add(amount); }
    void SetButton(MouseButton b, bool down) { button(b).SetPressed(down); }

    bool ReadControl(std::string_view control, ControlValue& out) const override;
    void Latch() override;

private:
    Vector2 _fedPosition;
    Vector2Control _position, _delta, _scroll;
    std::array<ButtonControl, static_cast<std::size_t>(MouseButton::Count)> _buttons{};
};

enum class GamepadButton : int32_t {
    South, East, West, North, LeftShoulder, RightShoulder, LeftTrigger, RightTrigger,
    LeftStickPress, RightStickPress, Start, Select, DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
enum class GamepadStick : int32_t { Left, Right };

class Gamepad final : public InputDevice {
public:
    static Gamepad* current();
    static bool IsControl(std::string_view control);

    const char* layout() const noexcept override { return "Gamepad"; }
    const ButtonControl& button(GamepadButton b) const;
    ButtonControl& button(GamepadButton b);
    Vector2 leftStick() const noexcept { return _sticks[0].value(); }
    Vector2 rightStick() const noexcept { return _sticks[1].value(); }
    // The d-pad as a vector (right and up positive).
    Vector2 dpad() const;

    // Feed. Triggers are analogue buttons (SetButton with a value).
    void SetButton(GamepadButton b, bool down) { button(b).SetPressed(down); }
    void SetButtonValue(GamepadButton b, float value) { button(b).SetValue(value); }
    void SetStick(GamepadStick stick, Vector2 value);

    // Rumble, recorded by the device's motors.
    void SetMotorSpeeds(float lowFrequency, float highFrequency) { _rumble.SetMotorSpeeds(lowFrequency, highFrequency); }
    void PauseHaptics() { _rumble.Pause(); }
    void ResumeHaptics() { _rumble.Resume(); }
    void ResetHaptics() { _rumble.Reset(); }
    GamepadRumble& rumble() noexcept { return _rumble; }

    bool ReadControl(std::string_view control, ControlValue& out) const override;
    void Latch() override;

private:
    std::array<ButtonControl, static_cast<std::size_t>(GamepadButton::Count)> _buttons{};
    std::array<Vector2Control, 2> _sticks{};
    GamepadRumble _rumble;
};

} // namespace Engine
