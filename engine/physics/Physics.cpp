/*
 * Answers rays, sphere sweeps, overlaps, penetration and closest-point questions about the physics
 * world, and changes the global physics settings. A cast is validated, the world is synced, Bullet
 * walks its broadphase, and a collector filters the hits by layer and trigger into plain records
 * that become RaycastHit values. Overlaps walk the broadphase trees directly and test primitive
 * against primitive, leaving other shapes to Bullet's narrow phase. Several entry points share
 * static scratch vectors, whose contents last until the next query that uses them. Changes to
 * which pairs may collide wait for running query jobs before the pairs are invalidated.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/PhysicsAccess.h"
#include "engine/physics/detail/PhysicsInternals.h"
#include "engine/physics/detail/PhysicsQueries.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace Detail {

void EnsurePhysicsComponentTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call that comes back here from inside one of them returns
    // at once.
    done = true;
    ComponentTypes::Register<RigidBody>();
    ComponentTypes::Register<BoxCollider>();
    ComponentTypes::Register<SphereCollider>();
    ComponentTypes::Register<CapsuleCollider>();
    ComponentTypes::Register<MeshCollider>();
    ComponentTypes::Register<CharacterController>();
    ComponentTypes::Register<ConstantForce>();
}

namespace {

// The filter that a collider must pass before it is reported: it exists, is registered with the
// world, is not a trigger the query leaves out, and its layer's bit is set in the mask. Layer 3
// tests bit value 8, so a mask of 8 accepts layer 3 alone and a mask of -1 accepts every layer.
// The mask is made unsigned so that layer 31 is an ordinary bit.
bool Accepts(const Collider* c, QueryFilter filter) noexcept {
    if (c == nullptr) return false;
    const ColliderState* s = PhysicsAccess::State(*c);
    if (s == nullptr || !s->registered) return false;
    if (c->isTrigger() && !filter.hitTriggers) return false;
    return (static_cast<uint32_t>(filter.layerMask) & (1u << s->layer)) != 0;
}

// The coarse filter used per broadphase object. A host object passes whatever its layers are, so
// code that goes on to its children has to call Accepts for the collider it finds. An object
// without an ObjectInfo is passed over.
bool ObjectMayHold(const btBroadphaseProxy* proxy, QueryFilter filter) noexcept {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
    if (info == nullptr) return false;
    // A compound's children are checked one by one as they are hit.
    if (info->isHostObject) return true;
    return Accepts(info->collider, filter);
}

// How far a cast from `origin` must reach to leave everything in the world; casts are made finite so
// that Bullet's single-precision arithmetic stays exact.
float WorldReach(PhysicsWorld& world, Vector3 origin) {
    btVector3 lo, hi;
    world.dynamicsWorld().getBroadphase()->getBroadphaseAabb(lo, hi);
    float reach = 0.0f;
    // Bits 0, 1 and 2 of the counter choose the high or low side on x, y and z: corner 5 (binary
    // 101) is hi.x, lo.y, hi.z. The farthest corner bounds the distance to anything inside the
    // box.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 c((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(), (corner & 4) ? hi.z() : lo.z());
        reach = std::max(reach, (c - origin).magnitude());
    }
    // The extra unit carries the cast past the farthest corner and keeps the length above zero
    // even when the origin and the whole box fall on one point.
    return reach + 1.0f;
}

// Hits are gathered as plain data keyed by the collider, so that casts on a worker read no handle (and
// so not the object table, which the main thread may be growing).
void AddHit(std::vector<RawHit>& out, bool all, Collider* c, float distance, Vector3 point, Vector3 normal) {
    // When one hit is wanted the vector holds at most one entry, and on equal distances the
    // earlier hit stays.
    if (!all) {
        if (!out.empty() && out[0].distance <= distance) return;
        out.resize(1);
        out[0] = {c, c->GetInstanceID(), distance, point, normal};
        return;
    }
    // When gathering all, a collider gets one entry however often it is struck, for example
    // through several triangles of a mesh; the entry keeps its nearest strike. Point and normal
    // are replaced together with the distance so that the three describe the same strike.
    for (RawHit& h : out) {
        if (h.collider == c) {
            if (distance < h.distance) {
                h.distance = distance;
                h.point = point;
                h.normal = normal;
            }
            return;
        }
    }
    out.push_back({c, c->GetInstanceID(), distance, point, normal});
}

void SortHits(std::vector<RawHit>& out) {
    std::sort(out.begin(), out.end(), [](const RawHit& a, const RawHit& b) {
        // Ties are broken by instance id, so equal distances come out in an order that does not
        // depend on how the broadphase was walked.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.instanceId < b.instanceId;
    });
}

// Rays against spheres and boxes are answered exactly here instead of by Bullet's convex cast (an
// iterated GJK), which costs many times more for the same hit. Both give the entry along from->from+ray
// as a fraction; a ray that starts inside or on the shape, or points away, finds nothing.
bool RaySphere(const btVector3& from, const btVector3& ray, const btVector3& centre, btScalar radius,
               btScalar& fraction, btVector3& normal) {
    // Solves |m + t * ray| = radius for the smaller t, with b as half the usual linear term. From
    // (0,0,-5) along (0,0,10) to a unit sphere at the origin: c = 24, b = -50, a = 100, disc =
    // 100, so t = (50 - 10) / 100 = 0.4, which is the point z = -1 with normal (0,0,-1).
    const btVector3 m = from - centre;
    const btScalar c = m.length2() - radius * radius;
    const btScalar b = m.dot(ray);
    // c <= 0 means the start is inside or on the sphere, b >= 0 that the ray does not approach the
    // centre. A zero-length ray has b = 0 and leaves here, before the division by a.
    if (c <= 0 || b >= 0) return false;
    const btScalar a = ray.length2();
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (!(t > 0 && t <= 1)) return false;
    fraction = t;
    normal = (m + ray * t).normalized();
    return true;
}

bool RayBox(const btVector3& from, const btVector3& ray, const btTransform& pose, const btVector3& half,
            btScalar& fraction, btVector3& normal) {
    // The ray is moved into the box's frame, where each axis is a slab between -half and +half.
    // The ray is inside the box while it is inside all three slabs, from the latest entry to the
    // earliest exit. The transposed basis serves as the inverse because the pose is a rotation.
    // With p.x = -5, d.x = 10 and half.x = 1, the x slab is entered at 0.4 and left at 0.6.
    const btVector3 p = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * ray;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to this slab has no crossing to divide for: it misses if it runs outside
        // the slab, and otherwise the slab sets no bound.
        if (d[k] == 0) {
            if (std::fabs(p[k]) > half[k]) return false;
            continue;
        }
        btScalar t0 = (-half[k] - p[k]) / d[k], t1 = (half[k] - p[k]) / d[k];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = k;
            // The face entered looks against the travel, so moving towards +x gives the -x normal.
            side = d[k] > 0 ? -1 : 1;
        }
        leave = std::min(leave, t1);
    }
    // axis stays -1 when no slab was crossed, as with a zero-length ray. An entry at or below 0
    // means the start is in or on the box, or the box lies behind.
    if (axis < 0 || enter > leave || !(enter > 0 && enter <= 1)) return false;
    btVector3 local(0, 0, 0);
    local[axis] = side;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

// The entry of the ray into a sphere or box shape at `pose`; false for other shapes (`known` false) or a miss.
bool RayShape(const btVector3& from, const btVector3& ray, const btCollisionShape* shape, const btTransform& pose,
              bool& known, btScalar& fraction, btVector3& normal) {
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            known = true;
            return RaySphere(from, ray, pose.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(),
                             fraction, normal);
        // Bullet stores a box's half extents reduced by the collision margin; the value with the
        // margin is the box's full size.
        case BOX_SHAPE_PROXYTYPE:
            known = true;
            return RayBox(from, ray, pose, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), fraction,
                          normal);
        default: known = false; return false;
    }
}

struct RayCollector final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    bool all;
    float length;
    Vector3 origin;
    Vector3 direction;
    std::vector<RawHit>& out;

    RayCollector(QueryFilter f, bool all_, float length_, Vector3 o, Vector3 d, std::vector<RawHit>& out_)
        : filter(f), all(all_), length(length_), origin(o), direction(d), out(out_) {
        // Triangles facing away from the ray are ignored, and convex shapes left to Bullet use its
        // GJK convex cast.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Objects made only of spheres and boxes are tested here, and Bullet is told to pass them over.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ObjectMayHold(proxy, filter)) return false;
        // Bullet's hook is const, but the test done here records hits and may shorten
        // m_closestHitFraction, which also limits the objects Bullet visits afterwards. Returning
        // false means the object has already been dealt with.
        return !const_cast<RayCollector*>(this)->TestedHere(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    bool TestedHere(const btCollisionObject* object) {
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        const btVector3 from = ToBt(origin);
        // The end point is computed just as CastRay computes the one it gives to rayTest, so
        // fractions found here and by Bullet measure the same segment and can be compared.
        const btVector3 ray = ToBt(origin + direction * length) - from;
        bool known = false;
        btScalar fraction = 0;
        btVector3 normal;
        if (!shape->isCompound()) {
            if (RayShape(from, ray, shape, pose, known, fraction, normal)) Report(object, -1, fraction, normal);
            return known;
        }
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        const int children = compound->getNumChildShapes();
        // The child types are all checked before any child is tested. A compound with one other
        // shape goes to Bullet whole; testing its spheres first would put the same children
        // through two tests.
        for (int k = 0; k < children; ++k) {
            const int type = compound->getChildShape(k)->getShapeType();
            if (type != SPHERE_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE) return false;
        }
        for (int k = 0; k < children; ++k) {
            const btTransform childPose = pose * compound->getChildTransform(k);
            if (RayShape(from, ray, compound->getChildShape(k), childPose, known, fraction, normal))
                Report(object, k, fraction, normal);
        }
        return true;
    }
    // As Bullet reports a convex hit: only nearer than the nearest so far (all of them when gathering all).
    void Report(const btCollisionObject* object, int child, btScalar fraction, const btVector3& normal) {
        // While gathering all hits the closest fraction keeps its starting value of 1, so this
        // drops just a hit at the very end of the ray.
        if (!(fraction < m_closestHitFraction)) return;
        // The child index travels in m_triangleIndex with shape part -1, the way Bullet itself
        // marks a compound's child. addSingleResult can then treat both sources of hits alike.
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        btCollisionWorld::LocalRayResult r(object, child >= 0 ? &info : nullptr, normal, fraction);
        addSingleResult(r, true);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOfHit(r.m_collisionObject, child);
        // A ray that starts inside a collider does not see it.
        if (!Accepts(c, filter) || !(r.m_hitFraction > 0.0f)) return m_closestHitFraction;
        // A normal given in the object's space is rotated into the world by the object's basis; a
        // normal already in world space must not be turned again.
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const float distance = r.m_hitFraction * length;
        AddHit(out, all, c, distance, origin + direction * distance, FromBt(n).normalized());
        m_collisionObject = r.m_collisionObject;
        // Returning the unchanged fraction keeps Bullet looking along the full length. In
        // nearest-hit mode the lines below shorten it, so farther objects are skipped.
        if (all) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// The sweep counterpart of RayCollector, with Bullet doing the shape tests for every object that
// passes the filter. Here the distance is how far the sphere's centre has travelled, while the
// point is where the surfaces touch, so the point does not in general lie on the line of the cast.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    bool all;
    float length;
    std::vector<RawHit>& out;

    SweepCollector(QueryFilter f, bool all_, float length_, std::vector<RawHit>& out_)
        : filter(f), all(all_), length(length_), out(out_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayHold(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOfHit(r.m_hitCollisionObject, child);
        // Colliders the sphere overlaps where it starts are not reported.
        if (!Accepts(c, filter) || !(r.m_hitFraction > 0.0f)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, m_hitPointLocal is a world-space point in the results of a convex
        // sweep, so it is stored without a transform.
        AddHit(out, all, c, r.m_hitFraction * length, FromBt(r.m_hitPointLocal), FromBt(n).normalized());
        if (all) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

} // namespace

namespace {

void ToHits(const std::vector<RawHit>& raw, std::vector<RaycastHit>& out) {
    out.resize(raw.size());
    for (std::size_t k = 0; k < raw.size(); ++k) {
        // Entries are reset first because the vector may be reused and still hold an earlier
        // query's hits.
        out[k] = RaycastHit{};
        out[k].point = raw[k].point;
        out[k].normal = raw[k].normal;
        out[k].distance = raw[k].distance;
        out[k].SetCollider(raw[k].collider);
    }
}

std::vector<RawHit>& RawScratch() {
    // Kept between queries so that its capacity is reused. It is one buffer for the whole process,
    // so the overloads that go through it must not run on two threads at once; the overloads that
    // fill a RawHit vector write to the caller's own storage.
    static std::vector<RawHit> raw;
    return raw;
}

} // namespace

void CastRay(PhysicsWorld& world, Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter, bool all,
             std::vector<RaycastHit>& out) {
    std::vector<RawHit>& raw = RawScratch();
    CastRay(world, origin, direction, maxDistance, filter, all, raw);
    ToHits(raw, out);
}

void CastSphere(PhysicsWorld& world, Vector3 origin, float radius, Vector3 direction, float maxDistance,
                QueryFilter filter, bool all, std::vector<RaycastHit>& out) {
    std::vector<RawHit>& raw = RawScratch();
    CastSphere(world, origin, radius, direction, maxDistance, filter, all, raw);
    ToHits(raw, out);
}

void CastRay(PhysicsWorld& world, Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter, bool all,
             std::vector<RawHit>& out) {
    // Cleared before the checks, so a cast that is turned down leaves no old hits behind.
    out.clear();
    const Vector3 d = direction.normalized();
    // A direction that normalises to zero, a distance of zero or less and a NaN distance all give
    // no hits. An infinite distance passes and is cut on the next line.
    if (d.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f) || std::isnan(maxDistance)) return;
    // With an infinite maxDistance and the farthest world corner 50 units away, length is 51; a
    // hit at fraction 0.5 is then reported at distance 25.5.
    const float length = std::min(maxDistance, WorldReach(world, origin));
    const Vector3 end = origin + d * length;
    RayCollector collector(filter, all, length, origin, d, out);
    world.dynamicsWorld().rayTest(ToBt(origin), ToBt(end), collector);
    if (all) SortHits(out);
}

void CastSphere(PhysicsWorld& world, Vector3 origin, float radius, Vector3 direction, float maxDistance,
                QueryFilter filter, bool all, std::vector<RawHit>& out) {
    out.clear();
    const Vector3 d = direction.normalized();
    // A radius of zero is allowed; the negated comparison also turns away NaN.
    if (d.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f) || std::isnan(maxDistance) || !(radius >= 0.0f)) return;
    // The radius is added because the sphere can still touch something while its centre is that
    // far outside the world's bounds.
    const float length = std::min(maxDistance, WorldReach(world, origin) + radius);
    btSphereShape sphere(radius);
    // Both ends use the identity rotation: a sphere looks the same from every side, so the sweep
    // is a pure translation.
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + d * length));
    SweepCollector collector(filter, all, length, out);
    world.dynamicsWorld().convexSweepTest(&sphere, from, to, collector, 0.0f);
    if (all) SortHits(out);
}

} // namespace Detail

namespace {

using Detail::PhysicsAccess;
using Detail::PhysicsSettings;
using Detail::QueryFilter;

QueryFilter Filter(int32_t layerMask, QueryTriggerInteraction triggers) {
    QueryFilter f;
    f.layerMask = layerMask;
    // UseGlobal is resolved when the query is made, so changing queriesHitTriggers affects later
    // queries and not filters already built.
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && PhysicsSettings::Get().queriesHitTriggers);
    return f;
}

std::vector<RaycastHit>& Scratch() {
    // Holds the last result of the calls that copy hits out to the caller. Nothing may keep a
    // reference into it past its own query, because the next one overwrites it.
    static std::vector<RaycastHit> hits;
    return hits;
}

PhysicsWorld& SyncedWorld() {
    PhysicsWorld& world = PhysicsWorld::Instance();
    // Runs the same Sync that SyncTransforms asks for, so these queries need no separate call to
    // it first.
    world.Sync();
    return world;
}

void CheckLayer(int32_t layer, const char* name) {
    // The range matches the 32 bits of a layer mask; a shift by 32 or more would be undefined.
    if (layer < 0 || layer > 31) throw ArgumentOutOfRangeException(name, "Layer numbers must be between 0 and 31.");
}


// Non-finite positions, directions and sizes, a NaN distance or a negative radius make a query see
// nothing, with an error in the log (an infinite maxDistance is fine).
bool Accepted(const char* query, Vector3 position, Vector3 vector, float maxDistance, float radius = 0.0f) {
    // Queries without a second vector or a distance pass zeros for them, which satisfy the check.
    if (IsFinite(position) && IsFinite(vector) && !std::isnan(maxDistance) && std::isfinite(radius) && radius >= 0.0f)
        return true;
    Log::Error(std::string("Physics.") + query + " refused: positions, directions and sizes must be finite, " +
               "radii not negative and the distance a number (" + position.ToString() + ", " + vector.ToString() +
               ", " + std::to_string(maxDistance) + ", " + std::to_string(radius) + ").");
    return false;
}

int32_t CopyHits(const std::vector<RaycastHit>& hits, std::span<RaycastHit> results) {
    // The return value counts the hits written, not those found. The hits arrive sorted, so 5 hits
    // and room for 3 give the nearest 3.
    const std::size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int32_t>(n);
}

// Overlap of a query shape with the world's colliders. Spheres, boxes and capsules are answered from the
// broadphase and an exact test of the two primitives; other pairs (meshes, hulls, box against capsule) go
// through Bullet's narrow phase for that object alone.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* query;
    std::span<Collider*> results;
    // A collider whose queryStamp equals this number has already been reported by this query. That
    // replaces a search through the results and needs no clearing afterwards.
    uint64_t stamp;
    int32_t count = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return count < static_cast<int32_t>(results.size()) && Detail::ObjectMayHold(proxy, filter);
    }
    // Reports a collider once per query; false when the buffer is full.
    bool Add(Collider* c) {
        if (count >= static_cast<int32_t>(results.size())) return false;
        if (!Detail::Accepts(c, filter)) return true;
        return AddAccepted(c);
    }
    // Expects a collider that has already passed Accepts, since it reads the state without a null
    // check. It returns false once the last slot is filled, which tells the caller to stop; a
    // duplicate returns true and takes no slot.
    bool AddAccepted(Collider* c) {
        Detail::ColliderState* s = PhysicsAccess::State(*c);
        if (s->queryStamp == stamp) return true;
        s->queryStamp = stamp;
        results[static_cast<std::size_t>(count++)] = c;
        return count < static_cast<int32_t>(results.size());
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap between the shapes, so a contact point Bullet makes for
        // shapes that are merely close does not count; touching at 0 does.
        if (cp.getDistance() > 0.0f || count >= static_cast<int32_t>(results.size())) return 0.0f;
        // The query object can arrive as either body of the pair, so the other one is found by
        // comparing pointers.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
        Add(Detail::ColliderOfWrapper(other));
        return 0.0f;
    }
};

// A sphere, box or capsule in world space.
struct Primitive {
    enum class Kind : uint8_t { Sphere, Box, Capsule } kind = Kind::Sphere;
    btTransform pose;   // box: centre and axes
    btVector3 half;     // box half extents
    btVector3 a, b;     // sphere: a is the centre; capsule: the segment
    btScalar radius = 0;
};

// Reduces a Bullet shape to the few numbers the exact tests need, in world space. It returns false
// for any other shape, and the caller then falls back to Bullet.
bool PrimitiveOf(const btCollisionShape* shape, const btTransform& pose, Primitive& out) {
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            out.kind = Primitive::Kind::Sphere;
            out.a = pose.getOrigin();
            out.radius = static_cast<const btSphereShape*>(shape)->getRadius();
            return true;
        case BOX_SHAPE_PROXYTYPE:
            out.kind = Primitive::Kind::Box;
            out.pose = pose;
            out.half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            btVector3 axis(0, 0, 0);
            // Bullet's capsule half height covers the straight part without the caps. With half
            // height 1 on the y axis, a and b are the posed points (0,1,0) and (0,-1,0), the
            // centres of the two caps.
            axis[capsule->getUpAxis()] = capsule->getHalfHeight();
            out.kind = Primitive::Kind::Capsule;
            out.a = pose * axis;
            out.b = pose * -axis;
            out.radius = capsule->getRadius();
            return true;
        }
        default: return false;
    }
}

// Sums the squared overshoot past each pair of faces, which gives 0 inside the box. With half
// extents of 1, the local point (3, 0.5, 0) overshoots by 2 on x alone, so the result is 4.
btScalar PointBoxDistance2(const btVector3& p, const Primitive& box) {
    const btVector3 local = box.pose.invXform(p);
    btScalar d2 = 0;
    for (int k = 0; k < 3; ++k) {
        const btScalar excess = std::fabs(local[k]) - box.half[k];
        if (excess > 0) d2 += excess * excess;
    }
    return d2;
}

btScalar PointSegmentDistance2(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    // A segment of zero length, such as a capsule that is really a sphere, is measured from its
    // one point instead of dividing by zero.
    btScalar t = len2 > 0 ? (p - a).dot(ab) / len2 : 0;
    t = std::clamp(t, btScalar(0), btScalar(1));
    return (a + ab * t - p).length2();
}

// Closest distance between segments p1q1 and p2q2, squared.
btScalar SegmentSegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    // s and t are the positions along the first and second segment, 0 to 1. For (0,0,0)-(2,0,0)
    // against (1,1,0)-(1,3,0): a = 4, e = 4, b = 0, c = -2, f = -2, so s = 8 / 16 = 0.5 and t =
    // -0.5. t is raised to 0, s stays 0.5, and the squared distance is 1.
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    constexpr btScalar eps = btScalar(1e-12);
    btScalar s = 0, t = 0;
    // Segments shorter than the threshold are treated as points, which keeps the divisions by a
    // and e below away from zero.
    if (a <= eps && e <= eps) return r.length2();
    if (a <= eps) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= eps) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            // For parallel segments denom is about zero and many pairs of points are equally
            // close, so s starts at 0 and t follows from it.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            // When the best t falls off the second segment it is moved to that end, and s has to
            // be worked out again for that end point; the earlier s belonged to a point off the
            // segment.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return (p1 + d1 * s - (p2 + d2 * t)).length2();
}

// Closest distance between the segment ab and a box, squared. In the box's frame the squared distance
// along the segment is a sum of one clamped quadratic per axis, which changes form only where the segment
// crosses a face plane: between those breaks it is one quadratic, minimised exactly.
btScalar SegmentBoxDistance2(const btVector3& a, const btVector3& b, const Primitive& box) {
    const btVector3 p = box.pose.invXform(a);
    const btVector3 d = box.pose.invXform(b) - p;
    auto at = [&](btScalar t) {
        btScalar d2 = 0;
        for (int k = 0; k < 3; ++k) {
            const btScalar excess = std::fabs(p[k] + d[k] * t) - box.half[k];
            if (excess > 0) d2 += excess * excess;
        }
        return d2;
    };
    // Eight slots are enough: the two ends plus at most two face crossings on each of three axes.
    btScalar breaks[8];
    int count = 0;
    breaks[count++] = 0;
    breaks[count++] = 1;
    for (int k = 0; k < 3; ++k) {
        // An axis the segment does not move along crosses no face, and dividing by its zero would
        // be meaningless.
        if (d[k] == 0) continue;
        for (const btScalar face : {box.half[k], -box.half[k]}) {
            const btScalar t = (face - p[k]) / d[k];
            if (t > 0 && t < 1) breaks[count++] = t;
        }
    }
    std::sort(breaks, breaks + count);
    btScalar best = std::min(at(0), at(1));
    for (int i = 0; i + 1 < count; ++i) {
        const btScalar lo = breaks[i], hi = breaks[i + 1];
        best = std::min(best, at(lo));
        // Equal breaks, as when the segment crosses an edge or corner of the box, leave a stretch
        // of no width with nothing to minimise.
        if (!(hi > lo)) continue;
        // The quadratic A t^2 + B t + C of this stretch, from the axes outside the box at its middle.
        const btScalar mid = (lo + hi) / 2;
        btScalar A = 0, B = 0;
        for (int k = 0; k < 3; ++k) {
            const btScalar x = p[k] + d[k] * mid;
            if (std::fabs(x) <= box.half[k]) continue;
            // Outside the face the overshoot is d * t + offset, and its square gives d * d for A
            // and 2 * d * offset for B. The constant term is left out because it does not move the
            // minimum, and at() measures the real distance there.
            const btScalar offset = p[k] - (x > 0 ? box.half[k] : -box.half[k]);
            A += d[k] * d[k];
            B += 2 * d[k] * offset;
        }
        // The lowest point of the parabola is at -B / 2A, held within the stretch where that
        // formula applies. A = 0 means the distance is constant here, so the values taken at the
        // breaks already cover it.
        if (A > 0) best = std::min(best, at(std::clamp(-B / (2 * A), lo, hi)));
    }
    return best;
}

// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const Primitive& x, const Primitive& y) {
    const btMatrix3x3& A = x.pose.getBasis();
    const btMatrix3x3& B = y.pose.getBasis();
    btScalar R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // R expresses y's axes in x's frame, so the tests below need no further rotation.
            R[i][j] = A.getColumn(i).dot(B.getColumn(j));
            // When an edge of one box is nearly parallel to an edge of the other, their cross
            // product is almost zero and rounding could make it look like a separating axis. The
            // small addition tips such cases towards overlap.
            AbsR[i][j] = std::fabs(R[i][j]) + btScalar(1e-6);
        }
    const btVector3 d = y.pose.getOrigin() - x.pose.getOrigin();
    const btScalar t[3] = {d.dot(A.getColumn(0)), d.dot(A.getColumn(1)), d.dot(A.getColumn(2))};
    const btVector3& a = x.half;
    const btVector3& b = y.half;
    // The face normals of x. For unrotated boxes with half extents of 1 that are 3 apart on x, 3 >
    // 1 + 1 separates them; at 2 apart they touch and go on to count as overlapping.
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        if (std::fabs(t[i]) > a[i] + rb) return false;
    }
    // The face normals of y, with the centre offset projected on each.
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + b[j]) return false;
    }
    // The nine cross products of an edge of x with an edge of y. Boxes that meet edge to edge at
    // an angle can be apart although none of the six face normals shows it. When no axis of the
    // fifteen separates them, they overlap.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            const btScalar rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// 1: overlapping or touching, 0: apart, -1: no exact test for this pair.
int PrimitivesOverlap(const Primitive& q, const Primitive& o) {
    using K = Primitive::Kind;
    // Comparing squares avoids the square root, and <= makes shapes that just touch count as
    // overlapping.
    auto sq = [](btScalar v) { return v * v; };
    if (q.kind == K::Sphere && o.kind == K::Sphere) return (q.a - o.a).length2() <= sq(q.radius + o.radius);
    if (q.kind == K::Sphere && o.kind == K::Box) return PointBoxDistance2(q.a, o) <= sq(q.radius);
    if (q.kind == K::Box && o.kind == K::Sphere) return PointBoxDistance2(o.a, q) <= sq(o.radius);
    if (q.kind == K::Sphere && o.kind == K::Capsule) return PointSegmentDistance2(q.a, o.a, o.b) <= sq(q.radius + o.radius);
    if (q.kind == K::Capsule && o.kind == K::Sphere) return PointSegmentDistance2(o.a, q.a, q.b) <= sq(q.radius + o.radius);
    if (q.kind == K::Capsule && o.kind == K::Capsule)
        return SegmentSegmentDistance2(q.a, q.b, o.a, o.b) <= sq(q.radius + o.radius);
    if (q.kind == K::Box && o.kind == K::Box) return BoxesOverlap(q, o);
    // The capsule's middle segment is measured against the box, and the radius is what it may fall
    // short by.
    if (q.kind == K::Capsule && o.kind == K::Box) return SegmentBoxDistance2(q.a, q.b, o) <= sq(q.radius);
    if (q.kind == K::Box && o.kind == K::Capsule) return SegmentBoxDistance2(o.a, o.b, q) <= sq(o.radius);
    return -1;
}

bool AabbsOverlap(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1, const btVector3& hi1) {
    // Two boxes are apart as soon as one axis has a gap; shared faces count as overlap.
    return lo0.x() <= hi1.x() && lo1.x() <= hi0.x() && lo0.y() <= hi1.y() && lo1.y() <= hi0.y() &&
           lo0.z() <= hi1.z() && lo1.z() <= hi0.z();
}

// Decides for one broadphase object at a time whether the query touches it, and hands accepted
// colliders to the collector. Shapes with an exact test are settled here, while the rest go to
// contactPairTest, whose contacts come back through the collector's addSingleResult. Both ways
// share the collector's stamp and count, so a collider found by both is reported once.
struct OverlapCandidates final : btBroadphaseAabbCallback {
    PhysicsWorld* world = nullptr;
    OverlapCollector* collector = nullptr;
    btCollisionObject* probe = nullptr;
    Primitive query;
    btVector3 lo, hi;

    // Whether a sphere query reaches the box [min, max]. Boxes and capsules rely on the bounding-box test
    // (a separating-axis test per node costs more than it prunes).
    bool MayTouchBounds(const btVector3& min, const btVector3& max) const {
        // Measures from query.a, which is the centre for a sphere alone, so this must not be asked
        // for a box or capsule query. A coordinate within the node's range adds nothing to the
        // distance.
        btScalar d2 = 0;
        for (int k = 0; k < 3; ++k) {
            const btScalar v = query.a[k];
            const btScalar excess = v < min[k] ? min[k] - v : (v > max[k] ? v - max[k] : btScalar(0));
            d2 += excess * excess;
        }
        return d2 <= query.radius * query.radius;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Once the buffer is full, further objects are passed over here without any shape test.
        if (object == probe || collector->count >= static_cast<int32_t>(collector->results.size())) return true;
        const auto* info = static_cast<const Detail::ObjectInfo*>(object->getUserPointer());
        if (info == nullptr) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (!info->isHostObject) {
            // A collider's own object (static, trigger, mesh): the common case of a scene full of props.
            Collider* c = info->collider;
            if (!Detail::Accepts(c, collector->filter)) return true;
            Primitive other;
            // -1 stands for a shape that PrimitiveOf does not know, such as a mesh or hull, and
            // sends the object to Bullet two lines down.
            const int hit = PrimitiveOf(shape, pose, other) ? PrimitivesOverlap(query, other) : -1;
            if (hit == 1) collector->AddAccepted(c);
            else if (hit < 0) world->dynamicsWorld().contactPairTest(probe, object, *collector);
            return true;
        }
        // Cleared when some part of the body has no exact test and may be touched. The narrow
        // phase then runs once for the whole object after the loop, not once per child.
        bool exact = true;
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int k = 0; k < compound->getNumChildShapes(); ++k) {
                const btCollisionShape* child = compound->getChildShape(k);
                Collider* c = Detail::ColliderOfShape(child);
                if (!Detail::Accepts(c, collector->filter)) continue;
                const btTransform childPose = pose * compound->getChildTransform(k);
                Primitive other;
                const int hit = PrimitiveOf(child, childPose, other) ? PrimitivesOverlap(query, other) : -1;
                if (hit < 0) {
                    // A child without an exact test asks for the narrow phase just when its
                    // bounding box meets the query's; a hull at the far end of a large body costs
                    // no more than this comparison.
                    btVector3 clo, chi;
                    child->getAabb(childPose, clo, chi);
                    if (AabbsOverlap(lo, hi, clo, chi)) exact = false;
                } else if (hit == 1 && !collector->Add(c)) {
                    return false;
                }
            }
        } else {
            Primitive other;
            const int hit = PrimitiveOf(shape, pose, other) ? PrimitivesOverlap(query, other) : -1;
            if (hit < 0) exact = false;
            else if (hit == 1 && !collector->Add(Detail::ColliderOfHit(object, -1))) return false;
        }
        // This goes over children already reported by the loop as well. The stamp keeps them from
        // being added twice, and Add applies the layer and trigger filter again to whatever Bullet
        // finds.
        if (!exact) world->dynamicsWorld().contactPairTest(probe, object, *collector);
        return collector->count < static_cast<int32_t>(collector->results.size());
    }
};

uint64_t NextStamp() {
    // Grows by one per query, starting at 1, so marks left on colliders by earlier queries do not
    // match.
    static uint64_t stamp = 0;
    return ++stamp;
}

// Runs one overlap query with a shape the caller keeps on its stack. The shape is put on a
// temporary collision object that is never added to the world, so the query leaves the
// simulation's pairs alone. Returns how many colliders were written to results, in the order the
// trees were walked and not by distance.
int32_t Overlap(btCollisionShape& shape, Vector3 position, Quaternion rotation, std::span<Collider*> results,
                int32_t layerMask, QueryTriggerInteraction triggers) {
    if (results.empty()) return 0;
    PhysicsWorld& world = SyncedWorld();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(Detail::MakeTransform(position, rotation.normalized()));
    OverlapCollector collector;
    collector.filter = Filter(layerMask, triggers);
    collector.query = &probe;
    collector.results = results;
    collector.stamp = NextStamp();
    OverlapCandidates candidates;
    // The exact tests need the query itself as a primitive; for any other shape Bullet's contact
    // test does the whole job.
    if (!PrimitiveOf(&shape, probe.getWorldTransform(), candidates.query)) {
        world.dynamicsWorld().contactTest(&probe, collector);
        return collector.count;
    }
    candidates.world = &world;
    candidates.collector = &collector;
    candidates.probe = &probe;
    shape.getAabb(probe.getWorldTransform(), candidates.lo, candidates.hi);
    // The walk below reads the trees of a btDbvtBroadphase. With another kind of broadphase, its
    // general bounding-box query feeds the same process method.
    auto* broadphase = dynamic_cast<btDbvtBroadphase*>(world.dynamicsWorld().getBroadphase());
    if (broadphase == nullptr) {
        world.dynamicsWorld().getBroadphase()->aabbTest(candidates.lo, candidates.hi, candidates);
        return collector.count;
    }
    // Bullet's own walk (btDbvt::collideTV, both sets, in its order), but a node is entered only when the
    // query shape itself can reach its bounds, not just the query's bounding box.
    const btDbvtVolume bounds = btDbvtVolume::FromMM(candidates.lo, candidates.hi);
    const bool sphere = candidates.query.kind == Primitive::Kind::Sphere;
    // The walk's stack holds about one node per level; a tree deeper than the fixed part spills over.
    constexpr std::size_t Fixed = 128;
    const btDbvtNode* fixed[Fixed];
    // Kept per thread so that its memory is reused by later queries.
    static thread_local std::vector<const btDbvtNode*> spill;
    // The broadphase keeps two trees, one for moving and one for settled objects, and both have to
    // be searched.
    for (const btDbvt& tree : broadphase->m_sets) {
        if (tree.m_root == nullptr) continue;
        std::size_t depth = 0;
        spill.clear();
        auto push = [&](const btDbvtNode* n) {
            if (depth < Fixed) fixed[depth] = n;
            else spill.push_back(n);
            ++depth;
        };
        push(tree.m_root);
        while (depth > 0) {
            --depth;
            const btDbvtNode* node;
            // Entries 0 to 127 live in the array and deeper ones in the vector. With 130 entries,
            // numbers 128 and 129 are in the vector; popping makes depth 129, which is not below
            // 128, so the vector's last entry is the right one.
            if (depth < Fixed) {
                node = fixed[depth];
            } else {
                node = spill.back();
                spill.pop_back();
            }
            // A sphere that reaches the node's bounds also overlaps them with its bounding box.
            if (sphere ? !candidates.MayTouchBounds(node->volume.Mins(), node->volume.Maxs())
                       : !Intersect(node->volume, bounds))
                continue;
            if (node->isinternal()) {
                // The second child is pushed last and so visited first. This order decides which
                // colliders are kept when the buffer is too small for them all.
                push(node->childs[0]);
                push(node->childs[1]);
            } else {
                // The return value is not needed to stop the walk: with a full buffer, process
                // returns at its own count check.
                candidates.process(static_cast<const btBroadphaseProxy*>(node->data));
            }
        }
    }
    return collector.count;
}

// Pose of a collider's shape when its transform is at (position, rotation).
btTransform ShapePose(const Collider& c, Vector3 position, Quaternion rotation) {
    const Vector3 scale = c.transform().lossyScale();
    // The scale comes from the collider's present transform, while position and rotation are the
    // caller's. The centre is scaled first and then rotated: a centre of (0,1,0) under a scale of
    // 2 lies 2 units along the rotated up axis.
    const Vector3 center = Vector3::Scale(PhysicsAccess::ShapeCenter(c), scale);
    const Quaternion q = rotation.normalized();
    return Detail::MakeTransform(position + q * center, q);
}

// Keeps the contact point with the most negative distance, which is the deepest overlap. The
// search starts at 0, so shapes that merely touch or are near each other leave found false.
struct DeepestPoint final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* a = nullptr;
    float deepest = 0.0f;
    btVector3 direction{0, 0, 0};
    bool found = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            // The normal points from body 1 towards body 0.
            direction = w0->getCollisionObject() == a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            found = true;
        }
        return 0.0f;
    }
};

} // namespace

// Settings -----------------------------------------------------------------------------------------

Vector3 Physics::gravity() noexcept { return PhysicsSettings::Get().gravity; }

void Physics::SetGravity(Vector3 value) {
    if (!IsFinite(value)) {
        Log::Error("Gravity must be finite; " + value.ToString() + " ignored.");
        return;
    }
    PhysicsSettings::Get().gravity = value;
    // The setting is stored either way; a world that does not exist yet is not created just to be
    // told about it.
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Sync();
}

bool Physics::autoSimulation() noexcept { return FrameLoop::simulationEnabled(); }
void Physics::SetAutoSimulation(bool value) { FrameLoop::SetSimulationEnabled(value); }

void Physics::Simulate(float step) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(step > 0.0f) || !std::isfinite(step))
        throw ArgumentOutOfRangeException("step", "The simulation step must be positive and finite.");
    PhysicsWorld::Instance().Simulate(step);
}

bool Physics::queriesHitTriggers() noexcept { return PhysicsSettings::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) noexcept { PhysicsSettings::Get().queriesHitTriggers = value; }

float Physics::sleepThreshold() noexcept { return PhysicsSettings::Get().sleepThreshold; }
void Physics::SetSleepThreshold(float value) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Log::Error("The sleep threshold must be finite and not negative; " + std::to_string(value) + " ignored.");
        return;
    }
    PhysicsSettings::Get().sleepThreshold = value;
}

float Physics::defaultContactOffset() noexcept { return PhysicsSettings::Get().defaultContactOffset; }
void Physics::SetDefaultContactOffset(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("The default contact offset must be positive and finite; " + std::to_string(value) + " ignored.");
        return;
    }
    PhysicsSettings::Get().defaultContactOffset = value;
}

// Filtering --------------------------------------------------------------------------------------

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    CheckLayer(layer1, "layer1");
    CheckLayer(layer2, "layer2");
    // A set bit means the two layers collide. The table is kept symmetric: ignoring layers 3 and 5
    // clears bit 5 in masks[3] and bit 3 in masks[5], so GetIgnoreLayerCollision can read just one
    // side.
    auto& masks = PhysicsSettings::Get().layerMasks;
    const uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    const uint32_t before1 = masks[static_cast<std::size_t>(layer1)];
    if (ignore) {
        masks[static_cast<std::size_t>(layer1)] &= ~bit2;
        masks[static_cast<std::size_t>(layer2)] &= ~bit1;
    } else {
        masks[static_cast<std::size_t>(layer1)] |= bit2;
        masks[static_cast<std::size_t>(layer2)] |= bit1;
    }
    // Both sides change together, so comparing the first is enough to see that nothing changed,
    // and the rebuilding of pairs is skipped.
    if (masks[static_cast<std::size_t>(layer1)] == before1) return;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        // Query jobs still running are finished before the pairs are touched.
        world->CompleteQueryJobs();
        world->InvalidateAllPairs();
    }
}

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
    CheckLayer(layer1, "layer1");
    CheckLayer(layer2, "layer2");
    return (PhysicsSettings::Get().layerMasks[static_cast<std::size_t>(layer1)] & (1u << layer2)) == 0;
}

int32_t Physics::GetLayerCollisionMask(int32_t layer) {
    CheckLayer(layer, "layer");
    return static_cast<int32_t>(PhysicsSettings::Get().layerMasks[static_cast<std::size_t>(layer)]);
}

void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
    if (collider1 == nullptr) throw ArgumentNullException("collider1");
    if (collider2 == nullptr) throw ArgumentNullException("collider2");
    if (collider1 == collider2) return;
    PhysicsSettings& settings = PhysicsSettings::Get();
    const int32_t a = collider1->GetInstanceID(), b = collider2->GetInstanceID();
    const uint64_t key = PhysicsSettings::PairKey(a, b);
    if (ignore) {
        // A pair that is already ignored stops here, so the counts below go up once per pair
        // however often the call is repeated.
        if (!settings.ignoredPairs.insert(key).second) return;
        ++settings.ignoredCounts[a];
        ++settings.ignoredCounts[b];
    } else {
        if (settings.ignoredPairs.erase(key) == 0) return;
        for (int32_t id : {a, b}) {
            auto it = settings.ignoredCounts.find(id);
            // An entry is dropped when its last ignored pair goes. A collider that ignores two
            // others has a count of 2; allowing one again leaves 1, allowing both removes the
            // entry.
            if (it != settings.ignoredCounts.end() && --it->second <= 0) settings.ignoredCounts.erase(it);
        }
    }
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->CompleteQueryJobs();
        // Both colliders are named because the pair may already be in contact, and the new rule
        // has to reach it from either side.
        world->InvalidatePairs(*collider1);
        world->InvalidatePairs(*collider2);
    }
}

bool Physics::GetIgnoreCollision(const Collider* collider1, const Collider* collider2) {
    // Unlike the setter, a null argument is answered with false and does not throw.
    if (collider1 == nullptr || collider2 == nullptr) return false;
    return PhysicsSettings::Get().IsIgnored(collider1->GetInstanceID(), collider2->GetInstanceID());
}

// Rays -------------------------------------------------------------------------------------------

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    if (!Accepted("Raycast", origin, direction, maxDistance)) {
        hitInfo = RaycastHit{};
        return false;
    }
    std::vector<RaycastHit>& hits = Scratch();
    Detail::CastRay(SyncedWorld(), origin, direction, maxDistance, Filter(layerMask, triggers), false, hits);
    // A miss resets hitInfo to a default hit, so the caller does not see values from an earlier
    // call.
    hitInfo = hits.empty() ? RaycastHit{} : hits[0];
    return !hits.empty();
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin(), ray.direction(), hitInfo, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    if (!Accepted("RaycastAll", origin, direction, maxDistance)) return {};
    // The result is handed to the caller, so it gets its own vector and not the shared scratch
    // one.
    std::vector<RaycastHit> hits;
    Detail::CastRay(SyncedWorld(), origin, direction, maxDistance, Filter(layerMask, triggers), true, hits);
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}

int32_t Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                                 int32_t layerMask, QueryTriggerInteraction triggers) {
    if (!Accepted("RaycastNonAlloc", origin, direction, maxDistance)) return 0;
    std::vector<RaycastHit>& hits = Scratch();
    // Every hit is gathered and sorted before the copy, even for a short buffer. The broadphase
    // does not visit objects by distance, so stopping when the buffer is full could lose the
    // nearest hit.
    Detail::CastRay(SyncedWorld(), origin, direction, maxDistance, Filter(layerMask, triggers), true, hits);
    return CopyHits(hits, results);
}

int32_t Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int32_t layerMask,
                                 QueryTriggerInteraction triggers) {
    return RaycastNonAlloc(ray.origin(), ray.direction(), results, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int32_t layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    // The unnormalised difference serves as direction and its length as the distance, so hits
    // beyond end are not found. With start equal to end the length is 0 and the result is a miss.
    return Raycast(start, d, hitInfo, d.magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                         int32_t layerMask, QueryTriggerInteraction triggers) {
    if (!Accepted("SphereCast", origin, direction, maxDistance, radius)) {
        hitInfo = RaycastHit{};
        return false;
    }
    std::vector<RaycastHit>& hits = Scratch();
    Detail::CastSphere(SyncedWorld(), origin, radius, direction, maxDistance, Filter(layerMask, triggers), false, hits);
    hitInfo = hits.empty() ? RaycastHit{} : hits[0];
    return !hits.empty();
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin(), radius, ray.direction(), hitInfo, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int32_t layerMask, QueryTriggerInteraction triggers) {
    if (!Accepted("SphereCastAll", origin, direction, maxDistance, radius)) return {};
    std::vector<RaycastHit> hits;
    Detail::CastSphere(SyncedWorld(), origin, radius, direction, maxDistance, Filter(layerMask, triggers), true, hits);
    return hits;
}

int32_t Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> results,
                                    float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    if (!Accepted("SphereCastNonAlloc", origin, direction, maxDistance, radius)) return 0;
    std::vector<RaycastHit>& hits = Scratch();
    Detail::CastSphere(SyncedWorld(), origin, radius, direction, maxDistance, Filter(layerMask, triggers), true, hits);
    return CopyHits(hits, results);
}

// Overlaps ---------------------------------------------------------------------------------------

int32_t Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                       int32_t layerMask, QueryTriggerInteraction triggers) {
    // The zero vector and zero distance fill the places of arguments that an overlap does not
    // have.
    if (!Accepted("OverlapSphereNonAlloc", position, Vector3::zero(), 0.0f, radius)) return 0;
    btSphereShape sphere(radius);
    return Overlap(sphere, position, Quaternion::identity(), results, layerMask, triggers);
}

int32_t Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                    Quaternion orientation, int32_t layerMask, QueryTriggerInteraction triggers) {
    if (!IsFinite(orientation)) {
        Log::Error("Physics.OverlapBoxNonAlloc refused: the orientation must be finite.");
        return 0;
    }
    if (!Accepted("OverlapBoxNonAlloc", center, halfExtents, 0.0f)) return 0;
    // Negative half extents are read as their absolute values, so (-1, 2, 1) is the same box as
    // (1, 2, 1).
    const Vector3 h(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
    btBoxShape box(ToBt(h));
    return Overlap(box, center, orientation, results, layerMask, triggers);
}

int32_t Physics::OverlapCapsuleNonAlloc(Vector3 point0, Vector3 point1, float radius, std::span<Collider*> results,
                                        int32_t layerMask, QueryTriggerInteraction triggers) {
    if (!Accepted("OverlapCapsuleNonAlloc", point0, point1, 0.0f, radius)) return 0;
    const Vector3 axis = point1 - point0;
    const float length = axis.magnitude();
    // Bullet takes the distance between the cap centres as the height. From (0,0,0) to (0,2,0)
    // with radius 0.5 the height is 2 and the capsule is 3 long from tip to tip.
    btCapsuleShape capsule(radius, length);
    // btCapsuleShape lies along y, so it is turned from up to the wanted axis. Equal end points
    // give no axis to turn to, and the shape is then a sphere.
    const Quaternion rotation = length > 0.0f ? Quaternion::FromToRotation(Vector3::up(), axis) : Quaternion::identity();
    return Overlap(capsule, (point0 + point1) * 0.5f, rotation, results, layerMask, triggers);
}

// Single colliders -------------------------------------------------------------------------------

bool Physics::ComputePenetration(const Collider* colliderA, Vector3 positionA, Quaternion rotationA,
                                 const Collider* colliderB, Vector3 positionB, Quaternion rotationB,
                                 Vector3& direction, float& distance) {
    if (colliderA == nullptr) throw ArgumentNullException("colliderA");
    if (colliderB == nullptr) throw ArgumentNullException("colliderB");
    // The outputs are zeroed before the remaining checks, so each return of false leaves them at
    // zero.
    direction = Vector3::zero();
    distance = 0.0f;
    if (!IsFinite(positionA) || !IsFinite(positionB) || !IsFinite(rotationA) || !IsFinite(rotationB)) {
        Log::Error("Physics.ComputePenetration refused: the poses must be finite.");
        return false;
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    // Query jobs are finished before EnsureShape is called on the two colliders.
    world.CompleteQueryJobs();
    btCollisionShape* shapeA = world.EnsureShape(const_cast<Collider&>(*colliderA));
    btCollisionShape* shapeB = world.EnsureShape(const_cast<Collider&>(*colliderB));
    // The two shapes are placed on temporary objects at the poses asked for, so the colliders'
    // real poses in the world are neither used nor changed.
    btCollisionObject a, b;
    a.setCollisionShape(shapeA);
    a.setWorldTransform(ShapePose(*colliderA, positionA, rotationA));
    b.setCollisionShape(shapeB);
    b.setWorldTransform(ShapePose(*colliderB, positionB, rotationB));
    DeepestPoint deepest;
    deepest.a = &a;
    world.dynamicsWorld().contactPairTest(&a, &b, deepest);
    if (!deepest.found) return false;
    direction = FromBt(deepest.direction).normalized();
    // An overlap has a negative contact distance, so -0.2 is returned as 0.2. Moving A by
    // direction * distance undoes the deepest contact.
    distance = -deepest.deepest;
    return true;
}

Vector3 Physics::ClosestPoint(Vector3 point, const Collider* collider, Vector3 position, Quaternion rotation) {
    if (collider == nullptr) throw ArgumentNullException("collider");
    if (!IsFinite(point) || !IsFinite(position) || !IsFinite(rotation)) {
        Log::Error("Physics.ClosestPoint refused: the point and the pose must be finite.", collider);
        return point;
    }
    // The point is brought into the frame of the shape's centre, limited to the shape there, and
    // turned back to world space. A point inside the shape is returned as it came in. The scale is
    // applied to the sizes and not to the frame, so distances in that frame are world distances.
    const btTransform pose = ShapePose(*collider, position, rotation);
    Vector3 p;
    Quaternion q;
    Detail::SplitTransform(pose, p, q);
    const Vector3 scale = collider->transform().lossyScale();
    const Vector3 abs(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    const Quaternion inv = Quaternion::Inverse(q);
    const Vector3 local = inv * (point - p);

    if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
        const Vector3 half = Vector3::Scale(box->size(), abs) * 0.5f;
        const Vector3 clamped(Mathf::Clamp(local.x, -half.x, half.x), Mathf::Clamp(local.y, -half.y, half.y),
                              Mathf::Clamp(local.z, -half.z, half.z));
        // If clamping changed nothing the point is inside, and returning the input avoids the
        // rounding of a trip through the local frame. With half extents of 1, local (3, 0.5, 0)
        // becomes (1, 0.5, 0).
        if (clamped.ExactlyEquals(local)) return point;
        return p + q * clamped;
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
        // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5
        // under (1, 3, 2) becomes 1.5.
        const float r = sphere->radius() * std::max({abs.x, abs.y, abs.z});
        if (local.magnitude() <= r) return point;
        return p + q * (local.normalized() * r);
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
        const int axis = capsule->direction();
        const float axisScale = abs[axis];
        // The radius follows the larger scale of the two axes across the capsule, and the height
        // the scale along it.
        const float across = axis == 0 ? std::max(abs.y, abs.z) : axis == 1 ? std::max(abs.x, abs.z) : std::max(abs.x, abs.y);
        const float r = capsule->radius() * across;
        // The height includes both caps, so height 2 with radius 0.5 leaves a half segment of 0.5.
        // A height below twice the radius leaves 0, and the capsule acts as a sphere.
        const float half = std::max(0.0f, capsule->height() * axisScale * 0.5f - r);
        Vector3 onAxis = Vector3::zero();
        onAxis[axis] = Mathf::Clamp(local[axis], -half, half);
        // What remains after removing the nearest point of the middle segment is the way from that
        // segment to the point; it is cut to the radius when longer.
        const Vector3 radial = local - onAxis;
        if (radial.magnitude() <= r) return point;
        return p + q * (onAxis + radial.normalized() * r);
    }
    if (const auto* controller = dynamic_cast<const CharacterController*>(collider)) {
        const float r = controller->radius() * std::max(abs.x, abs.z);
        // The height is raised to at least two radii before the caps are taken off, so the half
        // segment does not go below zero.
        const float half = std::max(0.0f, std::max(controller->height() * abs.y, 2.0f * r) * 0.5f - r);
        const Vector3 onAxis(0.0f, Mathf::Clamp(local.y, -half, half), 0.0f);
        const Vector3 radial = local - onAxis;
        if (radial.magnitude() <= r) return point;
        return p + q * (onAxis + radial.normalized() * r);
    }
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
        if (!mesh->convex()) {
            Log::Warning("ClosestPoint needs a convex collider; '" + collider->sceneObject().name() +
                             "' has a non-convex mesh, so the point is returned unchanged.",
                         collider);
            return point;
        }
        if (!mesh->hasMesh()) return point;
        PhysicsWorld& world = PhysicsWorld::Instance();
        // The cast holds because a convex MeshCollider with vertices builds a btConvexHullShape,
        // and the checks above have ruled out the other cases.
        auto* hull = static_cast<btConvexShape*>(world.EnsureShape(const_cast<Collider&>(*collider)));
        // A sphere of radius zero stands for the point, which lets Bullet's pair detector for two
        // convex shapes measure point against hull.
        btSphereShape probe(0.0f);
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        btGjkPairDetector gjk(&probe, hull, &simplex, &epa);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(point));
        input.m_transformB = pose;
        btPointCollector result;
        gjk.getClosestPoints(input, result, nullptr);
        // A distance of zero or less means the point is in or on the hull, so it is its own
        // closest point.
        if (!result.m_hasResult || result.m_distance <= 0.0f) return point;
        // The detector reports the contact on its second shape, which here is the hull.
        return FromBt(result.m_pointInWorld);
    }
    return point;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Sync();
}

void Physics::Reset() {
    PhysicsWorld::DestroyInstance();
    // Layer masks, ignored pairs and their counts live in the settings, so this clears them
    // together with gravity and the thresholds. The simulation switch belongs to FrameLoop and has
    // to be turned back on separately.
    PhysicsSettings::Get() = PhysicsSettings();
    FrameLoop::SetSimulationEnabled(true);
}

} // namespace Engine
