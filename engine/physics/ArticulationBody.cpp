/*
 * Simulates trees of jointed scene bodies as Bullet multibodies, whose links move by joint
 * coordinates rather than as separate rigid bodies. The topmost enabled body on a branch of the
 * scene owns the tree, and the bodies below it point into it by index. Structural setters only
 * raise dirty flags; EnsureTrees later tears down and rebuilds what changed, taking poses from the
 * transforms and carrying velocities over. For a step, BeforeStep brings the trees up to date,
 * Presimulate hands over forces and drive settings, and LinkDofConstraint turns locks, limits and
 * drives into solver rows. Postsimulate then caps speeds, reads the joint forces and writes the
 * poses back to the transforms.
 */
#include "engine/physics/ArticulationBody.h"

#include <BulletDynamics/Featherstone/btMultiBody.h>
#include <BulletDynamics/Featherstone/btMultiBodyConstraint.h>
#include <BulletDynamics/Featherstone/btMultiBodyLinkCollider.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsInternals.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

using Detail::kDegToRad;
using Detail::kErp;


// True (with an error in the log) when a force, torque or point is not finite.
bool Refused(const char* operation, Vector3 v, const Object* body) {
    // A NaN or infinity that reached a pending force would spread through the whole multibody in
    // the next solve, so callers drop the request when this returns true.
    if (IsFinite(v)) return false;
    Log::Error(std::string("ArticulationBody.") + operation + " needs finite vectors; " + v.ToString() + " ignored.",
               body);
    return true;
}

// Scale is left out: Bullet frames are rigid and hold a rotation and an origin.
btTransform PoseOf(const Transform& t) { return Detail::MakeTransform(t.position(), t.rotation()); }

using Detail::RotationVector;

// The vector's direction is the axis and its length the angle in radians: (0, 0, 1.5708) gives a
// quarter turn about z, roughly (0, 0, 0.7071, 0.7071).
btQuaternion FromRotationVector(const btVector3& v) {
    const btScalar a = v.length();
    // Near zero v / a would divide by almost nothing. The half-angle form is accurate there, and a
    // zero vector gives the identity.
    if (a < btScalar(1e-9)) return btQuaternion(v.x() * 0.5f, v.y() * 0.5f, v.z() * 0.5f, 1).normalized();
    return btQuaternion(v / a, a);
}

// Maps an angle to the range from -pi up to, but not including, pi. 3.5 becomes 6.642, fmod leaves
// 0.358, and taking pi off gives -2.783, the same direction one turn lower.
btScalar WrapPi(btScalar a) {
    const btScalar twoPi = SIMD_2_PI;
    a = std::fmod(a + SIMD_PI, twoPi);
    // fmod keeps the sign of its first argument. For -4 it yields -0.858, which has to move up a
    // turn to 5.425 so that the result, 2.283, lies in range.
    if (a < 0) a += twoPi;
    return a - SIMD_PI;
}

// A link collider that also honours the object's skip list (joints between a link and a rigid body use
// it to keep the two from touching).
class LinkCollider final : public btMultiBodyLinkCollider {
public:
    LinkCollider(btMultiBody* body, int link) : btMultiBodyLinkCollider(body, link) {}
    // Two separate tests must both pass. The btCollisionObject one looks at the list filled by
    // setIgnoreCollisionCheck; the link collider's own override decides by multibody and parent
    // link and does not look at that list.
    bool checkCollideWithOverride(const btCollisionObject* co) const override {
        if (!btCollisionObject::checkCollideWithOverride(co)) return false;
        return btMultiBodyLinkCollider::checkCollideWithOverride(co);
    }
};

// One Bullet-level degree of freedom of a link's joint.
struct DofSlot {
    int dof = 0; // index within the link's Bullet dofs
    int driveAxis = 0; // xDrive, yDrive, zDrive
    ArticulationDofLock lock = ArticulationDofLock::FreeMotion;
    // Tells angles from distances: drives and limits of a turning slot are given in degrees and
    // solved in radians.
    bool rotational = true;
    // A ball joint's speed is a three-part angular velocity in link coordinates, so its slots read
    // a mix of all three dofs along axisInLink instead of the single one named by dof.
    bool spherical = false;
    btVector3 axisInLink; // spherical: the anchor axis in link coordinates
};

} // namespace

namespace Detail {

class LinkDofConstraint;

// One articulation. Bullet counts the base apart from the links, so links[0] is the multibody's
// base and links[i] its link i - 1; the shift by one turns up wherever the two numberings meet.
// The entries are plain pointers: a body must leave its tree before it is destroyed.
struct ArticulationTree {
    std::unique_ptr<btMultiBody> body;
    std::vector<ArticulationBody*> links; // index order; [0] is the root
    float lastStep = 0.02f;
    // Scratch for velocity reads, which are hot and must not allocate once warm. Kept here rather than
    // thread-local: the main thread's thread-locals die before the engine's tear-down reads velocities.
    mutable std::vector<btVector3> omegaScratch, velScratch, linearScratch, angularScratch;
};

// Simulation state of one body, root or link. The tree is reached through member, also by the root
// itself, so member, index and parentLink have to be cleared for every link when the tree goes, as
// TearDown does.
struct ArticulationLinkState {
    // True between OnComponentEnable and OnComponentDisable. It guards work that needs the body's
    // compound to be in the world.
    bool registered = false;
    bool dirty = true; // root: rebuild before the next step
    std::unique_ptr<ArticulationTree> tree; // owned by the root
    ArticulationTree* member = nullptr; // the tree this link is part of
    // Place in the tree's links: 0 for the root, -1 outside a tree. Bullet's link number is one
    // less.
    int index = -1;
    ArticulationBody* parentLink = nullptr;
    // The world and the multibody keep plain pointers to the collider, and the world one to the
    // constraint, so both must be taken out of the world before these are reset.
    std::unique_ptr<LinkCollider> collider;
    std::unique_ptr<LinkDofConstraint> constraint;
    // Empty for the root and for joints that cannot move; such bodies get no constraint.
    std::vector<DofSlot> slots;
    bool built = false;
    btQuaternion anchorInLink = btQuaternion::getIdentity(); // the anchor's rotation in link coordinates
    // Compound frame (centre of mass and inertia rotation) in the transform's unscaled frame.
    Vector3 comPosition;
    Quaternion comRotation = Quaternion::identity();
    // World-space sums gathered by AddForce and AddTorque. Presimulate hands them to Bullet and
    // zeroes them, so each request is used for one step.
    Vector3 pendingForce;
    Vector3 pendingTorque;
    // Motion as it stood when the step began, so that PreStepPointVelocity can still answer with
    // it after the solver has changed the live velocities.
    Vector3 preStepVelocity;
    Vector3 preStepAngularVelocity;
    Vector3 preStepCenterOfMass;
    // Root: its transform pose as last written, to notice teleports.
    Vector3 writtenPosition;
    Quaternion writtenRotation = Quaternion::identity();
    // Per exposed dof: force of the last step.
    std::vector<float> forces;
};

// Locks, limits and drives of one link's joint, as rows of the multibody solver. Rows per slot:
// 3k drive, 3k+1 lower limit (or lock), 3k+2 upper limit.
class LinkDofConstraint final : public btMultiBodyConstraint {
public:
    // Copied in by Presimulate before every step, which is why a changed drive takes effect
    // without a rebuild.
    struct SlotSettings {
        ArticulationDrive drive;
        ArticulationDofLock lock = ArticulationDofLock::FreeMotion;
        bool rotational = true;
    };

    // The same body and link are given for both sides, as the rows act on one joint's own speeds.
    // Room is made for three rows per slot whether or not they are used in a given step.
    LinkDofConstraint(btMultiBody* body, int link, const std::vector<DofSlot>& slots, btQuaternion anchorInLink)
        : btMultiBodyConstraint(body, body, link, link, static_cast<int>(slots.size()) * 3, false,
                                MULTIBODY_CONSTRAINT_1DOF_JOINT_MOTOR),
          _slots(slots), _anchorInLink(anchorInLink), _settings(slots.size()) {
        // Bounds are given row by row in createConstraintRows, so no overall impulse cap is wanted
        // here.
        m_maxAppliedImpulse = SIMD_INFINITY;
        finalizeMultiDof();
    }

    std::vector<SlotSettings>& settings() noexcept { return _settings; }

    void finalizeMultiDof() override {
        allocateJacobiansMultiDof();
        // In Bullet's layout the first six entries belong to the base and the joint dofs follow.
        // For a link whose dof offset is 4, a hinge therefore writes its 1 at entry 10.
        const int offset = 6 + m_bodyA->getLink(m_linkA).m_dofOffset;
        for (std::size_t s = 0; s < _slots.size(); ++s) {
            // The three rows of a slot measure the same joint speed and so get the same Jacobian;
            // they differ in target and bounds.
            for (int k = 0; k < 3; ++k) {
                btScalar* jac = jacobianA(static_cast<int>(s) * 3 + k);
                const DofSlot& slot = _slots[s];
                if (slot.spherical) {
                    // Speed about an anchor axis is the dot product of the joint's angular
                    // velocity with that axis, so the axis components themselves form the row.
                    for (int d = 0; d < 3; ++d) jac[offset + d] = slot.axisInLink[d];
                } else {
                    jac[offset + slot.dof] = 1;
                }
            }
        }
        // createConstraintRows compares these two values and sets the Jacobians again when they
        // differ.
        m_numDofsFinalized = m_jacSizeBoth;
    }

    // Both sides are one body, so both report the same island. Bullet uses the ids to solve the
    // constraint together with the contacts of that island.
    int getIslandIdA() const override { return IslandOf(m_bodyA); }
    int getIslandIdB() const override { return IslandOf(m_bodyB); }

    // Position of a slot: the joint coordinate, or the rotation-vector component about its anchor axis.
    btScalar Position(std::size_t s) const {
        const DofSlot& slot = _slots[s];
        const btScalar* q = m_bodyA->getJointPosMultiDof(m_linkA);
        if (!slot.spherical) return q[slot.dof];
        const btQuaternion Q(q[0], q[1], q[2], q[3]);
        // Bullet keeps Q in link axes. Changing to the anchor's axes makes the x, y and z parts of
        // the rotation vector the twist and the two swings, which is how the limits and drives are
        // given.
        const btQuaternion J = _anchorInLink.inverse() * Q * _anchorInLink;
        return RotationVector(J)[slot.driveAxis];
    }

