/*
 * Does componentwise integer arithmetic on two coordinates, passing vectors by value. The compound
 * and named forms, such as +=, Scale, Distance and Clamp, are built on the basic operators, Min
 * and Max, so a change to one of those reaches them too. Float vectors come in through the ToInt
 * functions, where the caller picks the rounding. The hash at the end agrees with the exact ==, so
 * the type can be a key in unordered containers.
 */
#pragma once
// Integer 2D vector (grid cells, sizes). Converts to Vector2 implicitly; multiplying by a
// float is not allowed (convert to Vector2 first) so a fraction is never truncated away.
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    int& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            default: throw IndexOutOfRangeException("Invalid Vector2Int index!");
        }
    }
    // Reuses the switch above; the reference is only read and an int copy is returned, so a const
    // vector stays unchanged.
    int operator[](int i) const { return const_cast<Vector2Int&>(*this)[i]; }

    // Computed in int, so the sum must fit one; magnitude() works in double and has far more room.
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y)); }

    constexpr Vector2Int operator-() const { return {-x, -y}; }
    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return {a.x * d, a.y * d}; }
    // Truncates toward zero, unlike FloorToInt: -3 / 2 gives -1, while flooring -1.5 gives -2. d
    // must not be 0.
    friend constexpr Vector2Int operator/(Vector2Int a, int d) { return {a.x / d, a.y / d}; }
    // For a float argument these beat the int overloads as exact matches, so the call fails to
    // compile.
    friend Vector2Int operator*(Vector2Int, float) = delete;
    friend Vector2Int operator*(float, Vector2Int) = delete;
    friend Vector2Int operator/(Vector2Int, float) = delete;
    Vector2Int& operator+=(Vector2Int o) { return *this = *this + o; }
    Vector2Int& operator-=(Vector2Int o) { return *this = *this - o; }
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }

    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).magnitude(); }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return a * b; }
    // The lower bound is applied last, so min wins if the bounds cross. (5, -2) clamped to (0,
    // 0)..(3, 3) gives (3, 0).
    void Clamp(Vector2Int min, Vector2Int max) { *this = Max(min, Min(max, *this)); }
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

} // namespace Engine

template <>
struct std::hash<Engine::Vector2Int> {
    std::size_t operator()(Engine::Vector2Int v) const noexcept {
        // x fills the high 32 bits and y the low 32. The unsigned cast stops a negative y from
        // sign-extending over x: (1, -1) gives 0x1FFFFFFFF.
        return std::hash<long long>{}((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned int>(v.y));
    }
};
