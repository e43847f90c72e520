#pragma once
// An articulated body: one link of an articulation, a tree of scene objects simulated together in
// reduced coordinates (a Bullet multibody). Each link's object carries an ArticulationBody; the topmost
// enabled one is the root (index 0), the others are numbered depth first in child order. Every non-root
// link is joined to the nearest enabled articulated body above it by its joint (fixed, prismatic,
// revolute or spherical). Colliders on a link's object and below it (down to the next body) attach to
// the link.
//
// Building: the multibody is built when the root is enabled, and rebuilt before the next physics step
// (or query) whenever the tree changes: a link enabled, disabled, destroyed or re-parented, a joint type,
// anchor or lock changed, a mass property changed, or the colliders of a link changed. A rebuild keeps
// the root's pose and velocity and every joint's position (read back from the link transforms) and
// velocity. A link re-parented out of the tree becomes the root of its own articulation.
//
// Poses: link transforms are written after every step. Moving the root's transform teleports the whole
// articulation (like TeleportRoot); moving another link's transform has no effect.
//
// Joint frames: anchorPosition/anchorRotation place the joint in the link's local space;
// parentAnchorPosition/parentAnchorRotation in the parent link's. With matchAnchors (the default) the
// parent anchor is computed from the link's anchor when the link first joins (and when its anchor is
// set), so the joint's zero is the pose the link had then. The joint's primary axis is the anchor's X:
// a revolute joint turns about it (xDrive), a prismatic joint slides along the first linear axis that is
// not locked (xDrive, yDrive or zDrive), a spherical joint twists about X (xDrive) and swings about Y
// and Z (yDrive, zDrive). Axes whose lock is LimitedMotion are kept within the drive's limits.
//
// Forces are continuous: added forces and torques act over the next step and are then cleared.
// Damping follows v *= 1 / (1 + damping * dt) per step.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationDrive.h"
#include "engine/physics/ArticulationReducedSpace.h"
#include "engine/physics/PhysicsBodyHost.h"
#include "engine/scene/Behaviour.h"

class btCollisionObject;
class btMultiBody;

namespace Engine {

class ArticulationBody;

namespace Detail {
struct ArticulationLinkState;
struct ArticulationOps;

// Engine-internal: what joints need to reach an articulation's Bullet objects.
struct ArticulationAccess {
    // The multibody the link belongs to and its Bullet link index (-1 for the base); null / -1 while
    // the articulation is not built.
    static btMultiBody* MultiBody(const ArticulationBody& link) noexcept;
    static int LinkIndex(const ArticulationBody& link) noexcept;
    static btCollisionObject* LinkObject(const ArticulationBody& link) noexcept;
    // Lets the link's collision object skip (or again check) contacts with `other`.
    static void SetIgnoreCollision(ArticulationBody& link, const btCollisionObject* other, bool ignore);
    // Builds or rebuilds the articulations whose structure changed (between steps only).
    static void EnsureBuilt();
    // Subscribes the articulation and joint work to the current world's step (idempotent).
    static void EnsureStepHooks();
};
} // namespace Detail

enum class ArticulationJointType : int32_t {
    Fixed = 0,
    Prismatic = 1,
    Revolute = 2,
    Spherical = 3,
};

enum class ArticulationDofLock : int32_t {
    LockedMotion = 0,
    LimitedMotion = 1,
    FreeMotion = 2,
};

class ArticulationBody final : public Behaviour, public PhysicsBodyHost {
public:
    ArticulationBody();
    ArticulationBody(const ArticulationBody& other);
    ~ArticulationBody() override;

    // Structure ---------------------------------------------------------------------------------------
    // 0 for the root, else the link's place in its articulation (depth first; pending structure changes
    // are applied first). -1 for a disabled link below an enabled one.
    int32_t index();
    // No enabled, active articulated body above this one.
    bool isRoot() const;
    // The root link of this link's articulation (this one when it is the root).
    ArticulationBody* root();

    // A fixed base: the root does not move. Only the root's flag is used.
    bool immovable() const noexcept { return _immovable; }
    void SetImmovable(bool value);
    // Moves the articulation's root to the pose at once, keeping the joint positions and velocities.
    // Called on any link, it moves that link's root.
    void TeleportRoot(Vector3 position, Quaternion rotation);

    // Joint (ignored on the root) -----------------------------------------------------------------------
    ArticulationJointType jointType() const noexcept { return _jointType; }
    void SetJointType(ArticulationJointType value);
    Vector3 anchorPosition() const noexcept { return _anchorPosition; }
    void SetAnchorPosition(Vector3 value);
    Quaternion anchorRotation() const noexcept { return _anchorRotation; }
    void SetAnchorRotation(Quaternion value);
    Vector3 parentAnchorPosition() const noexcept { return _parentAnchorPosition; }
    void SetParentAnchorPosition(Vector3 value);
    Quaternion parentAnchorRotation() const noexcept { return _parentAnchorRotation; }
    void SetParentAnchorRotation(Quaternion value);
    bool matchAnchors() const noexcept { return _matchAnchors; }
    void SetMatchAnchors(bool value);

