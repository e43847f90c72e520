#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touchscreen.h"

namespace Engine {

namespace {

struct ParsedPath {
    std::string_view layout;
    std::string_view control;
};

ParsedPath Parse(std::string_view path) {
    if (path.size() < 4 || path.front() != '<') return {};
    const auto close = path.find(">/");
    if (close == std::string_view::npos) return {};
    return {path.substr(1, close - 1), path.substr(close + 2)};
}

void CheckPath(const std::string& path) {
    const ParsedPath p = Parse(path);
    bool ok = false;
    if (p.layout == "Keyboard") ok = Keyboard::IsControl(p.control);
    else if (p.layout == "Mouse") ok = Mouse::IsControl(p.control);
    else if (p.layout == "Gamepad") ok = Gamepad::IsControl(p.control);
    else if (p.layout == "Touchscreen") ok = Touchscreen::IsControl(p.control);
    if (!ok) throw ArgumentException("Unknown control path '" + path + "'.", "path");
}

ControlValue ReadPath(std::string_view path) {
    const ParsedPath p = Parse(path);
    ControlValue v;
    if (InputDevice* device = InputSystem::CurrentByLayout(p.layout); device != nullptr && device->enabled())
        device->ReadControl(p.control, v);
    return v;
}

// The device a binding reads (a composite's first actuated part, else its first).
InputDevice* DeviceOf(const InputBinding& binding) {
    std::string_view path = binding.path;
    if (binding.isComposite) {
        path = binding.parts[0];
        for (const std::string& part : binding.parts)
            if (ReadPath(part).Magnitude() > 0.0f) {
                path = part;
                break;
            }
    }
    return InputSystem::CurrentByLayout(Parse(path).layout);
}

void RaiseGuarded(const InputActionCallbacks& callbacks, const InputActionContext& context) {
    callbacks.InvokeGuarded([](const std::exception& e) { Log::Exception(e); }, context);
}

} // namespace

bool InputBinding::InGroup(std::string_view group) const {
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

bool InputBinding::Matches(const std::optional<std::vector<std::string>>& mask) const {
    if (!mask) return true;
    return std::any_of(mask->begin(), mask->end(), [this](const std::string& g) { return InGroup(g); });
}

InputAction::InputAction(std::string name, InputActionType type) : _name(std::move(name)), _type(type) {
    if (_name.empty()) throw ArgumentException("An action needs a name.", "name");
}

InputAction::~InputAction() {
    if (_enabled) InputSystem::RemoveEnabled(*this);
}

InputAction& InputAction::AddBinding(std::string path, std::vector<std::string> groups) {
    CheckPath(path);
    InputBinding b;
    b.path = std::move(path);
    b.groups = std::move(groups);
    _bindings.push_back(std::move(b));
    return *this;
}

int InputAction::GetBindingIndex(std::string_view group) const {
    for (std::size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i].InGroup(group)) return static_cast<int>(i);
    return -1;
}

InputAction& InputAction::AddVector2Composite(std::string up, std::string down, std::string left, std::string right,
                                              std::vector<std::string> groups) {
    InputBinding b;
    b.path = "2DVector";
    b.isComposite = true;
    b.groups = std::move(groups);
    std::string* parts[] = {&up, &down, &left, &right};
    for (int i = 0; i < 4; ++i) {
        CheckPath(*parts[i]);
        b.parts[i] = std::move(*parts[i]);
    }
    _bindings.push_back(std::move(b));
    return *this;
}

void InputAction::Enable() {
    if (_enabled) return;
    _enabled = true;
    InputSystem::AddEnabled(*this);
    Refresh(false);
}

void InputAction::Disable() {
    if (!_enabled) return;
    _enabled = false;
    InputSystem::RemoveEnabled(*this);
    _pressed = _pressedThisFrame = _releasedThisFrame = false;
    _value = 0.0f;
    _vector = Vector2();
    if (_phase != InputActionPhase::Waiting) Raise(InputActionPhase::Canceled, _drivingBinding);
}

bool InputAction::Applies(const InputBinding& binding) const {
    return _map == nullptr || binding.Matches(_map->bindingMask());
}

void InputAction::Raise(InputActionPhase phase, int bindingIndex) {
    _phase = phase;
    InputActionContext context;
    context.action = this;
    context.phase = phase;
    if (bindingIndex >= 0 && bindingIndex < static_cast<int>(_bindings.size())) {
        context.binding = &_bindings[static_cast<std::size_t>(bindingIndex)];
        context.device = DeviceOf(*context.binding);
    }
    const InputActionCallbacks& own = phase == InputActionPhase::Started     ? started
                                      : phase == InputActionPhase::Performed ? performed
                                                                              : canceled;
    RaiseGuarded(own, context);
    if (_map != nullptr) RaiseGuarded(_map->actionTriggered, context);
    if (phase == InputActionPhase::Canceled) {
        _phase = InputActionPhase::Waiting;
        _drivingBinding = -1;
    }
}

ControlValue InputAction::ReadBinding(const InputBinding& binding) const {
    if (!binding.isComposite) return ReadPath(binding.path);
    ControlValue parts[4];
    for (int i = 0; i < 4; ++i) parts[i] = ReadPath(binding.parts[i]);
    Vector2 v(parts[3].value - parts[2].value, parts[0].value - parts[1].value);
    if (v.magnitude() > 1e-6f) v = v.normalized();
    ControlValue out = ControlValue::From(v);
    out.pressed = false;
    for (const ControlValue& p : parts) {
        out.pressed |= p.pressed;
        out.pressedThisFrame |= p.pressedThisFrame;
        out.releasedThisFrame |= p.releasedThisFrame;
    }
    return out;
}

void InputAction::Refresh(bool withEdges) {
    const bool previous = _pressed;
    const float previousValue = _value;
    const Vector2 previousVector = _vector;
    ControlValue best;
    int bestIndex = -1, pressIndex = -1;
    bool pressed = false, tapped = false;
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        const InputBinding& b = _bindings[i];
        if (!Applies(b)) continue;
        const ControlValue v = ReadBinding(b);
        if (v.Magnitude() > best.Magnitude()) {
            best = v;
            bestIndex = static_cast<int>(i);
        }
        if ((v.pressed || v.pressedThisFrame) && pressIndex < 0) pressIndex = static_cast<int>(i);
        pressed |= v.pressed;
        tapped |= v.pressedThisFrame && v.releasedThisFrame && !v.pressed;
    }
    _pressed = pressed;
    _value = best.isVector ? best.vector.magnitude() : best.value;
    _vector = best.isVector ? best.vector : Vector2(best.value, 0.0f);
    if (withEdges) {
        _pressedThisFrame = !previous && (pressed || tapped);
        _releasedThisFrame = (previous && !pressed) || (!previous && tapped && !pressed);
    } else {
        _pressedThisFrame = _releasedThisFrame = false;
        return;
    }

