/*
 * Converts between the presented transform's world values and values relative to the override
 * parent. No local value is stored: getters compute from the current state of both transforms, so
 * a move of either one changes the result.
 */
#include "packages/common/transforms/TransformOverrideParent.h"

#include "packages/common/transforms/TransformUtil.h"

namespace Verrin::Common {

Engine::Vector3 TransformOverrideParent::localPosition() const {
    if (_overrideParent->IsNull()) return _transform->localPosition();
    return TransformUtil::InverseTransformPoint(*_overrideParent, _transform->position(), true);
}

void TransformOverrideParent::SetLocalPosition(Engine::Vector3 value) {
    if (_overrideParent->IsNull()) {
        _transform->SetLocalPosition(value);
        return;
    }
    // Mirrors localPosition: under an unrotated parent at (1, 0, 0) with scale (2, 2, 2), the
    // value (1, 0, 0) is written as world (3, 0, 0) and reads back as (1, 0, 0).
    _transform->SetPosition(TransformUtil::TransformPoint(*_overrideParent, value, true));
}

Engine::Quaternion TransformOverrideParent::localRotation() const {
    if (_overrideParent->IsNull()) return _transform->localRotation();
    return Engine::Quaternion::Inverse(_overrideParent->rotation()) * _transform->rotation();
}

void TransformOverrideParent::SetLocalRotation(Engine::Quaternion value) {
    if (_overrideParent->IsNull()) {
        _transform->SetLocalRotation(value);
        return;
    }
    _transform->SetRotation(_overrideParent->rotation() * value);
}

} // namespace Verrin::Common
