#pragma once
// A trigger volume that, every _frequencyPerSecond seconds (an interval, despite the name), pushes one
// entity staying in it along its object's forward and damages it (Kinetic), both from _entity (its own
// object's). Strength and damage follow _lifeTimeCurve over the time since creation divided by
// _lifeTimeDuration; past the end the curve's own end decides. The interval timer resets on the
// first collider that stays after it has run out, with or without an entity, so at most one collider is
// hit per interval. Main thread only.
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class DamageForceInTrigger final : public Verrin::Common::WiredComponent<DamageForceInTrigger> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&DamageForceInTrigger::_entity));
    }

    DamageForceInTrigger();

    // Editor data.
    Engine::AnimationCurve _lifeTimeCurve;
    float _lifeTimeDuration = 5.0f;
    float _frequencyPerSecond = 0.5f;
    float _forceStrength = 10.0f;
    float _damageAmount = 5.0f;

    float FinalStrength() const noexcept { return _finalStrength; }
    float FinalDamage() const noexcept { return _finalDamage; }

protected:
    void Update() override;
    void OnTriggerStay(Engine::Collider& other) override;

private:
    Verrin::Entities::Entity _entity;
    float _lifeTimer = 0.0f;
    float _timer = 0.0f;
    float _finalStrength = 0.0f;
    float _finalDamage = 0.0f;
};

} // namespace WildWeave