    ArticulationDofLock linearLockX() const noexcept { return _linearLock[0]; }
    ArticulationDofLock linearLockY() const noexcept { return _linearLock[1]; }
    ArticulationDofLock linearLockZ() const noexcept { return _linearLock[2]; }
    void SetLinearLockX(ArticulationDofLock value) { SetLock(_linearLock[0], value); }
    void SetLinearLockY(ArticulationDofLock value) { SetLock(_linearLock[1], value); }
    void SetLinearLockZ(ArticulationDofLock value) { SetLock(_linearLock[2], value); }
    ArticulationDofLock twistLock() const noexcept { return _twistLock; }
    ArticulationDofLock swingYLock() const noexcept { return _swingYLock; }
    ArticulationDofLock swingZLock() const noexcept { return _swingZLock; }
    void SetTwistLock(ArticulationDofLock value) { SetLock(_twistLock, value); }
    void SetSwingYLock(ArticulationDofLock value) { SetLock(_swingYLock, value); }
    void SetSwingZLock(ArticulationDofLock value) { SetLock(_swingZLock, value); }

    // Drives take effect from the next step. A drive that pushes (stiffness or damping above 0, or the
    // Target or Velocity type) is refused with an error in the log, the drive kept as it was, when its
    // axis is locked: the axis a joint cannot move along. A fixed joint locks all three; a revolute
    // joint moves about X alone (xDrive, unless its twist is locked); a prismatic joint along its slide
    // axis alone (the first linear axis not locked); a spherical joint about X, Y and Z as its twist and
    // swing locks allow. A drive with limits alone is taken on any axis. Values that are not finite,
    // negative stiffness or damping and a negative force limit are refused alike. Set the joint type
    // and locks before the drives.
    const ArticulationDrive& xDrive() const noexcept { return _drives[0]; }
    const ArticulationDrive& yDrive() const noexcept { return _drives[1]; }
    const ArticulationDrive& zDrive() const noexcept { return _drives[2]; }
    void SetXDrive(const ArticulationDrive& drive);
    void SetYDrive(const ArticulationDrive& drive);
    void SetZDrive(const ArticulationDrive& drive);

    // Unlocked degrees of freedom of this link's joint (0 for the root and for fixed joints).
    int32_t dofCount() const;
    // Joint coordinates in radians or metres (and per second), one per unlocked degree of freedom;
    // a spherical joint's are the components of its rotation vector about the anchor's X, Y, Z. Writing
    // them moves or spins the link at once; a value with the wrong dofCount is refused with an error in
    // the log.
    ArticulationReducedSpace jointPosition();
    void SetJointPosition(const ArticulationReducedSpace& value);
    ArticulationReducedSpace jointVelocity();
    void SetJointVelocity(const ArticulationReducedSpace& value);
    // Clears `forces`, then writes the force (N or N m) that the joint drives, limits and locks applied to
    // every degree of freedom of the whole articulation in the last step, links in index order. Returns
    // the number of values written (the sum of the links' dofCount; 0 while not built).
    int32_t GetJointForces(std::vector<float>& forces);

    // Mass properties -----------------------------------------------------------------------------------
    // Mass in kg; values <= 0 or non-finite are refused with an error in the log. Default 1.
    float mass() const noexcept { return _mass; }
    void SetMass(float value);
    // Centre of mass in the transform's local (unscaled) frame; automatic from the colliders until set.
    Vector3 centerOfMass() const noexcept { return _centerOfMass; }
    void SetCenterOfMass(Vector3 value);
    void ResetCenterOfMass();
    bool automaticCenterOfMass() const noexcept { return _automaticCenterOfMass; }
    Vector3 worldCenterOfMass() const;
    // Diagonal inertia tensor and the rotation of its axes; automatic from colliders and mass until set.
    Vector3 inertiaTensor() const noexcept { return _inertiaTensor; }
    void SetInertiaTensor(Vector3 value);
    Quaternion inertiaTensorRotation() const noexcept { return _inertiaTensorRotation; }
    void SetInertiaTensorRotation(Quaternion value);
    void ResetInertiaTensor();
    bool automaticInertiaTensor() const noexcept { return _automaticInertiaTensor; }

