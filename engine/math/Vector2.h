/*
 * Supplies component-wise arithmetic on a pair of floats, plus the length, angle and motion
 * helpers built on it. Values are passed by copy, and the static helpers return new vectors;
 * SmoothDamp is the one that also writes to an argument, the caller's velocity. Lengths go through
 * sqrMagnitude(), and several helpers compare squares first so that a square root is taken only
 * when needed. Divisions by a length are guarded against zero, while the division operators are
 * not.
 */
#pragma once
// 2D float vector. operator== is approximate (squared distance below 1e-10);
// ExactlyEquals compares components exactly.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Lengths at or below this normalise to zero.
    static constexpr float kEpsilon = 1e-5f;
    // Angle compares this with the product of the two lengths, not with each length.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;
    // Squared distance under which operator== calls two vectors equal.
    static constexpr float kEqualSqrDistance = 1e-10f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            default: throw IndexOutOfRangeException("Invalid Vector2 index!");
        }
    }
    // Borrows the non-const overload for its range check; the reference is only read, so a const
    // vector is not modified.
    float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    void Set(float newX, float newY) { x = newX; y = newY; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float mag = magnitude();
        // Tiny vectors give zero instead of a direction made of rounding noise, so callers can
        // test the result for zero.
        return mag > kEpsilon ? Vector2(x / mag, y / mag) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }

    // Not transitive: x values 0, 0.000008 and 0.000016 match as neighbours, but the outer two do
    // not. Infinite components subtract to NaN and compare unequal, so use ExactlyEquals for
    // those.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kEqualSqrDistance; }
    constexpr bool ExactlyEquals(Vector2 o) const { return x == o.x && y == o.y; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 d = target - current;
        float sqr = d.sqrMagnitude();
        // Returning target itself makes arrival exact, and the zero test prevents a division by
        // zero below. The sign test is needed because squaring would make a step of -2 look like a
        // reach of 2 and snap to the target instead of moving away.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        // From (0, 0) to (3, 4) with a step of 2: the length is 5, giving (1.2, 1.6).
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sqr = v.sqrMagnitude();
        // A zero vector never gets here, as 0 > 0 fails, so the division has a non-zero length. An
        // infinite maxLength leaves finite vectors unchanged.
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        // inNormal must have unit length, or the reflected part is scaled by its squared length.
        // (1, -1) against (0, 1) has dot -1 and gives (1, 1).
        return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
    }
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the quotient of parallel vectors just past 1, where acos would return
        // NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return static_cast<float>(std::acos(static_cast<double>(dot))) * Mathf::Rad2Deg;
    }
    // Positive when to lies counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 1, hence +90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    // currentVelocity is state owned by the caller: keep one per smoothed value and pass it back
    // unchanged on the next call.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    std::string ToString() const {
        char buf[64];
        std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", x, y);
        return buf;
    }
};

// Critically damped spring as Mathf::SmoothDamp, with the speed limit on the vector's length.
inline Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - target;
    const Vector2 originalTarget = target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    // Pulls the target in to match the clamped change, so that target + change is still current;
    // otherwise a clamped step would start with a jump. originalTarget keeps the real goal for the
    // test below.
    target = current - change;
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    // temp must be computed from the old velocity before this overwrites it.
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector2 output = target + (change + temp) * exp;
    // A positive dot means output lies beyond the goal as seen from current. Snapping there and
    // clearing the velocity stops the overshoot from carrying into the next call.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero();
    }
    return output;
}

} // namespace Engine
