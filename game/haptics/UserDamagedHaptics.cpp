/*
 * Answers damage to the user entity with a kick in the hands on each hit and one in the head
 * limited by a cooldown. The user entity is read once, on enabling, so injection has to come
 * first; OnDisable then unsubscribes from the remembered entity.
 */
#include "game/haptics/UserDamagedHaptics.h"

#include "engine/di/Injector.h"
#include "engine/scene/Time.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Input::InputSource;

// The user entities, the subscription and the last head kick's time are not copied: a copy starts
// unsubscribed and with no cooldown running.
UserDamagedHaptics::UserDamagedHaptics(const UserDamagedHaptics& other)
    : Engine::SceneComponent(other),
      Engine::IInjectableComponent(other),
      _hapticActionExplosionHands(other._hapticActionExplosionHands),
      _hapticActionExplosionHead(other._hapticActionExplosionHead),
      _handsHapticsMultiplier(other._handsHapticsMultiplier),
      _headHapticsFrequency(other._headHapticsFrequency),
      _headHapticCooldown(other._headHapticCooldown) {}

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
UserDamagedHaptics::~UserDamagedHaptics() { OnDisable(); }

void UserDamagedHaptics::InjectMembers(Engine::DI::Injector& in) { in(_userEntities); }

void UserDamagedHaptics::OnEnable() {
    if (_userEntities == nullptr || _userEntities->User.IsNull()) return;
    _subscribedUser = _userEntities->User;
    EntityEventListenerDelegateExtensions::SubscribeTo<&UserDamagedHaptics::OnDamaged>(_subscribedUser, this, 0);
}

void UserDamagedHaptics::OnDisable() {
    // Null when enabling found no user or when already disabled, so the destructor's second call
    // does nothing.
    if (_subscribedUser.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&UserDamagedHaptics::OnDamaged>(_subscribedUser, this);
    _subscribedUser = Entity::Null;
}

void UserDamagedHaptics::OnDamaged(EntityDamagedEvent& damagedEvent) {
    const float hands = damagedEvent.InflictedDamage._amount * _handsHapticsMultiplier;
    if (Verrin::Input::HapticActionSO* action = _hapticActionExplosionHands.Get()) {
        action->Execute(InputSource::LeftHand, hands);
        action->Execute(InputSource::RightHand, hands);
    }
    const float now = Engine::Time::unscaledTime();
    // The first hit compares infinity with the cooldown and passes. A cooldown of 0 lets hits
    // through even within one frame.
    if (now - _timeOfLastHeadHaptic < _headHapticCooldown) return;
    if (Verrin::Input::HapticActionSO* action = _hapticActionExplosionHead.Get())
        action->Execute(InputSource::Head, _headHapticsFrequency);
    // Hits inside the cooldown return before this, so they do not prolong it.
    _timeOfLastHeadHaptic = now;
}

} // namespace WildWeave
