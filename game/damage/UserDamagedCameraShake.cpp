/*
 * Watches the user's health component and raises a camera shake event on the user when the value
 * drops. OnEnable takes the starting health before it subscribes, and each change is then compared
 * with the one before it.
 */
#include "game/damage/UserDamagedCameraShake.h"

#include "engine/di/Injector.h"
#include "game/user/CameraShakeEvent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace Verrin::WildWeave::Damage {

using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

void UserDamagedCameraShake::InjectMembers(Engine::DI::Injector& in) { in(_userEntity); }

void UserDamagedCameraShake::OnEnable() {
    // Start from the health the user has now, so a first heal is no hit.
    const ::Verrin::Entities::Entity user = _userEntity;
    _previousHealth = user.GetOrDefault(::WildWeave::HealthComponent{}).Current();
    // With a null user nothing is subscribed and the flag stays false, so OnDisable has nothing to
    // undo and a later OnEnable tries again.
    if (!_listening && !user.IsNull()) {
        EntityEventListenerDelegateExtensions::SubscribeTo<&UserDamagedCameraShake::OnHealthChanged>(user, this, 0);
        _listening = true;
    }
}

void UserDamagedCameraShake::OnDisable() {
    if (!_listening) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&UserDamagedCameraShake::OnHealthChanged>(_userEntity, this);
    _listening = false;
}

void UserDamagedCameraShake::OnHealthChanged(HealthChangedEvent& entityEvent) {
    const float health = entityEvent.Component.Current();
    if (health < _previousHealth)
        static_cast<::Verrin::Entities::Entity>(_userEntity).Event(User::CameraShakeEvent(_cameraShakeEffectSettings)).Invoke();
    // Stored after heals too, so the next comparison starts from the latest value: 1.0 to 0.6
    // shakes, 0.6 to 0.8 does not, 0.8 to 0.7 shakes again.
    _previousHealth = health;
}

} // namespace Verrin::WildWeave::Damage