    // Turns each slot's settings into rows that ask for a joint speed within impulse bounds;
    // position errors enter as the speed that would remove them. The index passed to Fill is fixed
    // by slot and purpose, not by how many rows were added, so Postsimulate can find each impulse
    // again.
    void createConstraintRows(btMultiBodyConstraintArray& rows, btMultiBodyJacobianData& data,
                              const btContactSolverInfo& info) override {
        if (m_numDofsFinalized != m_jacSizeBoth) finalizeMultiDof();
        // Postsimulate adds up all three impulses of a slot. A limit or drive row that is not
        // created this time must read 0, or the impulse of an earlier step would be counted as
        // force.
        for (int r = 0; r < m_numRows; ++r) internalSetAppliedImpulse(r, 0);
        const btScalar dt = info.m_timeStep;
        for (std::size_t s = 0; s < _slots.size(); ++s) {
            const SlotSettings& set = _settings[s];
            // Turning axes are set in degrees but joint coordinates are radians: a target of 90
            // becomes 1.5708. Stiffness and damping are not converted, so they act per radian.
            const btScalar unit = set.rotational ? kDegToRad : btScalar(1);
            const btScalar x = Position(s);
            const int base = static_cast<int>(s) * 3;
            // Drive.
            const ArticulationDrive& d = set.drive;
            // A spring drive with neither stiffness nor damping would push with nothing and gets
            // no row. Target and Velocity drives do not use the gains, so they count as driven
            // even when both are zero.
            const bool driven = set.lock != ArticulationDofLock::LockedMotion &&
                                (d.driveType == ArticulationDriveType::Target ||
                                 d.driveType == ArticulationDriveType::Velocity || d.stiffness > 0 || d.damping > 0);
            if (driven) {
                // The solver works in impulses, so the force limit is multiplied by the step: 50
                // over 0.02 s allows 1. Limits near the largest float count as unbounded.
                const btScalar maxImpulse =
                    d.forceLimit >= 3e38f ? SIMD_INFINITY : btScalar(std::max(0.0f, d.forceLimit)) * dt;
                btMultiBodySolverConstraint& row = rows.expandNonInitializing();
                const btScalar v = Fill(row, data, base, info, -maxImpulse, maxImpulse);
                const btScalar xt = d.target * unit;
                const btScalar vt = d.targetVelocity * unit;
                // The value is inverted on the next line and must be positive. A row that has been
                // expanded stays in the array, so the other branch makes it inert instead of
                // dropping it.
                if (row.m_jacDiagABInv > 0) {
                    // K is the change of joint speed per unit of impulse, the inverse of the
                    // effective mass at this joint.
                    const btScalar K = 1 / row.m_jacDiagABInv;
                    switch (d.driveType) {
                        // Asks for the speed that reaches the target within one step, as far as
                        // the force limit lets it: 0.1 rad away at a step of 0.02 s asks for 5
                        // rad/s.
                        case ArticulationDriveType::Target: Hard(row, (xt - x) / dt, v); break;
                        case ArticulationDriveType::Velocity: Hard(row, vt, v); break;
                        default: {
                            btScalar k = std::max(0.0f, d.stiffness);
                            btScalar c = std::max(0.0f, d.damping);
                            // Scaling the gains by the effective mass makes light and heavy links
                            // answer alike. With K = 0.5 the mass is 2, and a stiffness of 100
                            // acts as 200.
                            if (d.driveType == ArticulationDriveType::Acceleration) {
                                const btScalar m = 1 / K;
                                k *= m;
                                c *= m;
                            }
                            Soft(row, K, k, c, xt - x, vt, dt, v);
                        }
                    }
                } else {
                    Disable(row);
                }
            }
            // Ball joints are the ones that get here, since hinges and slides with a locked axis
            // have no slot for it. The row has no impulse bounds and takes back the kErp share of
            // any drift in each step.
            if (set.lock == ArticulationDofLock::LockedMotion) {
                btMultiBodySolverConstraint& row = rows.expandNonInitializing();
                const btScalar v = Fill(row, data, base + 1, info, -SIMD_INFINITY, SIMD_INFINITY);
                Hard(row, -kErp * x / dt, v);
            } else if (set.lock == ArticulationDofLock::LimitedMotion) {
                // Taking min and max lets limits given in reverse order work as well.
                const btScalar lo = std::min(d.lowerLimit, d.upperLimit) * unit;
                const btScalar hi = std::max(d.lowerLimit, d.upperLimit) * unit;
                {
                    btMultiBodySolverConstraint& row = rows.expandNonInitializing();
                    // Impulses from 0 upwards can only push the joint away from the lower limit,
                    // never pull it back.
                    const btScalar v = Fill(row, data, base + 1, info, 0, SIMD_INFINITY);
                    // Inside the range the target is the speed that would just reach the limit in
                    // this step: x = 0.5, lo = 0.4 and dt = 0.02 give -5, so a faster approach is
                    // slowed and all other motion passes. Beyond the limit the kErp share of the
                    // overshoot is pushed back per step.
                    Hard(row, x < lo ? kErp * (lo - x) / dt : (lo - x) / dt, v);
                }
                {
                    btMultiBodySolverConstraint& row = rows.expandNonInitializing();
                    // Mirror image of the lower limit: impulses of at most 0 only push down. With
                    // hi = 1, x = 0.9 and dt = 0.02, speeds up to 5 pass.
                    const btScalar v = Fill(row, data, base + 2, info, -SIMD_INFINITY, 0);
                    Hard(row, x > hi ? kErp * (hi - x) / dt : (hi - x) / dt, v);
                }
            }
        }
    }

    void debugDraw(btIDebugDraw*) override {}

private:
    // The base is asked first, but a static collider has no island of its own in Bullet, so the
    // links are tried next. The first tag that is set will do, as the links of one multibody share
    // an island; -1 means none has been given.
    static int IslandOf(const btMultiBody* body) {
        if (const btMultiBodyLinkCollider* col = body->getBaseCollider())
            if (col->getIslandTag() >= 0) return col->getIslandTag();
        for (int i = 0; i < body->getNumLinks(); ++i)
            if (body->getLink(i).m_collider && body->getLink(i).m_collider->getIslandTag() >= 0)
                return body->getLink(i).m_collider->getIslandTag();
        return -1;
    }

    // Lets Bullet work out how the multibody responds to this row and returns the present joint
    // speed along its Jacobian. The contact vectors are zero because a joint row has no contact
    // geometry. Hard, Soft or Disable then replaces the right-hand side.
    btScalar Fill(btMultiBodySolverConstraint& row, btMultiBodyJacobianData& data, int r,
                  const btContactSolverInfo& info, btScalar lower, btScalar upper) {
        const btVector3 zero(0, 0, 0);
        const btScalar v = fillMultiBodyConstraint(row, data, jacobianA(r), jacobianB(r), zero, zero, zero, zero, 0,
                                                   info, lower, upper, false, 1, false, 0);
        // Through these two fields the solver stores the solved impulse back in this constraint.
        // Without them getAppliedImpulse would stay 0, and so would the joint forces.
        row.m_orgConstraint = this;
        row.m_orgDofIndex = r;
        return v;
    }

    // Reach `target` velocity (within the row's impulse bounds).
    static void Hard(btMultiBodySolverConstraint& row, btScalar target, btScalar v) {
        // m_jacDiagABInv acts as the effective mass: with 2, a target of 5 and a present speed of
        // 3, the impulse is 4.
        row.m_rhs = (target - v) * row.m_jacDiagABInv;
        row.m_cfm = 0;
        row.m_rhsPenetration = 0;
    }

    // An implicit spring-damper: the impulse P solves P = (b - v) / (K + gamma) with
    // h = dt^2 k + dt c, b = (dt k e + dt c vt) / h, gamma = 1 / h.
    static void Soft(btMultiBodySolverConstraint& row, btScalar K, btScalar k, btScalar c, btScalar error, btScalar vt,
                     btScalar dt, btScalar v) {
        const btScalar h = dt * dt * k + dt * c;
        // Written this way round so that NaN ends here too. With h at zero the divisions below
        // would fail.
        if (!(h > 0)) {
            Disable(row);
            return;
        }
        // With k = 100, c = 10, dt = 0.02, K = 1, an error of 0.1 and everything at rest, h is
        // 0.24, b 0.833, gamma 4.167 and jd 0.194, so the first impulse is about 0.161. An
        // explicit spring would give 0.2; the implicit form holds back more as the gains grow,
        // which keeps stiff drives stable.
        const btScalar b = (dt * k * error + dt * c * vt) / h;
        const btScalar gamma = 1 / h;
        const btScalar jd = 1 / (K + gamma);
        row.m_jacDiagABInv = jd;
        row.m_rhs = (b - v) * jd;
        // The solver subtracts m_cfm times the impulse applied so far without scaling it again, so
        // the softness has to carry the same factor jd as the right-hand side.
        row.m_cfm = gamma * jd;
        row.m_rhsPenetration = 0;
    }

    // Makes an expanded row do nothing: with both bounds at 0 the solver can give it no impulse.
    static void Disable(btMultiBodySolverConstraint& row) {
        row.m_rhs = 0;
        row.m_cfm = 0;
        row.m_jacDiagABInv = 0;
        row.m_lowerLimit = 0;
        row.m_upperLimit = 0;
        row.m_rhsPenetration = 0;
    }

    std::vector<DofSlot> _slots;
    btQuaternion _anchorInLink;
    std::vector<SlotSettings> _settings;
};

} // namespace Detail

namespace {

using Detail::ArticulationLinkState;
using Detail::ArticulationTree;

// Enabled articulated bodies, in enable order.
std::vector<ArticulationBody*>& EnabledBodies() {
    // Created on first use, so it is ready whatever the order in which static objects are
    // initialised.
    static std::vector<ArticulationBody*> bodies;
    return bodies;
}

// The same bodies, for quick membership tests.
std::unordered_set<const ArticulationBody*>& EnabledSet() {
    static std::unordered_set<const ArticulationBody*> bodies;
    return bodies;
}

void AddEnabled(ArticulationBody* b) {
    // insert tells whether the body was new, so enabling twice cannot put it in the list twice.
    if (EnabledSet().insert(b).second) EnabledBodies().push_back(b);
}

void RemoveEnabled(ArticulationBody* b) {
    // The set is asked first, so a body that is not listed costs no scan. The erase below keeps
    // the others in enable order.
    if (EnabledSet().erase(b) == 0) return;
    auto& all = EnabledBodies();
    all.erase(std::remove(all.begin(), all.end(), b), all.end());
}

// Set by every change that may alter an articulation's structure; cleared once the trees are current.
bool g_structureDirty = false;

bool IsEnabledBody(const ArticulationBody* b) { return EnabledSet().count(b) != 0; }

// Enabled and registered with the current world (a body left over from a world that was reset is not).
bool IsLive(const ArticulationBody* b) {
    if (!IsEnabledBody(b)) return false;
    const PhysicsWorld* world = PhysicsWorld::Existing();
    return world != nullptr && world->CompoundOf(*b) != nullptr;
}

// Returns the first live articulated body in component order, or null. A disabled one, or one the
// current world does not know, is passed over.
ArticulationBody* EnabledBodyOn(const SceneObject& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        auto* candidate = dynamic_cast<ArticulationBody*>(&o.GetComponentAtIndex(i));
        if (candidate != nullptr && IsLive(candidate)) return candidate;
    }
    return nullptr;
}

// The nearest enabled articulated body above `b` (null for a root).
ArticulationBody* ParentLinkOf(const ArticulationBody& b) {
    // Objects without a live body are stepped over, so plain grouping objects between two links do
    // not break the chain.
    for (const SceneObject* o = b.sceneObject().parent(); o != nullptr; o = o->parent())
        if (ArticulationBody* found = EnabledBodyOn(*o)) return found;
    return nullptr;
}

// Climbs link by link and returns `b` itself when nothing is above it, so the result is never
// null.
ArticulationBody* TopOf(ArticulationBody& b) {
    ArticulationBody* top = &b;
    for (ArticulationBody* p = ParentLinkOf(b); p != nullptr; p = ParentLinkOf(*p)) top = p;
    return top;
}

// The frame has its origin at the link's centre of mass and is turned to its inertia axes; it is
// not the transform's pose. For links it is a cached value that is current once UpdateKinematics
// has run.
btTransform LinkFrameFromBullet(const ArticulationTree& tree, int index) {
    if (index == 0) return tree.body->getBaseWorldTransform();
    return tree.body->getLink(index - 1).m_cachedWorldTransform;
}

// Snapshot of a link's motion kept across a rebuild.
struct Carried {
    Vector3 velocity;
    Vector3 angularVelocity;
    std::vector<btScalar> jointVelocity; // Bullet dofs of the old joint
    int bulletJointType = -1;
    // Kept with its full turns, which a pose alone cannot show.
    btScalar revoluteAngle = 0;
};

} // namespace

namespace Detail {

struct ArticulationOps {
    static ArticulationLinkState& S(const ArticulationBody& b) { return *b._state; }

    // World frame of the joint as the link sees it, its x axis being the hinge or twist axis.
    // ParentAnchorWorld gives the same joint as the parent sees it; the transform from one to the
    // other is the joint's displacement.
    static btTransform AnchorWorld(const ArticulationBody& link) {
        const Transform& t = link.transform();
        return MakeTransform(t.TransformPoint(link._anchorPosition), t.rotation() * link._anchorRotation);
    }

    static btTransform ParentAnchorWorld(const ArticulationBody& link, const ArticulationBody& parent) {
        const Transform& t = parent.transform();
        return MakeTransform(t.TransformPoint(link._parentAnchorPosition), t.rotation() * link._parentAnchorRotation);
    }

    // Puts the parent's anchor exactly on the link's own, which makes the present pose the joint's
    // zero. It runs until _parentAnchorKnown is set and then not again: matching at every rebuild
    // would turn the current bend into the new rest pose.
    static void MatchParentAnchor(ArticulationBody& link, const ArticulationBody& parent) {
        Vector3 p;
        Quaternion q;
        SplitTransform(AnchorWorld(link), p, q);
        const Transform& pt = parent.transform();
        link._parentAnchorPosition = pt.InverseTransformPoint(p);
        link._parentAnchorRotation = (Quaternion::Inverse(pt.rotation()) * q).normalized();
        link._parentAnchorKnown = true;
    }

