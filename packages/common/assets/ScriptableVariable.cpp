/*
 * Keeps a value for every supported kind side by side, next to a number telling which kind counts,
 * and turns the whole set into JSON and back. Setters leave the kind alone, while the conversion
 * operators consult it and give a default on a mismatch. SetValue and the operators work through
 * the virtual accessors, so an override can redirect them; WriteFields and ReadFields use the
 * fields directly. to_json and from_json just call those two virtuals, with Write and Read
 * overloads handling the maths types.
 */
#include "packages/common/assets/ScriptableVariable.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/core/Log.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/assets/ScriptableVariableUtil.h"

namespace Verrin::Common {

using nlohmann::json;

// ---- values -------------------------------------------------------------------------------------

ScriptableVariable::ScriptableVariable() : Engine::Object(FileName) {}
ScriptableVariable::ScriptableVariable(std::string name) : Engine::Object(std::move(name)) {}

ScriptableVariableType ScriptableVariable::VariableType() const { return _variableType; }
// Switching the kind converts nothing. With _intValue 3 and _floatValue 0, a switch from Integer
// to Float makes the float conversion give 0.0, and the 3 is still there after switching back.
void ScriptableVariable::SetVariableType(ScriptableVariableType type) { _variableType = type; }
int32_t ScriptableVariable::IntValue() const { return _intValue; }
void ScriptableVariable::SetIntValue(int32_t value) { _intValue = value; }
bool ScriptableVariable::BoolValue() const { return _boolValue; }
void ScriptableVariable::SetBoolValue(bool value) { _boolValue = value; }
float ScriptableVariable::FloatValue() const { return _floatValue; }
void ScriptableVariable::SetFloatValue(float value) { _floatValue = value; }
// Refers to the field itself, so a later SetStringValue or load changes what the caller sees; copy
// the text to keep it.
const std::string& ScriptableVariable::StringValue() const { return _stringValue; }
void ScriptableVariable::SetStringValue(std::string value) { _stringValue = std::move(value); }
Engine::Color ScriptableVariable::ColorValue() const { return _colorValue; }
void ScriptableVariable::SetColorValue(Engine::Color value) { _colorValue = value; }
Engine::Object* ScriptableVariable::ObjectValue() const { return _objectValue.Get(); }
// Null is accepted here and clears the reference, which SetValue cannot do because it skips null
// objects.
void ScriptableVariable::SetObjectValue(Engine::Object* value) { _objectValue = value; }
Engine::LayerMask ScriptableVariable::LayerMaskValue() const { return _layerMaskValue; }
void ScriptableVariable::SetLayerMaskValue(Engine::LayerMask value) { _layerMaskValue = value; }
Engine::Vector2 ScriptableVariable::Vector2Value() const { return _vector2Value; }
void ScriptableVariable::SetVector2Value(Engine::Vector2 value) { _vector2Value = value; }
Engine::Vector3 ScriptableVariable::Vector3Value() const { return _vector3Value; }
void ScriptableVariable::SetVector3Value(Engine::Vector3 value) { _vector3Value = value; }
Engine::Vector4 ScriptableVariable::Vector4Value() const { return _vector4Value; }
void ScriptableVariable::SetVector4Value(Engine::Vector4 value) { _vector4Value = value; }
Engine::Rect ScriptableVariable::RectValue() const { return _rectValue; }
void ScriptableVariable::SetRectValue(Engine::Rect value) { _rectValue = value; }
std::shared_ptr<Engine::AnimationCurve> ScriptableVariable::AnimationCurveValue() const { return _animationCurveValue; }
void ScriptableVariable::SetAnimationCurveValue(std::shared_ptr<Engine::AnimationCurve> value) {
    _animationCurveValue = std::move(value);
}
Engine::Bounds ScriptableVariable::BoundsValue() const { return _boundsValue; }
void ScriptableVariable::SetBoundsValue(Engine::Bounds value) { _boundsValue = value; }
std::shared_ptr<Gradient> ScriptableVariable::GradientValue() const { return _gradientValue; }
void ScriptableVariable::SetGradientValue(std::shared_ptr<Gradient> value) { _gradientValue = std::move(value); }
Engine::Quaternion ScriptableVariable::QuaternionValue() const { return _quaternionValue; }
void ScriptableVariable::SetQuaternionValue(Engine::Quaternion value) { _quaternionValue = value; }

void ScriptableVariable::SetValue(const std::any& value) {
    if (!value.has_value()) return;
    if (const auto* v = std::any_cast<int32_t>(&value)) return SetIntValue(*v);
    if (const auto* v = std::any_cast<bool>(&value)) return SetBoolValue(*v);
    if (const auto* v = std::any_cast<float>(&value)) return SetFloatValue(*v);
    if (const auto* v = std::any_cast<std::string>(&value)) return SetStringValue(*v);
    if (const auto* v = std::any_cast<Engine::Color>(&value)) return SetColorValue(*v);
    // A pointer to a derived class inside the any would not match; the typed SetValue casts to
    // Engine::Object* before it gets here. The null test must come before IsDestroyed, which is
    // called through the pointer. A refused object leaves the earlier reference in place.
    if (const auto* v = std::any_cast<Engine::Object*>(&value)) {
        if (*v != nullptr && !(*v)->IsDestroyed()) SetObjectValue(*v);
        return;
    }
    if (const auto* v = std::any_cast<Engine::Handle<Engine::Object>>(&value)) {
        if (Engine::Object* object = v->Get()) SetObjectValue(object);
        return;
    }
    if (const auto* v = std::any_cast<Engine::LayerMask>(&value)) return SetLayerMaskValue(*v);
    if (const auto* v = std::any_cast<Engine::Vector2>(&value)) return SetVector2Value(*v);
    if (const auto* v = std::any_cast<Engine::Vector3>(&value)) return SetVector3Value(*v);
    if (const auto* v = std::any_cast<Engine::Vector4>(&value)) return SetVector4Value(*v);
    if (const auto* v = std::any_cast<Engine::Rect>(&value)) return SetRectValue(*v);
    if (const auto* v = std::any_cast<std::shared_ptr<Engine::AnimationCurve>>(&value)) {
        if (*v) SetAnimationCurveValue(*v);
        return;
    }
    // A curve passed by value is copied into a new shared one, so unlike with the pointer form
    // above, later edits of the caller's curve do not reach the variable.
    if (const auto* v = std::any_cast<Engine::AnimationCurve>(&value))
        return SetAnimationCurveValue(std::make_shared<Engine::AnimationCurve>(*v));
    if (const auto* v = std::any_cast<Engine::Bounds>(&value)) return SetBoundsValue(*v);
    if (const auto* v = std::any_cast<std::shared_ptr<Gradient>>(&value)) {
        if (*v) SetGradientValue(*v);
        return;
    }
    if (const auto* v = std::any_cast<Gradient>(&value)) return SetGradientValue(std::make_shared<Gradient>(*v));
    if (const auto* v = std::any_cast<Engine::Quaternion>(&value)) return SetQuaternionValue(*v);
}

// ---- conversions --------------------------------------------------------------------------------

ScriptableVariable::operator int32_t() const {
    // Kind and value both come from virtual calls, so an override can supply both. With kind Float
    // and _intValue 7 the result is 0, not 7; only VariableType tells a real 0 from a mismatch.
    return VariableType() == ScriptableVariableType::Integer ? IntValue() : 0;
}
ScriptableVariable::operator bool() const {
    return VariableType() == ScriptableVariableType::Boolean ? BoolValue() : false;
}
ScriptableVariable::operator float() const {
    return VariableType() == ScriptableVariableType::Float ? FloatValue() : 0.0f;
}
ScriptableVariable::operator std::string() const {
    return VariableType() == ScriptableVariableType::String ? StringValue() : std::string();
}
ScriptableVariable::operator Engine::Color() const {
    return VariableType() == ScriptableVariableType::Color ? ColorValue() : Engine::Color();
}
ScriptableVariable::operator Engine::LayerMask() const {
    return VariableType() == ScriptableVariableType::LayerMask ? LayerMaskValue() : Engine::LayerMask();
}
ScriptableVariable::operator Engine::Vector2() const {
    return VariableType() == ScriptableVariableType::Vector2 ? Vector2Value() : Engine::Vector2();
}
ScriptableVariable::operator Engine::Vector3() const {
    return VariableType() == ScriptableVariableType::Vector3 ? Vector3Value() : Engine::Vector3();
}
ScriptableVariable::operator Engine::Vector4() const {
    return VariableType() == ScriptableVariableType::Vector4 ? Vector4Value() : Engine::Vector4();
}
ScriptableVariable::operator Engine::Rect() const {
    return VariableType() == ScriptableVariableType::Rect ? RectValue() : Engine::Rect();
}
ScriptableVariable::operator std::shared_ptr<Engine::AnimationCurve>() const {
    // Null has two meanings: the kind differs, or it matches and no curve is set. Callers must
    // test the result before using it.
    return VariableType() == ScriptableVariableType::AnimationCurve ? AnimationCurveValue() : nullptr;
}
ScriptableVariable::operator Engine::Bounds() const {
    return VariableType() == ScriptableVariableType::Bounds ? BoundsValue() : Engine::Bounds();
}
ScriptableVariable::operator std::shared_ptr<Gradient>() const {
    return VariableType() == ScriptableVariableType::Gradient ? GradientValue() : nullptr;
}
ScriptableVariable::operator Engine::Quaternion() const {
    return VariableType() == ScriptableVariableType::Quaternion ? QuaternionValue() : Engine::Quaternion();
}

// ---- stored form --------------------------------------------------------------------------------

namespace {

// The JSON library turns a braced list of pairs that start with a string into an object, so (1, 2)
// becomes an object with x 1 and y 2, not an array. The names here must stay the ones the matching
// Read asks for.
json Write(Engine::Vector2 v) { return {{"x", v.x}, {"y", v.y}}; }
json Write(Engine::Vector3 v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
json Write(Engine::Vector4 v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }
json Write(Engine::Quaternion q) { return {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }
json Write(Engine::Color c) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
json Write(const Engine::Rect& r) { return {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}}; }
json Write(const Engine::Bounds& b) { return {{"center", Write(b.center())}, {"extents", Write(b.extents())}}; }
json Write(const Engine::AnimationCurve& curve) {
    // Starting from an explicit array makes a curve without keys store an empty list; a default
    // json would stay null.
    json keys = json::array();
    for (const Engine::Keyframe& k : curve.keys())
        keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return {{"keys", std::move(keys)},
            {"preWrapMode", static_cast<int>(curve.preWrapMode())},
            {"postWrapMode", static_cast<int>(curve.postWrapMode())}};
}

// Throws when the name is missing or the value is text, so a half-written vector is refused and
// not filled with zeros: an object with x alone fails on y.
float F(const json& j, const char* name) { return j.at(name).get<float>(); }

void Read(const json& j, Engine::Vector2& v) { v = {F(j, "x"), F(j, "y")}; }
void Read(const json& j, Engine::Vector3& v) { v = DataAssetJson::ReadVector3(j); }
void Read(const json& j, Engine::Vector4& v) { v = {F(j, "x"), F(j, "y"), F(j, "z"), F(j, "w")}; }
void Read(const json& j, Engine::Quaternion& q) { q = DataAssetJson::ReadQuaternion(j); }
void Read(const json& j, Engine::Color& c) { c = {F(j, "r"), F(j, "g"), F(j, "b"), F(j, "a")}; }
void Read(const json& j, Engine::Rect& r) { r = {F(j, "x"), F(j, "y"), F(j, "width"), F(j, "height")}; }
// Both parts are read into locals first, so a missing center or extents throws before b is
// touched.
void Read(const json& j, Engine::Bounds& b) {
    Engine::Vector3 center, extents;
    Read(j.at("center"), center);
    Read(j.at("extents"), extents);
    b = Engine::Bounds();
    b.SetCenter(center);
    b.SetExtents(extents);
}
void Read(const json& j, Engine::AnimationCurve& curve) { curve = DataAssetJson::ReadCurve(j); }

// Reads a field when it is there; the JSON layer throws when it does not fit.
template <class V>
void ReadField(const json& j, const char* name, V& field) {
    auto it = j.find(name);
    if (it == j.end()) return;
    // Numbers, bools and text go to the library, which converts between number types: 2.7 read
    // into an int32_t gives 2. Other types need a Read overload declared above this template,
    // since argument lookup would not find one declared below.
    if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, std::string>)
        it->get_to(field);
    else
        Read(*it, field);
}

// A shared curve or gradient: null when stored as null.
template <class V>
void ReadShared(const json& j, const char* name, std::shared_ptr<V>& field) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_null()) {
        field = nullptr;
        return;
    }
    // Filled in a new object and not through field, which points at the curve or gradient the
    // variable already shares. Writing through it would change what other holders see, and a throw
    // halfway would leave it partly overwritten.
    auto read = std::make_shared<V>();
    if constexpr (std::is_same_v<V, Gradient>)
        it->get_to(*read);
    else
        Read(*it, *read);
    field = std::move(read);
}

} // namespace

