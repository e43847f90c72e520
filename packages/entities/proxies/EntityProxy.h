#pragma once
// A scene component that names its scene object's entity. Every proxy is entered in one map under its
// scene object's transform, which is how scene code finds entities: TryGetEntity(transform, proxy) for
// that exact transform, GetEntityComponent for the wiring of entity fields (see the resolver at the
// end of this header), and the walks up the parents in the scene-object access operations.
//
// Proxies run before ordinary scene components. A proxy enters the map when it is created and leaves
// it when it is destroyed; CleanUpDestroyedEntityProxies (each time a scene is unloaded, once the
// load-time hook has run) sweeps entries whose objects have gone without the proxy being told.
//
// The prepared entity and the clean-up flag are kept in the engine's state. Main thread only.
#include <cstddef>
#include <cstdint>

#include "engine/base/TypeId.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/wiring/GetComponentType.h"
#include "packages/common/wiring/ResolverGetComponentAttribute.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities {

class EntityProxy : public Engine::SceneComponent {
public:
    static constexpr int ExecutionOrder = -100000;

    ~EntityProxy() override;

    // The entity this proxy stands for (a proxy may make it on demand).
    virtual ::Verrin::Entities::Entity Entity() = 0;
    virtual void SetEntity(::Verrin::Entities::Entity value) = 0;
    // The entity as it is now, never making one.
    virtual ::Verrin::Entities::Entity GetEntityWithoutCreating() const = 0;

    // A component value set on the proxy in its data, copied out; a zero value and false when none.
    template <class TComponent>
    bool TryGetSerializedComponent(TComponent& component) const {
        BoxedValue found;
        if (TryGetSerializedComponent(Engine::TypeId::Of<TComponent>(), found)) {
            if (const TComponent* value = found.TryGet<TComponent>()) {
                component = *value;
                return true;
            }
        }
        component = TComponent{};
        return false;
    }
    // By run-time type: the first value of exactly that type. The base proxy has none.
    virtual bool TryGetSerializedComponent(Engine::TypeId componentType, BoxedValue& component) const;
    template <class TComponent>
    bool HasSerializedComponent() const {
        TComponent ignored{};
        return TryGetSerializedComponent(ignored);
    }

    // Enters this proxy under its scene object's transform, replacing any earlier entry.
    void RegisterProxy();

    // The proxy registered under exactly this transform (no walk up the parents).
    static bool TryGetEntity(const Engine::Transform& transform, EntityProxy*& proxy);
    // Null for no proxy or one whose scene object has been destroyed; otherwise the proxy's Entity()
    // (made on demand).
    static ::Verrin::Entities::Entity ToEntity(EntityProxy* proxy);
    static ::Verrin::Entities::Entity ToEntity(const Engine::Handle<EntityProxy>& proxy) {
        return ToEntity(proxy.Get());
    }

    // The entity of the proxy found from a component: Self on its scene object, InParents on it or its
    // ancestors, InChildren on it or its descendants (the last two include inactive objects).
    // ArgumentOutOfRangeException ("getComponentType") for any other kind; NullReferenceException when
    // no proxy is in reach.
    static ::Verrin::Entities::Entity GetEntityComponent(const Engine::Component& component,
                                                         Common::GetComponentType getComponentType);

    // An entity prepared for the next EntityBehavior that makes its entity; Null when none.
    static ::Verrin::Entities::Entity NextInitializeEntity() noexcept;
    static void InitializeNextProxyAs(::Verrin::Entities::Entity entity) noexcept;
    // Sets it back to Null; true when it already was (a proxy took the prepared entity).
    static bool ClearNextInitializeEntity() noexcept;

    // Gives each entry whose scene object has gone its destruction and drops it from the map. A
    // failure for one entry is logged and the walk goes on.
    static void CleanUpDestroyedEntityProxies();
    static bool IsCleaningUpDestroyedProxies() noexcept;
    // Entries of the map, for diagnostics.
    static std::size_t RegisteredProxyCount() noexcept;

    // The load-time hook (after the first scene has loaded): clean-up on every scene unload.
    static void OnInitialize();

protected:
    EntityProxy() = default;
    // A copy is a new proxy: it registers itself when the engine reports it created.
    EntityProxy(const EntityProxy& other) : Engine::SceneComponent(other) {}

    // The creation hook: RegisterProxy().
    void OnComponentCreated() override;
    // The destruction hook, run once: by default leaves the map unless a clean-up is running.
    virtual void OnProxyDestroyed();
    // Removes the entry only when it is this proxy's.
    void UnregisterProxy() noexcept;

    // OnDestroy runs the destruction hook. The engine tells scene components of their destruction only
    // once they woke, so OnObjectDestroy runs it for a proxy that never woke, and every path leaves the
    // map: no entry outlives its proxy.
    void OnDestroy() final;
    void OnObjectDestroy() override;

private:
    // Guarded: a failure is logged with this proxy as context.
    void RunDestructionHook() noexcept;

    // Handle key (slot and generation, never reused) of the transform this proxy is registered under.
    uint64_t _registeredKey = 0;
    bool _destructionHandled = false;
};

} // namespace Verrin::Entities

// Wired fields of the entity type are filled with the entity of the proxy found by the mark's search.
template <>
struct Verrin::Common::ResolverGetComponentAttribute<Verrin::Entities::Entity> {
    static Verrin::Entities::Entity Resolve(const Engine::Component& component, GetComponentType type) {
        return Verrin::Entities::EntityProxy::GetEntityComponent(component, type);
    }
};
