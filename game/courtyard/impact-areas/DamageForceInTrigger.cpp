/*
 * Update turns the component's age into a curve factor and stores the force and damage scaled by
 * it. OnTriggerStay later applies those stored values to one entity and starts the next interval.
 * The two share _timer, which Update adds to and OnTriggerStay clears.
 */
#include "game/courtyard/impact-areas/DamageForceInTrigger.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/damage/explosions/EntityPhysicsExtensions.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

DamageForceInTrigger::DamageForceInTrigger() {
    static const bool registered = (Engine::ComponentTypes::Register<DamageForceInTrigger>(), true);
    (void)registered;
}

void DamageForceInTrigger::Update() {
    const float dt = Engine::Time::deltaTime();
    _timer += dt;
    _lifeTimer += dt;
    // A lifetime of 0 or less has no span to spread the curve over: it stands at the curve's end.
    const float t = _lifeTimeDuration > 0.0f ? _lifeTimer / _lifeTimeDuration : 1.0f;
    const float c = _lifeTimeCurve.Evaluate(t);
    // With the default fields and a curve value of 0.5, this gives a strength of 5 and a damage of
    // 2.5.
    _finalStrength = c * _forceStrength;
    _finalDamage = c * _damageAmount;
}

void DamageForceInTrigger::OnTriggerStay(Engine::Collider& other) {
    // The test includes equality: with an interval of 0.5, a _timer of exactly 0.5 still waits.
    if (_timer <= _frequencyPerSecond) return;
    _timer = 0.0f;
    Verrin::Entities::Entity target;
    if (!Verrin::Entities::TryGetEntity(other, target) || target.IsNull()) return;
    EntityPhysicsExtensions::DirectForce(_entity, target, transform().forward() * _finalStrength, Engine::ForceMode::Impulse);
    EntityDamageExtensions::DirectDamage(_entity, target, _finalDamage, DamageType::Kinetic);
}

} // namespace WildWeave
