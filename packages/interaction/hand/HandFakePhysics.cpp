/*
 * Gives the hand's moved colliders gravity-free rigid bodies and drives them after their bones in
 * the fixed step. Start pairs colliders with bodies once, FixedUpdate prunes the pairs and hands
 * the rest to DriveBodyTowards, and BodyOf searches the same list.
 */
#include "packages/interaction/hand/HandFakePhysics.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/interaction/hand/HandColliders.h"

namespace Verrin::Interaction::Hand {

Engine::RigidBody* HandFakePhysics::BodyOf(const HandCollider* handCollider) const {
    // Needed because a destroyed collider's handle also reads null and would match a null
    // argument.
    if (handCollider == nullptr) return nullptr;
    for (const auto& [collider, body] : _handColliderRigidbodies)
        if (collider.Get() == handCollider) return body.Get();
    return nullptr;
}

void HandFakePhysics::Start() {
    _handColliders = sceneObject().GetComponent<HandColliders>();
    HandColliders* handColliders = _handColliders.Get();
    if (handColliders == nullptr) return;
    // The list is filled by HandColliders::Awake, so that must have run; a collider missing now
    // gets no body later.
    for (HandCollider* handCollider : handColliders->Colliders()) {
        auto* body = handCollider->sceneObject().AddComponent<Engine::RigidBody>();
        body->SetMass(handCollider->Type() == HandCollider::ColliderType::Palm ? _palmMass : _fingerMass);
        body->SetUseGravity(false);
        body->SetMaxAngularVelocity(_drive.maxAngularVelocity);
        _handColliderRigidbodies.emplace_back(handCollider, body);
    }
}

void HandFakePhysics::FixedUpdate() {
    if (_handColliders.Get() == nullptr) return;
    // Both handles are dereferenced unchecked below, so dead pairs have to go first.
    std::erase_if(_handColliderRigidbodies, [](const auto& entry) { return entry.first.IsNull() || entry.second.IsNull(); });
    for (const auto& [handle, bodyHandle] : _handColliderRigidbodies) {
        HandCollider* handCollider = handle.Get();
        Engine::RigidBody* body = bodyHandle.Get();
        const Engine::Transform* bone = handCollider->BoneTransform();
        if (bone == nullptr) continue;
        const Common::TransformStruct& local = handCollider->LocalTransform();
        // The collider no longer hangs under the bone, so the local pose recorded by Init is
        // applied to the bone's present pose to find where it would be.
        DriveBodyTowards(*body, bone->TransformPoint(local.localPosition()), bone->rotation() * local.localRotation(),
                         _drive, true);
    }
}

} // namespace Verrin::Interaction::Hand
