#pragma once
// A point in space, kept apart from displacements (Direction) by its type while costing no more than a
// plain 3D vector. Converts freely to and from Engine::Vector3 and Direction (copies), and offers views
// of its own storage as those types (AsVector3, AsDirection, FromVector3) through which writes change
// this value.
//
// Equality is exact per component (NaN is unequal to itself, +0 equals -0). normalized gives the zero
// direction only at a length of exactly 0: there is no small-length threshold here.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Vector3Arithmetic.h"

namespace Verrin::Common {

struct Direction;

// may_alias: the views reinterpret one value's storage as another of the three layouts, so the compiler's
// type-based alias analysis must not assume accesses through different ones are apart.
struct [[gnu::may_alias]] Position : Vector3Arithmetic<Position> {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Position() = default;
    constexpr Position(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Position(Engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Position(const Direction& d);
    constexpr operator Engine::Vector3() const { return {x, y, z}; }

    static constexpr Position zero() { return {}; }

    // Views of this value's storage, not copies.
    Engine::Vector3& AsVector3() noexcept { return reinterpret_cast<Engine::Vector3&>(*this); }
    const Engine::Vector3& AsVector3() const noexcept { return reinterpret_cast<const Engine::Vector3&>(*this); }
    Direction& AsDirection() noexcept;
    const Direction& AsDirection() const noexcept;
    static Position& FromVector3(Engine::Vector3& v) noexcept { return reinterpret_cast<Position&>(v); }
    static const Position& FromVector3(const Engine::Vector3& v) noexcept {
        return reinterpret_cast<const Position&>(v);
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const;
    Direction normalized() const;

    // The length of a - b with the squares and the root in double.
    static float Distance(Position a, Position b);

    // The point turned about the origin (the engine's rotation, sums in double).
    friend Position operator*(Engine::Quaternion q, Position p) { return q * p.AsVector3(); }

    // A difference of two points is a Position (the shared arithmetic); Direction::Between gives the
    // displacement. A point moves by either.
    using Vector3Arithmetic<Position>::operator+=;
    using Vector3Arithmetic<Position>::operator-=;
    Position& operator+=(const Direction& d);
    Position& operator-=(const Direction& d);

    int32_t GetHashCode() const noexcept;
    // "(x, y, z)" with two decimals each.
    std::string ToString() const;
};

static_assert(sizeof(Position) == sizeof(Engine::Vector3) && alignof(Position) == alignof(Engine::Vector3));

} // namespace Verrin::Common

template <>
struct std::hash<Verrin::Common::Position> {
    std::size_t operator()(const Verrin::Common::Position& p) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(p.GetHashCode()));
    }
};

// Direction completes the members above that name it.
#include "packages/common/transforms/Direction.h"