// Every field is written, so the value of an inactive kind is stored too. The kind goes out as its
// number, which ties stored files to the numbering of ScriptableVariableType. j must be an object
// or null.
void ScriptableVariable::WriteFields(json& j) const {
    j["_variableType"] = static_cast<int32_t>(_variableType);
    j["_intValue"] = _intValue;
    j["_boolValue"] = _boolValue;
    j["_floatValue"] = _floatValue;
    j["_stringValue"] = _stringValue;
    j["_colorValue"] = Write(_colorValue);
    const std::string key = AssetRegistry::KeyOf(_objectValue.Get());
    // The warning is for a living object without a key. An empty or destroyed reference is stored
    // as null in silence.
    if (key.empty() && _objectValue.Get() != nullptr) {
        Engine::Log::Warning("The object '" + _objectValue->name() + "' held by the scriptable variable '" + name() +
                             "' is not a registered asset; it is stored as empty.");
    }
    j["_objectValue"] = key.empty() ? json(nullptr) : json(key);
    j["_layerMaskValue"] = _layerMaskValue.value;
    j["_vector2Value"] = Write(_vector2Value);
    j["_vector3Value"] = Write(_vector3Value);
    j["_vector4Value"] = Write(_vector4Value);
    j["_rectValue"] = Write(_rectValue);
    j["_animationCurveValue"] = _animationCurveValue ? Write(*_animationCurveValue) : json(nullptr);
    j["_boundsValue"] = Write(_boundsValue);
    j["_gradientValue"] = _gradientValue ? json(*_gradientValue) : json(nullptr);
    j["_quaternionValue"] = Write(_quaternionValue);
}

