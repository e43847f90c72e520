/*
 * Does exact integer arithmetic on three coordinates, with componentwise operators that the named
 * helpers call. A float position becomes a cell through FloorToInt, CeilToInt or RoundToInt, and a
 * cell goes back to float by implicit conversion. Lengths are worked out in double and returned as
 * float, while sqrMagnitude stays in int. Equality is exact and the hash reads the same three
 * fields, so the two must change together if a field is added.
 */
#pragma once
// Integer 3D vector (grid cells, sizes). Converts to Vector3 implicitly; multiplying by a
// float is not allowed (convert to Vector3 first) so a fraction is never truncated away.
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    // The default z lets a 2D cell be written with two numbers, which places it in the z = 0
    // layer.
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    // Float holds every integer only up to 16777216 in size; 16777217 becomes 16777216. Compare or
    // subtract large coordinates as integers before converting.
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    int& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw IndexOutOfRangeException("Invalid Vector3Int index!");
        }
    }
    // Shares the bounds check of the writable version, and hands out a copy so callers cannot
    // write to a const vector.
    int operator[](int i) const { return const_cast<Vector3Int&>(*this)[i]; }

    // All in int, so the sum must stay within 2147483647; on a single axis that allows values up
    // to 46340.
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const {
        // Widening before multiplying avoids int overflow: 50000 squared is 2500000000, too big
        // for an int but exact in a double.
        const double dx = x, dy = y, dz = z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }

    constexpr Vector3Int operator-() const { return {-x, -y, -z}; }
    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3Int operator*(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr Vector3Int operator*(Vector3Int a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int d, Vector3Int a) { return {a.x * d, a.y * d, a.z * d}; }
    // Each component drops its fraction toward zero, so cells on both sides of the origin collapse
    // together: -1 / 2 and 1 / 2 are both 0. Use FloorToInt on a float vector for evenly sized
    // blocks. d must not be 0.
    friend constexpr Vector3Int operator/(Vector3Int a, int d) { return {a.x / d, a.y / d, a.z / d}; }
    friend Vector3Int operator*(Vector3Int, float) = delete;
    friend Vector3Int operator*(float, Vector3Int) = delete;
    friend Vector3Int operator/(Vector3Int, float) = delete;
    Vector3Int& operator+=(Vector3Int o) { return *this = *this + o; }
    Vector3Int& operator-=(Vector3Int o) { return *this = *this - o; }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    // Subtracts as integers first, so nearby cells far from the origin keep their exact
    // difference.
    static float Distance(Vector3Int a, Vector3Int b) { return (a - b).magnitude(); }
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) { return a * b; }
    // Caps at max first and then raises to min, so min decides on any axis where the bounds cross.
    // Both bounds are inclusive.
    void Clamp(Vector3Int min, Vector3Int max) { *this = Max(min, Min(max, *this)); }
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)}; }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }

    std::string ToString() const {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
    }
};

} // namespace Engine

template <>
struct std::hash<Engine::Vector3Int> {
    std::size_t operator()(Engine::Vector3Int v) const noexcept {
        // The unsigned casts give negative coordinates a defined 32-bit pattern with no sign
        // extension.
        std::size_t h = static_cast<unsigned int>(v.x);
        // Multiplying between the additions makes the order of components count, so (1, 2, 3) and
        // (3, 2, 1) get different sums; overflow simply wraps, as size_t is unsigned. Three ints
        // do not fit in 64 bits, so different vectors can share a hash and containers still rely
        // on ==.
        h = h * 0x9E3779B97F4A7C15ull + static_cast<unsigned int>(v.y);
        h = h * 0x9E3779B97F4A7C15ull + static_cast<unsigned int>(v.z);
        return h;
    }
};
