#pragma once
// The transform math of the game. Every operation takes any transform type of its own (ITransform
// objects, TransformStruct, poses, the parented transforms) and reads it only through the contract's
// members, bound to the concrete type at each call: a value transform is never boxed into a shared
// object, and nothing allocates except ToWrapper.
//
// Notation in the comments: P, R, S are a transform's world position, rotation and scale; (x) is the
// per-component product. No operation tests IsNull: a transform that cannot answer raises its own
// error at the first member read, and writes made before that stay made.
#include <cmath>
#include <concepts>
#include <memory>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/transforms/TransformStruct.h"
#include "packages/common/transforms/TransformWrapper.h"

namespace Verrin::Common {

// Shared transform objects (TransformClass, wrappers, the parented transforms) as opposed to value
// transforms. The two differ where an operation writes into an output transform.
template <class T>
concept SharedTransform = std::derived_from<T, ITransform> && WritableTransform<T>;
template <class T>
concept ValueTransform = WritableTransform<T> && !std::derived_from<T, ITransform>;

struct TransformUtil {
    // Matrix decomposition ---------------------------------------------------------------------

    // The translation column (m03, m13, m23).
    static constexpr Engine::Vector3 GetPosition(const Engine::Matrix4x4& m) { return {m.m03, m.m13, m.m23}; }
    // The lengths of the first three columns, each over all four rows (never negative).
    static Engine::Vector3 GetScale(const Engine::Matrix4x4& m);
    // The unit rotation of the first three columns with their scale divided out, so that a scaled
    // translation-rotation-scale matrix gives its rotation. A zero column is used as it stands.
    static Engine::Quaternion GetRotation(const Engine::Matrix4x4& m);

    // Points, vectors, directions and rotations -------------------------------------------------

    // R * (point (x) S) + P; without includeScale R * point + P.
    template <ReadableTransform T>
    static Engine::Vector3 TransformPoint(const T& t, Engine::Vector3 point, bool includeScale = true) {
        const Engine::Vector3 p = includeScale ? Engine::Vector3::Scale(point, t.scale()) : point;
        return t.rotation() * p + t.position();
    }

    // R^-1 * (point - P), then with includeScale divided by S per component. A scale that is zero as a
    // whole (squared length below 9.99999944e-11) gives (0, 0, 0); a single zero component gives an
    // infinite factor on that axis.
    template <ReadableTransform T>
    static Engine::Vector3 InverseTransformPoint(const T& t, Engine::Vector3 point, bool includeScale = true) {
        const Engine::Vector3 d = Engine::Quaternion::Inverse(t.rotation()) * (point - t.position());
        if (!includeScale) return d;
        return Engine::Vector3::Scale(d, InverseScale(t.scale()));
    }

    // R * (vector (x) S). There is no inverse of this one.
    template <ReadableTransform T>
    static Engine::Vector3 TransformVector(const T& t, Engine::Vector3 vector) {
        return t.rotation() * Engine::Vector3::Scale(vector, t.scale());
    }
    template <ReadableTransform T>
    static Engine::Vector3 TransformDirection(const T& t, Engine::Vector3 direction) {
        return t.rotation() * direction;
    }
    template <ReadableTransform T>
    static Engine::Vector3 InverseTransformDirection(const T& t, Engine::Vector3 direction) {
        return Engine::Quaternion::Inverse(t.rotation()) * direction;
    }
    template <ReadableTransform T>
    static Engine::Quaternion TransformRotation(const T& t, Engine::Quaternion rotation) {
        return t.rotation() * rotation;
    }
    template <ReadableTransform T>
    static Engine::Quaternion InverseTransformRotation(const T& t, Engine::Quaternion rotation) {
        return Engine::Quaternion::Inverse(t.rotation()) * rotation;
    }
    static Engine::Quaternion TransformRotation(const Engine::Transform& t, Engine::Quaternion rotation);
    static Engine::Quaternion InverseTransformRotation(const Engine::Transform& t, Engine::Quaternion rotation);

