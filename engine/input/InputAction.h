#pragma once
// Actions, action maps and action assets. An action has bindings to device controls by path
// ("<Keyboard>/space", "<Gamepad>/leftStick", "<Mouse>/scroll/y") and 2D-vector composites of four
// buttons (up, down, left, right; the result is normalised, so diagonals have length 1). While enabled,
// the input update recomputes it once per frame from the current device of each binding's layout: the
// binding with the largest magnitude gives the value; the action is pressed while any binding is
// actuated to the press point (0.5). A disabled action reads as released and zero.
//
// Paths are checked when added: an unknown layout or control throws ArgumentException. Looking up an
// action or map that does not exist throws ArgumentException when asked to (throwIfNotFound).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputControls.h"
#include "engine/math/Vector2.h"

namespace Engine {

class InputActionMap;

enum class InputActionType { Button = 0, Value = 1, PassThrough = 2 };

struct InputBinding {
    std::string path;      // a control path, or "2DVector" for a composite
    std::string parts[4];  // composite parts: up, down, left, right
    bool isComposite = false;
};

class InputAction {
public:
    explicit InputAction(std::string name, InputActionType type = InputActionType::Button);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const noexcept { return _name; }
    InputActionType type() const noexcept { return _type; }
    InputActionMap* actionMap() const noexcept { return _map; }
    const std::vector<InputBinding>& bindings() const noexcept { return _bindings; }

    InputAction& AddBinding(std::string path);
    InputAction& AddVector2Composite(std::string up, std::string down, std::string left, std::string right);

    void Enable();
    void Disable();
    bool enabled() const noexcept { return _enabled; }

    bool IsPressed() const noexcept { return _pressed; }
    bool WasPressedThisFrame() const noexcept { return _pressedThisFrame; }
    bool WasReleasedThisFrame() const noexcept { return _releasedThisFrame; }
    float ReadFloat() const noexcept { return _value; }
    Vector2 ReadVector2() const noexcept { return _vector; }
    template <class T>
    T ReadValue() const;

private:
    friend class InputSystem;
    friend class InputActionMap;
    void Refresh(bool withEdges);
    ControlValue ReadBinding(const InputBinding& binding) const;

    std::string _name;
    InputActionType _type;
    InputActionMap* _map = nullptr;
    std::vector<InputBinding> _bindings;
    bool _enabled = false;
    bool _pressed = false, _pressedThisFrame = false, _releasedThisFrame = false;
    float _value = 0.0f;
    Vector2 _vector;
};

template <>
inline float InputAction::ReadValue<float>() const {
    return ReadFloat();
}
template <>
inline Vector2 InputAction::ReadValue<Vector2>() const {
    return ReadVector2();
}

class InputActionMap {
public:
    explicit InputActionMap(std::string name) : _name(std::move(name)) {}
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const noexcept { return _name; }
    // A second action of the same name throws ArgumentException. It is enabled with the map.
    InputAction& AddAction(std::string name, InputActionType type = InputActionType::Button);
    InputAction* FindAction(std::string_view name, bool throwIfNotFound = false) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const noexcept { return _actions; }

    void Enable();
    void Disable();
    bool enabled() const noexcept { return _enabled; }

private:
    std::string _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
    bool _enabled = false;
};

class InputActionAsset {
public:
    InputActionMap& AddActionMap(std::string name);
    InputActionMap* FindActionMap(std::string_view name, bool throwIfNotFound = false) const;
    // "map/action", or a bare action name searched in every map in order.
    InputAction* FindAction(std::string_view nameOrPath, bool throwIfNotFound = false) const;
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const noexcept { return _maps; }

    void Enable();
    void Disable();

private:
    std::vector<std::unique_ptr<InputActionMap>> _maps;
};

} // namespace Engine
