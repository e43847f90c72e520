#include "engine/physics/Joint.h"

#include <BulletDynamics/ConstraintSolver/btSolverBody.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Featherstone/btMultiBody.h>
#include <BulletDynamics/Featherstone/btMultiBodyConstraint.h>
#include <BulletDynamics/Featherstone/btMultiBodyLinkCollider.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsInternals.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

using Detail::kDegToRad;
using Detail::kErp;
// Approach speed (m/s or rad/s) below which limits do not bounce.
constexpr btScalar kBounceThreshold = btScalar(0.2);
constexpr int kMaxRows = 18;
constexpr btScalar kMinLinkRatio = btScalar(0.01);
constexpr btScalar kMaxLinkRatio = btScalar(100);
// The share of the last step's impulse a joint row starts from. The impulse also holds the last
// step's drift correction, which a full start would apply twice: chains ring from 0.9 up.
constexpr btScalar kWarmStart = btScalar(0.8);


using Detail::RotationVector;

btScalar ImpulseBound(float force, btScalar dt) {
    if (!(force < 3.0e38f)) return SIMD_INFINITY;
    return btScalar(std::max(0.0f, force)) * dt;
}

// One row of a joint, in world space, before it meets the solver.
struct RowSpec {
    bool angular = false;
    btVector3 dir;
    btScalar bias = 0; // wanted row velocity
    btScalar gamma = 0; // softness (0: rigid)
    btScalar lower = -SIMD_INFINITY;
    btScalar upper = SIMD_INFINITY;
    btScalar bounce = 0;
};

// The joint's two frames at the start of a step.
struct Frames {
    btVector3 pA, pB; // anchors
    btQuaternion qA, qB; // this body's joint axes, the connected body's frame
    btQuaternion rest; // qB^-1 qA at configuration
};

void Hard(std::vector<RowSpec>& rows, bool angular, const btVector3& dir, btScalar bias,
          btScalar lower = -SIMD_INFINITY, btScalar upper = SIMD_INFINITY, btScalar bounce = 0) {
    RowSpec r;
    r.angular = angular;
    r.dir = dir;
    r.bias = bias;
    r.lower = lower;
    r.upper = upper;
    r.bounce = bounce;
    rows.push_back(r);
}

// Implicit spring-damper toward `error` (target minus position) and `vt`.
void Soft(std::vector<RowSpec>& rows, bool angular, const btVector3& dir, btScalar k, btScalar c, btScalar error,
          btScalar vt, btScalar dt, btScalar lower, btScalar upper) {
    k = std::max(btScalar(0), k);
    c = std::max(btScalar(0), c);
    const btScalar h = dt * dt * k + dt * c;
    if (!(h > 0)) return;
    RowSpec r;
    r.angular = angular;
    r.dir = dir;
    r.bias = (dt * k * error + dt * c * vt) / h;
    r.gamma = 1 / h;
    r.lower = lower;
    r.upper = upper;
    rows.push_back(r);
}

// A one-sided limit on `position` (kept >= bound when `lowerSide`, else <= bound).
void LimitRow(std::vector<RowSpec>& rows, bool angular, const btVector3& dir, btScalar position, btScalar bound,
              bool lowerSide, const Detail::JointLayout::Limit& limit, btScalar unit, float spring, float damper,
              btScalar dt) {
    const btScalar contact = std::max(btScalar(0), btScalar(limit.contactDistance) * unit);
    const btScalar excess = lowerSide ? bound - position : position - bound; // > 0: past the limit
    if (excess < -contact) return;
    const btScalar lower = lowerSide ? 0 : -SIMD_INFINITY;
    const btScalar upper = lowerSide ? SIMD_INFINITY : 0;
    const btScalar sign = lowerSide ? 1 : -1;
    if (spring > 0.0f) {
        if (excess > 0) Soft(rows, angular, dir, spring, damper, sign * excess, 0, dt, lower, upper);
        return;
    }
    // Inside the limit: approach no faster than reaches it this step; past it: push back.
    const btScalar speed = excess > 0 ? kErp * excess / dt : excess / dt;
    Hard(rows, angular, dir, sign * speed, lower, upper,
         std::clamp(btScalar(limit.bounciness), btScalar(0), btScalar(1)));
}

