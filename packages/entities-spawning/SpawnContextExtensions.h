#pragma once
// The steps of a spawn chain, for any entity context that declares support (IContextSupports) for the
// component a step sets, and the ends of the chain:
//
//   Entity made = PrefabComponentExtensions::AsNewEntity(prefab).WithPosition(p).WithRotation(r).SpawnedBy(source);
//
// Each step sets its component on the context's entity (add or replace) and returns the context.
// SpawnedBy records the source, raises EntitySpawnedEvent at once (also inside another dispatch) and
// returns the entity, spawned by then unless the spawner failed. Main thread only.
#include <concepts>
#include <type_traits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/BasicEntityContext.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/components/EntityContextExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"

namespace Verrin::Entities::Spawning {

// A context that takes TComponent.
template <class TContext, class TComponent>
concept SupportsComponent = IEntityContext<TContext> && std::is_base_of_v<IContextSupports<TComponent>, TContext>;

struct SpawnPositionExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, SpawnPositionComponent>
    static TContext WithPosition(TContext context, Engine::Vector3 position) {
        return Components::EntityContextExtensions::With(context, SpawnPositionComponent{position, false});
    }
    template <class TContext>
        requires SupportsComponent<TContext, SpawnPositionComponent>
    static TContext WithLocalPosition(TContext context, Engine::Vector3 position) {
        return Components::EntityContextExtensions::With(context, SpawnPositionComponent{position, true});
    }
};

struct SpawnRotationExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, SpawnRotationComponent>
    static TContext WithRotation(TContext context, Engine::Quaternion rotation) {
        return Components::EntityContextExtensions::With(context, SpawnRotationComponent{rotation, false});
    }
    template <class TContext>
        requires SupportsComponent<TContext, SpawnRotationComponent>
    static TContext WithLocalRotation(TContext context, Engine::Quaternion rotation) {
        return Components::EntityContextExtensions::With(context, SpawnRotationComponent{rotation, true});
    }
};

struct SpawnScaleExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, SpawnScaleComponent>
    static TContext WithLocalScale(TContext context, float scale) {
        return Components::EntityContextExtensions::With(context, SpawnScaleComponent{Engine::Vector3(scale, scale, scale)});
    }
    template <class TContext>
        requires SupportsComponent<TContext, SpawnScaleComponent>
    static TContext WithLocalScale(TContext context, Engine::Vector3 scale) {
        return Components::EntityContextExtensions::With(context, SpawnScaleComponent{scale});
    }
};

struct TransformParentComponentExtensions {
    // A null parent places the instance at the root of the active scene.
    template <class TContext>
        requires SupportsComponent<TContext, TransformParentComponent>
    static TContext WithParent(TContext context, Engine::Transform* parent) {
        return Components::EntityContextExtensions::With(context, TransformParentComponent{Engine::Handle<Engine::Transform>(parent)});
    }
};

struct KeepPrefabTransformExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, KeepPrefabTransformComponent>
    static TContext KeepPrefabLocalTransform(TContext context) {
        return Components::EntityContextExtensions::With(context, KeepPrefabTransformComponent{false});
    }
    template <class TContext>
        requires SupportsComponent<TContext, KeepPrefabTransformComponent>
    static TContext KeepPrefabWorldTransform(TContext context) {
        return Components::EntityContextExtensions::With(context, KeepPrefabTransformComponent{true});
    }
};

struct EntitySpawnedEventExtensions {
    // Built, not sent.
    static Events::EntityEventInvokeBuilder<EntitySpawnedEvent> SpawnEvent(Entity entity) {
        return entity.Event<EntitySpawnedEvent>();
    }
    template <IEntityContext TContext>
    static Events::EntityEventInvokeBuilder<EntitySpawnedEvent> SpawnEvent(const TContext& context) {
        return SpawnEvent(static_cast<Entity>(context.Entity()));
    }
    // Records the source (Null included) and spawns at once; answers the entity.
    template <IEntityContext TContext>
    static Entity SpawnedBy(const TContext& context, Entity source) {
        const Entity entity = context.Entity();
        entity.AddOrReplace(Components::SpawnedByComponent(source));
        SpawnEvent(entity).From(source).InvokeImmediately();
        return entity;
    }
};

// The chain steps as members, for contexts that derive from this (CRTP) and declare their support.
template <class TContext>
struct SpawnContextOperations {
    TContext WithPosition(Engine::Vector3 position) const { return SpawnPositionExtensions::WithPosition(Self(), position); }
    TContext WithLocalPosition(Engine::Vector3 position) const {
        return SpawnPositionExtensions::WithLocalPosition(Self(), position);
    }
    TContext WithRotation(Engine::Quaternion rotation) const { return SpawnRotationExtensions::WithRotation(Self(), rotation); }
    TContext WithLocalRotation(Engine::Quaternion rotation) const {
        return SpawnRotationExtensions::WithLocalRotation(Self(), rotation);
    }
    TContext WithLocalScale(float scale) const { return SpawnScaleExtensions::WithLocalScale(Self(), scale); }
    TContext WithLocalScale(Engine::Vector3 scale) const { return SpawnScaleExtensions::WithLocalScale(Self(), scale); }
    TContext WithParent(Engine::Transform* parent) const { return TransformParentComponentExtensions::WithParent(Self(), parent); }
    TContext KeepPrefabLocalTransform() const { return KeepPrefabTransformExtensions::KeepPrefabLocalTransform(Self()); }
    TContext KeepPrefabWorldTransform() const { return KeepPrefabTransformExtensions::KeepPrefabWorldTransform(Self()); }
    Events::EntityEventInvokeBuilder<EntitySpawnedEvent> SpawnEvent() const {
        return EntitySpawnedEventExtensions::SpawnEvent(Self());
    }
    Entity SpawnedBy(Entity source) const { return EntitySpawnedEventExtensions::SpawnedBy(Self(), source); }

private:
    const TContext& Self() const noexcept { return static_cast<const TContext&>(*this); }
};

} // namespace Verrin::Entities::Spawning
