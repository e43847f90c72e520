#pragma once
// A capsule that game code walks through the world with Move: it is not simulated, it slides along what
// it meets and climbs steps and slopes within its limits. It is also a collider: queries see it, bodies
// bump into it as into a static collider, and Physics::IgnoreCollision and the layer matrix decide what
// it walks through (by the layer of its object). Triggers never stop it. Put it on an object with no
// rigid or articulated body on it or above it: there it would become part of that body's shape.
//
// The capsule stands upright along world y whatever the transform's rotation (keep the object upright:
// queries and contacts see the collider turned with its transform). Radius and height follow the lossy
// scale like a y capsule collider (radius by the larger of |x| and |z|, height by |y|, never below twice
// the radius); skin width, step offset and minimum move distance are in world units.
//
// Move(motion) sweeps a capsule grown by skinWidth, so a controller at rest stands skinWidth above the
// floor. It moves in three passes:
//   up:    the upward part of the motion; a hit sets Above.
//   side:  the horizontal part, sliding along what it hits (at most a few bends per Move). A surface
//          whose normal is within slopeLimit degrees of up is walked on: the motion turns along it, so
//          gentle slopes are climbed (and edges lower than about radius * (1 - cos slopeLimit) rolled
//          over). A steeper surface is a wall: the motion keeps only its part along the wall, and Sides
//          is set. A wall touched no higher than stepOffset above the capsule's bottom is stepped onto when
//          lifting the capsule by stepOffset lets it move on and it lands on walkable ground.
//   down:  the downward part of the motion; a hit sets Below. A controller that was grounded and moves
//          sideways without rising also probes stepOffset further down and settles onto walkable ground
//          found there (down stairs and slopes), setting Below.
// All sweeps are continuous: a long motion stops at the first wall, never passes through it.
// A motion shorter than minMoveDistance moves nothing and keeps the last flags.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Engine {

// What the last Move touched.
enum class CollisionFlags : int32_t {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(CollisionFlags value, CollisionFlags flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

class CharacterController final : public Collider {
public:
    CharacterController() = default;
    CharacterController(const CharacterController& other);

    // Moves by `motion` (world units) with collisions; returns what it touched (also collisionFlags()).
    // Main thread only. A non-finite motion, or a controller that is disabled or inactive, is refused
    // with an error in the log: nothing moves and the flags stay as they were.
    CollisionFlags Move(Vector3 motion);

    // Flags of the last Move; isGrounded is its Below.
    CollisionFlags collisionFlags() const noexcept { return _collisionFlags; }
    bool isGrounded() const noexcept { return HasFlag(_collisionFlags, CollisionFlags::Below); }

    // Setters refuse non-finite values and the out-of-range ones named, with an error in the log.
    Vector3 center() const noexcept { return _center; }
    void SetCenter(Vector3 value);
    // >= 0. Default 0.5.
    float radius() const noexcept { return _radius; }
    void SetRadius(float value);
    // Total height, caps included; >= 0. Default 2.
    float height() const noexcept { return _height; }
    void SetHeight(float value);
    // Degrees; clamped to 0..180. Default 45.
    float slopeLimit() const noexcept { return _slopeLimit; }
    void SetSlopeLimit(float value);
    // >= 0. Default 0.3.
    float stepOffset() const noexcept { return _stepOffset; }
    void SetStepOffset(float value);
    // > 0. Default 0.08.
    float skinWidth() const noexcept { return _skinWidth; }
    void SetSkinWidth(float value);
    // >= 0. Default 0.001.
    float minMoveDistance() const noexcept { return _minMoveDistance; }
    void SetMinMoveDistance(float value);

protected:
    btCollisionShape* CreateShape(Vector3 lossyScale) const override;
    Vector3 shapeCenter() const override { return _center; }
    float ShapeVolume(Vector3 lossyScale) const override;

private:
    struct Hit;
    struct Capsule;
    Hit Sweep(const Capsule& capsule, Vector3 from, Vector3 direction, float distance) const;
    bool Walkable(Vector3 normal) const noexcept;
    bool WalkableBeyond(const Hit& hit, Vector3 direction) const;
    void SidePass(const Capsule& capsule, Vector3& centre, Vector3 motion, CollisionFlags& flags) const;
    bool TryStep(const Capsule& capsule, Vector3& centre, Vector3& remaining, CollisionFlags& flags) const;

    Vector3 _center = Vector3::zero();
    float _radius = 0.5f;
    float _height = 2.0f;
    float _slopeLimit = 45.0f;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.08f;
    float _minMoveDistance = 0.001f;
    CollisionFlags _collisionFlags = CollisionFlags::None;
};

} // namespace Engine