void BuildRows(const Detail::JointLayout& L, const Frames& f, btScalar dt, std::vector<RowSpec>& rows) {
    using Motion = Detail::JointLayout::Motion;
    rows.clear();
    const btQuaternion axesRot = L.configuredInWorldSpace ? btQuaternion::getIdentity() : f.qA;
    btVector3 axes[3];
    for (int k = 0; k < 3; ++k) {
        btVector3 e(0, 0, 0);
        e[k] = 1;
        axes[k] = quatRotate(axesRot, e);
    }
    // Linear.
    const btVector3 d = f.pA - f.pB;
    btScalar x[3];
    btVector3 radial(0, 0, 0);
    bool anyLimited = false;
    for (int k = 0; k < 3; ++k) {
        x[k] = d.dot(axes[k]);
        if (L.linear[k] == Motion::Locked) Hard(rows, false, axes[k], -kErp * x[k] / dt);
        if (L.linear[k] == Motion::Limited) {
            radial += axes[k] * x[k];
            anyLimited = true;
        }
    }
    if (anyLimited) {
        const btScalar dist = radial.length();
        if (dist > btScalar(1e-7)) {
            LimitRow(rows, false, radial / dist, dist, std::max(0.0f, L.linearLimit.limit), false, L.linearLimit, 1,
                     L.linearLimitSpring, L.linearLimitDamper, dt);
        }
    }
    const btScalar targetPos[3] = {L.targetPosition.x, L.targetPosition.y, L.targetPosition.z};
    const btScalar targetVel[3] = {L.targetVelocity.x, L.targetVelocity.y, L.targetVelocity.z};
    for (int k = 0; k < 3; ++k) {
        if (L.linear[k] == Motion::Locked) continue;
        const Detail::JointLayout::Drive& drive = L.linearDrive[k];
        const btScalar bound = ImpulseBound(drive.maximumForce, dt);
        Soft(rows, false, axes[k], drive.spring, drive.damper, targetPos[k] - x[k], targetVel[k], dt, -bound, bound);
    }
    // Angular: this body's rotation since rest, in its joint frame (or in world space).
    const btQuaternion relative = f.qB.inverse() * f.qA;
    const btQuaternion sinceRest = f.rest.inverse() * relative;
    const btQuaternion sinceRestWorld = f.qA * (f.qB * f.rest).inverse();
    const btVector3 theta = RotationVector(L.configuredInWorldSpace ? sinceRestWorld : sinceRest);
    for (int k = 0; k < 3; ++k)
        if (L.angular[k] == Motion::Locked) Hard(rows, true, axes[k], -kErp * theta[k] / dt);
    if (L.angular[0] == Motion::Limited) {
        const btScalar lo = std::min(L.lowAngularXLimit.limit, L.highAngularXLimit.limit) * kDegToRad;
        const btScalar hi = std::max(L.lowAngularXLimit.limit, L.highAngularXLimit.limit) * kDegToRad;
        LimitRow(rows, true, axes[0], theta[0], lo, true, L.lowAngularXLimit, kDegToRad, L.angularXLimitSpring,
                 L.angularXLimitDamper, dt);
        LimitRow(rows, true, axes[0], theta[0], hi, false, L.highAngularXLimit, kDegToRad, L.angularXLimitSpring,
                 L.angularXLimitDamper, dt);
    }
    for (int k = 1; k < 3; ++k) {
        if (L.angular[k] != Motion::Limited) continue;
        const Detail::JointLayout::Limit& limit = k == 1 ? L.angularYLimit : L.angularZLimit;
        const btScalar sign = theta[k] < 0 ? -1 : 1;
        LimitRow(rows, true, axes[k] * sign, theta[k] * sign, std::fabs(limit.limit) * kDegToRad, false, limit,
                 kDegToRad, L.angularYZLimitSpring, L.angularYZLimitDamper, dt);
    }
    const btQuaternion target = ToBt(L.targetRotation).normalized();
    const btVector3 error =
        RotationVector(L.configuredInWorldSpace ? sinceRestWorld * target.inverse() : target.inverse() * sinceRest);
    const btScalar targetW[3] = {L.targetAngularVelocity.x, L.targetAngularVelocity.y, L.targetAngularVelocity.z};
    for (int k = 0; k < 3; ++k) {
        if (L.angular[k] == Motion::Locked) continue;
        const Detail::JointLayout::Drive& drive = L.angularDrive[k];
        const btScalar bound = ImpulseBound(drive.maximumForce, dt);
        Soft(rows, true, axes[k], drive.spring, drive.damper, -error[k], targetW[k], dt, -bound, bound);
    }
}

// A bouncy limit reflects the approach only when the body would reach the limit within this step (a
// limit row's bias is the largest approach speed that stays inside); nearer than contactDistance but
// short of the limit, it only stops the body at the limit.
btScalar Bounced(const RowSpec& r, btScalar v) {
    btScalar bias = r.bias;
    if (r.bounce > 0) {
        if (r.upper <= 0 && v > kBounceThreshold && v > bias) bias = std::min(bias, -r.bounce * v);
        if (r.lower >= 0 && v < -kBounceThreshold && v < bias) bias = std::max(bias, -r.bounce * v);
    }
    return bias;
}

// Joint settings for one step, shared by both solver forms.
struct StepInput {
    Detail::JointLayout layout;
    btVector3 localA; // anchor in this body's Bullet frame
    btQuaternion axesA; // joint axes in this body's Bullet frame
    btVector3 localB; // connected anchor in the connected frame (world when none)
    btQuaternion frameB; // the connected transform's rotation in its Bullet frame
    btQuaternion rest;
    btScalar massScale = 1;
    btScalar connectedMassScale = 1;
};

