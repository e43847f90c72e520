#pragma once
// Engine-internal state of the physics layer, shared by its sources. Not for game code.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class PhysicsBodyHost;
class SceneComponent;
class SceneObject;

namespace Detail {

// Degrees to radians in the solver's scalar.
inline constexpr btScalar kDegToRad = btScalar(0.017453292519943295);
// Error reduction per step of the joint and articulation locks and limits.
inline constexpr btScalar kErp = btScalar(0.2);

// Rotation vector (axis times angle, angle in [0, pi]) of a rotation.
inline btVector3 RotationVector(btQuaternion q) {
    q.normalize();
    if (q.w() < 0) q = -q;
    const btVector3 v(q.x(), q.y(), q.z());
    const btScalar s = v.length();
    if (s < btScalar(1e-9)) return v * btScalar(2);
    return v * (btScalar(2) * std::atan2(s, q.w()) / s);
}

// The user pointer of every collision object the world made or prepared.
struct ObjectInfo {
    // The collider that owns the object alone (standalone static, trigger, non-convex mesh), else null.
    Collider* collider = nullptr;
    // The body: the host itself for a host's object, the collider's host for an attached standalone one.
    PhysicsBodyHost* host = nullptr;
    // True for a host's compound object.
    bool isHostObject = false;
};

struct ColliderState {
    int32_t id = -1;
    bool registered = false;
    bool attachmentDirty = true;
    bool shapeDirty = true;
    std::unique_ptr<btCollisionShape> shape;
    Vector3 shapeScale = Vector3::one();
    PhysicsBodyHost* host = nullptr;
    bool inCompound = false;
    std::unique_ptr<btCollisionObject> object; // standalone placement
    ObjectInfo info;
    // Last pose written to Bullet: world pose (standalone) or pose relative to the host (compound).
    Vector3 cachedPosition;
    Quaternion cachedRotation = Quaternion::identity();
    bool poseValid = false;
    // The object and its ancestors when last placed, to notice re-parenting.
    std::vector<const SceneObject*> chain;
    int32_t layer = 0;
    bool warnedMeshOnDynamicBody = false;
    // A static placed or moved since the last step (in the world's woken list).
    bool staticAwake = false;
    // Set by overlap queries to report each collider once.
    uint64_t queryStamp = 0;
    // Contact-message receivers on the collider's and its body's objects, valid while no component was
    // added anywhere (SceneObject::componentAdditions) and the body is the same.
    std::vector<Handle<SceneComponent>> receivers;
    uint64_t receiversAdditions = 0;
    const PhysicsBodyHost* receiversHost = nullptr;
    bool receiversValid = false;
    uint16_t receiversCallbacks = 0; // the union of the receivers' SceneCallbacks
};

struct RigidBodyState {
    std::unique_ptr<btRigidBody> body;
    bool registered = false;
    // Compound frame (centre of mass, inertia rotation) in the transform's unscaled frame.
    Vector3 comPosition;
    Quaternion comRotation = Quaternion::identity();
    // Transform pose as read back after the last write, to notice teleports.
    Vector3 cachedPosition;
    Quaternion cachedRotation = Quaternion::identity();
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation = Quaternion::identity();
    // Instant changes gathered until the next step (world space).
    Vector3 linearImpulse;
    Vector3 linearVelocityChange;
    Vector3 angularImpulse;
    Vector3 angularVelocityChange;
    // Torque per unit inertia (Acceleration mode), applied over the next step.
    Vector3 angularAcceleration;
    // The origin pose last written to the transform, as Bullet had it.
    Vector3 writtenPosition;
    Quaternion writtenRotation = Quaternion::identity();
    // The transform's change stamp right after PostSimulate wrote it (0: not written since enabled).
    uint64_t writtenStamp = 0;
    // Velocities when the current step began, for contact reports.
    Vector3 preStepVelocity;
    Vector3 preStepAngularVelocity;
    Vector3 preStepCenterOfMass;
};

// Settings of the Physics service; they outlive the world.
struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    float sleepThreshold = 0.005f;
    float defaultContactOffset = 0.01f;
    // layerMasks[a] bit b: layers a and b collide.
    std::array<uint32_t, 32> layerMasks;
    // Ignored collider pairs by instance ids (smaller first), and how many pairs each id is in.
    std::unordered_set<uint64_t> ignoredPairs;
    std::unordered_map<int32_t, int32_t> ignoredCounts;

    PhysicsSettings() { layerMasks.fill(0xFFFFFFFFu); }
    static PhysicsSettings& Get();
    static uint64_t PairKey(int32_t a, int32_t b) noexcept {
        if (a > b) std::swap(a, b);
        return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
    }
    bool IsIgnored(int32_t a, int32_t b) const {
        return !ignoredPairs.empty() && ignoredPairs.count(PairKey(a, b)) != 0;
    }
    // Drops every ignored pair of a collider (when it is destroyed).
    void ForgetCollider(int32_t id);
};

// Reaches the private physics state of components from the layer's own sources.
struct PhysicsAccess;

// Registers the copies of the physics components (idempotent; run when the first one is made).
void EnsurePhysicsComponentTypes();

// Conversions between engine values and Bullet transforms.
btTransform MakeTransform(Vector3 position, Quaternion rotation);
void SplitTransform(const btTransform& t, Vector3& position, Quaternion& rotation);
// The collider a shape belongs to (its user pointer), or null.
Collider* ColliderOfShape(const btCollisionShape* shape) noexcept;
// The collider a hit on `object` belongs to: through the compound child at `childIndex` when the object
// carries a compound, else the object's own collider.
Collider* ColliderOfHit(const btCollisionObject* object, int childIndex) noexcept;
// The collider behind a collision-object wrapper (a compound child, a mesh triangle's mesh, ...).
Collider* ColliderOfWrapper(const btCollisionObjectWrapper* wrapper) noexcept;

} // namespace Detail
} // namespace Engine
