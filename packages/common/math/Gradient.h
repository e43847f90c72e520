#pragma once
// A colour gradient as data holds it: colour keys and alpha keys over 0..1 and a blend mode.
// Only what scriptable variables keep; an engine gradient with evaluation is to replace it.
// Stored as {"colorKeys": [{"color", "time"}], "alphaKeys": [{"alpha", "time"}], "mode"}.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"

namespace Verrin::Common {

enum class GradientMode : int32_t { Blend = 0, Fixed = 1 };

struct GradientColorKey {
    Engine::Color color;
    float time = 0.0f;
    friend bool operator==(const GradientColorKey& a, const GradientColorKey& b) {
        return a.color.ExactlyEquals(b.color) && a.time == b.time;
    }
};

struct GradientAlphaKey {
    float alpha = 0.0f;
    float time = 0.0f;
    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    friend bool operator==(const Gradient&, const Gradient&) = default;
};

void to_json(nlohmann::json& json, const Gradient& gradient);
// Missing fields keep what the gradient holds.
void from_json(const nlohmann::json& json, Gradient& gradient);

} // namespace Verrin::Common