// Between two rigid bodies (or one and the world): solved in the solver's iterations with the
// mass-scaled inverse masses.
class RigidJointConstraint final : public btTypedConstraint {
public:
    RigidJointConstraint(btRigidBody& a, btRigidBody& b) : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b) {}

    StepInput input;
    btScalar stepLength = btScalar(1) / 50;
    btVector3 force{0, 0, 0}; // impulse sums of the last step
    btVector3 torque{0, 0, 0};

    void getInfo1(btConstraintInfo1* info) override {
        info->m_numConstraintRows = 0;
        info->nub = 0;
    }
    void getInfo2(btConstraintInfo2*) override {}
    void buildJacobian() override { _setupPending = true; }
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

    void solveConstraintObsolete(btSolverBody& bodyA, btSolverBody& bodyB, btScalar timeStep) override {
        if (_setupPending) Setup(bodyA, bodyB, timeStep);
        for (Row& r : _rows) {
            const btScalar v = r.linA.dot(LinearOf(bodyA)) + r.angA.dot(AngularOf(bodyA)) +
                               r.linB.dot(LinearOf(bodyB)) + r.angB.dot(AngularOf(bodyB));
            btScalar dP = (r.bias - v - r.gamma * r.applied) * r.effective;
            const btScalar next = std::clamp(r.applied + dP, r.lower, r.upper);
            dP = next - r.applied;
            r.applied = next;
            if (dP == 0) continue;
            bodyA.internalApplyImpulse(r.linA * _invMassA, _invInertiaA * r.angA, dP);
            bodyB.internalApplyImpulse(r.linB * _invMassB, _invInertiaB * r.angB, dP);
        }
        force.setZero();
        torque.setZero();
        for (const Row& r : _rows) {
            if (r.angular)
                torque += r.dir * r.applied;
            else
                force += r.dir * r.applied;
        }
    }

private:
    struct Row {
        bool angular;
        btVector3 dir, linA, angA, linB, angB;
        btScalar bias, gamma, lower, upper, effective, applied, bounce;
    };

    static btVector3 LinearOf(const btSolverBody& b) {
        return b.m_originalBody ? b.m_linearVelocity + b.m_externalForceImpulse + b.m_deltaLinearVelocity
                                : btVector3(0, 0, 0);
    }
    static btVector3 AngularOf(const btSolverBody& b) {
        return b.m_originalBody ? b.m_angularVelocity + b.m_externalTorqueImpulse + b.m_deltaAngularVelocity
                                : btVector3(0, 0, 0);
    }

    void Setup(btSolverBody& bodyA, btSolverBody& bodyB, btScalar dt) {
        _setupPending = false;
        stepLength = dt;
        const btRigidBody& a = getRigidBodyA();
        const btRigidBody& b = getRigidBodyB();
        const btTransform& ta = a.getWorldTransform();
        const btTransform& tb = b.getWorldTransform();
        Frames f;
        f.pA = ta * input.localA;
        f.qA = ta.getRotation() * input.axesA;
        const bool world = &b == &getFixedBody();
        f.pB = world ? input.localB : tb * input.localB;
        f.qB = world ? input.frameB : tb.getRotation() * input.frameB;
        f.rest = input.rest;
        std::vector<RowSpec>& specs = _specs; // kept from step to step
        BuildRows(input.layout, f, dt, specs);
        _invMassA = a.getInvMass() * input.massScale;
        _invMassB = b.getInvMass() * input.connectedMassScale;
        _invInertiaA = a.getInvInertiaTensorWorld() * input.massScale;
        _invInertiaB = b.getInvInertiaTensorWorld() * input.connectedMassScale;
        const btVector3 rA = f.pA - ta.getOrigin();
        const btVector3 rB = f.pB - tb.getOrigin();
        _rows.clear();
        for (const RowSpec& s : specs) {
            Row r{};
            r.angular = s.angular;
            r.dir = s.dir;
            if (s.angular) {
                r.linA.setZero();
                r.linB.setZero();
                r.angA = s.dir;
                r.angB = -s.dir;
            } else {
                r.linA = s.dir;
                r.angA = rA.cross(s.dir);
                r.linB = -s.dir;
                r.angB = -rB.cross(s.dir);
            }
            const btScalar K = _invMassA * r.linA.length2() + r.angA.dot(_invInertiaA * r.angA) +
                               _invMassB * r.linB.length2() + r.angB.dot(_invInertiaB * r.angB);
            if (!(K + s.gamma > SIMD_EPSILON)) continue;
            const btScalar v = r.linA.dot(LinearOf(bodyA)) + r.angA.dot(AngularOf(bodyA)) +
                               r.linB.dot(LinearOf(bodyB)) + r.angB.dot(AngularOf(bodyB));
            r.bias = Bounced(s, v);
            r.bounce = s.bounce;
            r.gamma = s.gamma;
            r.lower = s.lower;
            r.upper = s.upper;
            r.effective = 1 / (K + s.gamma);
            r.applied = 0;
            _rows.push_back(r);
        }
        TakeUpWarmStart(bodyA, bodyB);
        _rowsStep = _step;
        force.setZero();
        torque.setZero();
    }

