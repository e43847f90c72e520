/*
 * Maps normalised time to eased progress, one closed formula for each ease kind. Evaluate settles
 * the end points first, then picks a formula, handing bounce and elastic kinds to local helpers.
 * In-out kinds join two half-size curves at t = 0.5. Nothing is stored between calls, so a result
 * depends only on its arguments.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine::Eases {

namespace {

// Sets how far the back eases overshoot; with 0, InBack would be plain t cubed.
constexpr float kBack = 1.70158f;
constexpr float kPi = Mathf::PI;

// Four parabolic arcs that meet at height 1. Since 7.5625 is 2.75 squared, the first arc reaches 1
// at t = 1/2.75. Each later branch shifts t to its arc's centre and adds the arc's lowest height:
// t = 0.5 gives 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Amplitude 1; the wave's phase puts the ends at exactly 0 and 1.
float InElastic(float t, float period) {
    // A shift of a quarter period makes the sine -1 at u = 0, so the curve ends at 1.
    const float s = period / 4.0f;
    const float u = t - 1.0f;
    return -(std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / period));
}
float OutElastic(float t, float period) {
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

} // namespace

float Evaluate(Ease ease, float t) {
    // Returning the ends directly keeps them exact; InExpo's formula alone would give 2^-10, about
    // 0.001, at t = 0.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
        const float u = t - 1.0f;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8.0f * t * t * t * t;
        const float u = t - 1.0f;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
        return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    // Negative until t reaches about 0.63, which is the pull backwards before the move.
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case Ease::InOutBack: {
        // Each half is drawn at half height, which would halve the overshoot too; the larger
        // factor keeps it near 0.1.
        const float s = kBack * 1.525f;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return 0.5f * (u * u * ((s + 1.0f) * u - s));
        }
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InElastic: return InElastic(t, 0.3f);
    case Ease::OutElastic: return OutElastic(t, 0.3f);
    case Ease::InOutElastic:
        if (t < 0.5f) return 0.5f * InElastic(2.0f * t, 0.45f);
        return 0.5f * OutElastic(2.0f * t - 1.0f, 0.45f) + 0.5f;
    // An in-bounce is the out-bounce reversed in both time and value.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
        return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by values outside the enum, which behave as Linear.
    return t;
}

const char* Name(Ease ease) noexcept {
    // Indexed by the enum's value, so the order must match the declaration of Ease; a new ease
    // needs its name at the same position.
    static const char* const names[] = {"Unset", "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad",
                                        "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart",
                                        "InOutQuart", "InExpo", "OutExpo", "InOutExpo", "InBack", "OutBack",
                                        "InOutBack", "InElastic", "OutElastic", "InOutElastic", "InBounce",
                                        "OutBounce", "InOutBounce"};
    // A negative value becomes a huge unsigned one, so the single upper bound check covers both
    // sides.
    const auto i = static_cast<unsigned>(ease);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "";
}

} // namespace Engine::Eases
