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
//
// Bindings belong to binding groups (the control schemes' names). A map's binding mask keeps only the
// bindings of its groups (a binding in no group is masked out too); with the mask cleared every binding
// applies. Phase callbacks run from the input update: a button starts and performs when pressed and is
// cancelled when released; a value starts and performs when it leaves rest, performs again on every
// change and is cancelled back at rest; a pass-through performs on every change. Disabling an action that
// has started cancels it. Each callback is also raised as the map's actionTriggered, with the device of
// the control that drove the action (the strongest binding; on cancelling the one that drove it last).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/input/InputControls.h"
#include "engine/math/Vector2.h"

namespace Engine {

class InputActionAsset;
class InputActionMap;
class InputDevice;

enum class InputActionType { Button = 0, Value = 1, PassThrough = 2 };
enum class InputActionPhase { Waiting, Started, Performed, Canceled };

struct InputBinding {
    std::string path;      // a control path, or "2DVector" for a composite
    std::string parts[4];  // composite parts: up, down, left, right
    bool isComposite = false;
    std::vector<std::string> groups;  // binding groups

    bool InGroup(std::string_view group) const;
    // Whether the mask keeps it: no mask, or one of its groups is in the mask.
    bool Matches(const std::optional<std::vector<std::string>>& mask) const;
};

class InputAction;

// What a phase callback gets. `device` and `binding` name the control that drove the action; both are
// null when none did (a disable with nothing actuated). Valid during the callback only.
struct InputActionContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    InputDevice* device = nullptr;
    const InputBinding* binding = nullptr;

    bool started() const noexcept { return phase == InputActionPhase::Started; }
    bool performed() const noexcept { return phase == InputActionPhase::Performed; }
    bool canceled() const noexcept { return phase == InputActionPhase::Canceled; }
};
using InputActionCallbacks = CallbackList<void(const InputActionContext&)>;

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

    InputAction& AddBinding(std::string path, std::vector<std::string> groups = {});
    InputAction& AddVector2Composite(std::string up, std::string down, std::string left, std::string right,
                                     std::vector<std::string> groups = {});
    // The first binding in the group, or -1.
    int GetBindingIndex(std::string_view group) const;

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
    InputActionPhase phase() const noexcept { return _phase; }

    InputActionCallbacks started;
    InputActionCallbacks performed;
    InputActionCallbacks canceled;

private:
    friend class InputSystem;
    friend class InputActionMap;
    void Refresh(bool withEdges);
    ControlValue ReadBinding(const InputBinding& binding) const;
    bool Applies(const InputBinding& binding) const;
    void Raise(InputActionPhase phase, int bindingIndex);

    std::string _name;
    InputActionType _type;
    InputActionMap* _map = nullptr;
    std::vector<InputBinding> _bindings;
    bool _enabled = false;
    bool _pressed = false, _pressedThisFrame = false, _releasedThisFrame = false;
    float _value = 0.0f;
    Vector2 _vector;
    InputActionPhase _phase = InputActionPhase::Waiting;
    int _drivingBinding = -1;  // the binding that drove it last
};

template <>
inline float InputAction::ReadValue<float>() const {
    return ReadFloat();
}
template <>
inline Vector2 InputAction::ReadValue<Vector2>() const {
    return ReadVector2();
}

// What a control scheme asks of a device: its layout ("Keyboard", "Gamepad", "Touchscreen"; a device
// of a derived class keeps its base's layout).
struct InputDeviceRequirement {
    std::string layout;
    bool optional = false;
};

// A control scheme: its name is the binding group of its bindings.
class InputControlScheme {
public:
    InputControlScheme(std::string name, std::vector<InputDeviceRequirement> devices);
    const std::string& name() const noexcept { return _name; }
    const std::string& bindingGroup() const noexcept { return _name; }
    const std::vector<InputDeviceRequirement>& deviceRequirements() const noexcept { return _devices; }
    // Whether one of its requirements (optional or not) is the device's layout.
    bool SupportsDevice(const InputDevice& device) const;

private:
    std::string _name;
    std::vector<InputDeviceRequirement> _devices;
};

class InputActionMap {
public:
    explicit InputActionMap(std::string name) : _name(std::move(name)) {}
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const noexcept { return _name; }
    // The asset that made it, or null for a map of its own.
    InputActionAsset* asset() const noexcept { return _asset; }
    // The asset's control schemes (none for a map of its own).
    const std::vector<InputControlScheme>& controlSchemes() const noexcept;

    // Keeps only the bindings of these groups; an empty list masks out every binding.
    void SetBindingMask(std::vector<std::string> groups);
    void ClearBindingMask() { _bindingMask.reset(); }
    const std::optional<std::vector<std::string>>& bindingMask() const noexcept { return _bindingMask; }

    // Every phase callback of its actions.
    InputActionCallbacks actionTriggered;

    // A second action of the same name throws ArgumentException. It is enabled with the map.
    InputAction& AddAction(std::string name, InputActionType type = InputActionType::Button);
    InputAction* FindAction(std::string_view name, bool throwIfNotFound = false) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const noexcept { return _actions; }

    void Enable();
    void Disable();
    bool enabled() const noexcept { return _enabled; }

private:
    friend class InputActionAsset;
    std::string _name;
    InputActionAsset* _asset = nullptr;
    std::vector<std::unique_ptr<InputAction>> _actions;
    bool _enabled = false;
    std::optional<std::vector<std::string>> _bindingMask;
};

class InputActionAsset {
public:
    InputActionMap& AddActionMap(std::string name);
    InputActionMap* FindActionMap(std::string_view name, bool throwIfNotFound = false) const;
    // "map/action", or a bare action name searched in every map in order.
    InputAction* FindAction(std::string_view nameOrPath, bool throwIfNotFound = false) const;
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const noexcept { return _maps; }

    // A second scheme of the same name throws ArgumentException.
    InputControlScheme& AddControlScheme(std::string name, std::vector<InputDeviceRequirement> devices);
    const InputControlScheme* FindControlScheme(std::string_view name) const;
    const std::vector<InputControlScheme>& controlSchemes() const noexcept { return _schemes; }

    void Enable();
    void Disable();

private:
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _schemes;
};

} // namespace Engine
