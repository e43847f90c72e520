/*
 * Computes easing curves and their slopes, and looks either up by the number stored in an Ease
 * value. Each curve works out a shape factor from t and passes it to Curve, which places it
 * between start and end; each slope works out the factor's derivative and passes it to Slope,
 * which scales it by the distance. Out curves mirror their in curves, and in-out curves join two
 * half-size copies at t = 0.5. Only Linear, Spring and SpringD clamp t. Two parallel tables tie
 * the functions to their numbers, so a curve and its slope must sit at the same index.
 */
#include "packages/common/math/EaseTypes.h"

#include <array>
#include <cmath>

namespace Verrin::Common {

namespace {

// Single-precision constants, as the stored curves were tuned with them.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBackS1 = 2.70158f;       // overshoot 1.70158, plus one
constexpr float kBackS = 1.70158f;
constexpr float kBackInOutS1 = 3.5949094f; // overshoot * 1.525, plus one
constexpr float kBackInOutS = 2.5949094f;
// One full swing of the sine takes 0.3 of t.
constexpr float kElasticPeriod = 0.3f;
// A quarter of the period, so at t = 0 the angle is -pi/2 and the sine is -1. That makes 1 + 2^0 *
// -1 = 0, the start of the out curve.
constexpr float kElasticPhase = 0.075f;
// 10 * ln 2, the factor that comes down when 2^(10t) is differentiated.
constexpr float kTenLn2 = 6.931472f;
// Half of the above: it appears where the curve is halved, or where the spare factor 2 has been
// moved into the power as 2^(1 - 10t).
constexpr float kFiveLn2 = 3.465736f;

// Transcendentals are evaluated in double and rounded once.
float Pow(float b, float e) { return static_cast<float>(std::pow(static_cast<double>(b), static_cast<double>(e))); }
float Pow2(float e) { return Pow(2.0f, e); }
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
// Gives NaN for a negative input, which the circular curves reach when t leaves 0..1.
float Sqrt(float x) { return std::sqrt(x); }
// A NaN fails both comparisons and is passed through unchanged.
float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// The factor is not clamped: 0 gives start and 1 gives end, while back and elastic curves go
// outside that range on purpose to overshoot.
float Curve(float start, float end, float f) { return start + (end - start) * f; }
// The constant start drops out of the derivative, so only the distance scales it.
float Slope(float start, float end, float g) { return (end - start) * g; }

// Four arcs of one parabola.
float Bounce(float x) {
    // The arcs meet at 4/11, 8/11 and 10/11, where each reaches 1: 7.5625 is 2.75 squared, and
    // (4/11 * 2.75)^2 = 1. The later arcs are centred between those points and dip to 0.75, 0.9375
    // and 0.984375.
    if (x < 0.36363637f) return 7.5625f * x * x;
    if (x < 0.72727275f) {
        x -= 0.54545456f;
        return 7.5625f * x * x + 0.75f;
    }
    // The limit is compared in double, and BounceSlope uses the very same test, so curve and slope
    // change arc at the same x.
    if (static_cast<double>(x) < 2.5 / 2.75) {
        x -= 0.8181818f;
        return 7.5625f * x * x + 0.9375f;
    }
    x -= 0.95454544f;
    return 7.5625f * x * x + 0.984375f;
}

// Twice 7.5625 times the distance from the arc's centre; the added heights vanish. The slope jumps
// where arcs meet: at 4/11 it goes from about 5.5 to about -2.75.
float BounceSlope(float x) {
    if (x < 0.36363637f) return 15.125f * x;
    if (x < 0.72727275f) return 15.125f * (x - 0.54545456f);
    if (static_cast<double>(x) < 2.5 / 2.75) return 15.125f * (x - 0.8181818f);
    return 15.125f * (x - 0.95454544f);
}

// Turns time into the sine's angle in radians, shifted back by the phase.
float ElasticAngle(float x) { return (x - kElasticPhase) * kTwoPi / kElasticPeriod; }

// Derivative of 1 + 2^(-10t) * sin(theta). The angle grows at 2 pi / 0.3, and the 2 is absorbed
// into p = 2^(1 - 10t), which leaves pi in the cosine term and 5 ln 2 in the sine term.
float OutElasticSlope(float t) {
    const float theta = ElasticAngle(t);
    const float p = Pow2(1.0f - 10.0f * t);
    return kPi * p * Cos(theta) / kElasticPeriod - kFiveLn2 * p * Sin(theta);
}

} // namespace

// Polynomials -------------------------------------------------------------------------------

float EaseTypes::EaseInQuad(float s, float e, float t) { return Curve(s, e, t * t); }
// The in curve mirrored, 1 - (1 - t)^2 multiplied out: t = 0.5 gives 0.75.
float EaseTypes::EaseOutQuad(float s, float e, float t) { return Curve(s, e, -t * (t - 2.0f)); }
float EaseTypes::EaseInOutQuad(float s, float e, float t) {
    // Doubling t lets each half run over a full unit. t = 0.25 gives u = 0.5 and a factor of
    // 0.125; t = 0.75 gives 0.875, its mirror image. At u = 1 both formulas give 0.5, so the join
    // has no step.
    const float u = 2.0f * t;
    if (u < 1.0f) return Curve(s, e, u * u / 2.0f);
    return Curve(s, e, -((u - 1.0f) * (u - 3.0f) - 1.0f) / 2.0f);
}
float EaseTypes::EaseInCubic(float s, float e, float t) { return Curve(s, e, t * t * t); }
float EaseTypes::EaseOutCubic(float s, float e, float t) {
    // v runs from -1 to 0, so its cube climbs from -1 to 0 and adding 1 brings it to 0..1. An odd
    // power keeps the sign, so no negation is needed.
    const float v = t - 1.0f;
    return Curve(s, e, v * v * v + 1.0f);
}
float EaseTypes::EaseInOutCubic(float s, float e, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return Curve(s, e, u * u * u / 2.0f);
    // w runs from -1 to 0 over the second half: t = 0.75 gives w = -0.5 and (-0.125 + 2) / 2 =
    // 0.9375.
    const float w = u - 2.0f;
    return Curve(s, e, (w * w * w + 2.0f) / 2.0f);
}
float EaseTypes::EaseInQuart(float s, float e, float t) { return Curve(s, e, t * t * t * t); }
float EaseTypes::EaseOutQuart(float s, float e, float t) {
    const float v = t - 1.0f;
    // An even power loses the sign of v, so it is subtracted from 1, unlike the cubic and quintic
    // forms.
    return Curve(s, e, 1.0f - v * v * v * v);
}
float EaseTypes::EaseInOutQuart(float s, float e, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return Curve(s, e, u * u * u * u / 2.0f);
    const float w = u - 2.0f;
    // Negated for the same reason: with w = -0.5 this is (2 - 0.0625) / 2 = 0.96875.
    return Curve(s, e, -(w * w * w * w - 2.0f) / 2.0f);
}
float EaseTypes::EaseInQuint(float s, float e, float t) { return Curve(s, e, t * t * t * t * t); }
float EaseTypes::EaseOutQuint(float s, float e, float t) {
    const float v = t - 1.0f;
    return Curve(s, e, v * v * v * v * v + 1.0f);
}
float EaseTypes::EaseInOutQuint(float s, float e, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return Curve(s, e, u * u * u * u * u / 2.0f);
    const float w = u - 2.0f;
    return Curve(s, e, (w * w * w * w * w + 2.0f) / 2.0f);
}

float EaseTypes::EaseInQuadD(float s, float e, float t) { return Slope(s, e, 2.0f * t); }
float EaseTypes::EaseOutQuadD(float s, float e, float t) { return Slope(s, e, 2.0f - 2.0f * t); }
float EaseTypes::EaseInOutQuadD(float s, float e, float t) {
    // The slope is taken with respect to u, not t: u * u / 2 differentiates to u. The other
    // polynomial in-out slopes follow the same scale, so the slope per unit of t is twice the
    // result.
    const float u = 2.0f * t;
    return Slope(s, e, u < 1.0f ? u : 2.0f - u);
}
float EaseTypes::EaseInCubicD(float s, float e, float t) { return Slope(s, e, 3.0f * t * t); }
float EaseTypes::EaseOutCubicD(float s, float e, float t) {
    const float v = t - 1.0f;
    return Slope(s, e, 3.0f * v * v);
}
float EaseTypes::EaseInOutCubicD(float s, float e, float t) {
    const float u = 2.0f * t;
    // One formula serves both halves because the square ignores the sign of w; the quintic slope
    // relies on the same with its fourth power.
    const float x = u < 1.0f ? u : u - 2.0f;
    return Slope(s, e, 1.5f * x * x);
}
float EaseTypes::EaseInQuartD(float s, float e, float t) { return Slope(s, e, 4.0f * t * t * t); }
float EaseTypes::EaseOutQuartD(float s, float e, float t) {
    const float v = t - 1.0f;
    return Slope(s, e, -4.0f * v * v * v);
}
float EaseTypes::EaseInOutQuartD(float s, float e, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return Slope(s, e, 2.0f * u * u * u);
    // The cube keeps the sign, so the second half needs its own negated form: w is at most 0 here,
    // and the slope comes out non-negative.
    const float w = u - 2.0f;
    return Slope(s, e, -2.0f * w * w * w);
}
float EaseTypes::EaseInQuintD(float s, float e, float t) { return Slope(s, e, 5.0f * t * t * t * t); }
float EaseTypes::EaseOutQuintD(float s, float e, float t) {
    const float v = t - 1.0f;
    return Slope(s, e, 5.0f * v * v * v * v);
}
float EaseTypes::EaseInOutQuintD(float s, float e, float t) {
    const float u = 2.0f * t;
    const float x = u < 1.0f ? u : u - 2.0f;
    return Slope(s, e, 2.5f * x * x * x * x);
}

// Sine, exponential, circular ------------------------------------------------------------------

float EaseTypes::EaseInSine(float s, float e, float t) { return Curve(s, e, 1.0f - Cos(t * kHalfPi)); }
float EaseTypes::EaseOutSine(float s, float e, float t) { return Curve(s, e, Sin(t * kHalfPi)); }
float EaseTypes::EaseInOutSine(float s, float e, float t) { return Curve(s, e, -(Cos(kPi * t) - 1.0f) / 2.0f); }
// At t = 0 the factor is 2^-10, about 0.001, so the curve begins slightly off start.
float EaseTypes::EaseInExpo(float s, float e, float t) { return Curve(s, e, Pow2(10.0f * (t - 1.0f))); }
// Likewise ends at about 0.999 when t = 1.
float EaseTypes::EaseOutExpo(float s, float e, float t) { return Curve(s, e, 1.0f - Pow2(-10.0f * t)); }
float EaseTypes::EaseInOutExpo(float s, float e, float t) {
    const float u = 2.0f * t;
    // a runs from -1 to 1 and is 0 at the midpoint, where both halves give 0.5.
    const float a = u - 1.0f;
    if (u < 1.0f) return Curve(s, e, Pow2(10.0f * a) / 2.0f);
    return Curve(s, e, (2.0f - Pow2(-10.0f * a)) / 2.0f);
}
// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2.
float EaseTypes::EaseInCirc(float s, float e, float t) { return Curve(s, e, 1.0f - Sqrt(1.0f - t * t)); }
float EaseTypes::EaseOutCirc(float s, float e, float t) {
    const float v = t - 1.0f;
    return Curve(s, e, Sqrt(1.0f - v * v));
}
float EaseTypes::EaseInOutCirc(float s, float e, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return Curve(s, e, -(Sqrt(1.0f - u * u) - 1.0f) / 2.0f);
    const float w = u - 2.0f;
    return Curve(s, e, (Sqrt(1.0f - w * w) + 1.0f) / 2.0f);
}

float EaseTypes::EaseInSineD(float s, float e, float t) { return Slope(s, e, kHalfPi * Sin(t * kHalfPi)); }
float EaseTypes::EaseOutSineD(float s, float e, float t) { return Slope(s, e, kHalfPi * Cos(t * kHalfPi)); }
// Differentiated by t itself; the slope peaks at pi/2 in the middle.
float EaseTypes::EaseInOutSineD(float s, float e, float t) { return Slope(s, e, kHalfPi * Sin(kPi * t)); }
float EaseTypes::EaseInExpoD(float s, float e, float t) { return Slope(s, e, kTenLn2 * Pow2(10.0f * (t - 1.0f))); }
// The same as 10 ln 2 * 2^(-10t), with one factor of 2 moved into the power.
float EaseTypes::EaseOutExpoD(float s, float e, float t) { return Slope(s, e, kFiveLn2 * Pow2(1.0f - 10.0f * t)); }
float EaseTypes::EaseInOutExpoD(float s, float e, float t) {
    const float u = 2.0f * t;
    const float a = u - 1.0f;
    if (u < 1.0f) return Slope(s, e, kFiveLn2 * Pow2(10.0f * a));
    // Dividing by 2^(10a) equals multiplying by 2^(-10a), the falling half of the curve.
    return Slope(s, e, kFiveLn2 / Pow2(10.0f * a));
}
// The arc turns vertical at t = 1: the divisor becomes 0 and the slope infinite, or NaN when start
// equals end.
float EaseTypes::EaseInCircD(float s, float e, float t) { return Slope(s, e, t / Sqrt(1.0f - t * t)); }
float EaseTypes::EaseOutCircD(float s, float e, float t) {
    const float v = t - 1.0f;
    // Here the vertical end is at t = 0, where v = -1.
    return Slope(s, e, -v / Sqrt(1.0f - v * v));
}
float EaseTypes::EaseInOutCircD(float s, float e, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return Slope(s, e, u / (2.0f * Sqrt(1.0f - u * u)));
    const float w = u - 2.0f;
    // Both halves turn vertical at the join, so the slope at t = 0.5 is infinite.
    return Slope(s, e, -w / (2.0f * Sqrt(1.0f - w * w)));
}

// Linear and spring ------------------------------------------------------------------------------

float EaseTypes::Linear(float s, float e, float t) { return Curve(s, e, Clamp01(t)); }
// The unused time parameter keeps the signature that the derivative table requires.
float EaseTypes::LinearD(float s, float e, float) { return e - s; }

float EaseTypes::Spring(float s, float e, float t) {
    // The clamp is needed because a negative base raised to 2.2 gives NaN for t above 1.
    const float x = Clamp01(t);
    // The wobble is 0 at both ends: the sine is 0 at x = 0, and the power is 0 at x = 1. The last
    // factor falls from 2.2 to 1, so the curve starts at start and settles on end.
    const float wobble = Pow(1.0f - x, 2.2f) * Sin(kPi * x * (0.2f + 2.5f * x * x * x));
    return Curve(s, e, (x + wobble) * (1.0f + 1.2f * (1.0f - x)));
}

float EaseTypes::SpringD(float s, float e, float t) {
    const float x = Clamp01(t);
    const float x3 = x * x * x;
    // theta is pi * x * b, so it grows at pi * b + 7.5 * pi * x^3; 23.561945 below is that 7.5 *
    // pi.
    const float b = 0.2f + 2.5f * x3;
    const float theta = kPi * x * b;
    // Comes from differentiating (1 - x)^2.2, which gives -2.2 * (1 - x)^1.2.
    const float p = Pow(1.0f - x, 1.2f);
    const float ex = Pow(1.0f - x, 2.2f);
    const float sinTheta = Sin(theta);
    // Product rule on (x + E sin(theta)) * (1 + 1.2 (1 - x)); the second factor's slope is -1.2.
    const float g = (6.0f * (1.0f - x) / 5.0f + 1.0f) *
                        (ex * Cos(theta) * (23.561945f * x3 + kPi * b) - 2.2f * p * sinTheta + 1.0f) -
                    6.0f * (x / 5.0f + ex * sinTheta / 5.0f);
    return Slope(s, e, g);
}

// Bounce -----------------------------------------------------------------------------------------

float EaseTypes::EaseInBounce(float s, float e, float t) { return Curve(s, e, 1.0f - Bounce(1.0f - t)); }
float EaseTypes::EaseOutBounce(float s, float e, float t) { return Curve(s, e, Bounce(t)); }
float EaseTypes::EaseInOutBounce(float s, float e, float t) {
    const float u = 2.0f * t;
    // The first half plays the bounces backwards: t = 0.25 gives u = 0.5, Bounce(0.5) = 0.765625
    // and a factor of about 0.117. The second half at t = 0.75 gives about 0.883.
    if (t < 0.5f) return Curve(s, e, (1.0f - Bounce(1.0f - u)) / 2.0f);
    return Curve(s, e, 0.5f + Bounce(u - 1.0f) / 2.0f);
}

// Two sign changes cancel, one from subtracting Bounce and one from its 1 - t argument, so no
// minus remains.
float EaseTypes::EaseInBounceD(float s, float e, float t) { return Slope(s, e, BounceSlope(1.0f - t)); }
float EaseTypes::EaseOutBounceD(float s, float e, float t) { return Slope(s, e, BounceSlope(t)); }
float EaseTypes::EaseInOutBounceD(float s, float e, float t) {
    const float u = 2.0f * t;
    if (t < 0.5f) return Slope(s, e, BounceSlope(1.0f - u) / 2.0f);
    return Slope(s, e, BounceSlope(u - 1.0f) / 2.0f);
}

// Back -------------------------------------------------------------------------------------------

float EaseTypes::EaseInBack(float s, float e, float t) { return Curve(s, e, t * t * (kBackS1 * t - kBackS)); }
float EaseTypes::EaseOutBack(float s, float e, float t) {
    const float v = t - 1.0f;
    // Passes the end before settling: t = 0.5 gives about 1.088.
    return Curve(s, e, v * v * (kBackS1 * v + kBackS) + 1.0f);
}
float EaseTypes::EaseInOutBack(float s, float e, float t) {
    const float u = 2.0f * t;
    // Dips below start first: t = 0.25 gives about -0.1. The overshoot constant is larger here
    // because each half is drawn at half size.
    if (u < 1.0f) return Curve(s, e, u * u * (kBackInOutS1 * u - kBackInOutS) / 2.0f);
    const float w = u - 2.0f;
    return Curve(s, e, (w * w * (kBackInOutS1 * w + kBackInOutS) + 2.0f) / 2.0f);
}

// The constants are 3 * 2.70158 and 2 * 1.70158, from differentiating the cubic and the square
// term.
float EaseTypes::EaseInBackD(float s, float e, float t) { return Slope(s, e, 8.10474f * t * t - 3.40316f * t); }
float EaseTypes::EaseOutBackD(float s, float e, float t) {
    const float v = t - 1.0f;
    // Product rule on v^2 times the bracket; the added 1 drops out.
    return Slope(s, e, kBackS1 * v * v + 2.0f * v * (kBackS1 * v + kBackS));
}
float EaseTypes::EaseInOutBackD(float s, float e, float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) return Slope(s, e, kBackInOutS1 * u * u / 2.0f + u * (kBackInOutS1 * u - kBackInOutS));
    const float w = u - 2.0f;
    return Slope(s, e, (kBackInOutS1 * w * w + 2.0f * w * (kBackInOutS1 * w + kBackInOutS)) / 2.0f);
}