    // Representations ----------------------------------------------------------------------------

    // P, R and the transform's local scale.
    template <ReadableTransform T>
    static TransformStruct ToStruct(const T& t) {
        return TransformStruct::Copy(t);
    }
    // World position, rotation and lossy scale.
    static TransformStruct ToStruct(const Engine::Transform& t);
    static TransformStruct ToStruct(const Engine::Transform& t, bool useLocal);
    // A new wrapper over the engine transform (the only operation here that allocates).
    static std::shared_ptr<TransformWrapper> ToWrapper(Engine::Transform& t);

    // The engine's pose of P and R.
    template <ReadableTransform T>
    static Engine::Pose ToPose(const T& t) {
        return {t.position(), t.rotation()};
    }

    // Translation * rotation * scale of P, R, S: maps a local point p to R * (p (x) S) + P.
    template <ReadableTransform T>
    static Engine::Matrix4x4 ToMatrix(const T& t) {
        return Engine::Matrix4x4::TRS(t.position(), t.rotation(), t.scale());
    }
    // Position, then rotation (both world), then local scale, from the decomposition.
    template <WritableTransform T>
    static void FromMatrix(T& t, const Engine::Matrix4x4& matrix) {
        t.SetPosition(GetPosition(matrix));
        t.SetRotation(GetRotation(matrix));
        t.SetLocalScale(GetScale(matrix));
    }

    // Arithmetic ---------------------------------------------------------------------------------

    // a.P + b.P, a.R * b.R, a.S + b.S ((0, 0, 0) with ignoreScale).
    template <ReadableTransform A, ReadableTransform B>
    static TransformStruct Add(const A& a, const B& b, bool ignoreScale = false) {
        return {a.position() + b.position(), a.rotation() * b.rotation(),
                ignoreScale ? Engine::Vector3::zero() : a.scale() + b.scale()};
    }
    // a.P - b.P, a.R * b.R^-1, a.S - b.S ((0, 0, 0) with ignoreScale).
    template <ReadableTransform A, ReadableTransform B>
    static TransformStruct Subtract(const A& a, const B& b, bool ignoreScale = false) {
        return {a.position() - b.position(), a.rotation() * Engine::Quaternion::Inverse(b.rotation()),
                ignoreScale ? Engine::Vector3::zero() : a.scale() - b.scale()};
    }

    // Copying ------------------------------------------------------------------------------------

    // The destination's world position and rotation, then (unless skipScale) its local scale.
    template <ReadableTransform S, WritableTransform D>
    static void CopyTransformTo(const S& original, D& destination, bool skipScale = false) {
        destination.SetPosition(original.position());
        destination.SetRotation(original.rotation());
        if (!skipScale) destination.SetLocalScale(original.localScale());
    }
    // The destination's local position and rotation, then (unless skipScale) its local scale.
    template <ReadableTransform S, WritableTransform D>
    static void CopyLocalTransformTo(const S& original, D& destination, bool skipScale = false) {
        destination.SetLocalPosition(original.localPosition());
        destination.SetLocalRotation(original.localRotation());
        if (!skipScale) destination.SetLocalScale(original.localScale());
    }

    // Motion -------------------------------------------------------------------------------------

    // Velocity and angular velocity (radians per unit of deltaTime) from two samples. The turn is the
    // step from the previous rotation in its own axes, used as the angle-axis split gives it (0 to 360
    // degrees: more than half a turn is not taken the short way). deltaTime must not be 0.
    template <ReadableTransform A, ReadableTransform B>
    static void GetVelocities(const A& transform, const B& prevTransform, Engine::Vector3& velocity,
                              Engine::Vector3& angularVelocity, float deltaTime) {
        velocity = (transform.position() - prevTransform.position()) / deltaTime;
        const Engine::Quaternion delta = Engine::Quaternion::Inverse(prevTransform.rotation()) * transform.rotation();
        float angleDegrees = 0.0f;
        Engine::Vector3 axis;
        delta.ToAngleAxis(angleDegrees, axis);
        angularVelocity = axis * (angleDegrees * 0.017453292f) / deltaTime;
    }
    // The change per sample (deltaTime 1).
    template <ReadableTransform A, ReadableTransform B>
    static void GetVelocities(const A& transform, const B& prevTransform, Engine::Vector3& velocity,
                              Engine::Vector3& angularVelocity) {
        GetVelocities(transform, prevTransform, velocity, angularVelocity, 1.0f);
    }

