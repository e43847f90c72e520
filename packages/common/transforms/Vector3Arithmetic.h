#pragma once
// The component-wise arithmetic and exact equality that Position and Direction share: a base of no size
// whose hidden friends take the derived type, so a Position's sum stays a Position and a Direction's a
// Direction (what crosses the two types is declared by each).
#include "engine/math/Vector3.h"

namespace Verrin::Common {

template <class V>
struct Vector3Arithmetic {
    // a + (b - a) * t, t not clamped.
    static constexpr V Lerp(V a, V b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

    constexpr V operator-() const {
        const V& v = static_cast<const V&>(*this);
        return {-v.x, -v.y, -v.z};
    }
    friend constexpr V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr V operator+(V a, float f) { return {a.x + f, a.y + f, a.z + f}; }
    friend constexpr V operator+(float f, V a) { return {f + a.x, f + a.y, f + a.z}; }
    friend constexpr V operator-(V a, float f) { return {a.x - f, a.y - f, a.z - f}; }
    friend constexpr V operator-(float f, V a) { return {f - a.x, f - a.y, f - a.z}; }
    friend constexpr V operator*(V a, float f) { return {a.x * f, a.y * f, a.z * f}; }
    friend constexpr V operator*(float f, V a) { return {f * a.x, f * a.y, f * a.z}; }
    friend constexpr V operator/(V a, float f) { return {a.x / f, a.y / f, a.z / f}; }
    friend constexpr V operator*(V a, V b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr V operator/(V a, V b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }

    V& operator+=(V o) { return Self() = Self() + o; }
    V& operator-=(V o) { return Self() = Self() - o; }
    V& operator*=(float f) { return Self() = Self() * f; }
    V& operator/=(float f) { return Self() = Self() / f; }

    friend constexpr bool operator==(V a, V b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend constexpr bool operator==(V a, Engine::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    constexpr bool Equals(const V& other) const { return static_cast<const V&>(*this) == other; }
    constexpr bool Equals(const Engine::Vector3& other) const { return static_cast<const V&>(*this) == other; }
    // Any other kind of value is never equal, the other of Position and Direction with the same
    // components included.
    template <class T>
    constexpr bool Equals(const T&) const {
        return false;
    }

private:
    V& Self() noexcept { return static_cast<V&>(*this); }
};

} // namespace Verrin::Common
