/*
 * Carries out a requested motion as a chain of capsule sweeps and writes the result to the
 * transform once, at the end. Move syncs the physics world, builds one grown capsule from the
 * scaled size, then runs an up, a side and a down pass, each advancing the same local centre.
 * Every capsule query goes through Sweep, whose callback decides which colliders block. SidePass
 * bends the motion along what it meets and hands low obstacles to TryStep. The flags stored by one
 * Move feed the next: its Below bit decides whether the down pass looks further down for ground.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/CapsuleShape.h"
#include "engine/physics/detail/PhysicsAccess.h"
#include "engine/physics/detail/PhysicsInternals.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Bends of the side pass per Move.
constexpr int MaxSlides = 6;
// Kept between the grown capsule and what it stops at, so that the next sweep starts clear of it.
constexpr float BackOff = 1e-4f;
// Motion left below this is dropped.
constexpr float MinTravel = 1e-5f;


Vector3 Horizontal(Vector3 v) { return {v.x, 0.0f, v.z}; }

// The part of `motion` along the surface with normal `n`, turned a hair away from it: a sweep exactly
// along a surface may graze it through rounding and stop at once.
Vector3 Along(Vector3 motion, Vector3 n) {
    const Vector3 tangent = motion - n * Vector3::Dot(motion, n);
    // The lean is 1e-4 of the tangent's length, capped at 1e-3 from length 10 on. Motion (1, 0, 1)
    // against normal (-1, 0, 0) gives tangent (0, 0, 1) and result (-0.0001, 0, 1). Head-on motion
    // leaves a zero tangent and so a zero result.
    return tangent + n * std::min(1e-4f * tangent.magnitude(), 1e-3f);
}

// The closest collider in the way of the controller's sweep that it may not pass through.
struct ControllerSweep final : btCollisionWorld::ConvexResultCallback {
    const Collider* self = nullptr;
    const PhysicsWorld* world = nullptr;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};

    // Used both before the narrow test, for single-collider objects, and again on each reported
    // hit. The null test must come first, because the later calls dereference the collider.
    bool Blocks(const Collider* c) const {
        if (c == nullptr || c == self || c->isTrigger()) return false;
        const Detail::ColliderState* s = Detail::PhysicsAccess::State(*c);
        if (s == nullptr || !s->registered) return false;
        if (s->host != nullptr && !s->host->hostDetectsCollisions()) return false;
        return world->ShouldCollide(*self, *c);
    }
    // Replaces Bullet's group and mask test without calling it, so filtering rests on Blocks
    // alone. Objects with no ObjectInfo attached are skipped.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* info = static_cast<const Detail::ObjectInfo*>(object->getUserPointer());
        if (info == nullptr) return false;
        // A compound's children are judged one by one as they are hit.
        if (info->isHostObject) return info->host == nullptr || info->host->hostDetectsCollisions();
        return Blocks(info->collider);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the index of the child that was hit in m_triangleIndex; -1
        // stands for no such information.
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = Detail::ColliderOfHit(r.m_hitCollisionObject, child);
        // Returning the unchanged fraction discards this hit but lets the sweep go on looking, so
        // an ignored child does not hide a blocking one. On a tie the collider found first stays.
        if (!Blocks(c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        // Only the basis is applied, since a normal is a direction and must not be translated.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, this point is in world space for Bullet's convex sweeps. SidePass
        // relies on that when it compares the point's height with the capsule's bottom.
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

} // namespace

// btCapsuleShape takes the radius and the length between the cap centres, so widening the radius
// by the skin also lengthens both ends by it. Radius 0.5, height 2 and skin 0.08 give a shape of
// radius 0.58 with a middle of 1, and a halfExtent of 1.08. The max keeps the middle from going
// negative.
struct CharacterController::Capsule {
    btCapsuleShape shape;
    // From the capsule's centre down to the bottom of the grown capsule.
    float halfExtent;
    Capsule(float radius, float height, float skin)
        : shape(radius + skin, std::max(0.0f, height - 2.0f * radius)), halfExtent(height * 0.5f + skin) {}
};

// On a miss, travel is the full distance asked for and collider is null, so callers can advance by
// travel without testing hit first.
struct CharacterController::Hit {
    bool hit = false;
    // How far the capsule may travel along the sweep.
    float travel = 0.0f;
    Vector3 normal;
    Vector3 point;
    Collider* collider = nullptr;
};

// The collision flags are not copied: a copy starts with None, so it counts as not grounded until
// a Move of its own sets Below.
CharacterController::CharacterController(const CharacterController& other)
    : Collider(other), _center(other._center), _radius(other._radius), _height(other._height),
      _slopeLimit(other._slopeLimit), _stepOffset(other._stepOffset), _skinWidth(other._skinWidth),
      _minMoveDistance(other._minMoveDistance) {}

// Settings -----------------------------------------------------------------------------------------

void CharacterController::SetCenter(Vector3 value) {
    if (!IsFinite(value)) {
        Log::Error("A character controller's centre must be finite; " + value.ToString() + " ignored.", this);
        return;
    }
    // Skipping an equal value avoids a needless shape rebuild.
    if (value.ExactlyEquals(_center)) return;
    _center = value;
    ShapeChanged();
}

void CharacterController::SetRadius(float value) {
    // Written as a negated comparison so that NaN, for which every ordered comparison is false, is
    // refused too; isfinite catches infinity.
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Log::Error("A character controller's radius must be finite and not negative; " + std::to_string(value) +
                       " ignored.",
                   this);
        return;
    }
    if (value == _radius) return;
    _radius = value;
    ShapeChanged();
}

void CharacterController::SetHeight(float value) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Log::Error("A character controller's height must be finite and not negative; " + std::to_string(value) +
                       " ignored.",
                   this);
        return;
    }
    if (value == _height) return;
    _height = value;
    ShapeChanged();
}

void CharacterController::SetSlopeLimit(float value) {
    if (!std::isfinite(value)) {
        Log::Error("A character controller's slope limit must be finite; " + std::to_string(value) + " ignored.", this);
        return;
    }
    // No ShapeChanged here: the limit is read only by Walkable and is not part of the collider's
    // geometry.
    _slopeLimit = std::clamp(value, 0.0f, 180.0f);
}

void CharacterController::SetStepOffset(float value) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Log::Error("A character controller's step offset must be finite and not negative; " +
                       std::to_string(value) + " ignored.",
                   this);
        return;
    }
    _stepOffset = value;
}

void CharacterController::SetSkinWidth(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("A character controller's skin width must be positive and finite; " + std::to_string(value) +
                       " ignored.",
                   this);
        return;
    }
    // The skin enters only the capsule that Move builds for its sweeps, not the shape from
    // CreateShape, so the collider needs no rebuild.
    _skinWidth = value;
}

void CharacterController::SetMinMoveDistance(float value) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Log::Error("A character controller's minimum move distance must be finite and not negative; " +
                       std::to_string(value) + " ignored.",
                   this);
        return;
    }
    _minMoveDistance = value;
}

// Built without the skin, so other queries and contacts meet a capsule smaller on every side by
// skinWidth than the one Move sweeps.
btCollisionShape* CharacterController::CreateShape(Vector3 lossyScale) const {
    float r, h;
    Detail::ScaledCapsule(_radius, _height, 1, lossyScale, r, h);
    return new btCapsuleShape(r, h - 2.0f * r);
}

float CharacterController::ShapeVolume(Vector3 lossyScale) const {
    float r, h;
    Detail::ScaledCapsule(_radius, _height, 1, lossyScale, r, h);
    return Detail::CapsuleVolume(r, h);
}

// Moving -------------------------------------------------------------------------------------------

bool CharacterController::Walkable(Vector3 normal) const noexcept {
    return normal.y >= std::cos(_slopeLimit * Mathf::Deg2Rad) - 1e-4f;
}

// The direction must have unit length, because the travel is the hit fraction times distance. Both
// ends use the identity rotation, which keeps the capsule upright whatever the transform's
// rotation.
CharacterController::Hit CharacterController::Sweep(const Capsule& capsule, Vector3 from, Vector3 direction,
                                                    float distance) const {
    Hit result;
    result.travel = distance;
    if (!(distance > 0.0f)) return result;
    PhysicsWorld& world = PhysicsWorld::Instance();
    ControllerSweep callback;
    callback.self = this;
    callback.world = &world;
    const btTransform start(btQuaternion::getIdentity(), ToBt(from));
    const btTransform end(btQuaternion::getIdentity(), ToBt(from + direction * distance));
    world.dynamicsWorld().convexSweepTest(&capsule.shape, start, end, callback, 0.0f);
    if (callback.collider == nullptr) return result;
    result.hit = true;
    // A hit at fraction 0.25 of a 2 unit sweep gives 0.4999. The max stops a hit nearer than
    // BackOff from moving the capsule backwards.
    result.travel = std::max(0.0f, callback.m_closestHitFraction * distance - BackOff);
    result.normal = FromBt(callback.normal).normalized();
    result.point = FromBt(callback.point);
    result.collider = callback.collider;
    return result;
}

// Contact with an edge can give a slanted normal although the top is flat. The ray therefore
// starts 0.01 past the contact and 0.05 above it and reaches 0.05 below it, testing only the
// collider that was hit.
bool CharacterController::WalkableBeyond(const Hit& hit, Vector3 direction) const {
    if (hit.collider == nullptr) return false;
    const Ray ray(hit.point + direction * 0.01f + Vector3::up() * 0.05f, Vector3::down());
    RaycastHit surface;
    return hit.collider->Raycast(ray, surface, 0.1f) && Walkable(surface.normal);
}

// Tries lift, forward and down sweeps on local positions. The caller's centre, remaining and flags
// change only once all checks have passed, so after false SidePass can go on treating the obstacle
// as a wall.
bool CharacterController::TryStep(const Capsule& capsule, Vector3& centre, Vector3& remaining,
                                  CollisionFlags& flags) const {
    const Vector3 forward = Horizontal(remaining);
    const float length = forward.magnitude();
    if (length < MinTravel) return false;
    const Vector3 direction = forward / length;
    const Hit lift = Sweep(capsule, centre, Vector3::up(), _stepOffset);
    if (lift.travel < MinTravel) return false;
    const Vector3 raised = centre + Vector3::up() * lift.travel;
    const Hit ahead = Sweep(capsule, raised, direction, length);
    // Still blocked at the raised height: the obstacle is too tall for this lift.
    if (ahead.travel < MinTravel) return false;
    const Vector3 over = raised + direction * ahead.travel;
    // Descending by no more than the actual lift, which a ceiling may have shortened, means the
    // step never ends below where it began. With a lift of 0.3 onto a 0.2 stair, the capsule comes
    // down about 0.1.
    const Hit land = Sweep(capsule, over, Vector3::down(), lift.travel);
    // Onto a steep top (a slope too steep to walk) the step is not taken. Landing on the step's edge is
    // fine: the surface just beyond the edge decides.
    if (land.hit && !Walkable(land.normal) && !WalkableBeyond(land, direction)) return false;
    centre = over + Vector3::down() * land.travel;
    remaining = direction * (length - ahead.travel);
    if (land.hit) flags = flags | CollisionFlags::Below;
    return true;
}

void CharacterController::SidePass(const Capsule& capsule, Vector3& centre, Vector3 motion,
                                   CollisionFlags& flags) const {
    Vector3 remaining = motion;
    // Allows one step attempt per pass, whether it succeeds or not; later low obstacles are
    // handled as walls.
    bool stepTried = false;
    for (int bend = 0; bend < MaxSlides; ++bend) {
        const float length = remaining.magnitude();
        if (length < MinTravel) return;
        const Vector3 direction = remaining / length;
        const Hit hit = Sweep(capsule, centre, direction, length);
        centre += direction * hit.travel;
        if (!hit.hit) return;
        remaining = direction * (length - hit.travel);
        const Vector3 n = hit.normal;
        if (Walkable(n)) {
            // Ground under the capsule's side: follow it.
            flags = flags | CollisionFlags::Below;
            remaining = Along(remaining, n);
            continue;
        }
        // Set before the step is tried, so Sides stays set even when the step succeeds.
        flags = flags | CollisionFlags::Sides;
        const float bottom = centre.y - capsule.halfExtent;
        // With the bottom at y 1.0 and a step offset of 0.3, a contact at 1.2 qualifies and one at
        // 1.4 does not.
        if (!stepTried && _stepOffset > 0.0f && hit.point.y - bottom <= _stepOffset) {
            stepTried = true;
            if (TryStep(capsule, centre, remaining, flags)) continue;
        }
        // A wall: keep the motion along it, never up it.
        const Vector3 wall = Horizontal(n);
        // A non-walkable normal that is almost vertical has no usable horizontal direction, so the
        // pass ends here instead of normalizing a near-zero vector.
        if (wall.sqrMagnitude() < 1e-8f) return;
        remaining = Along(remaining, wall.normalized());
        // An earlier walkable slope may have turned the motion upward, and removing the horizontal
        // normal's part leaves that rise in place. Downward motion is kept.
        if (remaining.y > 0.0f) remaining.y = 0.0f;
    }
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    WW_ASSERT_MAIN_THREAD("CharacterController::Move");
    if (!IsFinite(motion)) {
        Log::Error("CharacterController.Move needs a finite motion; " + motion.ToString() + " ignored.", this);
        return CollisionFlags::None;
    }
    if (!isActiveAndEnabled()) {
        Log::Error("CharacterController.Move called on an inactive or disabled controller ('" + sceneObject().name() +
                       "').",
                   this);
        return CollisionFlags::None;
    }
    // This returns None while the stored flags stay as they were, so isGrounded can still be true
    // afterwards.
    if (motion.magnitude() < _minMoveDistance) return CollisionFlags::None;

    PhysicsWorld& world = PhysicsWorld::Instance();
    // Must precede the sweeps, so that they run against colliders at their current poses.
    world.Sync();
    Transform& t = transform();
    const Vector3 startCentre = t.TransformPoint(_center);
    float r, h;
    Detail::ScaledCapsule(_radius, _height, 1, t.lossyScale(), r, h);
    const Capsule capsule(r, h, _skinWidth);

    const bool wasGrounded = isGrounded();
    CollisionFlags flags = CollisionFlags::None;
    Vector3 centre = startCentre;

    // Rising first means the side pass starts from the raised height and can clear a ledge that
    // would block it lower down.
    if (motion.y > 0.0f) {
        const Hit up = Sweep(capsule, centre, Vector3::up(), motion.y);
        centre.y += up.travel;
        if (up.hit) flags = flags | CollisionFlags::Above;
    }

    const Vector3 side = Horizontal(motion);
    if (side.sqrMagnitude() > 0.0f) SidePass(capsule, centre, side, flags);

    const float down = motion.y < 0.0f ? -motion.y : 0.0f;
    // The probe needs all three conditions: without the first, a controller already in the air
    // would snap to ground below it, and without the second a jump would be pulled back down.
    const float probe = wasGrounded && motion.y <= 0.0f && side.sqrMagnitude() > 0.0f ? _stepOffset : 0.0f;
    if (down + probe > 0.0f) {
        const Hit fall = Sweep(capsule, centre, Vector3::down(), down + probe);
        // Take motion (0.1, -0.02, 0) and a step offset of 0.3: the sweep covers 0.32. Walkable
        // ground 0.2 below is settled onto, while a steep surface there lets the capsule fall only
        // 0.02. A hit within the asked-for 0.02 counts as Below whatever its slope.
        if (fall.hit && (fall.travel <= down || Walkable(fall.normal))) {
            centre.y -= fall.travel;
            flags = flags | CollisionFlags::Below;
        } else {
            // Nothing to settle onto within the probe: only the asked-for fall.
            centre.y -= down;
        }
    }

    // The centre's displacement is added, not the centre itself, because the transform's position
    // may differ from the capsule's centre by the scaled and rotated offset.
    t.SetPosition(t.position() + (centre - startCentre));
    _collisionFlags = flags;
    return flags;
}

} // namespace Engine