// Elastic (the amplitude is end - start) -----------------------------------------------------------

float EaseTypes::EaseInElastic(float s, float e, float t) {
    // The formula alone would miss start by about 0.0005 of the distance, so the ends are handled
    // by exact comparison.
    if (t == 0.0f) return s;
    // Written this way and not as e, it rounds as Curve does for a factor of 1.
    if (t == 1.0f) return (e - s) + s;
    const float v = t - 1.0f;
    return Curve(s, e, -Pow2(10.0f * v) * Sin(ElasticAngle(v)));
}
float EaseTypes::EaseOutElastic(float s, float e, float t) {
    if (t == 0.0f) return s;
    // At t = 1 the decaying swing has not quite died out: the formula would end about 0.0005 of
    // the distance past the end.
    if (t == 1.0f) return (e - s) + s;
    return Curve(s, e, 1.0f + Pow2(-10.0f * t) * Sin(ElasticAngle(t)));
}
float EaseTypes::EaseInOutElastic(float s, float e, float t) {
    const float u = 2.0f * t;
    if (t == 0.0f) return s;
    if (u == 2.0f) return (e - s) + s;
    // The swing grows while a is negative and decays once it is positive. At a = 0 the sine is -1,
    // so both halves give 0.5.
    const float a = u - 1.0f;
    const float theta = ElasticAngle(a);
    if (u < 1.0f) return Curve(s, e, -Pow2(10.0f * a) * Sin(theta) / 2.0f);
    return Curve(s, e, 1.0f + Pow2(-10.0f * a) * Sin(theta) / 2.0f);
}

