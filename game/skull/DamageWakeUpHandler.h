#pragma once
// Wakes the skull when it is hit hard enough. Damage raised on the skull's entity (EntityDamagedEvent,
// After band, order 0) adds up; the sum drains by _damageReducedPerSecond each second of game time and
// is kept within 0.._minDamageToWakeUp. When a hit brings it to _minDamageToWakeUp the sum restarts at
// 0 and IsSleepingComponent is removed (an awake skull stays as it is). A deeply sleeping skull ignores
// damage altogether. Without an entity proxy on its object it does nothing (logged at Awake). Main
// thread only.
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class DamageWakeUpHandler final : public Engine::SceneComponent {
public:
    DamageWakeUpHandler();
    static void CopyFields(const DamageWakeUpHandler& from, DamageWakeUpHandler& to);

    float _minDamageToWakeUp = 1.0f;
    float _damageReducedPerSecond = 1.0f;

    float currentDamage() const noexcept { return _currentDamage; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnDamaged(EntityDamagedEvent& damaged);

    Verrin::Entities::Entity _entity;
    float _currentDamage = 0.0f;
    bool _subscribed = false;
};

} // namespace WildWeave