public:
    // Warm start: each row starts from the impulse it took in the last step. Bullet runs one
    // constraint after another and sets each up on its first turn, too late for a start applied then
    // to reach the joints solved before it; so the last step's impulses go onto the bodies' velocities
    // before the step (PreApplyWarmStart), and each row takes them up as its starting impulse when it
    // is set up. Without it, a chain carrying a heavy load (a rope with a bucket) gets only part of
    // the load up to its top within the solver's iterations and sags away from its joints. Bouncing
    // limit rows start from nothing, so that their bounce is measured on the true approach.
    void PreApplyWarmStart(uint64_t step) {
        _step = step;
        _warm.clear();
        if (_rowsStep + 1 != step) return;
        btRigidBody& a = getRigidBodyA();
        btRigidBody& b = getRigidBodyB();
        const bool moveA = !a.isStaticOrKinematicObject() && a.getInvMass() > 0;
        const bool moveB = &b != &getFixedBody() && !b.isStaticOrKinematicObject() && b.getInvMass() > 0;
        if (!moveA && !moveB) return;
        const btScalar invMassA = a.getInvMass() * input.massScale;
        const btScalar invMassB = b.getInvMass() * input.connectedMassScale;
        const btMatrix3x3 invInertiaA = a.getInvInertiaTensorWorld() * input.massScale;
        const btMatrix3x3 invInertiaB = b.getInvInertiaTensorWorld() * input.connectedMassScale;
        btVector3 dvA(0, 0, 0), dwA(0, 0, 0), dvB(0, 0, 0), dwB(0, 0, 0);
        for (std::size_t i = 0; i < _rows.size(); ++i) {
            const Row& r = _rows[i];
            if (r.bounce > 0 || r.applied == 0) continue;
            Warm w;
            w.index = i;
            w.angular = r.angular;
            w.dir = r.dir;
            w.start = r.applied * kWarmStart;
            w.linA = r.linA * invMassA;
            w.angA = invInertiaA * r.angA;
            w.linB = r.linB * invMassB;
            w.angB = invInertiaB * r.angB;
            dvA += w.linA * w.start;
            dwA += w.angA * w.start;
            dvB += w.linB * w.start;
            dwB += w.angB * w.start;
            _warm.push_back(w);
        }
        if (moveA) {
            a.setLinearVelocity(a.getLinearVelocity() + dvA * a.getLinearFactor());
            a.setAngularVelocity(a.getAngularVelocity() + dwA * a.getAngularFactor());
        }
        if (moveB) {
            b.setLinearVelocity(b.getLinearVelocity() + dvB * b.getLinearFactor());
            b.setAngularVelocity(b.getAngularVelocity() + dwB * b.getAngularFactor());
        }
        if (!moveA)
            for (Warm& w : _warm) w.linA = w.angA = btVector3(0, 0, 0);
        if (!moveB)
            for (Warm& w : _warm) w.linB = w.angB = btVector3(0, 0, 0);
    }

    // Rows met again take their pre-applied impulse as their start (with this step's lever arms); the
    // impulses of rows that are gone are taken back.
    void TakeUpWarmStart(btSolverBody& bodyA, btSolverBody& bodyB) {
        for (const Warm& w : _warm) {
            bodyA.internalApplyImpulse(w.linA, w.angA, -w.start);
            bodyB.internalApplyImpulse(w.linB, w.angB, -w.start);
            if (w.index >= _rows.size()) continue;
            Row& r = _rows[w.index];
            if (r.angular != w.angular || r.bounce > 0 || r.dir.dot(w.dir) < btScalar(0.99)) continue;
            const btScalar start = std::clamp(w.start, r.lower, r.upper);
            r.applied = start;
            bodyA.internalApplyImpulse(r.linA * _invMassA, _invInertiaA * r.angA, start);
            bodyB.internalApplyImpulse(r.linB * _invMassB, _invInertiaB * r.angB, start);
        }
        _warm.clear();
    }

private:
    bool _setupPending = true;
    std::vector<RowSpec> _specs;
    struct Warm {
        std::size_t index;
        bool angular;
        btVector3 dir, linA, angA, linB, angB; // velocity changes per unit impulse, as pre-applied
        btScalar start;
    };

    std::vector<Row> _rows;
    std::vector<Warm> _warm;
    uint64_t _step = 0; // the step being solved
    uint64_t _rowsStep = 0; // the step _rows were solved in
    btScalar _invMassA = 0, _invMassB = 0;
    btMatrix3x3 _invInertiaA, _invInertiaB;
};

// Between a rigid body (this joint's) and an articulated link: rows of the multibody solver. The rows
// are solved in units of the true impulse times this body's scale (massScale, or what the clamped ratio
// leaves of it), so this body keeps its own response and the link's is scaled by the ratio
// connectedMassScale / massScale; softness and impulse bounds are carried into those units, and Collect
// converts back.
class LinkJointConstraint final : public btMultiBodyConstraint {
public:
    LinkJointConstraint(btMultiBody* body, int link, btRigidBody* rigid)
        : btMultiBodyConstraint(body, nullptr, link, -1, kMaxRows, false, MULTIBODY_CONSTRAINT_FIXED), _rigid(rigid) {
        m_maxAppliedImpulse = SIMD_INFINITY;
        finalizeMultiDof();
    }

    StepInput input;
    btScalar stepLength = btScalar(1) / 50;
    btVector3 force{0, 0, 0};
    btVector3 torque{0, 0, 0};

    btRigidBody* rigid() const noexcept { return _rigid; }

    void finalizeMultiDof() override {
        allocateJacobiansMultiDof();
        m_numDofsFinalized = m_jacSizeBoth;
    }

