/*
 * Turns queued touch states into per-frame touch lists and the pointer controls that bindings
 * read. QueueState only checks and stores a state; Latch, the per-update step, clears away ended
 * touches, settles the rest and feeds the queue in order to Apply. Apply matches each state to a
 * touch by id, records the result in the change list and, for the primary touch, refreshes the
 * cached position, delta and press. ReadControl answers from those cached values, not from the
 * touch list, so position still has a value when no touch is left.
 */
#include "engine/input/Touchscreen.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

bool FiniteVector(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A vector control with optional "/x" or "/y".
bool ReadPointerVector(std::string_view control, std::string_view name, Vector2 value, ControlValue& out) {
    if (control == name) {
        out = ControlValue::From(value);
        return true;
    }
    // The size test comes first, so the index below stays in range. For "position/x", 10
    // characters must equal 8 + 2, and character 8 must be the slash.
    if (control.size() != name.size() + 2 || control.substr(0, name.size()) != name || control[name.size()] != '/') return false;
    if (control.back() != 'x' && control.back() != 'y') return false;
    out = ControlValue::Axis(control.back() == 'x' ? value.x : value.y);
    return true;
}

// "primaryTouch/..." and the bare pointer names read the same.
std::string_view PrimaryControl(std::string_view control) {
    constexpr std::string_view prefix = "primaryTouch/";
    return control.substr(0, prefix.size()) == prefix ? control.substr(prefix.size()) : control;
}

} // namespace

Touchscreen* Touchscreen::current() { return InputSystem::Current<Touchscreen>(); }

bool Touchscreen::IsControl(std::string_view control) {
    const std::string_view c = PrimaryControl(control);
    if (c == "press") return true;
    ControlValue ignored;
    // The zero vectors are only fillers. Using the same matcher as ReadControl keeps the names
    // accepted here equal to those that can be read.
    return ReadPointerVector(c, "position", Vector2(), ignored) || ReadPointerVector(c, "delta", Vector2(), ignored);
}

bool Touchscreen::IsLayout(std::string_view name) const { return name == "Touchscreen" || InputDevice::IsLayout(name); }

void Touchscreen::QueueState(const TouchState& state) {
    // The range test catches integers cast to the enum outside 0 to 5. Throwing here keeps a bad
    // state out of the queue, so Apply need not check again.
    if (state.phase == TouchPhase::None || static_cast<int32_t>(state.phase) < 0 || static_cast<int32_t>(state.phase) > 5)
        throw ArgumentException("A touch state needs a phase.", "state");
    if (!FiniteVector(state.position) || !FiniteVector(state.delta) || !std::isfinite(state.startTime))
        throw ArgumentException("A touch state's position, delta and start time must be finite.", "state");
    _queue.push_back(state);
}

// The pointer aims into the touch list, so the next Latch may invalidate it; copy the touch to
// keep it longer.
const Touch* Touchscreen::FindTouch(int32_t touchId) const {
    for (const Touch& t : _touches)
        if (t.touchId == touchId) return &t;
    return nullptr;
}

const Touch* Touchscreen::primaryTouch() const { return _hasPrimary ? FindTouch(_primaryId) : nullptr; }

void Touchscreen::Apply(const TouchState& state, double now) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.touchId == state.touchId; });
    const bool live = it != _touches.end() && it->isInProgress();
    if (state.phase == TouchPhase::Began) {
        if (live) return;
        // Only touches in progress count against the limit. Ones that ended this update are still
        // listed, so the list itself can grow past MaxTouches.
        const auto inProgress = std::count_if(_touches.begin(), _touches.end(), [](const Touch& t) { return t.isInProgress(); });
        if (static_cast<std::size_t>(inProgress) >= MaxTouches) return;
        // The same id may begin again in the frame its last touch ended.
        if (it != _touches.end()) _touches.erase(it);
        Touch t;
        t.touchId = state.touchId;
        t.startPosition = state.position;
        _touches.push_back(t);
        it = _touches.end() - 1;
        // If the primary's id ends and begins again in one update, the flag is still set and the
        // id still matches, so the new touch carries on as primary.
        if (!_hasPrimary) {
            _hasPrimary = true;
            _primaryId = state.touchId;
        }
    } else if (!live) {
        return;
    }
    Touch& t = *it;
    t.phase = state.phase;
    t.position = state.position;
    // Moves of (3, 0) and (2, 1) in one update give (5, 1). A Began starts from zero and ignores
    // the delta it carries.
    t.delta = state.phase == TouchPhase::Began ? Vector2() : t.delta + state.delta;
    t.startTime = state.startTime;
    t.time = now;
    if (_hasPrimary && t.touchId == _primaryId) {
        _primaryPosition = t.position;
        _primaryDelta = t.delta;
        // Fed for each applied state, so a touch that begins and ends within one update passes
        // both the press and the release to the button before it latches.
        _press.SetPressed(t.isInProgress());
    }
    _changes.push_back(t);
}

void Touchscreen::Latch() {
    const double now = Time::unscaledTimeAsDouble();
    _changes.clear();
    // What ended in the last frame goes; what goes on without news stands still.
    if (_hasPrimary) {
        const Touch* p = FindTouch(_primaryId);
        if (p == nullptr || !p->isInProgress()) _hasPrimary = false;
    }
    // This must come before the queue is applied, or a touch ending in this update would vanish
    // before a reader saw it.
    _touches.erase(std::remove_if(_touches.begin(), _touches.end(), [](const Touch& t) { return !t.isInProgress(); }), _touches.end());
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.delta = Vector2();
    }
    _primaryDelta = Vector2();
    for (const TouchState& s : _queue) Apply(s, now);
    _queue.clear();
    _press.Latch();
}

bool Touchscreen::ReadControl(std::string_view control, ControlValue& out) const {
    const std::string_view c = PrimaryControl(control);
    if (c == "press") {
        out = ControlValue::From(_press);
        return true;
    }
    return ReadPointerVector(c, "position", _primaryPosition, out) || ReadPointerVector(c, "delta", _primaryDelta, out);
}

} // namespace Engine
