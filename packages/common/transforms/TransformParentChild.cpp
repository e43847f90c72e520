/*
 * Derives world values from the child's local ones through the parent, and turns world values back
 * into local ones before storing them. Since only local values are kept, the world values follow
 * the parent when it moves or is replaced.
 */
#include "packages/common/transforms/TransformParentChild.h"

#include "engine/base/Exceptions.h"
#include "packages/common/transforms/TransformUtil.h"

namespace Verrin::Common {

// Checks only for a missing pointer, not whether the parent itself reports IsNull.
const ITransform& TransformParentChild::RequireParent() const {
    if (_parent == nullptr) throw Engine::NullReferenceException("The TransformParentChild has no parent.");
    return *_parent;
}

Engine::Vector3 TransformParentChild::position() const {
    return TransformUtil::TransformPoint(RequireParent(), _child.localPosition(), true);
}

void TransformParentChild::SetPosition(Engine::Vector3 value) {
    _child.SetLocalPosition(TransformUtil::InverseTransformPoint(RequireParent(), value, true));
}

Engine::Quaternion TransformParentChild::rotation() const {
    return RequireParent().rotation() * _child.localRotation();
}

void TransformParentChild::SetRotation(Engine::Quaternion value) {
    _child.SetLocalRotation(Engine::Quaternion::Inverse(RequireParent().rotation()) * value);
}

Engine::Vector3 TransformParentChild::scale() const {
    // Multiplied per component, without regard to rotation: (2, 1, 1) and (3, 1, 1) give (6, 1,
    // 1).
    return Engine::Vector3::Scale(RequireParent().scale(), _child.localScale());
}

} // namespace Verrin::Common
