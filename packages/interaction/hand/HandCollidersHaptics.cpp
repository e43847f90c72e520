/*
 * Listens to the hand's enter and stay events while enabled and queues vibration for them on the
 * hand's input source. Both handlers follow one path: drop ignored contacts, measure, find the
 * measure's place in a range, shape it by a curve and use the result to pick an amplitude.
 * InjectMembers must have run before OnEnable, which subscribes to nothing if the HandColliders is
 * gone.
 */
#include "packages/interaction/hand/HandCollidersHaptics.h"

#include <algorithm>
#include <unordered_set>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/physics/CombinedCollisions.h"
#include "packages/interaction/hand/HandColliders.h"

namespace Verrin::Interaction::Hand {

using EnterHandler = HandColliders::HandCollisionEnterEventHandler;
using StayHandler = HandColliders::HandCollisionStayEventHandler;

void HandCollidersHaptics::InjectMembers(Engine::DI::Injector& in) {
    in(_hapticsExecutor);
    std::shared_ptr<HandColliders> handColliders;
    in(handColliders);
    _handColliders = handColliders.get();
    in(_inputSource);
    std::unordered_set<const Engine::PhysicMaterial*> ignored;
    in.Optional(ignored);
    // With nothing bound, or an empty set, the list already in the field stays.
    if (!ignored.empty()) _ignorePhysicMaterials.assign(ignored.begin(), ignored.end());
}

void HandCollidersHaptics::OnEnable() {
    HandColliders* handColliders = _handColliders.Get();
    if (handColliders == nullptr) return;
    handColliders->HandCollisionEnterEvent.Add(EnterHandler::From<&HandCollidersHaptics::OnHandCollisionEnter>(this));
    handColliders->HandCollisionStayEvent.Add(StayHandler::From<&HandCollidersHaptics::OnHandCollisionStay>(this));
}

void HandCollidersHaptics::OnDisable() {
    HandColliders* handColliders = _handColliders.Get();
    if (handColliders == nullptr) return;
    // Built from the same method and object as in OnEnable, so the entry added there is the one
    // removed; without this a disabled component would go on vibrating.
    handColliders->HandCollisionEnterEvent.Remove(EnterHandler::From<&HandCollidersHaptics::OnHandCollisionEnter>(this));
    handColliders->HandCollisionStayEvent.Remove(StayHandler::From<&HandCollidersHaptics::OnHandCollisionStay>(this));
}

bool HandCollidersHaptics::Ignored(const Engine::Collision& collision) const {
    const Engine::Collider* collider = collision.collider();
    // A contact whose collider is gone counts as ignored, so it adds nothing to the stay mean.
    if (collider == nullptr) return true;
    const Engine::PhysicMaterial* material = collider->sharedMaterial();
    // Without a material there is nothing to ignore (and a dead handle reads null too).
    if (material == nullptr) return false;
    return std::any_of(_ignorePhysicMaterials.begin(), _ignorePhysicMaterials.end(),
                       [material](const auto& ignored) { return ignored.Get() == material; });
}

void HandCollidersHaptics::OnHandCollisionEnter(HandColliders&, const Engine::Collision& collision) {
    if (_hapticsExecutor == nullptr) return;
    const Engine::Collider* collider = collision.collider();
    const Engine::RigidBody* body = collider != nullptr ? collider->attachedRigidbody() : nullptr;
    // Contacts with colliders that have no rigid body stay silent, as there is no mass to measure
    // with.
    if (body == nullptr || Ignored(collision)) return;
    const float energy = 0.5f * body->mass() * collision.relativeVelocity().magnitude();
    const float t = Common::InverseLerp(_collisionEnterRange, energy);
    const float a = _collisionEnterCurve.Evaluate(t);
    _hapticsExecutor->QueueExecuteDuration(_inputSource, _hapticDuration, Common::Lerp(_enterHapticAmplitudeRange, a));
}

void HandCollidersHaptics::OnHandCollisionStay(HandColliders&, const Common::CombinedCollisions& collisions) {
    if (_hapticsExecutor == nullptr) return;
    Engine::Vector3 sum = Engine::Vector3::zero();
    int count = 0;
    for (const Engine::Collision& collision : collisions) {
        if (Ignored(collision)) continue;
        // Vectors are averaged before the length is taken: (3,0,0) and (1,0,0) give 2, while
        // (1,0,0) and (-1,0,0) cancel to 0.
        sum += collision.relativeVelocity();
        ++count;
    }
    // Guards the division below when all contacts were ignored.
    if (count == 0) return;
    const float t = Common::InverseLerp(_collisionStayRange, (sum / static_cast<float>(count)).magnitude());
    const float f = _collisionStayCurve.Evaluate(t);
    // The threshold applies to the curve's result, not to the speed; by default 0.04 is dropped
    // and 0.05 goes through.
    if (f < _minRequired) return;
    _hapticsExecutor->QueueExecuteDuration(_inputSource, StayHapticDuration, Common::Lerp(_stayHapticAmplitudeRange, f));
}

} // namespace Verrin::Interaction::Hand
