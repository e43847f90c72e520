/*
 * Compares, hashes and stores the settings of a float parameter. Each method also calls the base
 * class's version, so the common settings take part in the result. Read changes only the fields
 * whose keys it finds, while Write puts out every field.
 */
#include "packages/gestures/parameters/FloatVariableParameter.h"

#include <functional>

#include "engine/base/Exceptions.h"
#include "packages/gestures/detail/StoredValues.h"

namespace Verrin::Gestures {

bool FloatSettings::Equals(const Engine::Graphs::ExposedParameterSettings& other) const {
    const auto* settings = dynamic_cast<const FloatSettings*>(&other);
    return settings != nullptr && ExposedParameterSettings::Equals(other) && settings->mode == mode &&
           settings->min == min && settings->max == max;
}

std::size_t FloatSettings::GetHashCode() const {
    // Mixes in the same fields that Equals compares, so equal settings hash alike. This holds for
    // 0 and -0 too, which compare equal and get one hash from std::hash.
    std::size_t h = ExposedParameterSettings::GetHashCode();
    h = h * 397u ^ std::hash<int>()(static_cast<int>(mode));
    h = h * 397u ^ std::hash<float>()(min);
    return h * 397u ^ std::hash<float>()(max);
}

void FloatSettings::Read(const nlohmann::json& settings) {
    ExposedParameterSettings::Read(settings);
    // A missing key keeps the current value. An unknown mode throws after the common settings were
    // read but before min and max are.
    if (auto it = settings.find("mode"); it != settings.end()) {
        if (*it == "Default")
            mode = FloatMode::Default;
        else if (*it == "Slider")
            mode = FloatMode::Slider;
        else
            throw Engine::InvalidCastException("Expected a mode \"Default\" or \"Slider\", got " + it->dump() + ".");
    }
    if (auto it = settings.find("min"); it != settings.end()) Detail::ReadStored(*it, min);
    if (auto it = settings.find("max"); it != settings.end()) Detail::ReadStored(*it, max);
}

void FloatSettings::Write(nlohmann::json& settings) const {
    ExposedParameterSettings::Write(settings);
    settings["mode"] = mode == FloatMode::Default ? "Default" : "Slider";
    settings["min"] = min;
    settings["max"] = max;
}

} // namespace Verrin::Gestures