    // Bullet takes a link's inertia as a diagonal about its centre of mass, so the transform's
    // pose is shifted to that centre and turned to the inertia axes. WriteTransforms undoes this.
    static btTransform LinkFrameFromTransform(const ArticulationBody& b) {
        const ArticulationLinkState& s = S(b);
        return PoseOf(b.transform()) * MakeTransform(s.comPosition, s.comRotation);
    }

    // The Bullet joint a link is built with and its slots (anchorInLink fills the spherical axes).
    static int BulletJointType(const ArticulationBody& b, std::vector<DofSlot>& slots, btQuaternion anchorInLink) {
        slots.clear();
        switch (b._jointType) {
            case ArticulationJointType::Revolute:
                // A hinge with its twist locked is built as a fixed link, which removes the dof
                // from the solve instead of holding it with a row.
                if (b._twistLock == ArticulationDofLock::LockedMotion) return btMultibodyLink::eFixed;
                slots.push_back(DofSlot{0, 0, b._twistLock, true, false, btVector3(1, 0, 0)});
                return btMultibodyLink::eRevolute;
            case ArticulationJointType::Prismatic:
                // A slide has one dof, so the first unlocked axis wins: with x locked and y and z
                // free it moves along y. The slot's dof is 0 then, while driveAxis is 1 and picks
                // the drive for y.
                for (int axis = 0; axis < 3; ++axis) {
                    if (b._linearLock[axis] == ArticulationDofLock::LockedMotion) continue;
                    slots.push_back(DofSlot{0, axis, b._linearLock[axis], false, false, btVector3(0, 0, 0)});
                    return btMultibodyLink::ePrismatic;
                }
                return btMultibodyLink::eFixed;
            case ArticulationJointType::Spherical: {
                const ArticulationDofLock locks[3] = {b._twistLock, b._swingYLock, b._swingZLock};
                if (locks[0] == ArticulationDofLock::LockedMotion && locks[1] == ArticulationDofLock::LockedMotion &&
                    locks[2] == ArticulationDofLock::LockedMotion)
                    return btMultibodyLink::eFixed;
                // Bullet's ball joint has three dofs at all times. As soon as one axis is free all
                // three get a slot, and the locked ones are held by lock rows.
                for (int axis = 0; axis < 3; ++axis) {
                    btVector3 e(0, 0, 0);
                    e[axis] = 1;
                    slots.push_back(DofSlot{axis, axis, locks[axis], true, true, quatRotate(anchorInLink, e)});
                }
                return btMultibodyLink::eSpherical;
            }
            case ArticulationJointType::Fixed:
            default: return btMultibodyLink::eFixed;
        }
    }

    static int ExposedCount(const std::vector<DofSlot>& slots) {
        // A ball joint with both swings locked counts 1 here, though Bullet carries 3 dofs for it.
        // This is the count callers see in joint positions, velocities and forces.
        int n = 0;
        for (const DofSlot& slot : slots)
            if (slot.lock != ArticulationDofLock::LockedMotion) ++n;
        return n;
    }

    // Mass properties -----------------------------------------------------------------------------
    // The inertia tensor as a matrix in the transform's frame.
    static btMatrix3x3 TensorOf(Vector3 diagonal, Quaternion rotation) {
        // Full matrices can be compared where diagonals cannot, since one tensor has several
        // descriptions: (1, 2, 3) unrotated equals (2, 1, 3) turned a quarter about z.
        const btMatrix3x3 r(ToBt(rotation.normalized()));
        return r * btMatrix3x3(diagonal.x, 0, 0, 0, diagonal.y, 0, 0, 0, diagonal.z) * r.transpose();
    }

    // Recomputes the automatic centre of mass and inertia from the colliders. Changes within rounding
    // noise are ignored (a moving body's colliders are re-placed every step), so that they cause no
    // rebuild; returns whether anything changed.
    static bool RecomputeMassProperties(ArticulationBody& b) {
        ArticulationLinkState& s = S(b);
        PhysicsWorld* world = PhysicsWorld::Existing();
        Vector3 c, inertia;
        Quaternion r;
        // Stays false without a world or before registration. An automatic centre then falls back
        // to the transform's origin and an automatic tensor to the mass on all three axes.
        const bool found = world != nullptr && s.registered && world->ComputeMassProperties(b, b._mass, c, inertia, r);
        bool changed = false;
        if (b._automaticCenterOfMass) {
            const Vector3 com = found ? c : Vector3::zero();
            // The tolerance grows with the distance from the origin: 1e-5 close to it, 1.1e-4 at a
            // distance of 10.
            if ((com - b._centerOfMass).magnitude() > 1e-5f * (1.0f + com.magnitude())) {
                b._centerOfMass = com;
                changed = true;
            }
        }
        if (b._automaticInertiaTensor) {
            const Vector3 diagonal = found ? inertia : Vector3::one() * b._mass;
            const Quaternion rotation = found ? r : Quaternion::identity();
            const btMatrix3x3 next = TensorOf(diagonal, rotation);
            const btMatrix3x3 current = TensorOf(b._inertiaTensor, b._inertiaTensorRotation);
            btScalar difference = 0, size = 0;
            for (int i = 0; i < 3; ++i) {
                difference += (next[i] - current[i]).length2();
                size += next[i].length2();
            }
            // Both sides are squared, so 1e-10 stands for a relative change of about 1e-5. The
            // small constant keeps the bound above zero when the new tensor is zero.
            if (difference > btScalar(1e-10) * (size + btScalar(1e-12))) {
                b._inertiaTensor = diagonal;
                b._inertiaTensorRotation = rotation;
                changed = true;
            }
        }
        const Vector3 com = b._centerOfMass;
        const Quaternion rot = b._inertiaTensorRotation.normalized();
        // This comparison is exact because comPosition and comRotation must equal the adopted
        // values. The body's collision shapes are placed in that frame through GetCompoundFrame,
        // so any difference calls for RefreshCompound.
        const bool moved = !com.ExactlyEquals(s.comPosition) || !rot.ExactlyEquals(s.comRotation);
        s.comPosition = com;
        s.comRotation = rot;
        if (moved && world != nullptr && s.registered) world->RefreshCompound(b);
        return changed || moved;
    }

    static btVector3 InertiaOf(const ArticulationBody& b) {
        // A zero on an axis would leave the link without resistance to spin and make the solve
        // break down. The floor is 1e-6 for a mass of 10 and never less than 1e-9.
        const btScalar floor = std::max(btScalar(1e-9), btScalar(b._mass) * btScalar(1e-7));
        return btVector3(std::max(btScalar(b._inertiaTensor.x), floor), std::max(btScalar(b._inertiaTensor.y), floor),
                         std::max(btScalar(b._inertiaTensor.z), floor));
    }

    // Trees ---------------------------------------------------------------------------------------
    static void MarkOwnerDirty(ArticulationBody& link) {
        // Three flags are raised: the present owner's, as its tree contains this link; the link's
        // own, in case it is a root or becomes one; and the global one, which makes EnsureBuilt
        // act. Nothing is built here, so a run of setter calls costs one rebuild.
        ArticulationLinkState& s = S(link);
        if (s.member != nullptr && !s.member->links.empty()) S(*s.member->links[0]).dirty = true;
        s.dirty = true;
        g_structureDirty = true;
    }

    static void Capture(const ArticulationTree& tree, std::vector<std::pair<ArticulationBody*, Carried>>& out) {
        // Has to run before TearDown, which destroys the multibody these numbers come from. Joint
        // speeds are kept in Bullet's own dofs, so they fit only a joint of the same type.
        std::vector<btVector3> lin, ang;
        Velocities(tree, lin, ang);
        for (std::size_t i = 0; i < tree.links.size(); ++i) {
            Carried c;
            c.velocity = FromBt(lin[i]);
            c.angularVelocity = FromBt(ang[i]);
            if (i > 0) {
                const btMultibodyLink& l = tree.body->getLink(static_cast<int>(i) - 1);
                c.bulletJointType = l.m_jointType;
                const btScalar* v = tree.body->getJointVelMultiDof(static_cast<int>(i) - 1);
                c.jointVelocity.assign(v, v + l.m_dofCount);
                if (l.m_jointType == btMultibodyLink::eRevolute)
                    c.revoluteAngle = tree.body->getJointPosMultiDof(static_cast<int>(i) - 1)[0];
            }
            out.emplace_back(tree.links[i], std::move(c));
        }
    }

    // Removes a root's articulation from the world; the links keep their last velocities.
    static void TearDown(ArticulationBody& root) {
        ArticulationLinkState& rs = S(root);
        // A body that owns no tree is left alone, so a call for a link below the root changes
        // nothing.
        if (!rs.tree) return;
        ArticulationTree& tree = *rs.tree;
        std::vector<btVector3> lin, ang;
        // Read while the multibody still exists. The loop stores the results in the bodies, so
        // velocity() goes on answering, and a link that becomes a root can start from them.
        Velocities(tree, lin, ang);
        PhysicsWorld* world = PhysicsWorld::Existing();
        for (std::size_t i = 0; i < tree.links.size(); ++i) {
            ArticulationBody& link = *tree.links[i];
            ArticulationLinkState& s = S(link);
            link._velocity = FromBt(lin[i]);
            link._angularVelocity = FromBt(ang[i]);
            if (world != nullptr) {
                if (s.constraint) world->dynamicsWorld().removeMultiBodyConstraint(s.constraint.get());
                // A collider without a broadphase handle is not in a world, so there is nothing to
                // remove.
                if (s.collider && s.collider->getBroadphaseHandle() != nullptr)
                    world->dynamicsWorld().removeCollisionObject(s.collider.get());
            }
            s.constraint.reset();
            s.collider.reset();
            s.member = nullptr;
            s.index = -1;
            s.parentLink = nullptr;
            s.built = false;
            s.slots.clear();
            s.forces.clear();
        }
        // The multibody leaves after the constraints and colliders that refer to it. `tree` must
        // not be used once it has been reset on the next line.
        if (world != nullptr) world->dynamicsWorld().removeMultiBody(tree.body.get());
        rs.tree.reset();
        rs.dirty = true;
    }

    static void Velocities(const ArticulationTree& tree, std::vector<btVector3>& linear,
                           std::vector<btVector3>& angular) {
        // Gives the world velocities of the links' centres of mass, in the order of tree.links.
        // Bullet reports them in each link's own axes, so both vectors are turned by the link's
        // frame; after a pose change UpdateKinematics must have run or that rotation is out of
        // date.
        const btMultiBody& mb = *tree.body;
        const std::size_t n = static_cast<std::size_t>(mb.getNumLinks() + 1);
        std::vector<btVector3>& omega = tree.omegaScratch;
        std::vector<btVector3>& vel = tree.velScratch;
        omega.resize(n);
        vel.resize(n);
        mb.compTreeLinkVelocities(omega.data(), vel.data());
        linear.resize(n);
        angular.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const btQuaternion rot = LinkFrameFromBullet(tree, static_cast<int>(i)).getRotation();
            linear[i] = quatRotate(rot, vel[i]);
            angular[i] = quatRotate(rot, omega[i]);
        }
    }

    static void UpdateKinematics(ArticulationTree& tree) {
        // Scratch kept between calls, as in Velocities.
        static thread_local btAlignedObjectArray<btQuaternion> worldToLocal;
        static thread_local btAlignedObjectArray<btVector3> localOrigin;
        const int n = tree.body->getNumLinks() + 1;
        worldToLocal.resize(n);
        localOrigin.resize(n);
        // The order matters: this refreshes the cached joint frames, and the next call uses them
        // to place the colliders.
        tree.body->forwardKinematics(worldToLocal, localOrigin);
        tree.body->updateCollisionObjectWorldTransforms(worldToLocal, localOrigin);
        if (PhysicsWorld* world = PhysicsWorld::Existing()) {
            for (ArticulationBody* link : tree.links) {
                btCollisionObject* obj = S(*link).collider.get();
                // The colliders were moved outside a step, so their broadphase boxes are refreshed
                // for queries made before the next one. Rebuild calls this before its colliders
                // are added, when there is no handle yet.
                if (obj != nullptr && obj->getBroadphaseHandle() != nullptr)
                    world->dynamicsWorld().updateSingleAabb(obj);
            }
        }
    }

