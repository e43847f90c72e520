#pragma once
// A value a particle module reads over time: a constant, a curve, or a random pick between two constants
// or two curves. `lerpFactor` (0..1) is the pick; each particle keeps its own so its value stays steady.
// Curves are evaluated at a normalised time (0..1: system time over duration, or particle age over
// lifetime) and scaled by curveMultiplier; constants are not.
#include "engine/math/AnimationCurve.h"
#include "engine/particles/ParticleSystemEnums.h"

namespace Engine {

struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    AnimationCurve curveMin;
    AnimationCurve curveMax;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve curve)
        : mode(ParticleSystemCurveMode::Curve), curveMax(std::move(curve)), curveMultiplier(multiplier) {}
    MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
        : mode(ParticleSystemCurveMode::TwoCurves), curveMin(std::move(min)), curveMax(std::move(max)),
          curveMultiplier(multiplier) {}

    float constant() const noexcept { return constantMax; }
    const AnimationCurve& curve() const noexcept { return curveMax; }

    float Evaluate(float time, float lerpFactor = 1.0f) const {
        switch (mode) {
            case ParticleSystemCurveMode::Constant: return constantMax;
            case ParticleSystemCurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * lerpFactor;
            case ParticleSystemCurveMode::Curve: return curveMax.Evaluate(time) * curveMultiplier;
            case ParticleSystemCurveMode::TwoCurves: {
                const float a = curveMin.Evaluate(time);
                return (a + (curveMax.Evaluate(time) - a) * lerpFactor) * curveMultiplier;
            }
        }
        return constantMax;
    }

    // The "multiplier" of a module value: the constant in the constant modes, else curveMultiplier.
    // Setting it in TwoConstants mode scales both constants so that the maximum becomes `value`.
    float multiplier() const noexcept {
        return mode == ParticleSystemCurveMode::Constant || mode == ParticleSystemCurveMode::TwoConstants
                   ? constantMax
                   : curveMultiplier;
    }
    void SetMultiplier(float value) noexcept {
        switch (mode) {
            case ParticleSystemCurveMode::Constant: constantMin = constantMax = value; break;
            case ParticleSystemCurveMode::TwoConstants:
                constantMin = constantMax != 0.0f ? constantMin * (value / constantMax) : constantMin;
                constantMax = value;
                break;
            default: curveMultiplier = value; break;
        }
    }
};

} // namespace Engine
