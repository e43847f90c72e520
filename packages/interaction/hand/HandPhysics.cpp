/*
 * Drives one physical hand through a frame in stages that share _rigidbody and
 * _startLocalTransform. Awake and Start record the hand's rest pose and put the body on the
 * colliders' parent. FixedUpdate steers that body towards the tracked anchor and poses the
 * colliders inside it, and LateUpdate writes the body's pose back onto the visible hand. When
 * Start finds no colliders or no container it leaves _rigidbody empty, and the later stages then
 * return at once.
 */
#include "packages/interaction/hand/HandPhysics.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/interaction/hand/ReportHandCollisions.h"

namespace Verrin::Interaction::Hand {

namespace {

// Reflects a rotation across the x = 0 plane. A quarter turn about y, (0, 0.71, 0, 0.71), becomes
// (0, 0.71, 0, -0.71), the opposite quarter turn, while a turn about x keeps its sense.
Engine::Quaternion Mirrored(Engine::Quaternion q) { return {-q.x, q.y, q.z, -q.w}; }

} // namespace

void HandPhysics::Awake() {
    _handColliders = sceneObject().GetComponent<HandColliders>();
    Engine::Transform& own = transform();
    Engine::Quaternion rotation = own.localRotation();
    if (own.lossyScale().x < 0.0f) rotation = Mirrored(rotation);
    _startLocalTransform = Common::TransformStruct(own.localPosition(), rotation, own.localScale());
}

void HandPhysics::Start() {
    HandColliders* handColliders = _handColliders.Get();
    if (handColliders == nullptr || handColliders->CollidersContainerParent() == nullptr) return;
    Engine::Transform* parent = handColliders->CollidersContainerParent();
    if (handColliders->InputSource == Input::InputSource::LeftHand) parent->SetLocalScale({-1.0f, 1.0f, 1.0f});
    auto* body = parent->sceneObject().AddComponent<Engine::RigidBody>();
    body->SetMaxAngularVelocity(_drive.maxAngularVelocity);
    body->SetMass(_mass);
    body->SetUseGravity(false);
    _rigidbody = body;
    parent->sceneObject().AddComponent<ReportHandCollisions>()->Init(*handColliders);
}

void HandPhysics::FixedUpdate() {
    Engine::RigidBody* body = _rigidbody.Get();
    HandColliders* handColliders = _handColliders.Get();
    if (body == nullptr || handColliders == nullptr) return;
    Engine::Transform& own = transform();
    // The target is the parent's pose because LateUpdate overwrites this transform with the body's
    // own pose.
    const Engine::Transform* anchor = own.parent();
    const Engine::Vector3 targetPosition = anchor != nullptr ? anchor->position() : own.position();
    const Engine::Quaternion targetRotation = anchor != nullptr ? anchor->rotation() : own.rotation();
    DriveBodyTowards(*body, targetPosition, targetRotation, _drive, false);

    const bool mirrored = own.lossyScale().x < 0.0f;
    const Engine::Quaternion inverseOwn = Engine::Quaternion::Inverse(own.rotation());
    for (const Engine::Handle<HandCollider>& handle : handColliders->ColliderHandles()) {
        HandCollider* handCollider = handle.Get();
        if (handCollider == nullptr) continue;
        const Engine::Transform* bone = handCollider->BoneTransform();
        Engine::Collider* collider = handCollider->Collider();
        if (bone == nullptr || collider == nullptr) continue;
        const Common::TransformStruct& local = handCollider->LocalTransform();
        const Engine::Vector3 worldPosition = bone->TransformPoint(local.localPosition());
        const Engine::Quaternion worldRotation = bone->rotation() * local.localRotation();
        Engine::Quaternion localRotation = inverseOwn * worldRotation;
        // A quaternion cannot carry the reflection of a negative scale, so a mirrored hand has its
        // rotation reflected separately.
        if (mirrored) localRotation = Mirrored(localRotation);
        collider->transform().SetLocalPositionAndRotation(own.InverseTransformPoint(worldPosition), localRotation);
    }
}

void HandPhysics::LateUpdate() {
    Engine::RigidBody* body = _rigidbody.Get();
    if (body == nullptr) return;
    const Engine::Quaternion rotation = body->rotation();
    Engine::Transform& own = transform();
    // The rest offset turns with the body: for an unrotated body at (0, 0, 1) and an offset of (0,
    // 0.1, 0), the hand stands at (0, 0.1, 1).
    own.SetPosition(body->position() + rotation * _startLocalTransform.localPosition());
    own.SetRotation(rotation * _startLocalTransform.localRotation());
}

} // namespace Verrin::Interaction::Hand
