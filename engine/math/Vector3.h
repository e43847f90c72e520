/*
 * Gives 3D float vectors their arithmetic, products, projections, angles and interpolation. Most
 * functions take and return copies; Set, Normalize(), the member Scale, the compound assignments
 * and writes through operator[] change the object itself. Length-based code rests on sqrMagnitude,
 * and comparisons are made on squares where possible so that the square root is taken only when
 * needed. Degenerate input, such as a zero-length vector, is caught before the divisions in
 * normalized, Project, Angle and Slerp. SmoothDamp is the one function that hands state back to
 * the caller, through its velocity reference.
 */
#pragma once
// 3D float vector: +x right, +y up, +z forward. operator== is approximate (squared
// distance below 1e-10); ExactlyEquals compares components exactly.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Lengths at or below this normalise to zero.
    static constexpr float kEpsilon = 1e-5f;
    // Angle returns 0 when the product of the two lengths is below this.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;
    // Squared distance under which operator== calls two vectors equal.
    static constexpr float kEqualSqrDistance = 1e-10f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Explicit, as is the conversion back, so z is never added or dropped without a cast in the
    // calling code.
    constexpr explicit Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw IndexOutOfRangeException("Invalid Vector3 index!");
        }
    }
    float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float mag = magnitude();
        // A NaN length fails this comparison as well, so it gives zero rather than a NaN
        // direction.
        return mag > kEpsilon ? Vector3(x / mag, y / mag, z / mag) : zero();
    }
    void Normalize() { *this = normalized(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }

    // A gap of 5e-6 on one axis squares to 2.5e-11 and counts as equal; 2e-5 squares to 4e-10 and
    // does not. Closeness does not chain: a == b and b == c do not imply a == c. Two
    // positiveInfinity() vectors compare unequal, because their difference is NaN; use
    // ExactlyEquals for those.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < kEqualSqrDistance; }
    constexpr bool ExactlyEquals(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is perpendicular to both inputs, and swapping them flips its sign: Cross(right,
    // up) is forward. Its length is the product of the lengths times the sine of the angle, so
    // parallel inputs give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    void Scale(Vector3 s) { *this = Scale(*this, s); }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // A negative maxDistanceDelta moves away from target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float sqr = d.sqrMagnitude();
        // The zero test prevents a division by zero below. Squaring loses the sign of
        // maxDistanceDelta, so it is checked separately; otherwise a negative step could snap to
        // target. From the origin to (3, 4, 0), a step of 6 arrives, while a step of 2 compares 25
        // with 4 and goes on to (1.2, 1.6, 0).
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sqr = v.sqrMagnitude();
        // The strict comparison lets a zero vector with maxLength 0 through unchanged, with no 0 /
        // 0. (3, 4, 0) limited to 2.5 becomes (1.5, 2, 0).
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
    // Zero when onNormal is (nearly) zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sqr = onNormal.sqrMagnitude();
        if (sqr < Mathf::Epsilon) return zero();
        // Dividing by the squared length means onNormal need not be a unit vector: (2, 3, 0) onto
        // (4, 0, 0) has factor 8 / 16 and gives (2, 0, 0).
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        float sqr = planeNormal.sqrMagnitude();
        // With no usable normal there is no plane to flatten onto, so v comes back unchanged,
        // where Project returns zero.
        if (sqr < Mathf::Epsilon) return v;
        return v - planeNormal * (Dot(v, planeNormal) / sqr);
    }
    // inNormal must have unit length, since nothing here divides by it. (1, -1, 0) off (0, 1, 0)
    // gives (1, 1, 0).
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the quotient just past 1 for parallel vectors, and acos would then
        // return NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return static_cast<float>(std::acos(static_cast<double>(dot))) * Mathf::Rad2Deg;
    }
    // Angle with the sign of the turn from -> to seen about axis (right-handed about the
    // axis by the cross product); 0 counts as positive.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // The axis affects only the sign; the size is the full angle between the vectors, not one
        // measured around the axis. About up, forward to right is +90 and right to forward is -90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    // Turns the direction and interpolates the length; t clamped to 0..1.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0..1 carries both the turn and the length change on past the end vectors.
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);

    // currentVelocity is read and rewritten, so the caller must keep it between steps and pass the
    // same variable again. A deltaTime of 0 leaves the position and velocity as they were, apart
    // from rounding.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    std::string ToString() const {
        char buf[96];
        std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
        return buf;
    }
};

inline Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float ma = a.magnitude();
    const float mb = b.magnitude();
    // A vanishing vector has no direction to turn from, and dividing by its length would fail.
    if (ma <= kEpsilon || mb <= kEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 da = a / ma;
    const Vector3 db = b / mb;
    const float length = ma + (mb - ma) * t;
    const double dot = Mathf::Clamp(Dot(da, db), -1.0f, 1.0f);
    const double theta = std::acos(dot);
    // With almost no angle between them the cross product cannot give a reliable axis, so the unit
    // directions are blended and rescaled.
    if (theta < 1e-6) return LerpUnclamped(da, db, t).normalized() * length;
    Vector3 axis = Cross(da, db);
    if (axis.sqrMagnitude() < 1e-12f) {
        // Opposite directions: any axis perpendicular to a will do.
        axis = Cross(da, std::fabs(da.x) < 0.9f ? right() : up());
    }
    // Needed because the cross product's length is the sine of the angle; perp must be a unit
    // vector for the circle below to keep its radius.
    axis.Normalize();
    const Vector3 perp = Cross(axis, da);
    const double angle = theta * t;
    // da and perp span the plane of the turn. For (1, 0, 0) to (0, 3, 0) at t = 0.5, the angle is
    // 45 degrees and the length 2, giving about (1.414, 1.414, 0).
    const Vector3 dir = da * static_cast<float>(std::cos(angle)) + perp * static_cast<float>(std::sin(angle));
    return dir * length;
}

// Critically damped spring as Mathf::SmoothDamp, with the speed limit on the vector's length.
inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    // The floor keeps the division below finite when smoothTime is 0 or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e to the power -x without calling exp: for x = 1 it gives 1 / 2.715 = 0.3683,
    // against 0.3679.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    const Vector3 originalTarget = target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    // Aims at a nearer point when the gap was shortened by the speed limit; the real goal stays in
    // originalTarget for the overshoot test.
    target = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Positive when output lies beyond the goal as seen from current. Moving from 0 to 10 and
    // landing on 10.5 gives 10 * 0.5 > 0, so the result snaps to the goal and the velocity is
    // cleared to stop it carrying past.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero();
    }
    return output;
}

// True when no component is NaN or infinite.
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace Engine
