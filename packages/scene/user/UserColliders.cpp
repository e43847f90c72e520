/*
 * Keeps the user's colliders in step with the tracked head and applies collision switches to them
 * as a group. LateUpdate reads the head from the injected user and does nothing until that user is
 * loaded, so the colliders keep their last pose until then. Each collider is looked up through its
 * handle on every call, and an unset one is skipped.
 */
#include "packages/scene/user/UserColliders.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Verrin::Scene::User {

void UserColliders::SetIgnoreCollisionWith(Engine::Collider* collider, bool shouldIgnore) {
    if (collider != nullptr) {
        for (Engine::Collider* own :
             {_headCollider.Get(), static_cast<Engine::Collider*>(_bodyCollider.Get()), _physicalHeadCollider.Get()}) {
            if (own != nullptr) Engine::Physics::IgnoreCollision(collider, own, shouldIgnore);
        }
    }
    // Raised for a null collider too, so subscribers must cope with null.
    SetIgnoreCollisionWithEvent.Invoke(*this, collider, shouldIgnore);
}

void UserColliders::SetActive(bool setActive) {
    for (Engine::Collider* own :
         {_headCollider.Get(), static_cast<Engine::Collider*>(_bodyCollider.Get()), _physicalHeadCollider.Get()}) {
        if (own != nullptr) own->SetEnabled(setActive);
    }
}

void UserColliders::LateUpdate() {
    if (_userInfo == nullptr || !_userInfo->IsLoaded() || _userInfo->Head() == nullptr) return;
    const Common::ITransform& head = _userInfo->Head()->Transform();
    const Engine::Vector3 headPosition = head.position();
    const Engine::Quaternion headRotation = head.rotation();
    const float h = transform().InverseTransformPoint(headPosition).y;

    if (Engine::BoxCollider* body = _bodyCollider.Get()) {
        Engine::Transform& bodyTransform = body->transform();
        bodyTransform.SetPosition(Engine::Vector3(headPosition.x, headPosition.y - h / 2.0f - 0.115f, headPosition.z));
        bodyTransform.SetRotation(Engine::Quaternion::Euler(0.0f, headRotation.eulerAngles().y, 0.0f));
        const Engine::Vector3 size = body->size();
        // With an unscaled component at height 0 and h = 1.7, the centre is 1.7 - 0.85 - 0.115 =
        // 0.735 and the height 1.47, spanning 0 to 1.47. The absolute value keeps the size from
        // going negative when h drops below HEAD_SIZE.
        body->SetSize(Engine::Vector3(size.x, std::abs(h - HEAD_SIZE), size.z));
    }
    if (Engine::Collider* headCollider = _headCollider.Get()) {
        headCollider->transform().SetPosition(headPosition);
        headCollider->transform().SetRotation(headRotation);
    }
}

} // namespace Verrin::Scene::User