    int getIslandIdA() const override {
        if (const btMultiBodyLinkCollider* own =
                m_linkA < 0 ? m_bodyA->getBaseCollider() : m_bodyA->getLink(m_linkA).m_collider)
            if (own->getIslandTag() >= 0) return own->getIslandTag();
        if (const btMultiBodyLinkCollider* col = m_bodyA->getBaseCollider())
            if (col->getIslandTag() >= 0) return col->getIslandTag();
        for (int i = 0; i < m_bodyA->getNumLinks(); ++i)
            if (m_bodyA->getLink(i).m_collider && m_bodyA->getLink(i).m_collider->getIslandTag() >= 0)
                return m_bodyA->getLink(i).m_collider->getIslandTag();
        return -1;
    }
    int getIslandIdB() const override { return Dynamic() ? _rigid->getIslandTag() : -1; }
    void debugDraw(btIDebugDraw*) override {}

    // Recovers the applied impulses after the step (in true units).
    void Collect() {
        force.setZero();
        torque.setZero();
        for (std::size_t i = 0; i < _dirs.size(); ++i) {
            const btScalar p = getAppliedImpulse(static_cast<int>(i)) / _ownScale;
            if (_angular[i])
                torque += _dirs[i] * p;
            else
                force += _dirs[i] * p;
        }
    }

    void createConstraintRows(btMultiBodyConstraintArray& rows, btMultiBodyJacobianData& data,
                              const btContactSolverInfo& info) override {
        if (m_numDofsFinalized != m_jacSizeBoth) finalizeMultiDof();
        for (int r = 0; r < m_numRows; ++r) internalSetAppliedImpulse(r, 0);
        const btScalar dt = info.m_timeStep;
        stepLength = dt;
        const btTransform& ta = _rigid->getWorldTransform();
        const btTransform tb =
            m_linkA < 0 ? m_bodyA->getBaseWorldTransform() : m_bodyA->getLink(m_linkA).m_cachedWorldTransform;
        Frames f;
        f.pA = ta * input.localA;
        f.qA = ta.getRotation() * input.axesA;
        f.pB = tb * input.localB;
        f.qB = tb.getRotation() * input.frameB;
        f.rest = input.rest;
        std::vector<RowSpec>& specs = _specs; // kept from step to step
        BuildRows(input.layout, f, dt, specs);
        if (static_cast<int>(specs.size()) > m_numRows) specs.resize(static_cast<std::size_t>(m_numRows));
        _dirs.clear();
        _angular.clear();

        // The rigid body's place in the solver, when it moves under the joint.
        int solverId = -1;
        if (Dynamic()) {
            const int id = _rigid->getCompanionId();
            if (data.m_solverBodyPool != nullptr && id >= 0 && id < data.m_solverBodyPool->size() &&
                data.m_solverBodyPool->at(id).m_originalBody == _rigid)
                solverId = id;
        }
        // Rows that move the same few degrees of freedom of the link are nearly dependent; once the link
        // responds far more readily than this body, the solver's iterations no longer converge within a
        // step (the link barely moves). So the ratio is applied within 1:100 either way.
        const btScalar ratio = std::clamp(input.connectedMassScale / input.massScale, kMinLinkRatio, kMaxLinkRatio);
        const btScalar ownScale = input.connectedMassScale / ratio; // the scale the rows are solved in
        _ownScale = ownScale;
        const btVector3 rA = f.pA - ta.getOrigin();
        const btVector3 zero(0, 0, 0);
        const int ndof = m_bodyA->getNumDofs() + 6;
        for (std::size_t i = 0; i < specs.size(); ++i) {
            const RowSpec& s = specs[i];
            btMultiBodySolverConstraint& row = rows.expandNonInitializing();
            row.m_orgConstraint = this;
            row.m_orgDofIndex = static_cast<int>(i);
            row.m_multiBodyA = m_bodyA;
            row.m_linkA = m_linkA;
            row.m_solverBodyIdA = -1;
            row.m_multiBodyB = nullptr;
            row.m_linkB = -1;
            row.m_solverBodyIdB = solverId;
            row.m_friction = 0;
            row.m_frictionIndex = 0;
            row.m_overrideNumSolverIterations = 0;
            row.m_appliedImpulse = 0;
            row.m_appliedPushImpulse = 0;
            row.m_rhsPenetration = 0;
            row.m_contactNormal1 = zero;
            row.m_relpos1CrossNormal = zero;
            row.m_angularComponentA = zero;

            // The link's side: minus its velocity along the row.
            row.m_deltaVelAindex = m_bodyA->getCompanionId();
            if (row.m_deltaVelAindex < 0) {
                row.m_deltaVelAindex = data.m_deltaVelocities.size();
                m_bodyA->setCompanionId(row.m_deltaVelAindex);
                data.m_deltaVelocities.resize(data.m_deltaVelocities.size() + ndof);
            }
            row.m_jacAindex = data.m_jacobians.size();
            data.m_jacobians.resize(data.m_jacobians.size() + ndof);
            data.m_deltaVelocitiesUnitImpulse.resize(data.m_deltaVelocitiesUnitImpulse.size() + ndof);
            btScalar* jac = &data.m_jacobians[row.m_jacAindex];
            for (int k = 0; k < ndof; ++k) jac[k] = 0;
            if (s.angular)
                m_bodyA->fillConstraintJacobianMultiDof(m_linkA, f.pB, -s.dir, zero, jac, data.scratch_r,
                                                        data.scratch_v, data.scratch_m);
            else
                m_bodyA->fillConstraintJacobianMultiDof(m_linkA, f.pB, zero, -s.dir, jac, data.scratch_r,
                                                        data.scratch_v, data.scratch_m);
            btScalar* delta = &data.m_deltaVelocitiesUnitImpulse[row.m_jacAindex];
            m_bodyA->calcAccelerationDeltasMultiDof(jac, delta, data.scratch_r, data.scratch_v);
            btScalar K = 0;
            btScalar v = 0;
            for (int k = 0; k < ndof; ++k) {
                delta[k] *= ratio;
                K += jac[k] * delta[k];
                v += m_bodyA->getVelocityVector()[k] * jac[k];
            }

            // This body's side.
            const btVector3 n = s.angular ? zero : s.dir;
            const btVector3 rxn = s.angular ? s.dir : rA.cross(s.dir);
            row.m_contactNormal2 = n;
            row.m_relpos2CrossNormal = rxn;
            if (solverId >= 0) {
                const btSolverBody& sb = data.m_solverBodyPool->at(solverId);
                row.m_angularComponentB = _rigid->getInvInertiaTensorWorld() * rxn * _rigid->getAngularFactor();
                K += n.dot(n * sb.internalGetInvMass()) + rxn.dot(row.m_angularComponentB);
                v += n.dot(sb.m_linearVelocity + sb.m_externalForceImpulse) +
                     rxn.dot(sb.m_angularVelocity + sb.m_externalTorqueImpulse);
            } else {
                row.m_angularComponentB = zero;
                v += n.dot(_rigid->getLinearVelocity()) + rxn.dot(_rigid->getAngularVelocity());
            }

            const btScalar gamma = s.gamma / ownScale;
            row.m_lowerLimit = s.lower * ownScale;
            row.m_upperLimit = s.upper * ownScale;
            if (K + gamma > SIMD_EPSILON) {
                const btScalar jd = 1 / (K + gamma);
                row.m_jacDiagABInv = jd;
                row.m_rhs = (Bounced(s, v) - v) * jd;
                row.m_cfm = gamma * jd;
            } else {
                row.m_jacDiagABInv = 0;
                row.m_rhs = 0;
                row.m_cfm = 0;
            }
            _dirs.push_back(s.dir);
            _angular.push_back(s.angular);
        }
    }

private:
    bool Dynamic() const {
        return _rigid != nullptr && !_rigid->isStaticOrKinematicObject() && _rigid->getInvMass() > 0;
    }