void ScriptableVariable::ReadFields(const json& j) {
    // Everything is read into a copy first, so a field that does not fit leaves the variable as it was.
    int32_t type = static_cast<int32_t>(_variableType);
    int32_t intValue = _intValue;
    bool boolValue = _boolValue;
    float floatValue = _floatValue;
    std::string stringValue = _stringValue;
    Engine::Color colorValue = _colorValue;
    Engine::Handle<Engine::Object> objectValue = _objectValue;
    int32_t layerMaskValue = _layerMaskValue.value;
    Engine::Vector2 vector2Value = _vector2Value;
    Engine::Vector3 vector3Value = _vector3Value;
    Engine::Vector4 vector4Value = _vector4Value;
    Engine::Rect rectValue = _rectValue;
    std::shared_ptr<Engine::AnimationCurve> animationCurveValue = _animationCurveValue;
    Engine::Bounds boundsValue = _boundsValue;
    std::shared_ptr<Gradient> gradientValue = _gradientValue;
    Engine::Quaternion quaternionValue = _quaternionValue;

    // Any of these reads may throw, and the members are assigned only after the last one. If
    // _intValue gives 5 and _colorValue then lacks its b, the exception leaves with the 5 only in
    // a local and the variable still holds its old number.
    ReadField(j, "_variableType", type);
    ReadField(j, "_intValue", intValue);
    ReadField(j, "_boolValue", boolValue);
    ReadField(j, "_floatValue", floatValue);
    ReadField(j, "_stringValue", stringValue);
    ReadField(j, "_colorValue", colorValue);
    if (auto it = j.find("_objectValue"); it != j.end()) {
        objectValue = nullptr;
        if (!it->is_null()) {
            const std::string& key = it->get_ref<const std::string&>();
            // The lookup happens once, now, so the asset has to be registered before this variable
            // is read. An unknown key is logged and leaves the reference empty, without stopping
            // the rest of the load.
            objectValue = AssetRegistry::Find(key);
            if (objectValue.Get() == nullptr) {
                Engine::Log::Error("No asset is registered as '" + key + "'; the object of the scriptable variable '" +
                                   name() + "' is empty.");
            }
        }
    }
    ReadField(j, "_layerMaskValue", layerMaskValue);
    ReadField(j, "_vector2Value", vector2Value);
    ReadField(j, "_vector3Value", vector3Value);
    ReadField(j, "_vector4Value", vector4Value);
    ReadField(j, "_rectValue", rectValue);
    ReadShared(j, "_animationCurveValue", animationCurveValue);
    ReadField(j, "_boundsValue", boundsValue);
    ReadShared(j, "_gradientValue", gradientValue);
    ReadField(j, "_quaternionValue", quaternionValue);

    // An unknown number is only logged and then kept, so WriteFields puts the same number back.
    if (!ScriptableVariableUtil::ToType(static_cast<ScriptableVariableType>(type))) {
        Engine::Log::Error("The scriptable variable '" + name() + "' has the kind number " + std::to_string(type) +
                           ", which names no kind; its conversions give defaults.");
    }
    // Fields are assigned directly, not through the virtual setters, so an override of a setter
    // does not notice a load.
    _variableType = static_cast<ScriptableVariableType>(type);
    _intValue = intValue;
    _boolValue = boolValue;
    _floatValue = floatValue;
    _stringValue = std::move(stringValue);
    _colorValue = colorValue;
    _objectValue = objectValue;
    _layerMaskValue = layerMaskValue;
    _vector2Value = vector2Value;
    _vector3Value = vector3Value;
    _vector4Value = vector4Value;
    _rectValue = rectValue;
    _animationCurveValue = std::move(animationCurveValue);
    _boundsValue = boundsValue;
    _gradientValue = std::move(gradientValue);
    _quaternionValue = quaternionValue;
}

void to_json(json& j, const ScriptableVariable& variable) {
    // Drops whatever j held and gives WriteFields an object to fill. The call is virtual, so a
    // derived asset's own fields come along.
    j = json::object();
    variable.WriteFields(j);
}

void from_json(const json& j, ScriptableVariable& variable) { variable.ReadFields(j); }

} // namespace Verrin::Common
