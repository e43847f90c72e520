#include "packages/interaction/hand/HandFakePhysics.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/interaction/hand/HandColliders.h"

namespace Verrin::Interaction::Hand {

Engine::RigidBody* HandFakePhysics::BodyOf(const HandCollider* handCollider) const {
    auto it = _handColliderRigidbodies.find(handCollider);
    return it == _handColliderRigidbodies.end() ? nullptr : it->second.Get();
}

void HandFakePhysics::Start() {
    _handColliders = sceneObject().GetComponent<HandColliders>();
    HandColliders* handColliders = _handColliders.Get();
    if (handColliders == nullptr) return;
    for (HandCollider* handCollider : handColliders->Colliders()) {
        if (handCollider == nullptr) continue;
        auto* body = handCollider->sceneObject().AddComponent<Engine::RigidBody>();
        body->SetMass(handCollider->Type() == HandCollider::ColliderType::Palm ? _palmMass : _fingerMass);
        body->SetUseGravity(false);
        body->SetMaxAngularVelocity(_drive.maxAngularVelocity);
        _handColliderRigidbodies[handCollider] = body;
    }
}

void HandFakePhysics::FixedUpdate() {
    HandColliders* handColliders = _handColliders.Get();
    if (handColliders == nullptr) return;
    for (HandCollider* handCollider : handColliders->Colliders()) {
        Engine::RigidBody* body = BodyOf(handCollider);
        const Engine::Transform* bone = handCollider != nullptr ? handCollider->BoneTransform() : nullptr;
        if (body == nullptr || bone == nullptr) continue;
        const Common::TransformStruct& local = handCollider->LocalTransform();
        DriveBodyTowards(*body, bone->TransformPoint(local.localPosition()), bone->rotation() * local.localRotation(),
                         _drive, true);
    }
}

} // namespace Verrin::Interaction::Hand
