#pragma once
// Component registries reached by run-time type: for code that knows a component type only at run time
// (component lists from data, debugging and prewarming tools, components held as boxed values).
//
// Each typed registry enters its face here when it is initialised. A registry can also be brought into
// being from its type alone: every component type whose typed registry is used anywhere in the program,
// by a read (Has<T>) as much as by an add, registers its factory before main; a type reached only
// through this layer must be registered once with EntityComponentsRegistry<T>::RegisterType() (or
// Prewarm). An unregistered type fails with "Failed to get component registry for <type>".
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"
#include "engine/core/TypeTable.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentIterator.h"
#include "packages/entities/core/dispatch/IEntityEventHandler.h"

namespace Verrin::Entities::Components {

class ComponentRegistryCore;

// The face of one typed registry: the registry's core and the typed operations it was given as
// function pointers. One per initialised registry, owned by it.
class RegistryNonGeneric {
public:
    using EntityEventHandler = Engine::Delegate<void(Entity)>;

    explicit RegistryNonGeneric(ComponentRegistryCore* core) noexcept : _core(core) {}
    RegistryNonGeneric(const RegistryNonGeneric&) = delete;
    RegistryNonGeneric& operator=(const RegistryNonGeneric&) = delete;

    Engine::TypeId ComponentType() const noexcept;

    bool Has(Entity entity, bool includeDisabled = true);
    // The copy hands out as a boxed value; an empty box and false when not found.
    bool TryGet(Entity entity, BoxedValue& component, bool includeDisabled = false);
    // The component's storage seen as T. T must be the component type, or a trivially copyable type of
    // the same size and no stricter alignment; InvalidCastException otherwise.
    template <class T>
    T& GetAs(Entity entity) {
        CheckLayout(Engine::TypeId::Of<T>(), std::is_trivially_copyable_v<T>, sizeof(T), alignof(T));
        return *static_cast<T*>(GetRaw(entity));
    }
    // The component unboxed, then the typed Set. InvalidCastException for a value of another type.
    void Set(Entity entity, const BoxedValue& component);
    // The bytes of value taken as the component, then the typed Set; same layout rule as GetAs.
    template <class T>
    void SetAs(Entity entity, Engine::TypeId componentType, T& value) {
        (void)componentType;
        CheckLayout(Engine::TypeId::Of<T>(), std::is_trivially_copyable_v<T>, sizeof(T), alignof(T));
        SetRaw(entity, &value);
    }
    bool Remove(Entity entity);
    bool IsOverridden(Entity entity);
    // Whether DisabledComponent<T> is present (the first level only).
    bool IsComponentDisabled(Entity entity);
    EntityComponentIterator GetEntities(bool includeDisabled = false);

    // The handler hears the event's target. In the After band: for the Null target on every entity,
    // otherwise as a listener of that entity.
    void SubscribeToComponentAddedEvent(Entity targetEntity, const EntityEventHandler& eventHandler, int32_t order = 0);
    void SubscribeToComponentChangedEvent(Entity targetEntity, const EntityEventHandler& eventHandler, int32_t order = 0);
    void SubscribeToComponentRemovedEvent(Entity targetEntity, const EntityEventHandler& eventHandler, int32_t order = 0);
    void UnsubscribeFromComponentAddedEvent(Entity targetEntity, const EntityEventHandler& eventHandler);
    void UnsubscribeFromComponentChangedEvent(Entity targetEntity, const EntityEventHandler& eventHandler);
    void UnsubscribeFromComponentRemovedEvent(Entity targetEntity, const EntityEventHandler& eventHandler);

private:
    // The typed Get: fails for Null and for a missing component.
    void* GetRaw(Entity entity);
    void SetRaw(Entity entity, const void* bytes);
    void CheckLayout(Engine::TypeId type, bool triviallyCopyable, std::size_t size, std::size_t alignment) const;

    ComponentRegistryCore* _core;
};

class EntityComponentsRegistryNonGeneric {
public:
    EntityComponentsRegistryNonGeneric() = delete;