    btRigidBody* _rigid;
    btScalar _ownScale = 1;
    std::vector<RowSpec> _specs;
    std::vector<btVector3> _dirs;
    std::vector<bool> _angular;
};

// Counts the steps joints took part in, so that a joint warm-starts only from the step just before.
uint64_t g_jointStep = 0;

// Active joints, in enable order.
std::vector<Joint*>& ActiveJoints() {
    static std::vector<Joint*> joints;
    return joints;
}

} // namespace

namespace Detail {

struct JointState {
    bool configured = false;
    bool restKnown = false; // the rest rotation is taken again only when the connected body changes
    bool broken = false;
    bool warnedNoBody = false;
    Quaternion rest = Quaternion::identity();
    std::unique_ptr<RigidJointConstraint> rigid;
    std::unique_ptr<LinkJointConstraint> link;
    btRigidBody* ownBody = nullptr;
    btRigidBody* otherBody = nullptr; // null: the world
    btMultiBody* multiBody = nullptr;
    int linkIndex = -1;
    btCollisionObject* ignoredLinkObject = nullptr;
    bool inWorld = false;
    bool pairsInvalidated = false;
    const void* lastTarget = nullptr; // the connected component the joint was configured against
    Vector3 lastConnectedPoint; // the connected anchor in world space at the last step with a target
};

} // namespace Detail

namespace {

btRigidBody* BulletBodyOf(RigidBody* body) {
    btCollisionObject* object = body != nullptr ? body->hostCollisionObject() : nullptr;
    return object != nullptr ? btRigidBody::upcast(object) : nullptr;
}

void Configure(Joint& joint, Detail::JointState& s, const Transform* connected, bool lostTarget) {
    const Transform& own = joint.transform();
    // The connected body is gone: hold to the world where the connection was.
    if (lostTarget && !joint.autoConfigureConnectedAnchor()) joint.SetConnectedAnchor(s.lastConnectedPoint);
    if (joint.autoConfigureConnectedAnchor()) {
        const Vector3 world = own.TransformPoint(joint.anchor());
        joint.SetConnectedAnchor(connected != nullptr ? connected->InverseTransformPoint(world) : world);
    }
    s.configured = true;
    if (s.restKnown) return; // an anchor moved: the rest rotation stays, or a locked joint would creep
    s.rest = connected != nullptr ? Quaternion::Inverse(connected->rotation()) * own.rotation() : own.rotation();
    s.rest = s.rest.normalized();
    s.restKnown = true;
}

} // namespace

// The step ------------------------------------------------------------------------------------------