    const bool changed = _value != previousValue || _vector != previousVector;
    switch (_type) {
    case InputActionType::Button:
        if (_phase == InputActionPhase::Waiting && (pressed || tapped)) {
            _drivingBinding = pressIndex >= 0 ? pressIndex : bestIndex;
            Raise(InputActionPhase::Started, _drivingBinding);
            Raise(InputActionPhase::Performed, _drivingBinding);
        }
        if (_phase != InputActionPhase::Waiting && !pressed) Raise(InputActionPhase::Canceled, _drivingBinding);
        break;
    case InputActionType::Value:
        if (best.Magnitude() > 0.0f) {
            _drivingBinding = bestIndex;
            if (_phase == InputActionPhase::Waiting) {
                Raise(InputActionPhase::Started, bestIndex);
                Raise(InputActionPhase::Performed, bestIndex);
            } else if (changed) {
                Raise(InputActionPhase::Performed, bestIndex);
            }
        } else if (_phase != InputActionPhase::Waiting) {
            Raise(InputActionPhase::Canceled, _drivingBinding);
        }
        break;
    case InputActionType::PassThrough:
        if (changed || pressed != previous) {
            if (bestIndex >= 0) _drivingBinding = bestIndex;
            Raise(InputActionPhase::Performed, _drivingBinding);
        }
        break;
    }
}