// The in curve is 1 minus the out curve at 1 - t, so its slope is the out slope read backwards.
// This mirror holds because the phase is exactly a quarter period.
float EaseTypes::EaseInElasticD(float s, float e, float t) { return Slope(s, e, OutElasticSlope(1.0f - t)); }
float EaseTypes::EaseOutElasticD(float s, float e, float t) { return Slope(s, e, OutElasticSlope(t)); }
// Taken with respect to 2t like the other in-out derivatives, so that it is the slope of its curve.
float EaseTypes::EaseInOutElasticD(float s, float e, float t) {
    const float u = 2.0f * t;
    const float a = u - 1.0f;
    const float theta = ElasticAngle(a);
    const float p = Pow2(10.0f * a);
    if (u < 1.0f) return Slope(s, e, -kPi * p * Cos(theta) / kElasticPeriod - kFiveLn2 * p * Sin(theta));
    // p grows with a, so dividing by it gives the decay of the second half.
    return Slope(s, e, kPi * Cos(theta) / (kElasticPeriod * p) - kFiveLn2 * Sin(theta) / p);
}

// Look-up by stored number ------------------------------------------------------------------------

namespace {

// The position is the stored Ease number: 0 is EaseInQuad, 21 Linear and 31 EaseInOutElastic.
// Reordering entries would change the meaning of stored data, and leaving one out would silently
// put a null pointer in the last slot.
constexpr std::array<EaseTypes::Function, 32> kCurves = {
    &EaseTypes::EaseInQuad,     &EaseTypes::EaseOutQuad,     &EaseTypes::EaseInOutQuad,    &EaseTypes::EaseInCubic,
    &EaseTypes::EaseOutCubic,   &EaseTypes::EaseInOutCubic,  &EaseTypes::EaseInQuart,      &EaseTypes::EaseOutQuart,
    &EaseTypes::EaseInOutQuart, &EaseTypes::EaseInQuint,     &EaseTypes::EaseOutQuint,     &EaseTypes::EaseInOutQuint,
    &EaseTypes::EaseInSine,     &EaseTypes::EaseOutSine,     &EaseTypes::EaseInOutSine,    &EaseTypes::EaseInExpo,
    &EaseTypes::EaseOutExpo,    &EaseTypes::EaseInOutExpo,   &EaseTypes::EaseInCirc,       &EaseTypes::EaseOutCirc,
    &EaseTypes::EaseInOutCirc,  &EaseTypes::Linear,          &EaseTypes::Spring,           &EaseTypes::EaseInBounce,
    &EaseTypes::EaseOutBounce,  &EaseTypes::EaseInOutBounce, &EaseTypes::EaseInBack,       &EaseTypes::EaseOutBack,
    &EaseTypes::EaseInOutBack,  &EaseTypes::EaseInElastic,   &EaseTypes::EaseOutElastic,   &EaseTypes::EaseInOutElastic,
};

// Must follow the order of kCurves entry by entry, or an ease would be paired with the slope of
// another curve.
constexpr std::array<EaseTypes::Function, 32> kDerivatives = {
    &EaseTypes::EaseInQuadD,     &EaseTypes::EaseOutQuadD,     &EaseTypes::EaseInOutQuadD,  &EaseTypes::EaseInCubicD,
    &EaseTypes::EaseOutCubicD,   &EaseTypes::EaseInOutCubicD,  &EaseTypes::EaseInQuartD,    &EaseTypes::EaseOutQuartD,
    &EaseTypes::EaseInOutQuartD, &EaseTypes::EaseInQuintD,     &EaseTypes::EaseOutQuintD,   &EaseTypes::EaseInOutQuintD,
    &EaseTypes::EaseInSineD,     &EaseTypes::EaseOutSineD,     &EaseTypes::EaseInOutSineD,  &EaseTypes::EaseInExpoD,
    &EaseTypes::EaseOutExpoD,    &EaseTypes::EaseInOutExpoD,   &EaseTypes::EaseInCircD,     &EaseTypes::EaseOutCircD,
    &EaseTypes::EaseInOutCircD,  &EaseTypes::LinearD,          &EaseTypes::SpringD,         &EaseTypes::EaseInBounceD,
    &EaseTypes::EaseOutBounceD,  &EaseTypes::EaseInOutBounceD, &EaseTypes::EaseInBackD,     &EaseTypes::EaseOutBackD,
    &EaseTypes::EaseInOutBackD,  &EaseTypes::EaseInElasticD,   &EaseTypes::EaseOutElasticD, &EaseTypes::EaseInOutElasticD,
};

} // namespace

// Returns null for a number outside the table, such as -1 or 32, so the result has to be checked
// before it is called.
EaseTypes::Function EaseTypes::GetEasingFunction(Ease ease) noexcept {
    const auto index = static_cast<int32_t>(ease);
    // The range is tested while the index is still signed; after the cast a negative number would
    // become a huge one.
    return index >= 0 && index < static_cast<int32_t>(kCurves.size()) ? kCurves[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

// Accepts the same numbers as GetEasingFunction, since both tables have 32 entries, and also gives
// null for the rest.
EaseTypes::Function EaseTypes::GetEasingFunctionDerivative(Ease ease) noexcept {
    const auto index = static_cast<int32_t>(ease);
    return index >= 0 && index < static_cast<int32_t>(kDerivatives.size())
               ? kDerivatives[static_cast<std::size_t>(index)]
               : nullptr;
}

} // namespace Verrin::Common
