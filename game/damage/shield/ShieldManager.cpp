/*
 * Connects damage on one entity to the particle effect and keeps that effect's object at the
 * head's position. Awake looks up the entity that OnEnable subscribes to, while OnDamaged and
 * Update both go through the injected user info and the effect handle, and do nothing as long as
 * either is null.
 */
#include "game/damage/shield/ShieldManager.h"

#include "engine/di/Injector.h"
#include "engine/scene/Transform.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventFilters.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Damage {

using ::Verrin::Entities::Events::EntityEvents;

void ShieldManager::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void ShieldManager::Awake() { ::Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _entity); }

void ShieldManager::OnEnable() {
    // _listening pairs each subscription with one removal. With a null entity nothing is
    // subscribed and the flag stays false, so OnDisable has nothing to undo.
    if (_listening || _entity.IsNull()) return;
    EntityEvents::SubscribeTo<&ShieldManager::OnDamaged>(this, 0).To(_entity).IncludingDirectChildren();
    _listening = true;
}

void ShieldManager::OnDisable() {
    if (!_listening) return;
    EntityEvents::UnsubscribeFrom<&ShieldManager::OnDamaged>(this);
    _listening = false;
}

void ShieldManager::OnDamaged(::WildWeave::EntityDamagedEvent& damaged) {
    ShieldParticlesEffect* effect = _particlesEffect.Get();
    if (effect == nullptr || _userInfo == nullptr || _userInfo->Head() == nullptr) return;
    effect->OnShieldHit(_userInfo->Head()->Transform().forward(), damaged.InflictedDamage.Amount());
}

void ShieldManager::Update() {
    ShieldParticlesEffect* effect = _particlesEffect.Get();
    if (effect == nullptr || _userInfo == nullptr || !_userInfo->IsLoaded() || _userInfo->Head() == nullptr) return;
    effect->transform().SetPosition(_userInfo->Head()->Transform().position());
}

} // namespace Verrin::WildWeave::Damage