// ---- Control schemes ----

InputControlScheme::InputControlScheme(std::string name, std::vector<InputDeviceRequirement> devices)
    : _name(std::move(name)), _devices(std::move(devices)) {
    if (_name.empty()) throw ArgumentException("A control scheme needs a name.", "name");
}

bool InputControlScheme::SupportsDevice(const InputDevice& device) const {
    const std::string_view layout = device.layout();
    return std::any_of(_devices.begin(), _devices.end(), [layout](const InputDeviceRequirement& r) { return r.layout == layout; });
}

// ---- Maps ----

const std::vector<InputControlScheme>& InputActionMap::controlSchemes() const noexcept {
    static const std::vector<InputControlScheme> none;
    return _asset != nullptr ? _asset->controlSchemes() : none;
}

void InputActionMap::SetBindingMask(std::vector<std::string> groups) { _bindingMask = std::move(groups); }

InputAction& InputActionMap::AddAction(std::string name, InputActionType type) {
    if (FindAction(name) != nullptr) throw ArgumentException("The map '" + _name + "' already has an action '" + name + "'.", "name");
    _actions.push_back(std::make_unique<InputAction>(std::move(name), type));
    _actions.back()->_map = this;
    if (_enabled) _actions.back()->Enable();
    return *_actions.back();
}

InputAction* InputActionMap::FindAction(std::string_view name, bool throwIfNotFound) const {
    for (const auto& a : _actions)
        if (a->name() == name) return a.get();
    if (throwIfNotFound) throw ArgumentException("Cannot find action '" + std::string(name) + "' in map '" + _name + "'.", "name");
    return nullptr;
}

void InputActionMap::Enable() {
    _enabled = true;
    for (auto& a : _actions) a->Enable();
}

void InputActionMap::Disable() {
    _enabled = false;
    for (auto& a : _actions) a->Disable();
}

InputActionMap& InputActionAsset::AddActionMap(std::string name) {
    if (FindActionMap(name) != nullptr) throw ArgumentException("There is already an action map '" + name + "'.", "name");
    _maps.push_back(std::make_unique<InputActionMap>(std::move(name)));
    _maps.back()->_asset = this;
    return *_maps.back();
}

InputControlScheme& InputActionAsset::AddControlScheme(std::string name, std::vector<InputDeviceRequirement> devices) {
    if (FindControlScheme(name) != nullptr) throw ArgumentException("There is already a control scheme '" + name + "'.", "name");
    _schemes.emplace_back(std::move(name), std::move(devices));
    return _schemes.back();
}

const InputControlScheme* InputActionAsset::FindControlScheme(std::string_view name) const {
    for (const InputControlScheme& scheme : _schemes)
        if (scheme.name() == name) return &scheme;
    return nullptr;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name, bool throwIfNotFound) const {
    for (const auto& m : _maps)
        if (m->name() == name) return m.get();
    if (throwIfNotFound) throw ArgumentException("Cannot find action map '" + std::string(name) + "'.", "name");
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrPath, bool throwIfNotFound) const {
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(nameOrPath.substr(0, slash)))
            if (InputAction* a = map->FindAction(nameOrPath.substr(slash + 1))) return a;
    } else {
        for (const auto& m : _maps)
            if (InputAction* a = m->FindAction(nameOrPath)) return a;
    }
    if (throwIfNotFound) throw ArgumentException("Cannot find action '" + std::string(nameOrPath) + "'.", "nameOrPath");
    return nullptr;
}

void InputActionAsset::Enable() {
    for (auto& m : _maps) m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : _maps) m->Disable();
}

} // namespace Engine