    // Steps current towards target by at most maxDistanceDelta and maxDegreesDelta (negative values
    // move and turn away).
    template <WritableTransform C, ReadableTransform T>
    static void MoveTowards(C& current, const T& target, float maxDistanceDelta, float maxDegreesDelta) {
        const Engine::Vector3 from = current.position();
        const Engine::Vector3 to = target.position();
        const Engine::Vector3 d = to - from;
        const float s = d.sqrMagnitude();
        const bool arrives = s == 0.0f || (maxDistanceDelta >= 0.0f && s <= maxDistanceDelta * maxDistanceDelta);
        current.SetPosition(arrives ? to : from + d / std::sqrt(s) * maxDistanceDelta);

        const Engine::Quaternion fromRotation = current.rotation();
        const Engine::Quaternion toRotation = target.rotation();
        const float k = Engine::Mathf::Min(std::fabs(Engine::Quaternion::Dot(fromRotation, toRotation)), 1.0f);
        const float angle = k > 0.999999f ? 0.0f : 2.0f * std::acos(k) * 57.29578f;
        current.SetRotation(angle == 0.0f ? toRotation
                                          : Engine::Quaternion::SlerpUnclamped(
                                                fromRotation, toRotation,
                                                Engine::Mathf::Min(1.0f, maxDegreesDelta / angle)));
    }

    // Turns the transform by angle degrees about the line through point along axis (world space): the
    // position orbits the line and the rotation turns by the same world-space turn.
    template <WritableTransform T>
    static void RotateAround(T& transform, Engine::Vector3 point, Engine::Vector3 axis, float angle) {
        const Engine::Quaternion q = Engine::Quaternion::AngleAxis(angle, axis);
        transform.SetPosition(point + q * (transform.position() - point));
        transform.SetRotation(q * transform.rotation());
    }

    // Local and world conversion ----------------------------------------------------------------
    //
    // LocalToWorld reads the child's values as values local to parent; WorldToLocal expresses the
    // child's world values in parent's space. The child is read through its world members (an engine
    // child gives its world position, world rotation and local scale). A scale is converted like a
    // direction (turned by the parent's rotation or its inverse), not multiplied or divided.

    // Engine parent: its full local-to-world matrix for the point, its world rotation for the scale;
    // ignoreScale gives scale (0, 0, 0).
    static TransformStruct LocalToWorld(const Engine::Transform& parent, const Engine::Transform& child,
                                        bool ignoreScale = false);
    template <ReadableTransform C>
    static TransformStruct LocalToWorld(const Engine::Transform& parent, const C& child, bool ignoreScale = false) {
        return EngineLocalToWorld(parent, child.position(), child.rotation(), child.scale(), ignoreScale);
    }
    // ignoreScale gives scale (1, 1, 1).
    template <ReadableTransform P, ReadableTransform C>
    static TransformStruct LocalToWorld(const P& parent, const C& child, bool ignoreScale = false) {
        return {TransformPoint(parent, child.position(), true), TransformRotation(parent, child.rotation()),
                ignoreScale ? Engine::Vector3::one() : TransformDirection(parent, child.scale())};
    }
    // Into an output transform (value or shared): world position, world rotation, then (unless
    // ignoreScale, which leaves it as it was) the local scale.
    template <ReadableTransform P, ReadableTransform C, WritableTransform O>
    static void LocalToWorld(const P& parent, const C& child, O& output, bool ignoreScale = false) {
        output.SetPosition(TransformPoint(parent, child.position(), true));
        output.SetRotation(TransformRotation(parent, child.rotation()));
        if (!ignoreScale) output.SetLocalScale(TransformDirection(parent, child.scale()));
    }

