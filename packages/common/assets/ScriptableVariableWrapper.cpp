/*
 * Forwards value access to another variable through Target(), which resolves the handle anew on
 * each call and throws when nothing is there. The target may itself be a wrapper, so a call
 * travels down the chain until a variable of another class answers it. Both ways of setting the
 * target, the setter and loading, run Reaches first, so that the chain does not close into a loop
 * and the calls come to an end.
 */
#include "packages/common/assets/ScriptableVariableWrapper.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "packages/common/assets/AssetRegistry.h"

namespace Verrin::Common {

namespace {

// Whether following wrappers from `start` reaches `wrapper`.
bool Reaches(const ScriptableVariable* start, const ScriptableVariableWrapper* wrapper) {
    // Ends at the first variable that is no wrapper, or at a wrapper whose target is unset or
    // destroyed. The walk itself has no guard against loops and relies on each assignment having
    // been checked. With A standing for B and B for C, setting C to A walks A, B, C, meets C and
    // is refused.
    for (const ScriptableVariable* v = start; v != nullptr;) {
        if (v == wrapper) return true;
        const auto* next = dynamic_cast<const ScriptableVariableWrapper*>(v);
        v = next ? next->scriptableVariable() : nullptr;
    }
    return false;
}

} // namespace

ScriptableVariableWrapper::ScriptableVariableWrapper() : ScriptableVariable(FileName) {}

ScriptableVariableWrapper::ScriptableVariableWrapper(std::string name, ScriptableVariable* scriptableVariable)
    : ScriptableVariable(std::move(name)) {
    SetScriptableVariable(scriptableVariable);
}

void ScriptableVariableWrapper::SetScriptableVariable(ScriptableVariable* scriptableVariable) {
    // Runs before the assignment, so a refused target leaves the previous one in place. Null
    // passes, as the walk ends at once, and clears the wrapper.
    if (Reaches(scriptableVariable, this)) {
        throw Engine::ArgumentException("The wrapper '" + name() + "' cannot stand for itself.", "scriptableVariable");
    }
    _scriptableVariable = scriptableVariable;
}

ScriptableVariable& ScriptableVariableWrapper::Target() const {
    // Get() gives null for a handle that was never set as well as for a destroyed variable, so
    // both end in the same exception. The forwarders call this on every access instead of keeping
    // the reference, because the target can be destroyed between two calls.
    ScriptableVariable* target = _scriptableVariable.Get();
    if (target == nullptr) {
        throw Engine::NullReferenceException("The scriptable variable wrapper '" + name() + "' stands for no variable.");
    }
    return *target;
}

// When the target is a wrapper too, the virtual call lands in the same method one level down. If a
// link further along is missing, the exception names the wrapper that lacks its target, not the
// one that was called first.
ScriptableVariableType ScriptableVariableWrapper::VariableType() const { return Target().VariableType(); }
void ScriptableVariableWrapper::SetVariableType(ScriptableVariableType type) { Target().SetVariableType(type); }
int32_t ScriptableVariableWrapper::IntValue() const { return Target().IntValue(); }
void ScriptableVariableWrapper::SetIntValue(int32_t value) { Target().SetIntValue(value); }
bool ScriptableVariableWrapper::BoolValue() const { return Target().BoolValue(); }
void ScriptableVariableWrapper::SetBoolValue(bool value) { Target().SetBoolValue(value); }
float ScriptableVariableWrapper::FloatValue() const { return Target().FloatValue(); }
void ScriptableVariableWrapper::SetFloatValue(float value) { Target().SetFloatValue(value); }
// Hands on the reference the target returns and keeps no copy, so how long it stays valid depends
// on the wrapped variable and not on the wrapper.
const std::string& ScriptableVariableWrapper::StringValue() const { return Target().StringValue(); }
void ScriptableVariableWrapper::SetStringValue(std::string value) { Target().SetStringValue(std::move(value)); }
Engine::Color ScriptableVariableWrapper::ColorValue() const { return Target().ColorValue(); }
void ScriptableVariableWrapper::SetColorValue(Engine::Color value) { Target().SetColorValue(value); }
Engine::Object* ScriptableVariableWrapper::ObjectValue() const { return Target().ObjectValue(); }
void ScriptableVariableWrapper::SetObjectValue(Engine::Object* value) { Target().SetObjectValue(value); }
Engine::LayerMask ScriptableVariableWrapper::LayerMaskValue() const { return Target().LayerMaskValue(); }
void ScriptableVariableWrapper::SetLayerMaskValue(Engine::LayerMask value) { Target().SetLayerMaskValue(value); }
Engine::Vector2 ScriptableVariableWrapper::Vector2Value() const { return Target().Vector2Value(); }
void ScriptableVariableWrapper::SetVector2Value(Engine::Vector2 value) { Target().SetVector2Value(value); }
Engine::Vector3 ScriptableVariableWrapper::Vector3Value() const { return Target().Vector3Value(); }
void ScriptableVariableWrapper::SetVector3Value(Engine::Vector3 value) { Target().SetVector3Value(value); }
Engine::Vector4 ScriptableVariableWrapper::Vector4Value() const { return Target().Vector4Value(); }
void ScriptableVariableWrapper::SetVector4Value(Engine::Vector4 value) { Target().SetVector4Value(value); }
Engine::Rect ScriptableVariableWrapper::RectValue() const { return Target().RectValue(); }
void ScriptableVariableWrapper::SetRectValue(Engine::Rect value) { Target().SetRectValue(value); }
std::shared_ptr<Engine::AnimationCurve> ScriptableVariableWrapper::AnimationCurveValue() const {
    return Target().AnimationCurveValue();
}
void ScriptableVariableWrapper::SetAnimationCurveValue(std::shared_ptr<Engine::AnimationCurve> value) {
    Target().SetAnimationCurveValue(std::move(value));
}
Engine::Bounds ScriptableVariableWrapper::BoundsValue() const { return Target().BoundsValue(); }
void ScriptableVariableWrapper::SetBoundsValue(Engine::Bounds value) { Target().SetBoundsValue(value); }
std::shared_ptr<Gradient> ScriptableVariableWrapper::GradientValue() const { return Target().GradientValue(); }
void ScriptableVariableWrapper::SetGradientValue(std::shared_ptr<Gradient> value) {
    Target().SetGradientValue(std::move(value));
}
Engine::Quaternion ScriptableVariableWrapper::QuaternionValue() const { return Target().QuaternionValue(); }
void ScriptableVariableWrapper::SetQuaternionValue(Engine::Quaternion value) { Target().SetQuaternionValue(value); }

void ScriptableVariableWrapper::WriteFields(nlohmann::json& json) const {
    ScriptableVariable::WriteFields(json);
    // Reads the handle directly instead of through Target(), which would throw for a wrapper that
    // stands for nothing.
    const ScriptableVariable* target = _scriptableVariable.Get();
    const std::string key = AssetRegistry::KeyOf(target);
    // Only a live target is worth a warning, since its link is lost on the next load; an unset or
    // destroyed one has no link left to lose.
    if (key.empty() && target != nullptr) {
        Engine::Log::Warning("The variable '" + target->name() + "' wrapped by '" + name() +
                             "' is not a registered asset; it is stored as empty.");
    }
    json["_scriptableVariable"] = key.empty() ? nlohmann::json(nullptr) : nlohmann::json(key);
}

void ScriptableVariableWrapper::ReadFields(const nlohmann::json& json) {
    // The wrapper's own field is checked before anything is read, so a field that does not fit
    // changes nothing.
    ScriptableVariable* target = _scriptableVariable.Get();
    // A missing field keeps the current target, because the assignment at the end is then skipped,
    // while an explicit null clears it.
    const auto it = json.find("_scriptableVariable");
    if (it != json.end()) {
        target = nullptr;
        if (!it->is_null()) {
            // A value that is not text, such as a number, makes get_ref throw here, before the
            // base fields are touched. The key is looked up at once, so the target has to be
            // registered before the wrapper is read.
            const std::string& key = it->get_ref<const std::string&>();
            target = AssetRegistry::Find<ScriptableVariable>(key);
            if (target == nullptr) {
                Engine::Log::Error("No scriptable variable is registered as '" + key + "'; the wrapper '" + name() +
                                   "' stands for none.");
            } else if (Reaches(target, this)) {
                // The setter throws for the same condition; here it is logged and the target
                // dropped, so that the remaining fields still load.
                Engine::Log::Error("The wrapper '" + name() + "' would stand for itself through '" + key +
                                   "'; it stands for none.");
                target = nullptr;
            }
        }
    }
    ScriptableVariable::ReadFields(json);
    // Assigned last, so an exception from the base class leaves the old target in place.
    if (it != json.end()) _scriptableVariable = target;
}

void to_json(nlohmann::json& json, const ScriptableVariableWrapper& wrapper) {
    // The cast selects the overload of the base class; without it the call would pick this
    // function again and recurse without end.
    to_json(json, static_cast<const ScriptableVariable&>(wrapper));
}

void from_json(const nlohmann::json& json, ScriptableVariableWrapper& wrapper) {
    // Needs the cast for the same reason as to_json.
    from_json(json, static_cast<ScriptableVariable&>(wrapper));
}

} // namespace Verrin::Common
