#pragma once
// A body part: while enabled, damage on its object's entity is scaled by the multiplier (After band,
// order 0) before it goes on to the parents, whose health behaviour applies it; the result is never
// negative. Main thread only.
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class DamageableBodyPart : public Engine::SceneComponent {
public:
    ~DamageableBodyPart() override;

    // Editor data.
    float _damageMultiplier = 1.0f;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDamaged(EntityDamagedEvent& damaged);

    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _subscribed;
};

} // namespace WildWeave
