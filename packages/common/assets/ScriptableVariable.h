#pragma once
// A data asset that holds one typed value, so that several objects share one tunable value by
// referring to the same asset. `VariableType` names the kind that matters; every kind has a field
// of its own and all of them are stored, whatever the kind.
//
// Every value operation is virtual, so a ScriptableVariableWrapper can stand for another variable.
// The conversions (static_cast<float>(variable), ...) give the value when the kind matches and the
// kind's default otherwise: 0, false, "", all-zero colour, empty mask, zero vectors, zero rect, no
// curve, zero bounds, no gradient, all-zero quaternion. There is no conversion to an object.
//
// Values of run-time type go through SetValue (std::any): the kinds' types as the table below holds
// them, an engine object as Engine::Object* (or Engine::Handle<Engine::Object>), a curve or gradient
// as a shared pointer or by value. Anything else is ignored. The typed SetValue also takes pointers
// and handles of classes derived from Engine::Object, and text literals.
//
// Made with `new` and owned by nobody (release it with Object::Destroy or DestroyImmediate), or
// owned by whoever made it. Stored fields: "_variableType" (its number), "_intValue",
// "_boolValue", "_floatValue", "_stringValue", "_colorValue", "_objectValue" (an AssetRegistry key
// or null), "_layerMaskValue", "_vector2Value", "_vector3Value", "_vector4Value", "_rectValue",
// "_animationCurveValue" (or null), "_boundsValue", "_gradientValue" (or null), "_quaternionValue".
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/LayerMask.h"
#include "packages/common/math/Gradient.h"
#include "packages/common/assets/ScriptableVariableType.h"

namespace Verrin::Common {

class ScriptableVariable : public Engine::Object {
public:
    // The editor's menu entry and the default asset name.
    static constexpr const char* MenuName = "Verrin/ScriptableVariable";
    static constexpr const char* FileName = "ScriptableVariable";

    ScriptableVariable();
    explicit ScriptableVariable(std::string name);

    // Writing a value never changes the kind.
    virtual ScriptableVariableType VariableType() const;
    virtual void SetVariableType(ScriptableVariableType type);
    virtual int32_t IntValue() const;
    virtual void SetIntValue(int32_t value);
    virtual bool BoolValue() const;
    virtual void SetBoolValue(bool value);
    virtual float FloatValue() const;
    virtual void SetFloatValue(float value);
    virtual const std::string& StringValue() const;
    virtual void SetStringValue(std::string value);
    virtual Engine::Color ColorValue() const;
    virtual void SetColorValue(Engine::Color value);
    // Null once the object is destroyed.
    virtual Engine::Object* ObjectValue() const;
    virtual void SetObjectValue(Engine::Object* value);
    virtual Engine::LayerMask LayerMaskValue() const;
    virtual void SetLayerMaskValue(Engine::LayerMask value);
    virtual Engine::Vector2 Vector2Value() const;
    virtual void SetVector2Value(Engine::Vector2 value);
    virtual Engine::Vector3 Vector3Value() const;
    virtual void SetVector3Value(Engine::Vector3 value);
    virtual Engine::Vector4 Vector4Value() const;
    virtual void SetVector4Value(Engine::Vector4 value);
    virtual Engine::Rect RectValue() const;
    virtual void SetRectValue(Engine::Rect value);
    // Shared: whoever reads the curve reads the variable's own.
    virtual std::shared_ptr<Engine::AnimationCurve> AnimationCurveValue() const;
    virtual void SetAnimationCurveValue(std::shared_ptr<Engine::AnimationCurve> value);
    virtual Engine::Bounds BoundsValue() const;
    virtual void SetBoundsValue(Engine::Bounds value);
    virtual std::shared_ptr<Gradient> GradientValue() const;
    virtual void SetGradientValue(std::shared_ptr<Gradient> value);
    virtual Engine::Quaternion QuaternionValue() const;
    virtual void SetQuaternionValue(Engine::Quaternion value);

    // Stores a value of run-time type with the first setter whose type it has, in the order int,
    // bool, float, string, colour, engine object, layer mask, 2D, 3D and 4D vector, rect, curve,
    // bounds, gradient, quaternion. An empty value, a null object, curve or gradient, and a value
    // of any other type change nothing. The kind does not change.
    void SetValue(const std::any& value);
    template <class V>
        requires(!std::is_same_v<std::remove_cvref_t<V>, std::any>)
    void SetValue(const V& value);

    explicit operator int32_t() const;
    explicit operator bool() const;
    explicit operator float() const;
    explicit operator std::string() const;
    explicit operator Engine::Color() const;
    explicit operator Engine::LayerMask() const;
    explicit operator Engine::Vector2() const;
    explicit operator Engine::Vector3() const;
    explicit operator Engine::Vector4() const;
    explicit operator Engine::Rect() const;
    explicit operator std::shared_ptr<Engine::AnimationCurve>() const;
    explicit operator Engine::Bounds() const;
    explicit operator std::shared_ptr<Gradient>() const;
    explicit operator Engine::Quaternion() const;

    friend void to_json(nlohmann::json& json, const ScriptableVariable& variable);
    // Missing fields keep what the variable holds; a field that does not fit throws the JSON layer's
    // exception and changes nothing. A kind number that names no kind is kept and logged.
    friend void from_json(const nlohmann::json& json, ScriptableVariable& variable);

protected:
    // The stored fields; a derived asset adds its own after these.
    virtual void WriteFields(nlohmann::json& json) const;
    virtual void ReadFields(const nlohmann::json& json);

private:
    ScriptableVariableType _variableType = ScriptableVariableType::Integer;
    int32_t _intValue = 0;
    bool _boolValue = false;
    float _floatValue = 0.0f;
    std::string _stringValue;
    Engine::Color _colorValue;
    Engine::Handle<Engine::Object> _objectValue;
    Engine::LayerMask _layerMaskValue;
    Engine::Vector2 _vector2Value;
    Engine::Vector3 _vector3Value;
    Engine::Vector4 _vector4Value;
    Engine::Rect _rectValue;
    std::shared_ptr<Engine::AnimationCurve> _animationCurveValue;
    Engine::Bounds _boundsValue;
    std::shared_ptr<Gradient> _gradientValue;
    Engine::Quaternion _quaternionValue;
};

namespace Detail {
template <class V>
struct IsObjectHandle : std::false_type {};
template <class U>
struct IsObjectHandle<Engine::Handle<U>> : std::bool_constant<std::is_base_of_v<Engine::Object, U>> {};
} // namespace Detail

template <class V>
    requires(!std::is_same_v<std::remove_cvref_t<V>, std::any>)
void ScriptableVariable::SetValue(const V& value) {
    using D = std::remove_cvref_t<V>;
    if constexpr (std::is_pointer_v<D> && std::is_class_v<std::remove_pointer_t<D>> &&
                  std::is_base_of_v<Engine::Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
        SetValue(std::any(static_cast<Engine::Object*>(const_cast<std::remove_cv_t<std::remove_pointer_t<D>>*>(value))));
    } else if constexpr (Detail::IsObjectHandle<D>::value) {
        SetValue(std::any(static_cast<Engine::Object*>(value.Get())));
    } else if constexpr (std::is_array_v<D> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<D>>, char>) {
        SetValue(std::any(std::string(value)));
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        if (value != nullptr) SetValue(std::any(std::string(value)));
    } else {
        SetValue(std::any(value));
    }
}

} // namespace Verrin::Common
