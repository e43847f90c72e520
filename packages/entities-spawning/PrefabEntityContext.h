#pragma once
// The context of a spawn chain: the entity being described, which already holds its template
// (PrefabComponent). It takes the spawn position, rotation, scale, parent and keep-transform steps,
// the velocity step and the general building steps (With, WithValue, ...).
//
//   Entity made = EntityPrefabExtensions::AsNewEntity(prefab).WithPosition(p).WithVelocity(v).SpawnedBy(source);
#include "engine/math/Vector3.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/BasicEntityContext.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/components/EntityContextExtensions.h"
#include "packages/entities/core/EntityContextOperations.h"
#include "packages/entities-spawning/EntityPrefab.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities-spawning/SpawnContextExtensions.h"

namespace Verrin::Entities::Spawning {

struct PrefabEntityContext : EntityContextOperations<PrefabEntityContext>,
                             SpawnContextOperations<PrefabEntityContext>,
                             IContextSupports<SpawnPositionComponent>,
                             IContextSupports<SpawnRotationComponent>,
                             IContextSupports<SpawnScaleComponent>,
                             IContextSupports<TransformParentComponent>,
                             IContextSupports<KeepPrefabTransformComponent> {
    // Sets (adds or replaces) a PrefabComponent holding the template on the entity.
    PrefabEntityContext(::Verrin::Entities::Entity entity, const Common::Prefab& prefab) : _entity(entity) {
        entity.AddOrReplace(PrefabComponent(prefab));
    }

    ::Verrin::Entities::Entity Entity() const noexcept { return _entity; }

    // SpawnVelocityComponent, for the spawned object's components to read.
    PrefabEntityContext WithVelocity(Engine::Vector3 velocity) const;

private:
    ::Verrin::Entities::Entity _entity;
};

struct ProjectileComponentExtensions {
    static PrefabEntityContext WithVelocity(PrefabEntityContext context, Engine::Vector3 velocity) {
        return Components::EntityContextExtensions::With(context, SpawnVelocityComponent{velocity});
    }
};

inline PrefabEntityContext PrefabEntityContext::WithVelocity(Engine::Vector3 velocity) const {
    return ProjectileComponentExtensions::WithVelocity(*this, velocity);
}

// Starting a chain: a new empty entity that holds the template.
struct PrefabComponentExtensions {
    static PrefabEntityContext AsNewEntity(const Common::Prefab& prefab) {
        return PrefabEntityContext(::Verrin::Entities::Entity::CreateEmpty(), prefab);
    }

    // A plain add (fails when the entity already has a template), for a context that declares support
    // for PrefabComponent.
    template <class TContext>
        requires SupportsComponent<TContext, PrefabComponent>
    static TContext WithPrefab(TContext context, const Common::Prefab& prefab) {
        context.Entity().Add(PrefabComponent(prefab));
        return context;
    }
};

struct EntityPrefabExtensions {
    static PrefabEntityContext AsNewEntity(const EntityPrefab& prefab) {
        return PrefabComponentExtensions::AsNewEntity(static_cast<Common::Prefab>(prefab));
    }
};

} // namespace Verrin::Entities::Spawning
