/*
 * Turns collision callbacks from the hand's colliders into punches. The subscription lives from
 * enable to disable, and each callback passes a chain of early returns (cooldown, contact, fist,
 * speed, target) before anything is sent out. What survives yields one speed fraction and one
 * strength that scale both the damage and the push. The time stamp is written only at the end, so
 * a rejected collision does not use up the cooldown.
 */
#include "game/punches/HandPunchDamage.h"

#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Time.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/courtyard/KickBackEvent.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/input/actions/InputActionIds.h"

namespace Verrin::WildWeave::User {

void HandPunchDamage::InjectMembers(Engine::DI::Injector& in) {
    in(_handEntity);
    std::shared_ptr<Interaction::Hand::HandColliders> handColliders;
    // Optional, because a missing binding is a supported setup: the handle then stays empty and
    // Awake reacts to it.
    in.Optional(handColliders);
    _handColliders = Engine::Handle<Interaction::Hand::HandColliders>(handColliders.get());
    in(_inputSource);
    in(_poseAction, Input::InputActionIds::RawPose);
    in(_handCloseAction, Input::InputActionIds::HandClose);
    in(_fingerCurls);
    in(_userInfo);
    in.Into(_strengthMultiplier);
}

void HandPunchDamage::Awake() {
    if (_handColliders.Get() == nullptr) SetEnabled(false);
}

void HandPunchDamage::OnEnable() {
    Interaction::Hand::HandColliders* colliders = _handColliders.Get();
    if (colliders == nullptr) return;
    _collisionSubscription = colliders->HandCollisionEnterEvent.Subscribe(
        Interaction::Hand::HandColliders::HandCollisionEnterEventHandler::From<&HandPunchDamage::OnHandCollision>(this));
}

void HandPunchDamage::OnDisable() { _collisionSubscription.Reset(); }

bool HandPunchDamage::IsMakingFist() const {
    if (_handEntity.Has<::WildWeave::HandIsBeingUsedComponent>()) return false;
    if (_fingerCurls == nullptr) return false;
    // Controllers estimate the curls: the hand-close axis decides.
    if (_fingerCurls->GetTrackingLevel(_inputSource) < Input::FingerCurlsTrackingLevel::Partial)
        return _handCloseAction != nullptr && _handCloseAction->GetState(_inputSource) > _minHandClosedAmount;
    bool isValid = false;
    const Input::FingerCurls& curls = _fingerCurls->TryGetState(_inputSource, isValid);
    if (!isValid) return false;
    // The thumb is not considered.
    return curls.IndexCurl() > _minHandClosedAmount && curls.MiddleCurl() > _minHandClosedAmount &&
           curls.RingCurl() > _minHandClosedAmount && curls.LittleCurl() > _minHandClosedAmount;
}

void HandPunchDamage::OnHandCollision(Interaction::Hand::HandColliders&, const Engine::Collision& collision) {
    const double now = Engine::Time::timeAsDouble();
    // With the initial minus infinity the sum is still minus infinity, so the test passes at any
    // time. A collision exactly at the end of the cooldown counts as well.
    if (now < _timeLastPunched + static_cast<double>(_cooldown)) return;
    // GetContact(0) below needs at least one contact.
    if (collision.contactCount() == 0) return;
    if (!IsMakingFist()) return;
    if (_poseAction == nullptr || _userInfo == nullptr) return;

    // The pose velocity is relative to the user's rig, so the rig's rotation turns it into world
    // space. With the rig turned 90 degrees about y, (0, 0, 3) becomes (3, 0, 0).
    const Engine::Vector3 velocity =
        _userInfo->Transform().rotation() * static_cast<Engine::Vector3>(_poseAction->GetState(_inputSource).Velocity);
    const float speedSquared = velocity.sqrMagnitude();
    // Compares squares, which spares slow hits the square root; this holds for a minimum of zero
    // or more. With a minimum of 1, a speed of 0.9 gives 0.81 and is dropped.
    if (speedSquared < _velocityRange.min * _velocityRange.min) return;

    ::Verrin::Entities::Entity other;
    if (!::Verrin::Entities::TryGetEntity(collision, other) || other.IsPartOfUser()) return;

    // For a range of 1 to 5, speed 3 gives 0.5, and speed 9 gives 2, clamped to 1.
    const float t = Engine::Mathf::Clamp01(Common::InverseLerp(_velocityRange, std::sqrt(speedSquared)));
    // Read once, so damage and push use the same multiplier.
    const float strength = _strengthMultiplier.Value();
    const Engine::Vector3 contact = collision.GetContact(0).point;

    ::WildWeave::EntityDamageExtensions::DirectDamage(_handEntity, other, _damageRange.Lerp(t) * strength,
                                                      ::WildWeave::DamageType::Kinetic);
    ::WildWeave::EntityPushedEventExtensions::PushEvent(_handEntity, velocity * (_forceMultiplier.Lerp(t) * strength),
                                                        contact, Engine::ForceMode::Impulse)
        .To(other)
        .Invoke();
    ::Verrin::Entities::Entity::Null.Event(::WildWeave::KickBackEvent{_inputSource, false}).Invoke();

    if (Audio::AudioAsset* audio = _punchAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(contact).SpawnedBy(_handEntity);
    // Unlike the sound, the effect is parented to this transform.
    if (_punchEffect.GameObject() != nullptr)
        ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_punchEffect)
            .WithPosition(contact)
            .WithParent(&transform())
            .SpawnedBy(_handEntity);

    _timeLastPunched = now;
}

} // namespace Verrin::WildWeave::User
