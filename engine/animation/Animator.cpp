/*
 * Holds the parameter definitions of controllers, the live parameter values of animators, and the
 * per-frame pass over enabled animators. SetController copies the controller's parameters into the
 * animator, and typed reads and writes then go through Find by hashed name. Enabling puts an
 * animator on a shared list kept in EngineState; the frame hook runs UpdateAll, which calls Update
 * on the listed animators, and Update advances the time and then raises the evaluated callbacks.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // One step of the reflected CRC-32 division for each bit of the byte. For n = 128, seven
        // shifts bring c to 1 and the eighth yields 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
    case AnimatorControllerParameterType::Float: return "Float";
    case AnimatorControllerParameterType::Int: return "Int";
    case AnimatorControllerParameterType::Bool: return "Bool";
    case AnimatorControllerParameterType::Trigger: return "Trigger";
    }
    return "?";
}

// Between passes `updating` is empty and only lends its buffer; `enabled` alone decides who is
// evaluated.
struct AnimatorState {
    // Handles: an engine reset may free animators without their disable hook.
    std::vector<Handle<Animator>> enabled;
    // The frame's copy of `enabled`, kept for its capacity (a nested update makes its own).
    std::vector<Handle<Animator>> updating;
    // The frame record lives and dies with the list it updates.
    FrameLoopHook hook{FrameLoopSteps::UpdateRoutines, Action::From(&Animator::UpdateAll)};
};

// Released after the scene content and the templates, whose animators leave it as they go.
AnimatorState& State() { return EngineState::Get<AnimatorState>(TeardownRank::Services); }
std::vector<Handle<Animator>>& Enabled() { return State().enabled; }

} // namespace

// ---- Controller ----

AnimatorController& AnimatorController::Add(AnimatorControllerParameter parameter) {
    if (parameter.name.empty()) throw ArgumentException("A parameter needs a name.", "name");
    parameter.nameHash = Animator::StringToHash(parameter.name);
    // Compares hashes, not names, because Find looks parameters up by hash alone and could not
    // tell two colliding names apart.
    for (const auto& p : _parameters)
        if (p.nameHash == parameter.nameHash)
            throw ArgumentException("The controller already has a parameter '" + p.name + "'.", "name");
    _parameters.push_back(std::move(parameter));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = AnimatorControllerParameterType::Float;
    p.defaultFloat = defaultValue;
    return Add(std::move(p));
}
AnimatorController& AnimatorController::AddInt(std::string name, int32_t defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = AnimatorControllerParameterType::Int;
    p.defaultInt = defaultValue;
    return Add(std::move(p));
}
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = AnimatorControllerParameterType::Bool;
    p.defaultBool = defaultValue;
    return Add(std::move(p));
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = AnimatorControllerParameterType::Trigger;
    return Add(std::move(p));
}

// ---- Animator ----

int32_t Animator::StringToHash(std::string_view name) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : name) c = table[(c ^ ch) & 0xFFu] ^ (c >> 8);
    // The top bit becomes the sign, so ids may be negative: "123456789" hashes to 0xCBF43926,
    // which is -873187034.
    return static_cast<int32_t>(c ^ 0xFFFFFFFFu);
}

Animator::Animator() {
    // The static initialiser registers the type once, at the first construction.
    static const bool registered = (ComponentTypes::Register<Animator>(), true);
    (void)registered;
}

// The copy shares the controller and settings but starts from the default parameter values, with
// its own zero time and count and without the source's evaluated callbacks.
Animator::Animator(const Animator& other)
    : Behaviour(other), _controller(other._controller), _speed(other._speed), _updateMode(other._updateMode) {
    ResetValues();
}

void Animator::SetController(AnimatorController* controller) {
    _controller = Handle<AnimatorController>(controller);
    ResetValues();
}

// Takes a snapshot, so parameters added to the controller later are unknown here until
// SetController or Rebind runs again. It leaves the playback time alone; with no live controller
// the values end up empty.
void Animator::ResetValues() {
    _values.clear();
    AnimatorController* c = _controller.Get();
    if (c == nullptr) return;
    for (const auto& p : c->parameters()) {
        Value v;
        v.parameter = p;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        _values.push_back(v);
    }
}

// Gate for the typed reads and writes; `action` is only the verb in the warning. A released
// controller blocks access even though the copied values are still there. The returned pointer is
// good only until ResetValues clears the vector, so callers use it at once.
Animator::Value* Animator::Find(int32_t id, AnimatorControllerParameterType type, const char* action) const {
    if (_controller.IsNull()) {
        Log::Warning(std::string("Animator has no controller; cannot ") + action + " a parameter.", this);
        return nullptr;
    }
    for (const Value& v : _values) {
        if (v.parameter.nameHash != id) continue;
        if (v.parameter.type != type) {
            Log::Warning("Parameter '" + v.parameter.name + "' is a " + TypeName(v.parameter.type) + ", not a " +
                             TypeName(type) + ".",
                         this);
            return nullptr;
        }
        return const_cast<Value*>(&v);
    }
    Log::Warning("Parameter with hash " + std::to_string(id) + " does not exist.", this);
    return nullptr;
}

float Animator::GetFloat(int32_t id) const {
    const Value* v = Find(id, AnimatorControllerParameterType::Float, "read");
    return v ? v->f : 0.0f;
}
void Animator::SetFloat(int32_t id, float value) {
    if (Value* v = Find(id, AnimatorControllerParameterType::Float, "set")) v->f = value;
}
int32_t Animator::GetInteger(int32_t id) const {
    const Value* v = Find(id, AnimatorControllerParameterType::Int, "read");
    return v ? v->i : 0;
}
void Animator::SetInteger(int32_t id, int32_t value) {
    if (Value* v = Find(id, AnimatorControllerParameterType::Int, "set")) v->i = value;
}
bool Animator::GetBool(int32_t id) const {
    const Value* v = Find(id, AnimatorControllerParameterType::Bool, "read");
    return v ? v->b : false;
}
void Animator::SetBool(int32_t id, bool value) {
    if (Value* v = Find(id, AnimatorControllerParameterType::Bool, "set")) v->b = value;
}
void Animator::SetTrigger(int32_t id) {
    if (Value* v = Find(id, AnimatorControllerParameterType::Trigger, "set")) v->b = true;
}
void Animator::ResetTrigger(int32_t id) {
    if (Value* v = Find(id, AnimatorControllerParameterType::Trigger, "reset")) v->b = false;
}
bool Animator::IsTriggerSet(int32_t id, bool consume) {
    Value* v = Find(id, AnimatorControllerParameterType::Trigger, "read");
    if (v == nullptr) return false;
    const bool set = v->b;
    // Clearing in the same call lets just one consumer see a given SetTrigger.
    if (consume) v->b = false;
    return set;
}

// Unlike Find, this logs nothing and ignores the type, so it suits probing for a parameter.
bool Animator::HasParameter(int32_t id) const {
    if (_controller.IsNull()) return false;
    return std::any_of(_values.begin(), _values.end(), [&](const Value& v) { return v.parameter.nameHash == id; });
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed)) throw ArgumentException("An animator's speed must be a finite number.", "speed");
    _speed = speed;
}

void Animator::Update(float deltaTime) {
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f)
        throw ArgumentOutOfRangeException("deltaTime", "An animator's time step must be finite and 0 or more.");
    // Only the incoming delta must be 0 or more; a negative speed makes the step negative and runs
    // the time backwards. Time and count are updated before the callbacks, so listeners read the
    // new values.
    const float step = deltaTime * _speed;
    _time += step;
    ++_evaluations;
    _evaluated.InvokeGuarded([this](const std::exception& e) { Log::Exception(e, this); }, *this, step);
}

// The evaluation count, speed and update mode are kept.
void Animator::Rebind() {
    ResetValues();
    _time = 0.0;
}

void Animator::UpdateAll() {
    std::erase_if(Enabled(), [](const Handle<Animator>& h) { return h.IsNull(); });
    // A copy: evaluations may enable or disable others.
    std::vector<Handle<Animator>> list;
    // Borrows the kept buffer and leaves an empty one behind, so an UpdateAll started from a
    // callback cannot overwrite the list being walked here.
    list.swap(State().updating);
    list.assign(Enabled().begin(), Enabled().end());
    struct GiveBack {
        std::vector<Handle<Animator>>& list;
        ~GiveBack() {
            list.clear();
            // Runs on every way out, exceptions included. A nested pass may have returned a buffer
            // already, so the larger of the two is kept.
            if (State().updating.capacity() < list.capacity()) State().updating.swap(list);
        }
    } giveBack{list};
    for (const Handle<Animator>& h : list) {
        Animator* a = h.Get();
        // If the first animator's callback disables the second, the second is still in the copy
        // but no longer in Enabled(), so it is skipped. One enabled during the pass waits for the
        // next.
        if (a == nullptr || std::find(Enabled().begin(), Enabled().end(), h) == Enabled().end()) continue;
        a->Update(a->_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

void Animator::OnComponentEnable() {
    Enabled().emplace_back(this);
    State().hook.Ensure();
}

void Animator::OnComponentDisable() {
    auto& list = Enabled();
    const Handle<Animator> self(this);
    // Also drops handles of freed animators. Finding no match is fine, so destruction can call
    // this after a disable.
    std::erase_if(list, [&](const Handle<Animator>& h) { return h.IsNull() || h == self; });
}

void Animator::OnComponentDestroy() { OnComponentDisable(); }

} // namespace Engine
