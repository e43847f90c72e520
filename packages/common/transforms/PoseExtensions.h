#pragma once
// Parent and child frame conversions for the engine's plain pose (position and rotation) and for any
// transform. Note the argument order: the plain-pose forms take (parent, child), the transform forms
// (child, parent). "Inverse" is the true quaternion inverse throughout.
#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/transforms/TransformStruct.h"
#include "packages/common/transforms/TransformUtil.h"

namespace Engine {
class Transform;
}

namespace Verrin::Common {

// parent position + parent rotation * child position; parent rotation * child rotation.
inline Engine::Pose LocalToWorld(const Engine::Pose& parent, const Engine::Pose& child) {
    return {parent.position + parent.rotation * child.position, parent.rotation * child.rotation};
}
// inverse parent rotation * (child position - parent position); inverse parent rotation * child rotation.
inline Engine::Pose WorldToLocal(const Engine::Pose& parent, const Engine::Pose& child) {
    const Engine::Quaternion inverse = Engine::Quaternion::Inverse(parent.rotation);
    return {inverse * (child.position - parent.position), inverse * child.rotation};
}

inline Engine::Vector3 LocalToWorldPosition(const Engine::Pose& parent, Engine::Vector3 localPosition) {
    return parent.rotation * localPosition + parent.position;
}
inline Engine::Vector3 WorldToLocalPosition(const Engine::Pose& parent, Engine::Vector3 worldPosition) {
    return Engine::Quaternion::Inverse(parent.rotation) * (worldPosition - parent.position);
}
inline Engine::Vector3 LocalToWorldDirection(const Engine::Pose& parent, Engine::Vector3 localDirection) {
    return parent.rotation * localDirection;
}
inline Engine::Vector3 WorldToLocalDirection(const Engine::Pose& parent, Engine::Vector3 worldDirection) {
    return Engine::Quaternion::Inverse(parent.rotation) * worldDirection;
}
inline Engine::Quaternion LocalToWorldRotation(const Engine::Pose& parent, Engine::Quaternion localRotation) {
    return parent.rotation * localRotation;
}
inline Engine::Quaternion WorldToLocalRotation(const Engine::Pose& parent, Engine::Quaternion worldRotation) {
    return Engine::Quaternion::Inverse(parent.rotation) * worldRotation;
}

// Position and rotation, scale (1, 1, 1).
inline TransformStruct ToTransformStruct(const Engine::Pose& pose) { return {pose.position, pose.rotation}; }

// The transform's world position and rotation.
Engine::Pose FromTransform(const Engine::Transform& transform);
template <ReadableTransform T>
Engine::Pose FromTransform(const T& transform) {
    return {transform.position(), transform.rotation()};
}

// The child read as local to parent, the parent's scale included.
template <ReadableTransform T>
Engine::Pose LocalToWorld(const Engine::Pose& child, const T& parent) {
    return {TransformUtil::TransformPoint(parent, child.position, true),
            TransformUtil::TransformRotation(parent, child.rotation)};
}
// The child's world pose expressed in parent's space, the parent's scale divided out.
template <ReadableTransform T>
Engine::Pose WorldToLocal(const Engine::Pose& child, const T& parent) {
    return {TransformUtil::InverseTransformPoint(parent, child.position, true),
            TransformUtil::InverseTransformRotation(parent, child.rotation)};
}

} // namespace Verrin::Common