void Detail::JointSystem::BeforeStep(float /*deltaTime*/) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (world == nullptr) return;
    btMultiBodyDynamicsWorld& dw = world->dynamicsWorld();
    ++g_jointStep;
    // A copy (joints may be disabled meanwhile), in a buffer kept from step to step.
    static std::vector<Joint*> joints;
    joints = ActiveJoints();
    for (Joint* joint : joints) {
        JointState& s = *joint->_state;
        if (s.broken) continue;
        RigidBody* ownComponent = joint->GetComponent<RigidBody>();
        btRigidBody* own = BulletBodyOf(ownComponent);
        if (ownComponent == nullptr) {
            if (!s.warnedNoBody) {
                s.warnedNoBody = true;
                Log::Error("The joint on '" + joint->sceneObject().name() + "' needs a rigid body on its object.",
                           joint);
            }
            continue;
        }
        if (own == nullptr) continue;
        RigidBody* otherComponent = joint->connectedBody();
        ArticulationBody* otherLink = otherComponent == nullptr ? joint->connectedArticulationBody() : nullptr;
        btRigidBody* other = nullptr;
        btMultiBody* mb = nullptr;
        int linkIndex = -1;
        const Transform* connectedTransform = nullptr;
        btTransform connectedFrame = btTransform::getIdentity();
        if (otherComponent != nullptr) {
            other = BulletBodyOf(otherComponent);
            if (other == nullptr || other == own) continue;
            connectedTransform = &otherComponent->transform();
            connectedFrame = other->getWorldTransform();
        } else if (otherLink != nullptr) {
            mb = ArticulationAccess::MultiBody(*otherLink);
            if (mb == nullptr) continue;
            linkIndex = ArticulationAccess::LinkIndex(*otherLink);
            connectedTransform = &otherLink->transform();
            connectedFrame =
                linkIndex < 0 ? mb->getBaseWorldTransform() : mb->getLink(linkIndex).m_cachedWorldTransform;
        }
        const void* target = otherComponent != nullptr ? static_cast<const void*>(otherComponent) : otherLink;
        const bool lostTarget = target == nullptr && s.lastTarget != nullptr;
        if (target != s.lastTarget) {
            s.configured = false;
            s.restKnown = false;
        }
        s.lastTarget = target;
        if (!s.configured) Configure(*joint, s, connectedTransform, lostTarget);
        if (connectedTransform != nullptr)
            s.lastConnectedPoint = connectedTransform->TransformPoint(joint->connectedAnchor());

        StepInput input;
        joint->DescribeLayout(input.layout);
        const btTransform ownFrame = own->getWorldTransform();
        const Transform& ot = joint->transform();
        input.localA = ownFrame.inverse() * ToBt(ot.TransformPoint(joint->anchor()));
        input.axesA = ownFrame.getRotation().inverse() * ToBt(ot.rotation());
        if (connectedTransform != nullptr) {
            input.localB =
                connectedFrame.inverse() * ToBt(connectedTransform->TransformPoint(joint->connectedAnchor()));
            input.frameB = connectedFrame.getRotation().inverse() * ToBt(connectedTransform->rotation());
        } else {
            input.localB = ToBt(joint->connectedAnchor());
            input.frameB = btQuaternion::getIdentity();
        }
        input.rest = ToBt(s.rest);
        input.massScale = joint->massScale();
        input.connectedMassScale = joint->connectedMassScale();

        const bool collide = joint->enableCollision();
        if (mb != nullptr) {
            if (s.rigid) s.rigid.reset();
            if (!s.link || s.ownBody != own || s.multiBody != mb || s.linkIndex != linkIndex) {
                s.link = std::make_unique<LinkJointConstraint>(mb, linkIndex, own);
                s.pairsInvalidated = false;
            }
            s.link->input = input;
            dw.addMultiBodyConstraint(s.link.get());
            if (!collide) {
                s.ignoredLinkObject = ArticulationAccess::LinkObject(*otherLink);
                ArticulationAccess::SetIgnoreCollision(*otherLink, own, true);
            }
            otherLink->WakeUp();
        } else {
            if (s.link) s.link.reset();
            btRigidBody& b = other != nullptr ? *other : btTypedConstraint::getFixedBody();
            if (!s.rigid || s.ownBody != own || s.otherBody != other) {
                s.rigid = std::make_unique<RigidJointConstraint>(*own, b);
                s.pairsInvalidated = false;
            }
            s.rigid->input = input;
            s.rigid->PreApplyWarmStart(g_jointStep);
            dw.addConstraint(s.rigid.get(), !collide);
            if (other != nullptr && !other->isStaticOrKinematicObject()) other->activate();
        }
        if (!own->isStaticOrKinematicObject()) own->activate();
        s.ownBody = own;
        s.otherBody = other;
        s.multiBody = mb;
        s.linkIndex = linkIndex;
        s.inWorld = true;
        if (!collide && !s.pairsInvalidated) {
            world->InvalidatePairs(*own);
            if (other != nullptr) world->InvalidatePairs(*other);
            if (otherLink != nullptr)
                if (btCollisionObject* obj = ArticulationAccess::LinkObject(*otherLink)) world->InvalidatePairs(*obj);
            s.pairsInvalidated = true;
        }
    }
}

