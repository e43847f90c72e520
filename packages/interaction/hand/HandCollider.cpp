/*
 * Routes a collider's contacts to the hand that owns it. HandColliders calls Init while setting
 * the collider up; from then on the collision callbacks look up the owner through its handle and
 * pass the contact on, unless the attached body has an initialized ReportHandCollisions. With the
 * owner gone, contacts are dropped.
 */
#include "packages/interaction/hand/HandCollider.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/interaction/hand/ReportHandCollisions.h"

namespace Verrin::Interaction::Hand {

// Has to run while the collider still hangs under its bone, because the parent found here becomes
// BoneTransform; SetUpCollider therefore calls it before SetParent.
void HandCollider::Init(HandColliders& owner, Engine::Collider& collider, ColliderType type) {
    _parent = &owner;
    _collider = &collider;
    _type = type;
    Engine::Transform& own = collider.transform();
    _boneTransform = own.parent();
    _localTransform = Common::TransformStruct(own, true);
}

HandColliders* HandCollider::ParentComponent() const noexcept { return _parent.Get(); }

Handlers::IGrabHandler* HandCollider::GrabHandler() const {
    HandColliders* parent = _parent.Get();
    return parent != nullptr ? parent->GrabHandler.Get() : nullptr;
}

// Looked up anew for each contact, so a report component initialized later takes over from then
// on. Without a collider, body or report the answer is false.
bool HandCollider::ReportedByBody() const {
    Engine::Collider* collider = _collider.Get();
    if (collider == nullptr) return false;
    Engine::RigidBody* body = collider->attachedRigidbody();
    if (body == nullptr) return false;
    auto* report = body->sceneObject().GetComponent<ReportHandCollisions>();
    return report != nullptr && report->Initialized();
}

void HandCollider::OnCollisionEnter(const Engine::Collision& collision) {
    HandColliders* parent = _parent.Get();
    if (parent != nullptr && !ReportedByBody()) parent->ReportCollisionEnter(&collision);
}
void HandCollider::OnCollisionStay(const Engine::Collision& collision) {
    HandColliders* parent = _parent.Get();
    if (parent != nullptr && !ReportedByBody()) parent->ReportCollisionStay(&collision);
}
void HandCollider::OnCollisionExit(const Engine::Collision& collision) {
    HandColliders* parent = _parent.Get();
    if (parent != nullptr && !ReportedByBody()) parent->ReportCollisionExit(&collision);
}

} // namespace Verrin::Interaction::Hand
