#pragma once
// A colour a particle module reads: one colour, a gradient over normalised time, a random pick between
// two colours or two gradients, or a random point of one gradient. `lerpFactor` (0..1) is the pick.
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/particles/ParticleSystemEnums.h"

namespace Engine {

struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color colorMin = Color::white();
    Color colorMax = Color::white();
    Gradient gradientMin;
    Gradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(Color color) : colorMin(color), colorMax(color) {}
    MinMaxGradient(Color min, Color max) : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(Gradient gradient) : mode(ParticleSystemGradientMode::Gradient), gradientMax(std::move(gradient)) {}
    MinMaxGradient(Gradient min, Gradient max)
        : mode(ParticleSystemGradientMode::TwoGradients), gradientMin(std::move(min)), gradientMax(std::move(max)) {}

    Color color() const noexcept { return colorMax; }
    const Gradient& gradient() const noexcept { return gradientMax; }

    Color Evaluate(float time, float lerpFactor = 1.0f) const {
        switch (mode) {
            case ParticleSystemGradientMode::Color: return colorMax;
            case ParticleSystemGradientMode::TwoColors: return Color::LerpUnclamped(colorMin, colorMax, lerpFactor);
            case ParticleSystemGradientMode::Gradient: return gradientMax.Evaluate(time);
            case ParticleSystemGradientMode::TwoGradients:
                return Color::LerpUnclamped(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerpFactor);
            case ParticleSystemGradientMode::RandomColor: return gradientMax.Evaluate(lerpFactor);
        }
        return colorMax;
    }
};

} // namespace Engine
