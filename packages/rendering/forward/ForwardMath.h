#pragma once
// The small vector maths of the tiled lighting: plain values for jobs, and the float-to-int conversion
// the tile and bin indices are made with. normalize divides by the length as it stands (a zero vector
// gives NaN components), so the geometric constructions keep their exact form.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace Verrin::ForwardRendering::Math {

struct float2 {
    float x = 0.0f, y = 0.0f;
};
struct float3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    constexpr float2 xy() const { return {x, y}; }
    constexpr float2 xz() const { return {x, z}; }
    constexpr float2 yz() const { return {y, z}; }
};
struct float4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
};
struct int2 {
    int32_t x = 0, y = 0;
};

constexpr float2 operator+(float2 a, float2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr float2 operator-(float2 a, float2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr float2 operator*(float2 a, float s) { return {a.x * s, a.y * s}; }
constexpr float2 operator*(float s, float2 a) { return {a.x * s, a.y * s}; }
constexpr float2 operator*(float2 a, float2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr float2 operator/(float2 a, float s) { return {a.x / s, a.y / s}; }
constexpr float3 operator+(float3 a, float3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr float3 operator-(float3 a, float3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr float3 operator-(float3 a) { return {-a.x, -a.y, -a.z}; }
constexpr float3 operator*(float3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr float3 operator*(float s, float3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr float3 operator/(float3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }

constexpr float dot(float2 a, float2 b) { return a.x * b.x + a.y * b.y; }
constexpr float dot(float3 a, float3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float3 cross(float3 a, float3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float length(float2 v) { return std::sqrt(dot(v, v)); }
inline float length(float3 v) { return std::sqrt(dot(v, v)); }
inline float2 normalize(float2 v) { return v * (1.0f / std::sqrt(dot(v, v))); }
inline float3 normalize(float3 v) { return v * (1.0f / std::sqrt(dot(v, v))); }
constexpr float square(float x) { return x * x; }
constexpr float lerp(float a, float b, float t) { return a + t * (b - a); }
constexpr float radians(float degrees) { return degrees * 0.0174532925f; }

// Clamps with NaN reading as the upper bound (the comparisons below fail for NaN only on `x`).
constexpr float clamp(float x, float low, float high) {
    const float upper = (x < high) ? x : high;
    return (low > upper) ? low : upper;
}

// Truncates toward zero. Infinity, NaN and anything outside the int range give the smallest int, as the
// hardware conversion does; a plain cast would be undefined there.
constexpr int32_t ToInt(float x) {
    if (!(x >= -2147483648.0f && x < 2147483648.0f)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

// `m` times the point or direction, without the w row.
constexpr float3 MulPoint(const Engine::Matrix4x4& m, float3 p) {
    return {m.m00 * p.x + m.m01 * p.y + m.m02 * p.z + m.m03, m.m10 * p.x + m.m11 * p.y + m.m12 * p.z + m.m13,
            m.m20 * p.x + m.m21 * p.y + m.m22 * p.z + m.m23};
}
constexpr float3 MulVector(const Engine::Matrix4x4& m, float3 v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z};
}
constexpr float3 Column3(const Engine::Matrix4x4& m, int column) {
    switch (column) {
    case 0: return {m.m00, m.m10, m.m20};
    case 1: return {m.m01, m.m11, m.m21};
    case 2: return {m.m02, m.m12, m.m22};
    default: return {m.m03, m.m13, m.m23};
    }
}

} // namespace Verrin::ForwardRendering::Math