    // Motion --------------------------------------------------------------------------------------------
    // Velocity of the link's centre of mass and its angular velocity (world space). Setting them on the
    // root sets the base's; on another link the change is taken up by the link's joint degrees of
    // freedom (what the joint cannot do is dropped).
    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 value);
    // >= 0 (negative values are clamped to 0). Defaults 0.05 and 0.05.
    float linearDamping() const noexcept { return _linearDamping; }
    void SetLinearDamping(float value);
    float angularDamping() const noexcept { return _angularDamping; }
    void SetAngularDamping(float value);
    // Angular speed cap in rad/s for the link (root: the base; others: their joint), default 50. Held
    // inside each step before positions move, so a cap of 0 keeps a torqued joint still.
    float maxAngularVelocity() const noexcept { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float value);
    // Kept for game code; Bullet's penetration recovery has no per-body cap. Default 1e32.
    float maxDepenetrationVelocity() const noexcept { return _maxDepenetrationVelocity; }
    void SetMaxDepenetrationVelocity(float value);
    // Mass-normalised kinetic energy below which the articulation may fall asleep (the smallest of its
    // links' values counts); starts at Physics::sleepThreshold(). Values < 0 are clamped to 0.
    float sleepThreshold() const noexcept { return _sleepThreshold; }
    void SetSleepThreshold(float value);
    bool useGravity() const noexcept { return _useGravity; }
    void SetUseGravity(bool value);
    // Layers this link's colliders touch whatever the layer matrix says, and layers they never touch.
    int32_t includeLayers() const noexcept { return _includeLayers; }
    void SetIncludeLayers(int32_t mask);
    int32_t excludeLayers() const noexcept { return _excludeLayers; }
    void SetExcludeLayers(int32_t mask);
    // The whole articulation sleeps and wakes together.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 relativePoint) const;

    // Continuous forces over the next step; the relative forms act in the link's local frame, the
    // position form at a world point. Non-finite vectors are refused with an error in the log. An
    // immovable root takes none.
    void AddForce(Vector3 force);
    void AddRelativeForce(Vector3 force);
    void AddTorque(Vector3 torque);
    void AddRelativeTorque(Vector3 torque);
    void AddForceAtPosition(Vector3 force, Vector3 position);

    // PhysicsBodyHost ----------------------------------------------------------------------------------
    Component& hostComponent() noexcept override { return *this; }
    ArticulationBody* asArticulationBody() noexcept override { return this; }
    btCollisionObject* hostCollisionObject() noexcept override;
    void GetCompoundFrame(Vector3& position, Quaternion& rotation) const override;
    void OnAttachedCollidersChanged() override;
    void SyncFromTransform() override;
    void PreSimulate(float deltaTime) override;
    void PostSimulate(float deltaTime) override;
    void CapVelocities() noexcept override;
    bool hostIsDynamic() const noexcept override;
    int32_t hostIncludeLayers() const noexcept override { return _includeLayers; }
    int32_t hostExcludeLayers() const noexcept override { return _excludeLayers; }
    bool hostIsSleeping() const noexcept override;
    Vector3 PreStepPointVelocity(Vector3 worldPoint) const noexcept override;

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;

private:
    friend struct Detail::ArticulationAccess;
    friend struct Detail::ArticulationOps;
    void SetLock(ArticulationDofLock& slot, ArticulationDofLock value);
    bool DriveAxisLocked(int axis) const noexcept;
    void SetDrive(int axis, const ArticulationDrive& drive);
    void StructureChanged();
    void MassChanged();

    ArticulationJointType _jointType = ArticulationJointType::Fixed;
    Vector3 _anchorPosition = Vector3::zero();
    Quaternion _anchorRotation = Quaternion::identity();
    Vector3 _parentAnchorPosition = Vector3::zero();
    Quaternion _parentAnchorRotation = Quaternion::identity();
    bool _matchAnchors = true;
    bool _parentAnchorKnown = false;
    ArticulationDofLock _linearLock[3] = {ArticulationDofLock::FreeMotion, ArticulationDofLock::LockedMotion,
                                          ArticulationDofLock::LockedMotion};
    ArticulationDofLock _twistLock = ArticulationDofLock::FreeMotion;
    ArticulationDofLock _swingYLock = ArticulationDofLock::FreeMotion;
    ArticulationDofLock _swingZLock = ArticulationDofLock::FreeMotion;
    ArticulationDrive _drives[3];
    bool _immovable = false;

    float _mass = 1.0f;
    Vector3 _centerOfMass = Vector3::zero();
    bool _automaticCenterOfMass = true;
    Vector3 _inertiaTensor = Vector3::one();
    Quaternion _inertiaTensorRotation = Quaternion::identity();
    bool _automaticInertiaTensor = true;
    float _linearDamping = 0.05f;
    float _angularDamping = 0.05f;
    float _maxAngularVelocity = 50.0f;
    float _maxDepenetrationVelocity = 1e32f;
    float _sleepThreshold;
    bool _useGravity = true;
    int32_t _includeLayers = 0;
    int32_t _excludeLayers = 0;
    // Kept while the link is not simulated.
    Vector3 _velocity = Vector3::zero();
    Vector3 _angularVelocity = Vector3::zero();

    std::unique_ptr<Detail::ArticulationLinkState> _state;
};

} // namespace Engine
