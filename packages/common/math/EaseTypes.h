/*
 * Declares a stateless set of static curve functions with one shared signature, a numbering for
 * them, and two lookups that turn a number into a plain function pointer. Data holds an Ease
 * number; code passes it to a lookup, tests the pointer for null, and calls it with start, end and
 * progress. Nothing is remembered between calls, so a pointer can be kept and reused for different
 * ranges. A curve and its derivative are looked up separately, and the same Ease must go to both
 * for position and slope to match.
 */
#pragma once
// The catalogue of easing curves, each with its derivative, chosen by a stored Ease number.
//
// Every function takes (start, end, value) and returns start + (end - start) * f(value); a
// derivative returns (end - start) * f'(value). Only Linear and Spring clamp value to 0..1; the
// others extrapolate (the circular ones give NaN outside 0..1). The in-out derivatives are taken
// with respect to 2 * value, except EaseInOutSineD, which is taken with respect to value.
#include <cstdint>

namespace Verrin::Common {

struct EaseTypes {
    // Stored by number in tuning data: never renumber.
    enum class Ease : int32_t {
        // The underlying type is fixed, so casting any stored int32_t to Ease is well defined even
        // when no enumerator has that number. A bad number therefore gets as far as the lookup,
        // and the null result is what reveals it.
        EaseInQuad = 0,
        EaseOutQuad = 1,
        EaseInOutQuad = 2,
        EaseInCubic = 3,
        EaseOutCubic = 4,
        EaseInOutCubic = 5,
        EaseInQuart = 6,
        EaseOutQuart = 7,
        EaseInOutQuart = 8,
        EaseInQuint = 9,
        EaseOutQuint = 10,
        EaseInOutQuint = 11,
        EaseInSine = 12,
        EaseOutSine = 13,
        EaseInOutSine = 14,
        EaseInExpo = 15,
        EaseOutExpo = 16,
        EaseInOutExpo = 17,
        EaseInCirc = 18,
        EaseOutCirc = 19,
        EaseInOutCirc = 20,
        // Linear and Spring break the groups of three, so a family can't be worked out as number /
        // 3 past this point: 18 to 20 all give 6, but EaseInBounce (23) gives 7 and EaseOutBounce
        // (24) gives 8.
        Linear = 21,
        Spring = 22,
        EaseInBounce = 23,
        EaseOutBounce = 24,
        EaseInOutBounce = 25,
        EaseInBack = 26,
        EaseOutBack = 27,
        EaseInOutBack = 28,
        EaseInElastic = 29,
        EaseOutElastic = 30,
        EaseInOutElastic = 31,
    };

    // (start, end, value) -> eased value.
    using Function = float (*)(float s, float e, float v);

    // The slope of 2^x is 2^x times this factor, so differentiating a power-of-two curve brings it
    // in: 2^(10x) has the slope 6.931472 * 2^(10x).
    static constexpr float NATURAL_LOG_OF_2 = 0.6931472f;

    // Null for a value outside 0..31.
    static Function GetEasingFunction(Ease ease) noexcept;
    // Has the same return type as the curve lookup, so the compiler won't notice if the two
    // pointers are swapped.
    static Function GetEasingFunctionDerivative(Ease ease) noexcept;

    // Progress past 1 runs beyond end: with f(v) = v * v, a start of 0, an end of 10 and a value
    // of 1.5 give 22.5. Callers that must stop at end clamp value first.
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float start, float end, float value);
    // Rests on sqrt(1 - value * value), so progress that has crept to 1.0001 makes the root's
    // argument negative and yields NaN, which spreads into everything computed from it. Clamp
    // accumulated progress before calling.
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float start, float end, float value);
    // With start 10 and end 20, a value of 0.5 gives 15 and a value of 1.2 gives 20. LinearD still
    // returns 10 at 1.2, so its slope doesn't show that the curve has stopped.
    static float Linear(float start, float end, float value);
    static float Spring(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    // The elastic curves return start at value 0 and (end - start) + start at value 1 exactly.
    static float EaseInElastic(float start, float end, float value);
    // The end result is (end - start) + start in float arithmetic, which can differ from end when
    // the magnitudes are far apart: start 1e8 and end 1 give -1e8 + 1e8 = 0. Detect completion
    // from value, not by comparing the result with end.
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);

    // Derivatives are per unit of value, not per second. For a curve played over 2 seconds, divide
    // the result by 2: a returned 10 means 5 units per second.
    static float EaseInQuadD(float start, float end, float value);
    static float EaseOutQuadD(float start, float end, float value);
    // Being taken with respect to 2 * value, the result is half the slope per unit of value: a
    // returned 3 means a slope of 6. Double it before comparing it with an in or out derivative.
    static float EaseInOutQuadD(float start, float end, float value);
    static float EaseInCubicD(float start, float end, float value);
    static float EaseOutCubicD(float start, float end, float value);
    static float EaseInOutCubicD(float start, float end, float value);
    static float EaseInQuartD(float start, float end, float value);
    static float EaseOutQuartD(float start, float end, float value);
    static float EaseInOutQuartD(float start, float end, float value);
    static float EaseInQuintD(float start, float end, float value);
    static float EaseOutQuintD(float start, float end, float value);
    static float EaseInOutQuintD(float start, float end, float value);
    static float EaseInSineD(float start, float end, float value);
    static float EaseOutSineD(float start, float end, float value);
    // Already per unit of value, so the doubling that the other in-out derivatives need must not
    // be applied here.
    static float EaseInOutSineD(float start, float end, float value);
    static float EaseInExpoD(float start, float end, float value);
    static float EaseOutExpoD(float start, float end, float value);
    static float EaseInOutExpoD(float start, float end, float value);
    static float EaseInCircD(float start, float end, float value);
    static float EaseOutCircD(float start, float end, float value);
    static float EaseInOutCircD(float start, float end, float value);
    // end - start, whatever the value.
    static float LinearD(float start, float end, float value);
    static float SpringD(float start, float end, float value);
    static float EaseInBounceD(float start, float end, float value);
    static float EaseOutBounceD(float start, float end, float value);
    static float EaseInOutBounceD(float start, float end, float value);
    static float EaseInBackD(float start, float end, float value);
    static float EaseOutBackD(float start, float end, float value);
    static float EaseInOutBackD(float start, float end, float value);
    static float EaseInElasticD(float start, float end, float value);
    static float EaseOutElasticD(float start, float end, float value);
    static float EaseInOutElasticD(float start, float end, float value);
};

} // namespace Verrin::Common
