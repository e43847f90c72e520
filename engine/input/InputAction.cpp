/*
 * Resolves textual control paths to the current devices and folds an action's bindings into one
 * value, a pressed flag and per-frame edges. Paths are checked when a binding is added, so reading
 * has no error path of its own. Enabling registers the action with InputSystem and takes a first
 * reading; disabling or destroying it withdraws the registration. Maps own their actions and
 * assets own their maps, and both pass enabling and disabling down and look up by name.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touchscreen.h"

namespace Engine {

namespace {

// Both views point into the string given to Parse and are valid only as long as it is. Two empty
// views mean that the path did not parse.
struct ParsedPath {
    std::string_view layout;
    std::string_view control;
};

// Splits at the first ">/", so later slashes stay in the control: "<Mouse>/scroll/y" gives "Mouse"
// and "scroll/y".
ParsedPath Parse(std::string_view path) {
    if (path.size() < 4 || path.front() != '<') return {};
    const auto close = path.find(">/");
    if (close == std::string_view::npos) return {};
    return {path.substr(1, close - 1), path.substr(close + 2)};
}

// A malformed path parses to an empty layout, matches no branch and is refused by the same throw
// as an unknown control.
void CheckPath(const std::string& path) {
    const ParsedPath p = Parse(path);
    bool ok = false;
    if (p.layout == "Keyboard") ok = Keyboard::IsControl(p.control);
    else if (p.layout == "Mouse") ok = Mouse::IsControl(p.control);
    else if (p.layout == "Gamepad") ok = Gamepad::IsControl(p.control);
    else if (p.layout == "Touchscreen") ok = Touchscreen::IsControl(p.control);
    if (!ok) throw ArgumentException("Unknown control path '" + path + "'.", "path");
}

// Looks the device up anew on each call, so a binding follows whichever device is current. Without
// one, the default ControlValue is returned.
ControlValue ReadPath(std::string_view path) {
    const ParsedPath p = Parse(path);
    ControlValue v;
    if (InputDevice* device = InputSystem::CurrentByLayout(p.layout)) device->ReadControl(p.control, v);
    return v;
}

} // namespace

InputAction::InputAction(std::string name, InputActionType type) : _name(std::move(name)), _type(type) {
    if (_name.empty()) throw ArgumentException("An action needs a name.", "name");
}

// The registration refers to this object, so it has to be withdrawn before the object goes away.
InputAction::~InputAction() {
    if (_enabled) InputSystem::RemoveEnabled(*this);
}

InputAction& InputAction::AddBinding(std::string path) {
    // Has to come before the move below, which takes the text out of path.
    CheckPath(path);
    InputBinding b;
    b.path = std::move(path);
    _bindings.push_back(std::move(b));
    return *this;
}

InputAction& InputAction::AddVector2Composite(std::string up, std::string down, std::string left, std::string right) {
    InputBinding b;
    b.path = "2DVector";
    b.isComposite = true;
    std::string* parts[] = {&up, &down, &left, &right};
    for (int i = 0; i < 4; ++i) {
        // The binding is appended only after all four parts pass, so a bad part leaves the
        // action's bindings as they were.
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
    // Takes the current state without edges: a button already held when the action is enabled
    // reads as pressed, but not as pressed this frame.
    Refresh(false);
}

void InputAction::Disable() {
    if (!_enabled) return;
    _enabled = false;
    InputSystem::RemoveEnabled(*this);
    _pressed = _pressedThisFrame = _releasedThisFrame = false;
    _value = 0.0f;
    _vector = Vector2();
}

ControlValue InputAction::ReadBinding(const InputBinding& binding) const {
    if (!binding.isComposite) return ReadPath(binding.path);
    ControlValue parts[4];
    for (int i = 0; i < 4; ++i) parts[i] = ReadPath(binding.parts[i]);
    // The parts are ordered up, down, left, right, so x is right minus left and y is up minus
    // down. Opposite parts held equally cancel out.
    Vector2 v(parts[3].value - parts[2].value, parts[0].value - parts[1].value);
    // Up and right at 1 give (1, 1), which becomes about (0.707, 0.707). A single part at 0.2 is
    // also stretched to length 1. The threshold keeps a zero vector from being normalised.
    if (v.magnitude() > 1e-6f) v = v.normalized();
    ControlValue out = ControlValue::From(v);
    // From judges pressed by the vector's length, which is 1 here even for a part at 0.2. The flag
    // is rebuilt from the parts, so up and down held together count as pressed although the vector
    // is zero.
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
    ControlValue best;
    bool pressed = false, tapped = false;
    for (const InputBinding& b : _bindings) {
        const ControlValue v = ReadBinding(b);
        // The comparison is strict, so the earlier binding wins between equal magnitudes.
        if (v.Magnitude() > best.Magnitude()) best = v;
        pressed |= v.pressed;
        // A tap that began and ended between two updates is no longer pressed; its two edges are
        // the only trace of it.
        tapped |= v.pressedThisFrame && v.releasedThisFrame && !v.pressed;
    }
    _pressed = pressed;
    _value = best.isVector ? best.vector.magnitude() : best.value;
    _vector = best.isVector ? best.vector : Vector2(best.value, 0.0f);
    if (withEdges) {
        // Edges compare the whole action with its previous state: pressing a second key while the
        // first is held is no new press, and letting go of one is no release while the other
        // holds. A tap from rest sets both flags in the same frame.
        _pressedThisFrame = !previous && (pressed || tapped);
        _releasedThisFrame = (previous && !pressed) || (!previous && tapped && !pressed);
    } else {
        _pressedThisFrame = _releasedThisFrame = false;
    }
}

// ---- Maps ----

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

// Repeating the call is harmless, as an action already enabled returns early. The flag is kept for
// AddAction, which enables later additions by it.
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
    return *_maps.back();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name, bool throwIfNotFound) const {
    for (const auto& m : _maps)
        if (m->name() == name) return m.get();
    if (throwIfNotFound) throw ArgumentException("Cannot find action map '" + std::string(name) + "'.", "name");
    return nullptr;
}

// With a slash, only the map named before the first one is searched, with no fallback to the
// others; without one, the first map that has the action wins. The inner lookups do not throw, so
// the error can quote the full text asked for.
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