    static void WriteTransforms(ArticulationTree& tree) {
        // Goes from parents to children, as Collect orders them. Moving a parent's transform
        // carries the objects below it along, so a child written first would be displaced again.
        for (ArticulationBody* link : tree.links) {
            ArticulationLinkState& s = S(*link);
            const btTransform pose =
                LinkFrameFromBullet(tree, s.index) * MakeTransform(s.comPosition, s.comRotation).inverse();
            Vector3 p;
            Quaternion q;
            SplitTransform(pose, p, q);
            Transform& t = link->transform();
            t.SetPositionAndRotation(p, q.normalized());
            if (s.index == 0) {
                // Read back from the transform instead of kept from p and q: the stored values may
                // differ in the last bits, and SyncFromTransform compares exactly and would take
                // that for a teleport.
                s.writtenPosition = t.position();
                s.writtenRotation = t.rotation();
            }
        }
    }

    // Links of the tree under `root`, depth first in child order, with their parent's position.
    static void Collect(const SceneObject& object, int parent, std::vector<ArticulationBody*>& links,
                        std::vector<int>& parents) {
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            const SceneObject& child = object.GetChild(i);
            // An inactive object cuts off its whole branch. An active one without a body passes
            // its parent's position on, so links below it attach to the nearest link above.
            if (!child.activeInHierarchy()) continue;
            int next = parent;
            if (ArticulationBody* link = EnabledBodyOn(child)) {
                // Added before its descendants are visited, so a parent's position is lower than
                // its children's. Bullet works through links in index order and depends on that.
                links.push_back(link);
                parents.push_back(parent);
                next = static_cast<int>(links.size()) - 1;
            }
            Collect(child, next, links, parents);
        }
    }

    static void Rebuild(ArticulationBody& root) {
        // Runs in a fixed order: gather the links, capture their motion, tear down the old trees,
        // set up the multibody, restore the joint state, then add everything to the world. Poses
        // come from the transforms; the old trees supply speeds and hinge turns.
        PhysicsWorld& world = PhysicsWorld::Instance();
        std::vector<ArticulationBody*> links{&root};
        std::vector<int> parents{-1};
        Collect(root.sceneObject(), 0, links, parents);

        // Motion carried over from the trees these links belonged to.
        std::vector<std::pair<ArticulationBody*, Carried>> carried;
        // The links may come from several old trees, for example when one root was placed under
        // another. Each owner is captured and torn down once, however many of its links are met.
        std::vector<ArticulationBody*> owners;
        for (ArticulationBody* link : links) {
            ArticulationLinkState& s = S(*link);
            if (s.member == nullptr) continue;
            ArticulationBody* owner = s.member->links[0];
            if (std::find(owners.begin(), owners.end(), owner) != owners.end()) continue;
            owners.push_back(owner);
            Capture(*s.member, carried);
        }
        // Starts after all capturing is done, because it clears the member pointers the loop above
        // relies on.
        for (ArticulationBody* owner : owners) TearDown(*owner);
        // The pointers returned stay valid because `carried` no longer grows from here on. Null
        // means the link was in no tree before.
        auto carriedOf = [&carried](const ArticulationBody* link) -> const Carried* {
            for (const auto& entry : carried)
                if (entry.first == link) return &entry.second;
            return nullptr;
        };

        const int n = static_cast<int>(links.size());
        ArticulationLinkState& rs = S(root);
        rs.tree = std::make_unique<ArticulationTree>();
        ArticulationTree* tree = rs.tree.get();
        tree->links = links;
        // The base is not counted as a link, so a body on its own gives a multibody with 0 links.
        tree->body = std::make_unique<btMultiBody>(n - 1, root._mass, InertiaOf(root), root._immovable, true);
        btMultiBody& mb = *tree->body;
        mb.setBaseWorldTransform(LinkFrameFromTransform(root));

        std::vector<int> jointTypes(static_cast<std::size_t>(n), btMultibodyLink::eFixed);
        std::vector<btTransform> relative(static_cast<std::size_t>(n));
        for (int i = 1; i < n; ++i) {
            ArticulationBody& link = *links[static_cast<std::size_t>(i)];
            ArticulationBody& parent = *links[static_cast<std::size_t>(parents[static_cast<std::size_t>(i)])];
            ArticulationLinkState& s = S(link);
            // The parent's anchor is filled in from the present poses before ParentAnchorWorld
            // reads it.
            if (link._matchAnchors && !link._parentAnchorKnown) MatchParentAnchor(link, parent);
            const btTransform pa = ParentAnchorWorld(link, parent);
            const btTransform ca = AnchorWorld(link);
            // Both anchors are expressed in the centre-of-mass frames of their links, as Bullet
            // measures joint offsets and axes from there.
            const btTransform ap = LinkFrameFromTransform(parent).inverse() * pa;
            const btTransform ac = LinkFrameFromTransform(link).inverse() * ca;
            const btQuaternion rA = ap.getRotation();
            const btQuaternion rC = ac.getRotation();
            // Bullet wants the rotation from parent to link coordinates at joint zero. The inverse
            // of rA leads from the parent's axes to the anchor's, and rC from there to the link's,
            // so at zero the two anchors coincide.
            const btQuaternion zeroRot = rC * rA.inverse();
            const btVector3 parentOffset = ap.getOrigin();
            // This is the way from the joint to the link's centre of mass, the reverse of where
            // the anchor lies: an anchor at (0, -0.5, 0) in the link gives (0, 0.5, 0).
            const btVector3 thisOffset = -ac.getOrigin();
            s.anchorInLink = rC;
            const int type = BulletJointType(link, s.slots, rC);
            jointTypes[static_cast<std::size_t>(i)] = type;
            // How far the link's anchor stands from the parent's, from which the joint coordinate
            // is read further down.
            relative[static_cast<std::size_t>(i)] = pa.inverse() * ca;
            const int bi = i - 1;
            // Position 0 is the base, which is -1 to Bullet: a link at position 3 under position 1
            // becomes Bullet link 2 with parent 0.
            const int pbi = parents[static_cast<std::size_t>(i)] - 1;
            const btScalar m = link._mass;
            const btVector3 inertia = InertiaOf(link);
            switch (type) {
                case btMultibodyLink::eRevolute:
                    // The hinge axis is the anchor's x axis, brought into link coordinates by rC.
                    // The last argument, here and in the other setups, switches off collision
                    // between a link and its parent.
                    mb.setupRevolute(bi, m, inertia, pbi, zeroRot, quatRotate(rC, btVector3(1, 0, 0)), parentOffset,
                                     thisOffset, true);
                    break;
                case btMultibodyLink::ePrismatic: {
                    btVector3 axis(0, 0, 0);
                    axis[s.slots[0].driveAxis] = 1;
                    mb.setupPrismatic(bi, m, inertia, pbi, zeroRot, quatRotate(rC, axis), parentOffset, thisOffset,
                                      true);
                    break;
                }
                case btMultibodyLink::eSpherical:
                    mb.setupSpherical(bi, m, inertia, pbi, zeroRot, parentOffset, thisOffset, true);
                    break;
                default: mb.setupFixed(bi, m, inertia, pbi, zeroRot, parentOffset, thisOffset, true); break;
            }
            s.parentLink = &parent;
        }
        // Assigns the dof offsets and sizes the velocity buffer, so it must come before joint
        // speeds are set and before the constraints compute their Jacobian offsets.
        mb.finalizeMultiDof();

        // Joint positions from the links' current poses.
        for (int i = 1; i < n; ++i) {
            ArticulationLinkState& s = S(*links[static_cast<std::size_t>(i)]);
            const btTransform& rel = relative[static_cast<std::size_t>(i)];
            const int bi = i - 1;
            const Carried* c = carriedOf(links[static_cast<std::size_t>(i)]);
            switch (jointTypes[static_cast<std::size_t>(i)]) {
                case btMultibodyLink::eRevolute: {
                    const btQuaternion q = rel.getRotation();
                    // Takes only the turn about x; a tilt the hinge cannot follow is dropped. A
                    // quarter turn has x = w = 0.7071, which gives 1.5708. q and -q are the same
                    // rotation but yield angles a full turn apart, and WrapPi brings them
                    // together.
                    btScalar angle = WrapPi(btScalar(2) * std::atan2(q.x(), q.w()));
                    // A pose cannot tell 10 degrees from 370, so the old angle decides the number
                    // of full turns. With 0.1745 from the pose and 6.45 before, the quotient
                    // rounds to 1 and the angle becomes 6.4577, so a drive does not unwind the
                    // joint after a rebuild.
                    if (c != nullptr && c->bulletJointType == btMultibodyLink::eRevolute)
                        angle += SIMD_2_PI * std::round((c->revoluteAngle - angle) / SIMD_2_PI);
                    mb.setJointPos(bi, angle);
                    break;
                }
                // Only the offset along the sliding axis is kept; an offset to the side is
                // dropped, and the link snaps onto its axis when the transforms are written.
                case btMultibodyLink::ePrismatic: mb.setJointPos(bi, rel.getOrigin()[s.slots[0].driveAxis]); break;
                case btMultibodyLink::eSpherical: {
                    // Reverse of the change of axes in LinkDofConstraint::Position: the
                    // anchor-frame rotation is brought back to the link axes Bullet uses.
                    const btQuaternion Q = s.anchorInLink * rel.getRotation() * s.anchorInLink.inverse();
                    const btScalar q[4] = {Q.x(), Q.y(), Q.z(), Q.w()};
                    mb.setJointPosMultiDof(bi, q);
                    break;
                }
                default: break;
            }
            // Old speeds are restored only to a joint of the same type and dof count; one hinge
            // speed would mean nothing to a ball joint.
            if (c != nullptr && c->bulletJointType == jointTypes[static_cast<std::size_t>(i)] &&
                static_cast<int>(c->jointVelocity.size()) == mb.getLink(bi).m_dofCount && !c->jointVelocity.empty())
                mb.setJointVelMultiDof(bi, c->jointVelocity.data());
        }
        if (!root._immovable) {
            // Without an old tree the root starts from the velocity stored in the body, set while
            // it had no tree or left there by TearDown.
            const Carried* c = carriedOf(&root);
            mb.setBaseVel(ToBt(c != nullptr ? c->velocity : root._velocity));
            mb.setBaseOmega(ToBt(c != nullptr ? c->angularVelocity : root._angularVelocity));
        }
        // Bullet's damping covers the multibody as a whole. Presimulate applies each link's own
        // damping as forces, and with both at work motion would be damped twice.
        mb.setLinearDamping(0);
        mb.setAngularDamping(0);
        // Set high, along with the next limit, so that the drives' force limits and CapVelocities
        // do the limiting.
        mb.setMaxAppliedImpulse(btScalar(1e10));
        mb.setMaxCoordinateVelocity(btScalar(1e6));
        // Lets links that are not neighbours touch; pairs of parent and child were excluded in the
        // setup calls.
        mb.setHasSelfCollision(true);
        mb.setCanSleep(true);

        for (int i = 0; i < n; ++i) {
            ArticulationBody& link = *links[static_cast<std::size_t>(i)];
            ArticulationLinkState& s = S(link);
            auto collider = std::make_unique<LinkCollider>(&mb, i - 1);
            collider->setCollisionShape(world.CompoundOf(link));
            if (i == 0)
                mb.setBaseCollider(collider.get());
            else
                mb.getLink(i - 1).m_collider = collider.get();
            // The multibody already holds the plain pointer. Moving the unique_ptr does not move
            // the collider, so that pointer stays good.
            s.collider = std::move(collider);
            s.member = tree;
            s.index = i;
            s.built = true;
            // Sized at once, so that GetJointForces has the right length, filled with zeros,
            // before the first step.
            s.forces.assign(static_cast<std::size_t>(ExposedCount(s.slots)), 0.0f);
        }
        // The root has no joint, and the loop that fills slots and parentLink starts at link 1, so
        // its own are emptied here.
        S(root).slots.clear();
        S(root).parentLink = nullptr;
        mb.setFixedBase(root._immovable);
        // The colliders need their world poses before they are added below, because the broadphase
        // takes their boxes on entry.
        UpdateKinematics(*tree);
        for (int i = 0; i < n; ++i) {
            ArticulationBody& link = *links[static_cast<std::size_t>(i)];
            ArticulationLinkState& s = S(link);
            world.PrepareHostObject(*s.collider, link);
            // An immovable root enters as static and is not paired with other static objects;
            // every other link is treated as moving.
            const bool fixed = i == 0 && root._immovable;
            world.dynamicsWorld().addCollisionObject(
                s.collider.get(), fixed ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter,
                fixed ? (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter)
                      : btBroadphaseProxy::AllFilter);
        }
        world.dynamicsWorld().addMultiBody(&mb);
        for (int i = 1; i < n; ++i) {
            ArticulationLinkState& s = S(*links[static_cast<std::size_t>(i)]);
            if (s.slots.empty()) continue;
            s.constraint = std::make_unique<LinkDofConstraint>(&mb, i - 1, s.slots, s.anchorInLink);
            world.dynamicsWorld().addMultiBodyConstraint(s.constraint.get());
        }
        rs.dirty = false;
        ApplySleepThreshold(*tree);
        // The joints may have changed the poses they were given, so the transforms are brought
        // into line at once. It also records the root pose SyncFromTransform compares with.
        WriteTransforms(*tree);
    }

    static void ApplySleepThreshold(ArticulationTree& tree) {
        // A multibody sleeps as one, so the lowest threshold among the links decides, and a single
        // link at 0 keeps the whole articulation awake. It is doubled because half the squared
        // speed against 0.005 is the squared speed against 0.01.
        float threshold = Mathf::Infinity;
        for (ArticulationBody* link : tree.links) threshold = std::min(threshold, link->_sleepThreshold);
        // Bullet compares the summed squared joint-space speeds.
        tree.body->setSleepThreshold(btScalar(2) * threshold);
        tree.body->setCanSleep(threshold > 0.0f);
    }

    // Brings every articulation up to date with the scene: trees whose links moved, appeared or went
    // are rebuilt. Never called inside a Bullet step.
    static void EnsureTrees(bool checkParents) {
        // Runs every step: the list reuses a buffer (a nested call gets one of its own).
        static std::vector<ArticulationBody*> spare;
        std::vector<ArticulationBody*> bodies;
        bodies.swap(spare);
        bodies.clear();
        // Its destructor returns the buffer on every way out. If a nested call has already given
        // one back, the larger of the two is kept.
        struct GiveBack {
            std::vector<ArticulationBody*>& list;
            ~GiveBack() {
                list.clear();
                if (list.capacity() > spare.capacity()) list.swap(spare);
            }
        } giveBack{bodies};
        for (ArticulationBody* b : EnabledBodies()) {
            if (IsLive(b))
                bodies.push_back(b);
            else if (S(*b).tree)
                TearDown(*b); // built in a world that is gone
        }
        // Comparing each body's nearest link above with the one it was built under also catches
        // objects that were given a new parent, for which no setter here is called.
        if (checkParents) {
            for (ArticulationBody* b : bodies) {
                ArticulationLinkState& s = S(*b);
                ArticulationBody* parent = ParentLinkOf(*b);
                if (s.member == nullptr || s.parentLink != parent) {
                    // The old owner loses the link and the new top gains it. This call reaches the
                    // first through the link's tree, the next line the second through the scene.
                    MarkOwnerDirty(*b);
                    S(*TopOf(*b)).dirty = true;
                }
            }
        }
        // A former root that now has a body above it gives up its tree, and the new top is marked
        // so that it picks up the links.
        for (ArticulationBody* b : bodies) {
            ArticulationLinkState& s = S(*b);
            if (s.tree && ParentLinkOf(*b) != nullptr) {
                TearDown(*b);
                S(*TopOf(*b)).dirty = true;
            }
        }
        // Twice: a rebuild may take links from a root met earlier, which then needs one of its own.
        for (int pass = 0; pass < 2; ++pass) {
            for (ArticulationBody* b : bodies) {
                ArticulationLinkState& s = S(*b);
                if (ParentLinkOf(*b) != nullptr) continue;
                // Rebuild sets the tree and clears the flag, so in the second pass a root is built
                // again only if its tree was taken down meanwhile.
                if (s.dirty || !s.tree) Rebuild(*b);
            }
        }
        g_structureDirty = false;
    }

    // Step work --------------------------------------------------------------------------------------
    static void BeforeStep(float deltaTime) {
        // Must come before the joint work: a rebuild replaces the multibodies and colliders that
        // joints on links attach to.
        EnsureTrees(true);
        JointSystem::BeforeStep(deltaTime);
    }

    static void AfterStep(float deltaTime) { JointSystem::AfterStep(deltaTime); }

    static void Presimulate(ArticulationBody& root, float dt) {
        ArticulationTree& tree = *S(root).tree;
        tree.lastStep = dt;
        btMultiBody& mb = *tree.body;
        // Starts from zero, so that only the forces gathered for this step count.
        mb.clearForcesAndTorques();
        ApplySleepThreshold(tree);
        static thread_local std::vector<btVector3> lin, ang;
        Velocities(tree, lin, ang);
        PhysicsWorld& world = PhysicsWorld::Instance();
        const btVector3 g = world.dynamicsWorld().getGravity();
        for (std::size_t i = 0; i < tree.links.size(); ++i) {
            ArticulationBody& link = *tree.links[i];
            ArticulationLinkState& s = S(link);
            const btTransform frame = LinkFrameFromBullet(tree, static_cast<int>(i));
            btVector3 force = ToBt(s.pendingForce);
            btVector3 torque = ToBt(s.pendingTorque);
            const btScalar m = link._mass;
            // Bullet adds gravity to every link during the step, so a link that opts out gets the
            // opposite force: a mass of 2 under -9.81 is given +19.62.
            if (!link._useGravity) force -= g * m;
            // Dividing by 1 + damping * dt keeps heavy damping from reversing the motion. At 100
            // and a step of 0.02 it takes away 2 / 3 of the speed; without the division it would
            // take twice the speed and throw the link backwards.
            if (link._linearDamping > 0.0f)
                force -= lin[i] * (m * link._linearDamping / (1 + link._linearDamping * dt));
            if (link._angularDamping > 0.0f) {
                // The inertia is diagonal only in the link's axes. The spin is turned into them,
                // scaled to an angular momentum and turned back, and the torque then takes off a
                // share of it.
                const btMatrix3x3 r(frame.getRotation());
                const btVector3 local = r.transpose() * ang[i];
                const btVector3 inertia = InertiaOf(link);
                const btVector3 h =
                    r * btVector3(local.x() * inertia.x(), local.y() * inertia.y(), local.z() * inertia.z());
                torque -= h * (link._angularDamping / (1 + link._angularDamping * dt));
            }
            if (i == 0) {
                // An immovable root takes no forces, but its pending sums are still zeroed below,
                // so they cannot pile up and act all at once when it is released.
                if (!root._immovable) {
                    mb.addBaseForce(force);
                    mb.addBaseTorque(torque);
                }
            } else {
                mb.addLinkForce(static_cast<int>(i) - 1, force);
                mb.addLinkTorque(static_cast<int>(i) - 1, torque);
            }
            s.pendingForce = Vector3::zero();
            s.pendingTorque = Vector3::zero();
            s.preStepVelocity = FromBt(lin[i]);
            s.preStepAngularVelocity = FromBt(ang[i]);
            s.preStepCenterOfMass = FromBt(frame.getOrigin());
            if (s.constraint) {
                auto& settings = s.constraint->settings();
                for (std::size_t k = 0; k < s.slots.size(); ++k) {
                    // The drive is chosen by axis, not by slot: a joint sliding along z has one
                    // slot, number 0, but uses drive 2.
                    settings[k].drive = link._drives[s.slots[k].driveAxis];
                    settings[k].lock = s.slots[k].lock;
                    settings[k].rotational = s.slots[k].rotational;
                }
            }
        }
    }

    // Joint velocities are relative to the parent, so slowing the root alone would spin every free
    // joint's link the other way. The root's cap holds the root: its children with rotational freedom
    // keep their spin, as far as their joint axes let them.
    static void KeepChildSpins(btMultiBody& mb, const btVector3& cappedBaseOmega) {
        // Has to be worked out before setBaseOmega overwrites the old spin. It is turned into the
        // base's axes so that each child's cached rotation can take it on into its own.
        const btVector3 baseChange = quatRotate(mb.getWorldToBaseRot(), cappedBaseOmega - mb.getBaseOmega());
        mb.setBaseOmega(cappedBaseOmega);
        for (int bi = 0; bi < mb.getNumLinks(); ++bi) {
            // Direct children are enough: deeper links turn relative to a child whose spin has
            // just been kept.
            if (mb.getParent(bi) != -1) continue;
            btMultibodyLink& l = mb.getLink(bi);
            const btVector3 change = quatRotate(l.m_cachedRotParentToThis, baseChange);
            if (l.m_jointType == btMultibodyLink::eRevolute) {
                // If the root slows from 10 to 7 about the hinge axis, the change is -3 and the
                // joint speed rises by 3, which leaves the link's own spin at 10.
                mb.setJointVel(bi, mb.getJointVel(bi) - l.getAxisTop(0).dot(change));
            } else if (l.m_jointType == btMultibodyLink::eSpherical) {
                btScalar* v = mb.getJointVelMultiDof(bi);
                for (int k = 0; k < 3; ++k) v[k] -= l.getAxisTop(k).dot(change);
            }
        }
    }

    // Speed caps, applied inside the step before positions integrate (and again after it), so a capped
    // joint or root never moves faster than its cap, not even for one step.
    static void CapVelocities(ArticulationBody& root) {
        ArticulationTree& tree = *S(root).tree;
        btMultiBody& mb = *tree.body;
        if (!root._immovable) {
            const btVector3 w = mb.getBaseOmega();
            // The cap is never negative, so a length above it is not zero and can be normalised.
            if (w.length() > root._maxAngularVelocity) {
                KeepChildSpins(mb, w.normalized() * root._maxAngularVelocity);
            }
        }
        for (std::size_t i = 1; i < tree.links.size(); ++i) {
            ArticulationBody& link = *tree.links[i];
            const int bi = static_cast<int>(i) - 1;
            const btMultibodyLink& l = mb.getLink(bi);
            if (l.m_jointType == btMultibodyLink::eRevolute) {
                const btScalar v = mb.getJointVel(bi);
                // Limits the speed relative to the parent, not the spin in the world. Slides and
                // fixed links have no cap here.
                if (std::fabs(v) > link._maxAngularVelocity)
                    mb.setJointVel(bi, v > 0 ? link._maxAngularVelocity : -link._maxAngularVelocity);
            } else if (l.m_jointType == btMultibodyLink::eSpherical) {
                btScalar* v = mb.getJointVelMultiDof(bi);
                const btVector3 w(v[0], v[1], v[2]);
                const btScalar speed = w.length();
                if (speed > link._maxAngularVelocity) {
                    // Scales all three parts alike to keep the direction: (6, 8, 0) under a cap of
                    // 5 has speed 10 and becomes (3, 4, 0).
                    const btScalar k = link._maxAngularVelocity / speed;
                    v[0] *= k;
                    v[1] *= k;
                    v[2] *= k;
                }
            }
        }
    }

    static void Postsimulate(ArticulationBody& root, float dt) {
        ArticulationTree& tree = *S(root).tree;
        btMultiBody& mb = *tree.body;
        CapVelocities(root);
        for (std::size_t i = 1; i < tree.links.size(); ++i) {
            ArticulationBody& link = *tree.links[i];
            ArticulationLinkState& s = S(link);
            const int bi = static_cast<int>(i) - 1;
            if (s.constraint) {
                std::size_t exposed = 0;
                for (std::size_t k = 0; k < s.slots.size(); ++k) {
                    // Locked axes of a ball joint are skipped so that the entries line up with the
                    // dofs counted by ExposedCount.
                    if (s.slots[k].lock == ArticulationDofLock::LockedMotion) continue;
                    const int row = static_cast<int>(k) * 3;
                    // Drive, lock and limit rows act along the same dof, so their impulses add up;
                    // a row that was not created reads 0. Divided by the step this is the mean
                    // force: 0.5 over 0.02 s gives 25.
                    const btScalar impulse = s.constraint->getAppliedImpulse(row) +
                                             s.constraint->getAppliedImpulse(row + 1) +
                                             s.constraint->getAppliedImpulse(row + 2);
                    if (exposed < s.forces.size()) s.forces[exposed] = static_cast<float>(impulse / dt);
                    ++exposed;
                }
            }
        }
        // Bullet leaves the links' cached poses at the start of the step.
        UpdateKinematics(tree);
        WriteTransforms(tree);
    }

    static void Teleport(ArticulationBody& root, Vector3 position, Quaternion rotation) {
        ArticulationTree& tree = *S(root).tree;
        const ArticulationLinkState& s = S(root);
        // Only the base is moved. Joint coordinates stay as they are, so the links follow in the
        // same posture, and velocities are kept.
        tree.body->setBaseWorldTransform(MakeTransform(position, rotation.normalized()) *
                                         MakeTransform(s.comPosition, s.comRotation));
        UpdateKinematics(tree);
        WriteTransforms(tree);
    }

    static void Wake(ArticulationTree& tree) {
        // The multibody and its colliders have sleep states of their own, so both are woken.
        // Zeroing the timers keeps the colliders from dropping off again straight away.
        tree.body->wakeUp();
        for (ArticulationBody* link : tree.links) {
            if (LinkCollider* c = S(*link).collider.get()) {
                c->forceActivationState(ACTIVE_TAG);
                c->setDeactivationTime(0);
            }
        }
    }

    static bool Sleeping(const ArticulationTree& tree) {
        // Either sign is enough: the multibody itself or any one of its colliders being asleep
        // counts for the whole articulation.
        if (!tree.body->isAwake()) return true;
        for (ArticulationBody* link : tree.links) {
            const LinkCollider* c = S(*link).collider.get();
            if (c != nullptr && c->getActivationState() == ISLAND_SLEEPING) return true;
        }
        return false;
    }

    static void SubscribeHooks() {
        PhysicsWorld& world = PhysicsWorld::Instance();
        const auto before = Delegate<void(float)>::From(&ArticulationOps::BeforeStep);
        const auto after = Delegate<void(float)>::From(&ArticulationOps::AfterStep);
        // Checked on every call, so repeated enabling does not add a hook twice and run the joint
        // work twice per step.
        if (!world.beforeSimulate().Contains(before)) world.beforeSimulate().Add(before);
        if (!world.afterSimulate().Contains(after)) world.afterSimulate().Add(after);
    }
};