    // Engine parent: its full inverse matrix for the point, its world rotation for the scale;
    // ignoreScale gives scale (0, 0, 0).
    static TransformStruct WorldToLocal(const Engine::Transform& parent, const Engine::Transform& child,
                                        bool ignoreScale = false);
    template <ReadableTransform C>
    static TransformStruct WorldToLocal(const Engine::Transform& parent, const C& child, bool ignoreScale = false) {
        return EngineWorldToLocal(parent, child.position(), child.rotation(), child.scale(), ignoreScale);
    }
    // ignoreScale gives scale (0, 0, 0).
    template <ReadableTransform P, ReadableTransform C>
    static TransformStruct WorldToLocal(const P& parent, const C& child, bool ignoreScale = false) {
        return {InverseTransformPoint(parent, child.position(), true), InverseTransformRotation(parent, child.rotation()),
                ignoreScale ? Engine::Vector3::zero() : InverseTransformDirection(parent, child.scale())};
    }
    // Into a value output: position, rotation, then (unless ignoreScale, which leaves it) local scale.
    template <ReadableTransform P, ReadableTransform C, ValueTransform O>
    static void WorldToLocal(const P& parent, const C& child, O& output, bool ignoreScale = false) {
        output.SetPosition(InverseTransformPoint(parent, child.position(), true));
        output.SetRotation(InverseTransformRotation(parent, child.rotation()));
        if (!ignoreScale) output.SetLocalScale(InverseTransformDirection(parent, child.scale()));
    }
    // Into a shared output, as grab offsets use it: with ignoreScale the position is not divided by the
    // parent's scale and the output's local scale becomes (1, 1, 1); otherwise as the value form. The
    // scale is not parent scale (x) child scale: that would scale up on the way into the parent's space,
    // and LocalToWorld followed by WorldToLocal would no longer give the child's scale back.
    template <ReadableTransform P, ReadableTransform C, SharedTransform O>
    static void WorldToLocal(const P& parent, const C& child, O& output, bool ignoreScale = false) {
        output.SetPosition(InverseTransformPoint(parent, child.position(), !ignoreScale));
        output.SetRotation(InverseTransformRotation(parent, child.rotation()));
        output.SetLocalScale(ignoreScale ? Engine::Vector3::one() : InverseTransformDirection(parent, child.scale()));
    }

    // The position and rotation of WorldToLocal(parent, transform).
    template <class T, class P>
    static Engine::Vector3 GetLocalPosition(const T& transform, const P& parent) {
        return WorldToLocal(parent, transform, false).localPosition();
    }
    template <class T, class P>
    static Engine::Quaternion GetLocalRotation(const T& transform, const P& parent) {
        return WorldToLocal(parent, transform, false).localRotation();
    }

private:
    // (1/Sx, 1/Sy, 1/Sz), or (0, 0, 0) for a scale that is zero as a whole.
    static Engine::Vector3 InverseScale(Engine::Vector3 s) {
        if (s.sqrMagnitude() < 9.99999944e-11f) return Engine::Vector3::zero();
        return {1.0f / s.x, 1.0f / s.y, 1.0f / s.z};
    }
    static TransformStruct EngineLocalToWorld(const Engine::Transform& parent, Engine::Vector3 position,
                                              Engine::Quaternion rotation, Engine::Vector3 scale, bool ignoreScale);
    static TransformStruct EngineWorldToLocal(const Engine::Transform& parent, Engine::Vector3 position,
                                              Engine::Quaternion rotation, Engine::Vector3 scale, bool ignoreScale);
};

} // namespace Verrin::Common