void Detail::JointSystem::AfterStep(float deltaTime) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (world == nullptr) return;
    btMultiBodyDynamicsWorld& dw = world->dynamicsWorld();
    static std::vector<Joint*> joints;
    joints = ActiveJoints();
    for (Joint* joint : joints) {
        JointState& s = *joint->_state;
        if (!s.inWorld) continue;
        s.inWorld = false;
        btVector3 force(0, 0, 0), torque(0, 0, 0);
        btScalar step = deltaTime;
        if (s.link) {
            dw.removeMultiBodyConstraint(s.link.get());
            s.link->Collect();
            force = s.link->force;
            torque = s.link->torque;
            step = s.link->stepLength;
            if (ArticulationBody* otherLink = joint->connectedArticulationBody())
                if (ArticulationAccess::LinkObject(*otherLink) == s.ignoredLinkObject)
                    ArticulationAccess::SetIgnoreCollision(*otherLink, s.ownBody, false);
            s.ignoredLinkObject = nullptr;
        }
        if (s.rigid) {
            dw.removeConstraint(s.rigid.get());
            force = s.rigid->force;
            torque = s.rigid->torque;
            step = s.rigid->stepLength;
        }
        if (!(step > 0)) continue;
        const float f = static_cast<float>(force.length() / step);
        const float t = static_cast<float>(torque.length() / step);
        if (f > joint->breakForce() || t > joint->breakTorque()) {
            s.broken = true;
            s.rigid.reset();
            s.link.reset();
            Object::Destroy(joint);
        }
    }
}

// Joint ----------------------------------------------------------------------------------------------

Joint::Joint() : _state(std::make_unique<Detail::JointState>()) {}

Joint::Joint(const Joint& other)
    : Component(other), _connectedBody(other._connectedBody),
      _connectedArticulationBody(other._connectedArticulationBody), _anchor(other._anchor),
      _connectedAnchor(other._connectedAnchor), _autoConfigureConnectedAnchor(other._autoConfigureConnectedAnchor),
      _massScale(other._massScale), _connectedMassScale(other._connectedMassScale),
      _enableCollision(other._enableCollision), _breakForce(other._breakForce), _breakTorque(other._breakTorque),
      _enablePreprocessing(other._enablePreprocessing), _state(std::make_unique<Detail::JointState>()) {}

Joint::~Joint() {
    auto& all = ActiveJoints();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Joint::OnComponentEnable() {
    PhysicsWorld::Instance();
    Detail::ArticulationAccess::EnsureStepHooks();
    auto& all = ActiveJoints();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Joint::OnComponentDisable() {
    auto& all = ActiveJoints();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

RigidBody* Joint::connectedBody() const noexcept { return _connectedBody.Get(); }
ArticulationBody* Joint::connectedArticulationBody() const noexcept { return _connectedArticulationBody.Get(); }

void Joint::Reconfigure() noexcept {
    _state->configured = false;
    _state->restKnown = false;
}

bool Joint::RefusedAsOwnBody(const Component* body) {
    if (body == nullptr || body != static_cast<const Component*>(GetComponent<RigidBody>())) return false;
    Log::Error("The joint on '" + sceneObject().name() + "' cannot be connected to its own body.", this);
    return true;
}

void Joint::SetConnectedBody(RigidBody* body) {
    if (RefusedAsOwnBody(body)) return;
    // Chosen, not lost: a null body means the world at the connected anchor as it stands.
    _state->lastTarget = nullptr;
    _connectedBody = Handle<RigidBody>(body);
    if (body != nullptr) _connectedArticulationBody = nullptr;
    Reconfigure();
}

void Joint::SetConnectedArticulationBody(ArticulationBody* body) {
    _state->lastTarget = nullptr;
    _connectedArticulationBody = Handle<ArticulationBody>(body);
    if (body != nullptr) _connectedBody = nullptr;
    Reconfigure();
}

void Joint::SetAnchor(Vector3 value) {
    if (!IsFinite(value)) return;
    // Set again unchanged (as a machine re-placing its anchors every frame does), it leaves the joint
    // as it is: re-placing the connected anchor would take the step's sag as the new rest.
    if (value.ExactlyEquals(_anchor)) return;
    _anchor = value;
    if (_autoConfigureConnectedAnchor) _state->configured = false;
}

void Joint::SetConnectedAnchor(Vector3 value) {
    if (!IsFinite(value)) return;
    _connectedAnchor = value;
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    if (_autoConfigureConnectedAnchor == value) return;
    _autoConfigureConnectedAnchor = value;
    if (value) Reconfigure();
}

void Joint::SetMassScale(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("A joint's mass scale must be positive and finite.", this);
        return;
    }
    _massScale = value;
}

void Joint::SetConnectedMassScale(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("A joint's connected mass scale must be positive and finite.", this);
        return;
    }
    _connectedMassScale = value;
}

void Joint::SetBreakForce(float value) {
    if (std::isnan(value)) return;
    _breakForce = std::max(0.0f, value);
}

void Joint::SetBreakTorque(float value) {
    if (std::isnan(value)) return;
    _breakTorque = std::max(0.0f, value);
}

} // namespace Engine