// Access -------------------------------------------------------------------------------------------

btMultiBody* ArticulationAccess::MultiBody(const ArticulationBody& link) noexcept {
    const ArticulationLinkState* s = link._state.get();
    return s != nullptr && s->member != nullptr ? s->member->body.get() : nullptr;
}

int ArticulationAccess::LinkIndex(const ArticulationBody& link) noexcept {
    // The root gives -1 because that is Bullet's number for the base. A body without a tree gives
    // -1 too, so MultiBody is needed to tell the two apart.
    const ArticulationLinkState* s = link._state.get();
    return s != nullptr && s->member != nullptr ? s->index - 1 : -1;
}

btCollisionObject* ArticulationAccess::LinkObject(const ArticulationBody& link) noexcept {
    const ArticulationLinkState* s = link._state.get();
    return s != nullptr ? s->collider.get() : nullptr;
}

void ArticulationAccess::SetIgnoreCollision(ArticulationBody& link, const btCollisionObject* other, bool ignore) {
    // The exception is stored in the collider, so it is lost when a rebuild replaces that collider
    // and must then be set again.
    ArticulationLinkState* s = link._state.get();
    if (s == nullptr || !s->collider || other == nullptr) return;
    s->collider->setIgnoreCollisionCheck(other, ignore);
}

