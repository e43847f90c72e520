/*
 * Keeps a running damage sum that OnDamaged raises and Update drains, and removes the sleeping
 * component when a hit lifts it to the threshold. Awake must find the entity before OnEnable can
 * subscribe, and _subscribed keeps subscribing and unsubscribing paired.
 */
#include "game/skull/DamageWakeUpHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/entities/EntitySpeechEvents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

DamageWakeUpHandler::DamageWakeUpHandler() {
    static const bool registered = (Engine::ComponentTypes::Register<DamageWakeUpHandler>(&DamageWakeUpHandler::CopyFields), true);
    (void)registered;
}

// The running sum is left out, so a copy starts with no damage.
void DamageWakeUpHandler::CopyFields(const DamageWakeUpHandler& from, DamageWakeUpHandler& to) {
    to._minDamageToWakeUp = from._minDamageToWakeUp;
    to._damageReducedPerSecond = from._damageReducedPerSecond;
}

void DamageWakeUpHandler::Awake() {
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The damage wake-up on '" + sceneObject().name() + "' has no entity proxy on its object.");
}

void DamageWakeUpHandler::OnEnable() {
    if (_subscribed || _entity.IsNull()) return;
    _subscribed = true;
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<&DamageWakeUpHandler::OnDamaged>(_entity, this, 0);
}

void DamageWakeUpHandler::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DamageWakeUpHandler::OnDamaged>(_entity, this);
}

void DamageWakeUpHandler::Update() {
    // With a drain of 2 per second, a sum of 6 is 5 after half a second. The inner max keeps the
    // upper bound from falling below 0, since std::clamp is undefined when its bounds cross.
    _currentDamage = std::clamp(_currentDamage - _damageReducedPerSecond * Engine::Time::deltaTime(), 0.0f,
                                std::max(_minDamageToWakeUp, 0.0f));
}

void DamageWakeUpHandler::OnDamaged(EntityDamagedEvent& damaged) {
    // Returns before adding, so hits during deep sleep do not count towards a later waking.
    if (IsSleepingComponent sleeping; _entity.TryGet(sleeping) && sleeping.DeepSleep) return;
    _currentDamage += damaged.InflictedDamage.Amount();
    // With both settings at 1, a hit of 0.6, a pause of 0.1 seconds and another 0.6 give 0.5 + 0.6
    // = 1.1, which wakes the skull.
    if (_currentDamage < _minDamageToWakeUp) return;
    _currentDamage = 0.0f;
    _entity.Remove<IsSleepingComponent>();
}

} // namespace WildWeave
