#pragma once
// A displacement, direction or velocity, kept apart from points (Position) by its type while costing no
// more than a plain 3D vector. Converts freely to and from Engine::Vector3 and Position (copies), and
// offers views of its own storage (AsVector3, AsPosition, FromVector3) through which writes change this
// value.
//
// Equality is exact per component (NaN is unequal to itself, +0 equals -0). normalized gives the zero
// direction only at a length of exactly 0: there is no small-length threshold here.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Vector3Arithmetic.h"
#include "packages/common/transforms/Position.h"

namespace Verrin::Common {

// may_alias: see Position.
struct [[gnu::may_alias]] Direction : Vector3Arithmetic<Direction> {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Direction() = default;
    constexpr Direction(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Direction(Engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Direction(const Position& p) : x(p.x), y(p.y), z(p.z) {}
    constexpr operator Engine::Vector3() const { return {x, y, z}; }

    static constexpr Direction zero() { return {}; }
    static constexpr Direction right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Direction up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Direction forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Direction left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Direction down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Direction backward() { return {0.0f, 0.0f, -1.0f}; }

    // Views of this value's storage, not copies.
    Engine::Vector3& AsVector3() noexcept { return reinterpret_cast<Engine::Vector3&>(*this); }
    const Engine::Vector3& AsVector3() const noexcept { return reinterpret_cast<const Engine::Vector3&>(*this); }
    Position& AsPosition() noexcept { return reinterpret_cast<Position&>(*this); }
    const Position& AsPosition() const noexcept { return reinterpret_cast<const Position&>(*this); }
    static Direction& FromVector3(Engine::Vector3& v) noexcept { return reinterpret_cast<Direction&>(v); }
    static const Direction& FromVector3(const Engine::Vector3& v) noexcept {
        return reinterpret_cast<const Direction&>(v);
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Direction normalized() const {
        const float m = magnitude();
        if (m == 0.0f) return zero();
        return {x / m, y / m, z / m};
    }

    // The unsigned angle in degrees; 0 when either is of zero length. The product of the squared
    // lengths and its root are taken in double, rounded to float before the 1e-15 test.
    static float Angle(Direction from, Direction to);
    // to - from.
    static constexpr Direction Between(Position from, Position to) { return {to.x - from.x, to.y - from.y, to.z - from.z}; }
    static Direction BetweenNormalized(Position from, Position to) { return Between(from, to).normalized(); }
    static Direction LerpNormalized(Direction a, Direction b, float t) { return Lerp(a, b, t).normalized(); }

    // A point moved by a displacement; the point must be on the left.
    friend constexpr Position operator+(Position p, Direction d) { return {p.x + d.x, p.y + d.y, p.z + d.z}; }
    friend constexpr Position operator-(Position p, Direction d) { return {p.x - d.x, p.y - d.y, p.z - d.z}; }
    // The direction turned (the engine's rotation, sums in double).
    friend Direction operator*(Engine::Quaternion q, Direction d) { return q * d.AsVector3(); }

    int32_t GetHashCode() const noexcept;
    // "(x, y, z)" with two decimals each.
    std::string ToString() const;
};

static_assert(sizeof(Direction) == sizeof(Engine::Vector3) && alignof(Direction) == alignof(Engine::Vector3));

// Position's members that need Direction complete.
constexpr Position::Position(const Direction& d) : x(d.x), y(d.y), z(d.z) {}
inline Direction& Position::AsDirection() noexcept { return reinterpret_cast<Direction&>(*this); }
inline const Direction& Position::AsDirection() const noexcept { return reinterpret_cast<const Direction&>(*this); }
inline float Position::magnitude() const { return std::sqrt(sqrMagnitude()); }
inline Direction Position::normalized() const { return Direction(*this).normalized(); }
inline Position& Position::operator+=(const Direction& d) { return *this = *this + d; }
inline Position& Position::operator-=(const Direction& d) { return *this = *this - d; }

} // namespace Verrin::Common

template <>
struct std::hash<Verrin::Common::Direction> {
    std::size_t operator()(const Verrin::Common::Direction& d) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(d.GetHashCode()));
    }
};