    using EntityEventHandler = RegistryNonGeneric::EntityEventHandler;

    // The adapter of a type-erased subscription: calls the handler with the event's target. Equal to
    // another adapter of the same event type around an equal handler.
    template <class TEvent>
    class EntityEventListenerDelegate final : public Events::IEntityEventHandler<TEvent> {
    public:
        explicit EntityEventListenerDelegate(EntityEventHandler handler) : Handler(std::move(handler)) {}
        void OnEntityEvent(TEvent&, Entity targetEntity, Entity) override { Handler(targetEntity); }
        bool Equals(const Events::IEntityEventHandler<void>& other) const noexcept override {
            if (&other == this) return true;
            const auto* typed = dynamic_cast<const EntityEventListenerDelegate*>(&other);
            return typed != nullptr && typed->Handler == Handler;
        }
        EntityEventHandler Handler;
    };

    // One face per initialised registry; entries are never removed.
    static Engine::TypeTable<RegistryNonGeneric*>& Registries();

    // The face of the type's registry, initialising it when needed.
    static RegistryNonGeneric& GetRegistry(Engine::TypeId componentType);

    static bool Has(Entity entity, Engine::TypeId componentType);
    // The found component's copy; an empty box when not found.
    static BoxedValue Get(Entity entity, Engine::TypeId componentType, bool includeDisabled = false);
    // The registry of the value's own type: Set. NullReferenceException for an empty box.
    static void Set(Entity entity, const BoxedValue& component);
    // Remove then Set, so that an existing component is announced as removed and the new one as added
    // and changed. Nothing for an empty box.
    static void AddOrReplace(Entity entity, const BoxedValue& component);
    // false for an empty box and when the entity has the type (disabled or not).
    static bool TryAdd(Entity entity, const BoxedValue& component);
    static bool Remove(Entity entity, Engine::TypeId componentType);
    static bool IsOverridden(Entity entity, Engine::TypeId componentType);
    static bool IsComponentDisabled(Entity entity, Engine::TypeId componentType);
    static EntityComponentIterator GetEntitiesWith(Engine::TypeId componentType, bool includeDisabled = false);
    template <class T>
    static T& GetAs(Entity entity, Engine::TypeId componentType) {
        return GetRegistry(componentType).GetAs<T>(entity);
    }
    template <class T>
    static void SetAs(Entity entity, Engine::TypeId componentType, T& value) {
        GetRegistry(componentType).SetAs<T>(entity, componentType, value);
    }

    static void SubscribeToComponentAddedEvent(Entity targetEntity, Engine::TypeId componentType, const EntityEventHandler& eventHandler, int32_t order = 0);
    static void SubscribeToComponentChangedEvent(Entity targetEntity, Engine::TypeId componentType, const EntityEventHandler& eventHandler, int32_t order = 0);
    static void SubscribeToComponentRemovedEvent(Entity targetEntity, Engine::TypeId componentType, const EntityEventHandler& eventHandler, int32_t order = 0);
    static void UnsubscribeFromComponentAddedEvent(Entity targetEntity, Engine::TypeId componentType, const EntityEventHandler& eventHandler);
    static void UnsubscribeFromComponentChangedEvent(Entity targetEntity, Engine::TypeId componentType, const EntityEventHandler& eventHandler);
    static void UnsubscribeFromComponentRemovedEvent(Entity targetEntity, Engine::TypeId componentType, const EntityEventHandler& eventHandler);

    // Initialises the type's registry and makes blocks until at least count slots are free.
    static void Prewarm(Engine::TypeId componentType, int32_t count = 4);

    // How a registry is brought into being from its type (filled by the typed registries before main).
    static bool RegisterFactory(Engine::TypeId componentType, void (*initialize)(), void (*prewarm)(int32_t));
    static bool IsRegistered(Engine::TypeId componentType);
};

} // namespace Verrin::Entities::Components