void ArticulationAccess::EnsureBuilt() {
    // Gives accessors a tree that includes pending changes; when nothing is pending it costs one
    // test of the flag.
    if (g_structureDirty) ArticulationOps::EnsureTrees(true);
}

void ArticulationAccess::EnsureStepHooks() { ArticulationOps::SubscribeHooks(); }

} // namespace Detail

using Detail::ArticulationOps;

// ArticulationBody ---------------------------------------------------------------------------------

ArticulationBody::ArticulationBody()
    : _sleepThreshold(Detail::PhysicsSettings::Get().sleepThreshold),
      _state(std::make_unique<Detail::ArticulationLinkState>()) {
    // A local static is initialised once, so the type is registered with the first body
    // constructed.
    static const bool registered = (ComponentTypes::Register<ArticulationBody>(), true);
    (void)registered;
}

// Copies settings and stored velocities but not simulation state: the copy starts with a fresh
// state and belongs to no tree until it is enabled.
ArticulationBody::ArticulationBody(const ArticulationBody& other)
    : Behaviour(other), PhysicsBodyHost(other), _jointType(other._jointType), _anchorPosition(other._anchorPosition),
      _anchorRotation(other._anchorRotation), _parentAnchorPosition(other._parentAnchorPosition),
      _parentAnchorRotation(other._parentAnchorRotation), _matchAnchors(other._matchAnchors),
      _parentAnchorKnown(other._parentAnchorKnown), _twistLock(other._twistLock), _swingYLock(other._swingYLock),
      _swingZLock(other._swingZLock), _immovable(other._immovable), _mass(other._mass),
      _centerOfMass(other._centerOfMass), _automaticCenterOfMass(other._automaticCenterOfMass),
      _inertiaTensor(other._inertiaTensor), _inertiaTensorRotation(other._inertiaTensorRotation),
      _automaticInertiaTensor(other._automaticInertiaTensor), _linearDamping(other._linearDamping),
      _angularDamping(other._angularDamping), _maxAngularVelocity(other._maxAngularVelocity),
      _maxDepenetrationVelocity(other._maxDepenetrationVelocity), _sleepThreshold(other._sleepThreshold),
      _useGravity(other._useGravity), _includeLayers(other._includeLayers), _excludeLayers(other._excludeLayers),
      _velocity(other._velocity), _angularVelocity(other._angularVelocity),
      _state(std::make_unique<Detail::ArticulationLinkState>()) {
    for (int i = 0; i < 3; ++i) {
        _linearLock[i] = other._linearLock[i];
        _drives[i] = other._drives[i];
    }
}

ArticulationBody::~ArticulationBody() {
    if (_state && _state->registered) {
        // The whole tree comes down because a multibody cannot give up a single link. The body
        // must also leave the enabled list and the world here, as both would otherwise keep a
        // pointer to it.
        if (_state->member != nullptr) ArticulationOps::TearDown(*_state->member->links[0]);
        RemoveEnabled(this);
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->UnregisterHost(*this);
        g_structureDirty = true;
    }
}

void ArticulationBody::OnComponentEnable() {
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.CompleteQueryJobs();
    Detail::ArticulationAccess::EnsureStepHooks();
    Detail::ArticulationLinkState& s = *_state;
    // Set before registration because the world places the colliders in this frame. Automatic
    // values start neutral and are worked out once the colliders are attached.
    s.comPosition = _automaticCenterOfMass ? Vector3::zero() : _centerOfMass;
    s.comRotation = _automaticInertiaTensor ? Quaternion::identity() : _inertiaTensorRotation;
    world.RegisterHost(*this);
    s.registered = true;
    s.dirty = true;
    AddEnabled(this);
    // The new body may sit in the middle of a chain, with links below it that now belong to it, so
    // the tree above has to be rebuilt as well.
    if (ArticulationBody* parent = ParentLinkOf(*this)) ArticulationOps::MarkOwnerDirty(*parent);
    g_structureDirty = true;
    // Colliders on and below this object join the link; its articulation is built at once.
    world.Sync();
    // Needs the colliders that Sync has just attached, and must come before the build, which fixes
    // mass and inertia into the multibody.
    ArticulationOps::RecomputeMassProperties(*this);
    ArticulationOps::EnsureTrees(true);
}

void ArticulationBody::OnComponentDisable() {
    Detail::ArticulationLinkState& s = *_state;
    if (!s.registered) return;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->CompleteQueryJobs();
    if (s.member != nullptr) {
        ArticulationBody* owner = s.member->links[0];
        // All links lose their tree, not just this one. The owner stays marked, and the links that
        // remain attach to the nearest enabled body above or become roots of their own.
        ArticulationOps::TearDown(*owner);
        if (owner != this) Detail::ArticulationOps::S(*owner).dirty = true;
    }
    RemoveEnabled(this);
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->UnregisterHost(*this);
    s.registered = false;
    g_structureDirty = true;
}

void ArticulationBody::OnComponentDestroy() {}

// Structure ------------------------------------------------------------------------------------------

int32_t ArticulationBody::index() {
    Detail::ArticulationAccess::EnsureBuilt();
    if (_state->member != nullptr) return _state->index;
    // Without a tree a body counts as index 0 if no live body is above it, otherwise it has none.
    return isRoot() ? 0 : -1;
}

bool ArticulationBody::isRoot() const { return ParentLinkOf(*this) == nullptr; }

ArticulationBody* ArticulationBody::root() { return TopOf(*this); }

void ArticulationBody::SetImmovable(bool value) {
    if (_immovable == value) return;
    _immovable = value;
    // Base type and collision filter are fixed when the tree is built, so this takes a rebuild.
    StructureChanged();
}

void ArticulationBody::TeleportRoot(Vector3 position, Quaternion rotation) {
    if (!IsFinite(position) || !IsFinite(rotation)) {
        Log::Error("TeleportRoot: the pose must be finite.", this);
        return;
    }
    Detail::ArticulationAccess::EnsureBuilt();
    // Works from any link: the call moves the whole articulation by its root.
    ArticulationBody* top = _state->member != nullptr ? _state->member->links[0] : TopOf(*this);
    if (top->_state->tree) {
        ArticulationOps::Teleport(*top, position, rotation);
        ArticulationOps::Wake(*top->_state->tree);
    } else {
        // Without a tree it is enough to move the transform, as a later build takes its poses from
        // there.
        top->transform().SetPositionAndRotation(position, rotation.normalized());
    }
}

void ArticulationBody::StructureChanged() {
    ArticulationOps::MarkOwnerDirty(*this);
    // After a change in the hierarchy the top may be another body than the owner marked above, so
    // it is marked as well. A disabled body has nothing to rebuild yet.
    if (isActiveAndEnabled()) {
        if (ArticulationBody* top = TopOf(*this)) top->_state->dirty = true;
    }
}

void ArticulationBody::SetJointType(ArticulationJointType value) {
    if (_jointType == value) return;
    _jointType = value;
    StructureChanged();
}

void ArticulationBody::SetAnchorPosition(Vector3 value) {
    if (!IsFinite(value)) return;
    _anchorPosition = value;
    // Makes the next rebuild match the parent's anchor to the new one. Without matching, the
    // parent's anchor stays where it was set.
    if (_matchAnchors) _parentAnchorKnown = false;
    StructureChanged();
}

void ArticulationBody::SetAnchorRotation(Quaternion value) {
    if (!IsFinite(value)) return;
    _anchorRotation = value.normalized();
    if (_matchAnchors) _parentAnchorKnown = false;
    StructureChanged();
}

void ArticulationBody::SetParentAnchorPosition(Vector3 value) {
    if (!IsFinite(value)) return;
    _parentAnchorPosition = value;
    // Keeps a rebuild from replacing the given value by a matched one.
    _parentAnchorKnown = true;
    StructureChanged();
}

void ArticulationBody::SetParentAnchorRotation(Quaternion value) {
    if (!IsFinite(value)) return;
    _parentAnchorRotation = value.normalized();
    _parentAnchorKnown = true;
    StructureChanged();
}

void ArticulationBody::SetMatchAnchors(bool value) {
    if (_matchAnchors == value) return;
    _matchAnchors = value;
    if (value) _parentAnchorKnown = false;
    StructureChanged();
}

void ArticulationBody::SetLock(ArticulationDofLock& slot, ArticulationDofLock value) {
    if (slot == value) return;
    // `slot` is a reference, so this writes the caller's lock field directly. Locks decide the
    // joint's Bullet type and its slots, which is why they need a rebuild and drives do not.
    slot = value;
    StructureChanged();
}

bool ArticulationBody::DriveAxisLocked(int axis) const noexcept {
    // Must agree with BulletJointType on which axes can move. A hinge has axis 0 only; a slide
    // with x locked and y and z free moves along y, so axis 2 counts as locked although its own
    // lock is open.
    switch (_jointType) {
        case ArticulationJointType::Revolute: return axis != 0 || _twistLock == ArticulationDofLock::LockedMotion;
        case ArticulationJointType::Prismatic:
            for (int k = 0; k < 3; ++k)
                if (_linearLock[k] != ArticulationDofLock::LockedMotion) return k != axis;
            return true;
        case ArticulationJointType::Spherical: {
            const ArticulationDofLock locks[3] = {_twistLock, _swingYLock, _swingZLock};
            return locks[axis] == ArticulationDofLock::LockedMotion;
        }
        case ArticulationJointType::Fixed:
        default: return true;
    }
}

