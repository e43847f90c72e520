/*
 * Handles four floats as one vector, with w treated exactly like the other three in lengths, dot
 * products and comparisons. Arithmetic returns new values, and the compound assignments store
 * those results back. Vector2 and Vector3 convert in and out only by explicit cast, with missing
 * components filled by 0 unless given. Normalising, moving and projecting each test for a tiny or
 * zero length before dividing.
 */
#pragma once
// 4D float vector. operator== is approximate (squared distance below 1e-10);
// ExactlyEquals compares components exactly.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Vectors no longer than this normalise to zero.
    static constexpr float kEpsilon = 1e-5f;
    // Compared with a squared distance, so it stands for a gap of 1e-5.
    static constexpr float kEqualSqrDistance = 1e-10f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    constexpr explicit Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr explicit Vector4(Vector2 v, float z_ = 0.0f, float w_ = 0.0f) : x(v.x), y(v.y), z(z_), w(w_) {}
    // Drops w without dividing by it; a caller with homogeneous coordinates must do that division
    // first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw IndexOutOfRangeException("Invalid Vector4 index!");
        }
    }
    // Goes through the writable version for its index check, then returns the component by value.
    float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        float mag = magnitude();
        // The length includes w: (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8). A NaN
        // length fails the test and gives zero.
        return mag > kEpsilon ? *this / mag : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    Vector4& operator+=(Vector4 o) { return *this = *this + o; }
    Vector4& operator-=(Vector4 o) { return *this = *this - o; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }

    // Because this has a tolerance, equal vectors may still differ in their bits, so do not pair
    // it with a hash of the raw components. Any NaN component makes the result false.
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < kEqualSqrDistance; }
    constexpr bool ExactlyEquals(Vector4 o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // t is held to 0..1, so 1.5 ends at b; the unclamped form would go half the distance past it.
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // At t = 1 rounding can leave the result slightly off b when the components differ greatly in
    // size.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        Vector4 d = target - current;
        float sqr = d.sqrMagnitude();
        // Equal points return early because the direction below would be 0 / 0. The sign test is
        // needed since squaring would make a step of -2 look like 2; a negative step instead moves
        // away from target.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        // Dividing by the length gives a unit direction, which is then scaled to the step.
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
    static Vector4 Project(Vector4 a, Vector4 b) {
        float sqr = b.sqrMagnitude();
        if (sqr < Mathf::Epsilon) return zero();
        // b may have any nonzero length, as its square is divided out: (1, 2, 3, 4) onto (0, 0, 0,
        // 2) has factor 8 / 4 and gives (0, 0, 0, 4).
        return b * (Dot(a, b) / sqr);
    }

    std::string ToString() const {
        char buf[128];
        // The size limit means text too long for buf is cut short but still null-terminated.
        std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
        return buf;
    }
};

} // namespace Engine
