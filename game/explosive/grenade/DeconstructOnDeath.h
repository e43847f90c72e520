#pragma once
// Swaps a whole object for its loose parts: Ragdoll deactivates _wholePart and activates each part of
// _parts in order, handing each part with a physics body to the dungeon despawner when one is bound.
// It happens once (later calls and kills do nothing). While enabled, the death of its entity (after
// band, order 0) calls it; grenades call it when they explode. Parts destroyed meanwhile are skipped.
// Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class DeconstructOnDeath : public Engine::SceneComponent,
                           public Engine::IInjectableComponent,
                           public Verrin::Common::IGetComponentAttributeContainer {
public:
    DeconstructOnDeath();
    ~DeconstructOnDeath() override;
    static void CopyFields(const DeconstructOnDeath& from, DeconstructOnDeath& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // Editor data: the loose parts (inactive until used) and the intact model.
    std::vector<Engine::Handle<Engine::SceneObject>> _parts;
    Engine::Handle<Engine::SceneObject> _wholePart;

    // The despawner when bound.
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetObjectDespawner(Verrin::WildWeave::TESSERA::DungeonObjectDespawner* despawner) { _objectDespawner = despawner; }

    void Ragdoll();
    bool HasRagdolled() const noexcept { return _hasRagdolled; }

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
    Engine::Ref<Verrin::WildWeave::TESSERA::DungeonObjectDespawner> _objectDespawner;
    bool _hasRagdolled = false;
};

} // namespace WildWeave
