#pragma once
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

// While enabled, a kill of its object's entity restores the entity's full health (After band, order
// -100), announced with the component's changed event. Main thread only.
class ResetEntityHealthOnKill : public Engine::SceneComponent {
public:
    ~ResetEntityHealthOnKill() override;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKilled(EntityKilledEvent& killed);

    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _subscribed;
};

} // namespace WildWeave
