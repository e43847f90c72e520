#pragma once
// Shrinks listed objects away after their entity dies: while enabled, the death of its entity (after
// band, order 0) schedules, _delay seconds of game time later (standing still while paused), each object
// of _gameObjectsToDespawn to shrink to a scale of 0.0001 over _easeDuration (in-back: it swells a
// little first) and to be destroyed _easeDuration after that. Objects destroyed meanwhile are skipped.
// Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class StartDespawnObjectsOnDeath : public Engine::SceneComponent, public Verrin::Common::IGetComponentAttributeContainer {
public:
    static constexpr float DespawnedScale = 0.0001f;

    StartDespawnObjectsOnDeath();
    ~StartDespawnObjectsOnDeath() override;
    static void CopyFields(const StartDespawnObjectsOnDeath& from, StartDespawnObjectsOnDeath& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // Editor data.
    float _delay = 5.0f;
    float _easeDuration = 0.5f;
    std::vector<Engine::Handle<Engine::SceneObject>> _gameObjectsToDespawn;

    void OnEntityEvent(EntityKilledEvent& killed, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    // Finds the entity of its object.
    void Run() override;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _subscribedEntity;
};

} // namespace WildWeave
