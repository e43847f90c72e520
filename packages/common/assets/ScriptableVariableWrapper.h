#pragma once
// A scriptable variable that stands for another: every value operation reads and writes the wrapped
// variable instead of its own fields. Without a wrapped variable every value operation throws
// NullReferenceException; a wrapper must be set up with one.
//
// Stored fields: those of ScriptableVariable, then "_scriptableVariable" (the wrapped variable's
// AssetRegistry key, or null).
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "packages/common/assets/ScriptableVariable.h"

namespace Verrin::Common {

class ScriptableVariableWrapper : public ScriptableVariable {
public:
    static constexpr const char* MenuName = "Verrin/ScriptableVariableWrapper";
    static constexpr const char* FileName = "ScriptableVariableWrapper";

    ScriptableVariableWrapper();
    explicit ScriptableVariableWrapper(std::string name, ScriptableVariable* scriptableVariable = nullptr);

    // Null when none is set or it was destroyed.
    ScriptableVariable* scriptableVariable() const noexcept { return _scriptableVariable.Get(); }
    // ArgumentException when the wrapper would end up standing for itself, directly or through
    // other wrappers.
    void SetScriptableVariable(ScriptableVariable* scriptableVariable);

    ScriptableVariableType VariableType() const override;
    void SetVariableType(ScriptableVariableType type) override;
    int32_t IntValue() const override;
    void SetIntValue(int32_t value) override;
    bool BoolValue() const override;
    void SetBoolValue(bool value) override;
    float FloatValue() const override;
    void SetFloatValue(float value) override;
    const std::string& StringValue() const override;
    void SetStringValue(std::string value) override;
    Engine::Color ColorValue() const override;
    void SetColorValue(Engine::Color value) override;
    Engine::Object* ObjectValue() const override;
    void SetObjectValue(Engine::Object* value) override;
    Engine::LayerMask LayerMaskValue() const override;
    void SetLayerMaskValue(Engine::LayerMask value) override;
    Engine::Vector2 Vector2Value() const override;
    void SetVector2Value(Engine::Vector2 value) override;
    Engine::Vector3 Vector3Value() const override;
    void SetVector3Value(Engine::Vector3 value) override;
    Engine::Vector4 Vector4Value() const override;
    void SetVector4Value(Engine::Vector4 value) override;
    Engine::Rect RectValue() const override;
    void SetRectValue(Engine::Rect value) override;
    std::shared_ptr<Engine::AnimationCurve> AnimationCurveValue() const override;
    void SetAnimationCurveValue(std::shared_ptr<Engine::AnimationCurve> value) override;
    Engine::Bounds BoundsValue() const override;
    void SetBoundsValue(Engine::Bounds value) override;
    std::shared_ptr<Gradient> GradientValue() const override;
    void SetGradientValue(std::shared_ptr<Gradient> value) override;
    Engine::Quaternion QuaternionValue() const override;
    void SetQuaternionValue(Engine::Quaternion value) override;

    // Exact overloads: the JSON layer would otherwise take the text conversion for the wrapper.
    friend void to_json(nlohmann::json& json, const ScriptableVariableWrapper& wrapper);
    friend void from_json(const nlohmann::json& json, ScriptableVariableWrapper& wrapper);

protected:
    void WriteFields(nlohmann::json& json) const override;
    // A key that names no registered variable, or one that would make the wrapper stand for itself,
    // is logged and read as none.
    void ReadFields(const nlohmann::json& json) override;

private:
    ScriptableVariable& Target() const;

    Engine::Handle<ScriptableVariable> _scriptableVariable;
};

} // namespace Verrin::Common
