/*
 * Turns health changes of one entity into a fading eye vignette. Each change event is compared
 * with the cached health, and a loss raises an amount that LateUpdate draws through the static
 * EyeVignette and then lowers. The cache must be read before listening starts, or the first event
 * would be measured against a stale value.
 */
#include "game/damage/DamageVignetteEffect.h"

#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "game/flow/LoadSceneManager.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/rendering/EyeVignette.h"

namespace Verrin::WildWeave::Damage {

using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Rendering::EyeVignette;

void DamageVignetteEffect::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void DamageVignetteEffect::Awake() { ::Verrin::Entities::TryGetEntity(*this, _entity); }

void DamageVignetteEffect::OnEnable() {
    // Health may have changed while the listener was off.
    ReadCurrentHealth();
    // Without an entity there is nothing to listen to. The flag pairs each subscription with one
    // removal, whether OnDisable or a scene load gets there first.
    if (!_listeningToHealth && !_entity.IsNull()) {
        EntityEventListenerDelegateExtensions::SubscribeTo<&DamageVignetteEffect::OnHealthChanged>(_entity, this, 0);
        _listeningToHealth = true;
    }
    LoadSceneManager::SubscribeBeforeSceneLoadEvent(
        BeforeSceneLoadHandler::From<&DamageVignetteEffect::OnBeforeSceneLoad>(this));
}

// Picks up a health component that was added after OnEnable.
void DamageVignetteEffect::Start() { ReadCurrentHealth(); }

void DamageVignetteEffect::OnDisable() {
    // Both listeners go, so enabling again never listens twice.
    if (_listeningToHealth) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DamageVignetteEffect::OnHealthChanged>(_entity, this);
        _listeningToHealth = false;
    }
    LoadSceneManager::UnsubscribeBeforeSceneLoadEvent(
        BeforeSceneLoadHandler::From<&DamageVignetteEffect::OnBeforeSceneLoad>(this));
}

void DamageVignetteEffect::ReadCurrentHealth() {
    ::WildWeave::HealthComponent health;
    // With no entity or no component the cached value stays as it was.
    if (!_entity.IsNull() && _entity.TryGet(health)) _currentHealth = health.Current();
}

void DamageVignetteEffect::OnHealthChanged(HealthChangedEvent& entityEvent) {
    const float newHealth = entityEvent.Component.Current();
    const float loss = _currentHealth - newHealth;
    // Stored before the early return, so healing moves the baseline too: 5 to 8 to 6 counts as a
    // loss of 2.
    _currentHealth = newHealth;
    if (loss <= 0.0f) return;
    _vignetteAmount = Engine::Mathf::Clamp01(_vignetteAmount + _damageRange.InverseLerp(loss));
}

void DamageVignetteEffect::LateUpdate() {
    if (_vignetteAmount > 0.0f) {
        _isVignetteActive = true;
        const float amount = Engine::Mathf::Clamp01(_vignetteAmount);
        const Engine::Color c = _vignetteColor;
        EyeVignette::SetColor(Engine::Color(c.r * amount, c.g * amount, c.b * amount, c.a * amount));
        // Without user info the desktop size applies.
        const bool vr = _userInfo != nullptr && _userInfo->IsVR();
        EyeVignette::SetClosedAmount(amount * (vr ? _vignetteMaxSize : _vignetteMaxSizeDesktop));
        // Lowered after drawing, so a fresh hit shows at its full amount for one frame.
        _vignetteAmount -= Engine::Time::unscaledDeltaTime() / _vignetteFadeOutDuration;
    }
    // Tested apart from the block above, so the vignette closes in the same frame the amount runs
    // out. Resetting to 0 drops any overshoot below zero, which would weaken the next hit.
    if (_vignetteAmount <= 0.0f && _isVignetteActive) {
        _vignetteAmount = 0.0f;
        _isVignetteActive = false;
        EyeVignette::SetClosedAmount(0.0f);
    }
}

void DamageVignetteEffect::OnBeforeSceneLoad(const std::string&) {
    if (_listeningToHealth) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DamageVignetteEffect::OnHealthChanged>(_entity, this);
        _listeningToHealth = false;
    }
    _isVignetteActive = false;
    _vignetteAmount = 0.0f;
    EyeVignette::SetClosedAmount(0.0f);
    EyeVignette::SetColor(Engine::Color(0, 0, 0, 1));
}

} // namespace Verrin::WildWeave::Damage