void ArticulationBody::SetDrive(int axis, const ArticulationDrive& drive) {
    static const char* const kSetters[3] = {"SetXDrive", "SetYDrive", "SetZDrive"};
    const auto refuse = [&](const std::string& why) {
        Log::Error("ArticulationBody." + std::string(kSetters[axis]) + " on '" + sceneObject().name() + "': " + why +
                       "; the drive was left as it was.",
                   this);
    };
    const bool finite = std::isfinite(drive.lowerLimit) && std::isfinite(drive.upperLimit) &&
                        std::isfinite(drive.target) && std::isfinite(drive.targetVelocity);
    // The negated test on the force limit also refuses NaN. Infinity is accepted there and means
    // no limit.
    if (!finite || !std::isfinite(drive.stiffness) || !std::isfinite(drive.damping) || drive.stiffness < 0.0f ||
        drive.damping < 0.0f || !(drive.forceLimit >= 0.0f)) {
        refuse("limits, target and target velocity must be finite, stiffness and damping finite and not negative, "
               "the force limit not negative");
        return;
    }
    // A drive that does not push is accepted even on a locked axis, so limits can be stored and an
    // old drive switched off.
    const bool pushes = drive.stiffness > 0.0f || drive.damping > 0.0f ||
                        drive.driveType == ArticulationDriveType::Target ||
                        drive.driveType == ArticulationDriveType::Velocity;
    if (pushes && DriveAxisLocked(axis)) {
        refuse("the joint's axis is locked");
        return;
    }
    // Needs no rebuild: Presimulate copies the drive into the constraint before the next step.
    _drives[axis] = drive;
}

void ArticulationBody::SetXDrive(const ArticulationDrive& drive) { SetDrive(0, drive); }
void ArticulationBody::SetYDrive(const ArticulationDrive& drive) { SetDrive(1, drive); }
void ArticulationBody::SetZDrive(const ArticulationDrive& drive) { SetDrive(2, drive); }

int32_t ArticulationBody::dofCount() const {
    if (isRoot()) return 0;
    // Worked out from the settings and not from the tree, so it is right before a build and while
    // one is pending. The identity will do for the anchor, as only the number of slots matters.
    std::vector<DofSlot> slots;
    ArticulationOps::BulletJointType(*this, slots, btQuaternion::getIdentity());
    return ArticulationOps::ExposedCount(slots);
}

namespace {

ArticulationReducedSpace MakeReduced(const std::vector<btScalar>& values) {
    switch (values.size()) {
        case 1: return ArticulationReducedSpace(static_cast<float>(values[0]));
        case 2: return ArticulationReducedSpace(static_cast<float>(values[0]), static_cast<float>(values[1]));
        case 3:
            return ArticulationReducedSpace(static_cast<float>(values[0]), static_cast<float>(values[1]),
                                            static_cast<float>(values[2]));
        default: return ArticulationReducedSpace();
    }
}

// The joint's exposed coordinates: a spherical joint's are the free axes of `spherical` (its rotation
// or angular velocity in the anchor frame), any other joint's its one value.
ArticulationReducedSpace ExposedCoordinates(const Detail::ArticulationLinkState& s, btScalar single,
                                            const btVector3& spherical) {
    // A ball joint with swing y locked and a rotation of (0.1, 0, 0.3) yields the two values 0.1
    // and 0.3. A fixed joint has no slots and yields none.
    std::vector<btScalar> values;
    for (const DofSlot& slot : s.slots) {
        if (slot.lock == ArticulationDofLock::LockedMotion) continue;
        values.push_back(slot.spherical ? spherical[slot.driveAxis] : single);
    }
    return MakeReduced(values);
}

// The anchor-frame vector a spherical joint's exposed coordinates stand for (locked axes zero).
btVector3 SphericalFromExposed(const Detail::ArticulationLinkState& s, const ArticulationReducedSpace& value) {
    // Reverse of ExposedCoordinates: 0.1 and 0.3 with swing y locked become (0.1, 0, 0.3). The
    // count must have passed FitsTheJoint, since one value is read per free axis.
    btVector3 v(0, 0, 0);
    int k = 0;
    for (const DofSlot& slot : s.slots)
        if (slot.lock != ArticulationDofLock::LockedMotion) v[slot.driveAxis] = value[k++];
    return v;
}

// A value for a joint must have one coordinate per degree of freedom; a wrong count is logged.
bool FitsTheJoint(const Detail::ArticulationLinkState& s, const ArticulationReducedSpace& value, const char* what,
                  const Object* context) {
    if (value.dofCount == ArticulationOps::ExposedCount(s.slots)) return true;
    Log::Error(std::string(what) + ": the value has " + std::to_string(value.dofCount) + " coordinates but the joint has " +
                   std::to_string(ArticulationOps::ExposedCount(s.slots)) + " degrees of freedom.",
               context);
    return false;
}

} // namespace

ArticulationReducedSpace ArticulationBody::jointPosition() {
    Detail::ArticulationAccess::EnsureBuilt();
    const Detail::ArticulationLinkState& s = *_state;
    // Roots and bodies without a tree have no joint state, so they answer with zeros, as many as
    // the settings give degrees of freedom.
    if (s.member == nullptr || s.index <= 0) return MakeReduced(std::vector<btScalar>(static_cast<std::size_t>(dofCount()), 0));
    const btMultiBody& mb = *s.member->body;
    const int bi = s.index - 1;
    const btScalar* q = mb.getJointPosMultiDof(bi);
    btVector3 rotation(0, 0, 0);
    if (mb.getLink(bi).m_jointType == btMultibodyLink::eSpherical)
        rotation = RotationVector(s.anchorInLink.inverse() * btQuaternion(q[0], q[1], q[2], q[3]) * s.anchorInLink);
    return ExposedCoordinates(s, q[0], rotation);
}

void ArticulationBody::SetJointPosition(const ArticulationReducedSpace& value) {
    Detail::ArticulationAccess::EnsureBuilt();
    Detail::ArticulationLinkState& s = *_state;
    if (s.member == nullptr || s.index <= 0) return;
    if (!FitsTheJoint(s, value, "jointPosition", this)) return;
    btMultiBody& mb = *s.member->body;
    const int bi = s.index - 1;
    if (mb.getLink(bi).m_jointType == btMultibodyLink::eSpherical) {
        const btQuaternion Q = s.anchorInLink * FromRotationVector(SphericalFromExposed(s, value)) * s.anchorInLink.inverse();
        const btScalar q[4] = {Q.x(), Q.y(), Q.z(), Q.w()};
        mb.setJointPosMultiDof(bi, q);
    } else if (value.dofCount > 0) {
        mb.setJointPos(bi, value[0]);
    }
    ArticulationTree& tree = *s.member;
    // Setting the coordinate moves nothing by itself. The link frames are refreshed first, because
    // the transforms are then written from them.
    ArticulationOps::UpdateKinematics(tree);
    ArticulationOps::WriteTransforms(tree);
    ArticulationOps::Wake(tree);
}

ArticulationReducedSpace ArticulationBody::jointVelocity() {
    Detail::ArticulationAccess::EnsureBuilt();
    const Detail::ArticulationLinkState& s = *_state;
    if (s.member == nullptr || s.index <= 0) return MakeReduced(std::vector<btScalar>(static_cast<std::size_t>(dofCount()), 0));
    const btMultiBody& mb = *s.member->body;
    const int bi = s.index - 1;
    const btScalar* v = mb.getJointVelMultiDof(bi);
    // Bullet holds a ball joint's speed in link axes; it is turned into the anchor's, where each
    // part belongs to one exposed axis.
    btVector3 w(0, 0, 0);
    if (mb.getLink(bi).m_jointType == btMultibodyLink::eSpherical)
        w = quatRotate(s.anchorInLink.inverse(), btVector3(v[0], v[1], v[2]));
    return ExposedCoordinates(s, v[0], w);
}

void ArticulationBody::SetJointVelocity(const ArticulationReducedSpace& value) {
    Detail::ArticulationAccess::EnsureBuilt();
    Detail::ArticulationLinkState& s = *_state;
    if (s.member == nullptr || s.index <= 0) return;
    if (!FitsTheJoint(s, value, "jointVelocity", this)) return;
    btMultiBody& mb = *s.member->body;
    const int bi = s.index - 1;
    if (mb.getLink(bi).m_jointType == btMultibodyLink::eSpherical) {
        const btVector3 local = quatRotate(s.anchorInLink, SphericalFromExposed(s, value));
        const btScalar v[3] = {local.x(), local.y(), local.z()};
        mb.setJointVelMultiDof(bi, v);
    } else if (value.dofCount > 0) {
        mb.setJointVel(bi, value[0]);
    }
    // Poses have not changed, so no kinematics are needed, but a sleeping articulation would
    // ignore the new speed.
    ArticulationOps::Wake(*s.member);
}

int32_t ArticulationBody::GetJointForces(std::vector<float>& forces) {
    Detail::ArticulationAccess::EnsureBuilt();
    forces.clear();
    const Detail::ArticulationLinkState& s = *_state;
    if (s.member == nullptr) return 0;
    // Covers the whole articulation in index order, with one number per exposed dof: a force for a
    // slide, a torque for a turning axis. They date from the last step, and the root adds none.
    for (ArticulationBody* link : s.member->links) {
        const auto& f = link->_state->forces;
        forces.insert(forces.end(), f.begin(), f.end());
    }
    return static_cast<int32_t>(forces.size());
}

// Mass properties ------------------------------------------------------------------------------------

void ArticulationBody::MassChanged() {
    // The result is not needed: the mass itself goes into the multibody, so a rebuild follows even
    // if centre and inertia stay the same.
    ArticulationOps::RecomputeMassProperties(*this);
    StructureChanged();
}

void ArticulationBody::SetMass(float value) {
    // Written as a negated test so that NaN is refused too.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("The mass of an articulated body must be positive and finite.", this);
        return;
    }
    // For an unchanged shape inertia is proportional to mass: going from 2 to 3 scales it by 1.5.
    if (_automaticInertiaTensor && _mass > 0.0f) _inertiaTensor = _inertiaTensor * (value / _mass);
    _mass = value;
    MassChanged();
}

void ArticulationBody::SetCenterOfMass(Vector3 value) {
    if (!IsFinite(value)) return;
    _centerOfMass = value;
    // From here on the colliders no longer decide the centre, until ResetCenterOfMass.
    _automaticCenterOfMass = false;
    MassChanged();
}

void ArticulationBody::ResetCenterOfMass() {
    _automaticCenterOfMass = true;
    MassChanged();
}

Vector3 ArticulationBody::worldCenterOfMass() const {
    const Detail::ArticulationLinkState& s = *_state;
    // In a tree the link frame's origin is the centre of mass; otherwise it is worked out from the
    // transform.
    if (s.member != nullptr) return FromBt(LinkFrameFromBullet(*s.member, s.index).getOrigin());
    const Transform& t = transform();
    return t.position() + t.rotation() * _centerOfMass;
}

void ArticulationBody::SetInertiaTensor(Vector3 value) {
    // Zero is allowed: InertiaOf raises it to its floor when the tree is built.
    if (!IsFinite(value) || value.x < 0.0f || value.y < 0.0f || value.z < 0.0f) {
        Log::Error("The inertia tensor of an articulated body must be finite and not negative.", this);
        return;
    }
    _inertiaTensor = value;
    _automaticInertiaTensor = false;
    MassChanged();
}

void ArticulationBody::SetInertiaTensorRotation(Quaternion value) {
    if (!IsFinite(value)) return;
    _inertiaTensorRotation = value.normalized();
    // Diagonal and rotation describe one tensor together, so setting either ends automatic
    // calculation for both.
    _automaticInertiaTensor = false;
    MassChanged();
}

void ArticulationBody::ResetInertiaTensor() {
    _automaticInertiaTensor = true;
    MassChanged();
}

// Motion -----------------------------------------------------------------------------------------

Vector3 ArticulationBody::velocity() const {
    const Detail::ArticulationLinkState& s = *_state;
    if (s.member == nullptr) return _velocity;
    ArticulationTree& tree = *s.member;
    // Computes all links to answer for one, since a link's velocity builds up from the base along
    // the chain. The tree's scratch buffers keep repeated calls from allocating.
    ArticulationOps::Velocities(tree, tree.linearScratch, tree.angularScratch);
    return FromBt(tree.linearScratch[static_cast<std::size_t>(s.index)]);
}

