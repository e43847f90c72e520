#pragma once
// A float parameter of a gesture graph, with the range an editor offers for it. No adjustment on the
// way in or out; short type name "Float".
//
// FloatSettings: the framework's common settings, the mode (Default for a new object) and the range
// min 0 to max 1; equal to another FloatSettings with equal fields (floats exactly); stored as
// {"isHidden", "mode": "Default" | "Slider", "min", "max"}.
#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/graphs/ExposedParameter.h"
#include "packages/gestures/parameters/ExposedVariableParameter.h"

namespace Verrin::Gestures {

enum class FloatMode { Default = 0, Slider = 1 };

class FloatSettings final : public Engine::Graphs::ExposedParameterSettings {
public:
    FloatMode mode = FloatMode::Default;
    float min = 0.0f;
    float max = 1.0f;

    bool Equals(const Engine::Graphs::ExposedParameterSettings& other) const override;
    std::size_t GetHashCode() const override;
    std::unique_ptr<Engine::Graphs::ExposedParameterSettings> Clone() const override {
        return std::make_unique<FloatSettings>(*this);
    }
    void Read(const nlohmann::json& settings) override;
    void Write(nlohmann::json& settings) const override;
};

class FloatVariableParameter final : public ExposedVariableParameter<float, FloatSettings> {
public:
    using ExposedVariableParameter::ExposedVariableParameter;
    std::string shortType() const override { return "Float"; }
};

} // namespace Verrin::Gestures