Vector3 ArticulationBody::angularVelocity() const {
    const Detail::ArticulationLinkState& s = *_state;
    if (s.member == nullptr) return _angularVelocity;
    ArticulationTree& tree = *s.member;
    ArticulationOps::Velocities(tree, tree.linearScratch, tree.angularScratch);
    return FromBt(tree.angularScratch[static_cast<std::size_t>(s.index)]);
}

void ArticulationBody::SetVelocity(Vector3 value) {
    if (!IsFinite(value)) return;
    Detail::ArticulationLinkState& s = *_state;
    if (s.member == nullptr) {
        _velocity = value;
        return;
    }
    ArticulationTree& tree = *s.member;
    btMultiBody& mb = *tree.body;
    if (s.index == 0) {
        if (!_immovable) mb.setBaseVel(ToBt(value));
    } else {
        const int bi = s.index - 1;
        // Only a slide has a linear joint speed to set; other links are left as they are and are
        // not woken.
        if (mb.getLink(bi).m_jointType != btMultibodyLink::ePrismatic) return;
        std::vector<btVector3> lin, ang;
        ArticulationOps::Velocities(tree, lin, ang);
        const int parent = ArticulationOps::S(*s.parentLink).index;
        const btTransform frame = LinkFrameFromBullet(tree, s.index);
        const btVector3 parentCom = LinkFrameFromBullet(tree, parent).getOrigin();
        // This is how the link's centre would move if it were rigidly fixed to the parent. Only
        // what exceeds it along the sliding axis becomes joint speed: a request for 5 with the
        // parent carrying it at 2 along that axis sets 3.
        const btVector3 carried = lin[static_cast<std::size_t>(parent)] +
                                  ang[static_cast<std::size_t>(parent)].cross(frame.getOrigin() - parentCom);
        const btVector3 axis = quatRotate(frame.getRotation(), mb.getLink(bi).getAxisBottom(0));
        mb.setJointVel(bi, (ToBt(value) - carried).dot(axis));
    }
    ArticulationOps::Wake(tree);
}

void ArticulationBody::SetAngularVelocity(Vector3 value) {
    if (!IsFinite(value)) return;
    Detail::ArticulationLinkState& s = *_state;
    if (s.member == nullptr) {
        _angularVelocity = value;
        return;
    }
    ArticulationTree& tree = *s.member;
    btMultiBody& mb = *tree.body;
    btVector3 w = ToBt(value);
    if (s.index == 0) {
        if (w.length() > _maxAngularVelocity) w = w.normalized() * _maxAngularVelocity;
        if (!_immovable) mb.setBaseOmega(w);
    } else {
        const int bi = s.index - 1;
        const int type = mb.getLink(bi).m_jointType;
        if (type != btMultibodyLink::eRevolute && type != btMultibodyLink::eSpherical) return;
        std::vector<btVector3> lin, ang;
        ArticulationOps::Velocities(tree, lin, ang);
        const int parent = ArticulationOps::S(*s.parentLink).index;
        const btQuaternion rot = LinkFrameFromBullet(tree, s.index).getRotation();
        const btVector3 relative = w - ang[static_cast<std::size_t>(parent)];
        if (type == btMultibodyLink::eRevolute) {
            // Only the part about the hinge axis can be taken on: a request for 4 about that axis
            // with the parent turning at 1 sets a joint speed of 3.
            btScalar v = relative.dot(quatRotate(rot, mb.getLink(bi).getAxisTop(0)));
            v = std::clamp(v, -btScalar(_maxAngularVelocity), btScalar(_maxAngularVelocity));
            mb.setJointVel(bi, v);
        } else {
            btVector3 anchor = quatRotate(s.anchorInLink.inverse(), quatRotate(rot.inverse(), relative));
            // Locked axes are cleared before the cap is applied, so the cap measures only motion
            // the joint can make.
            for (const DofSlot& slot : s.slots)
                if (slot.lock == ArticulationDofLock::LockedMotion) anchor[slot.driveAxis] = 0;
            if (anchor.length() > _maxAngularVelocity) anchor = anchor.normalized() * _maxAngularVelocity;
            const btVector3 local = quatRotate(s.anchorInLink, anchor);
            const btScalar v[3] = {local.x(), local.y(), local.z()};
            mb.setJointVelMultiDof(bi, v);
        }
    }
    ArticulationOps::Wake(tree);
}

void ArticulationBody::SetLinearDamping(float value) {
    // A negative value would feed energy in and could bring the divisor 1 + damping * dt in
    // Presimulate down to zero, so it becomes 0, as do NaN and infinity.
    _linearDamping = std::isfinite(value) ? std::max(0.0f, value) : 0.0f;
}
void ArticulationBody::SetAngularDamping(float value) {
    _angularDamping = std::isfinite(value) ? std::max(0.0f, value) : 0.0f;
}
void ArticulationBody::SetMaxAngularVelocity(float value) {
    // NaN leaves the old cap in place. Infinity is accepted and removes the cap.
    if (std::isnan(value)) return;
    _maxAngularVelocity = std::max(0.0f, value);
}
void ArticulationBody::SetMaxDepenetrationVelocity(float value) {
    if (std::isnan(value)) return;
    _maxDepenetrationVelocity = value;
}
void ArticulationBody::SetSleepThreshold(float value) {
    if (std::isnan(value)) return;
    // At 0 ApplySleepThreshold keeps the whole articulation from sleeping, not just this link.
    _sleepThreshold = std::max(0.0f, value);
}
void ArticulationBody::SetUseGravity(bool value) {
    if (_useGravity == value) return;
    _useGravity = value;
    // A sleeping articulation would not start to fall, or stop being held up, until something else
    // woke it.
    if (_state->member != nullptr) ArticulationOps::Wake(*_state->member);
}

void ArticulationBody::SetIncludeLayers(int32_t mask) {
    _includeLayers = mask;
    // Pairs already found were filtered with the old mask and have to be tested again. The tree
    // itself is not affected, so there is no rebuild.
    if (_state->collider)
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->InvalidatePairs(*_state->collider);
}

void ArticulationBody::SetExcludeLayers(int32_t mask) {
    _excludeLayers = mask;
    if (_state->collider)
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->InvalidatePairs(*_state->collider);
}

void ArticulationBody::Sleep() {
    Detail::ArticulationAccess::EnsureBuilt();
    Detail::ArticulationLinkState& s = *_state;
    if (s.member == nullptr) return;
    btMultiBody& mb = *s.member->body;
    // Speeds are zeroed throughout the articulation, so that it does not carry on with its old
    // motion when it wakes.
    mb.setBaseVel(btVector3(0, 0, 0));
    mb.setBaseOmega(btVector3(0, 0, 0));
    for (int i = 0; i < mb.getNumLinks(); ++i) {
        // Points into the multibody's own velocity buffer, so writing through it changes the joint
        // speeds directly.
        btScalar* v = mb.getJointVelMultiDof(i);
        for (int d = 0; d < mb.getLink(i).m_dofCount; ++d) v[d] = 0;
    }
    mb.goToSleep();
    for (ArticulationBody* link : s.member->links)
        if (LinkCollider* c = link->_state->collider.get()) c->setActivationState(ISLAND_SLEEPING);
}

void ArticulationBody::WakeUp() {
    Detail::ArticulationAccess::EnsureBuilt();
    if (_state->member != nullptr) ArticulationOps::Wake(*_state->member);
}

bool ArticulationBody::IsSleeping() const {
    const Detail::ArticulationLinkState& s = *_state;
    return s.member != nullptr && ArticulationOps::Sleeping(*s.member);
}

Vector3 ArticulationBody::GetPointVelocity(Vector3 worldPoint) const {
    // Adds the part due to spin, measured from the centre of mass. Moving at 1 along x and
    // spinning at 2 about z, a point 0.5 further along y gets -1 from the spin and stands still.
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 ArticulationBody::GetRelativePointVelocity(Vector3 relativePoint) const {
    return GetPointVelocity(transform().TransformPoint(relativePoint));
}

void ArticulationBody::AddForce(Vector3 force) {
    if (Refused("AddForce", force, this)) return;
    // Kept even when there is no tree yet, and used in the first step after one is built.
    _state->pendingForce += force;
    if (_state->member != nullptr && force.sqrMagnitude() > 0.0f) ArticulationOps::Wake(*_state->member);
}

void ArticulationBody::AddRelativeForce(Vector3 force) {
    // Checked before the vector is turned, so the message names the call that was made and shows
    // the caller's own numbers.
    if (Refused("AddRelativeForce", force, this)) return;
    AddForce(transform().rotation() * force);
}

void ArticulationBody::AddTorque(Vector3 torque) {
    if (Refused("AddTorque", torque, this)) return;
    _state->pendingTorque += torque;
    if (_state->member != nullptr && torque.sqrMagnitude() > 0.0f) ArticulationOps::Wake(*_state->member);
}

void ArticulationBody::AddRelativeTorque(Vector3 torque) {
    if (Refused("AddRelativeTorque", torque, this)) return;
    AddTorque(transform().rotation() * torque);
}

void ArticulationBody::AddForceAtPosition(Vector3 force, Vector3 position) {
    // Both vectors are checked before anything is added, so a bad point cannot leave the force in
    // place without its torque.
    if (Refused("AddForceAtPosition", force, this) || Refused("AddForceAtPosition", position, this)) return;
    AddForce(force);
    // The lever arm runs from the centre of mass: 10 along y applied 0.5 along x from it adds a
    // torque of 5 about z.
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force));
}

// PhysicsBodyHost ------------------------------------------------------------------------------------

btCollisionObject* ArticulationBody::hostCollisionObject() noexcept {
    return _state ? _state->collider.get() : nullptr;
}

void ArticulationBody::GetCompoundFrame(Vector3& position, Quaternion& rotation) const {
    // The same frame LinkFrameFromTransform uses. The two must agree, or the colliders would sit
    // beside the link Bullet moves.
    position = _state->comPosition;
    rotation = _state->comRotation;
}

void ArticulationBody::OnAttachedCollidersChanged() {
    if (ArticulationOps::RecomputeMassProperties(*this)) StructureChanged();
}

void ArticulationBody::SyncFromTransform() {
    // Parents are not compared here; that walk up the hierarchy is left to the check before each
    // step.
    if (g_structureDirty) ArticulationOps::EnsureTrees(false);
    Detail::ArticulationLinkState& s = *_state;
    // Only a root passes, so moving a lower link's transform does not move its joint, and
    // Postsimulate writes over it.
    if (!s.tree) return;
    const Transform& t = transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    // WriteTransforms stored exactly what the transform returned, so any difference is a move from
    // elsewhere. A tolerance would swallow slow movement made in small steps.
    if (p.ExactlyEquals(s.writtenPosition) && q.ExactlyEquals(s.writtenRotation)) return;
    ArticulationOps::Teleport(*this, p, q);
    ArticulationOps::Wake(*s.tree);
}

void ArticulationBody::PreSimulate(float deltaTime) {
    // The root's call does the work for all of its links, so the others return at once.
    if (_state->tree) ArticulationOps::Presimulate(*this, deltaTime);
}

void ArticulationBody::PostSimulate(float deltaTime) {
    if (_state->tree) ArticulationOps::Postsimulate(*this, deltaTime);
}

void ArticulationBody::CapVelocities() noexcept {
    if (_state->tree && _state->tree->body) ArticulationOps::CapVelocities(*this);
}

bool ArticulationBody::hostIsDynamic() const noexcept {
    const Detail::ArticulationLinkState& s = *_state;
    // The immovable flag counts for a root only; a link further down still moves with its joint.
    if (s.member != nullptr) return !(s.index == 0 && _immovable);
    return !_immovable;
}

bool ArticulationBody::hostIsSleeping() const noexcept { return IsSleeping(); }

Vector3 ArticulationBody::PreStepPointVelocity(Vector3 worldPoint) const noexcept {
    const Detail::ArticulationLinkState& s = *_state;
    // A body without a tree has taken part in no step, so it has no motion to report.
    if (s.member == nullptr) return Vector3::zero();
    return s.preStepVelocity + Vector3::Cross(s.preStepAngularVelocity, worldPoint - s.preStepCenterOfMass);
}

} // namespace Engine
