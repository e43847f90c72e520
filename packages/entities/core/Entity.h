#pragma once
// An entity is a 64-bit handle and nothing else: its components live in per-type registries and what
// happens to it travels as entity events. Ids are issued by counting up and never reused, so a handle
// kept after its entity was destroyed never names a later entity. 0 is the null entity, 1 the world.
//
// The component operations below are declared here and defined with the code that specifies them, so
// this header stays small: include "packages/entities/Entities.h" (or the header named at each group)
// wherever they are called.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/TypeId.h"

namespace Engine {
struct Vector3;
struct Quaternion;
} // namespace Engine

namespace Verrin::Entities {

struct BasicEntityContext;
struct ChildEntityParentIterator;

namespace Components {
class ChildEntityIterator;
} // namespace Components

namespace Events {
template <class TEvent>
class EntityEventInvokeBuilder;
struct EntityDestroyedEvent;
} // namespace Events

namespace Components::Overrides {
template <class TComponent>
class IComponentOverride;
template <class TComponent>
class ComponentOverrideDelegate;
} // namespace Components::Overrides

// ---- Event builder, multi-components, collection and value components: declarations (begin) ----
struct Entity;
class ObjectKey;
namespace Events {
template <class TEvent>
class EntityEventInvokeBuilder;
template <class TComponent>
struct EntityComponentChangedEvent;
} // namespace Events
namespace Components {
template <class T>
struct ListComponent;
template <class T>
struct HashSetComponent;
// Keys of the value-keyed multi-component forms. Addresses, types and text are object keys (ObjectKey).
template <class TKey>
concept MultiComponentValueKey = !std::is_pointer_v<std::remove_cvref_t<TKey>> &&
                                 !std::is_null_pointer_v<std::remove_cvref_t<TKey>> &&
                                 !std::is_array_v<std::remove_cvref_t<TKey>> &&
                                 !std::is_same_v<std::remove_cvref_t<TKey>, std::string> &&
                                 !std::is_same_v<std::remove_cvref_t<TKey>, Engine::TypeId>;
// The multi-component forms called with a key alone are left out for component types an Entity
// converts to, so that entity.Add<T>(e) stays the plain component add for them.
template <class TComponent>
concept NotConvertibleFromEntity = !std::is_convertible_v<Entity, TComponent>;
} // namespace Components
// ---- (end) ----

struct Entity {
    uint64_t ID = 0;

    constexpr Entity() noexcept = default;
    // Wraps the id; no check, no registration.
    constexpr explicit Entity(uint64_t id) noexcept : ID(id) {}

    static const Entity Null;
    static const Entity World;

    // A fresh entity with the next id (2, 3, 4, ...). Safe from any thread.
    static Entity CreateEmpty() noexcept;
    // A building context around CreateEmpty() (BasicEntityContext.h).
    static BasicEntityContext Build() noexcept;

    constexpr bool IsNull() const noexcept { return ID == 0; }
    constexpr bool Equals(Entity other) const noexcept { return ID == other.ID; }
    constexpr friend bool operator==(Entity a, Entity b) noexcept { return a.ID == b.ID; }
    // The low 32 bits exclusive-or the high 32 bits.
    constexpr int32_t GetHashCode() const noexcept {
        return static_cast<int32_t>(static_cast<uint32_t>(ID) ^ static_cast<uint32_t>(ID >> 32));
    }
    constexpr explicit operator uint64_t() const noexcept { return ID; }

    // Component access (EntityComponentExtensions.h). "Found" means present and, unless
    // includeDisabled, enabled.
    template <class TComponent>
    bool Has(bool includeDisabled = false) const;
    template <class TComponent>
    bool TryGet(TComponent& component, bool includeDisabled = false) const;
    template <class TComponent>
    TComponent& TryGetByRef(bool& exists, bool includeDisabled = false) const;
    template <class TComponent>
    TComponent& Get() const;
    template <class TComponent>
    TComponent& GetOrDefault() const;
    template <class TComponent>
    TComponent GetOrDefault(const TComponent& defaultComponent) const;
    template <class TComponent>
    TComponent& GetOrDefault(TComponent& defaultComponent) const;
    template <class TComponent>
    TComponent& GetOrAdd() const;
    template <class TComponent>
    TComponent& GetOrAdd(const TComponent& component) const;
    template <class TComponent>
    void Add() const;
    template <class TComponent>
    void Add(const TComponent& component) const;
    template <class TComponent>
    bool TryAdd() const;
    template <class TComponent>
    bool TryAdd(const TComponent& component) const;
    template <class TComponent>
    void AddOrReplace() const;
    template <class TComponent>
    void AddOrReplace(const TComponent& component) const;
    template <class TComponent>
    void Set(const TComponent& component) const;
    template <class TComponent>
    void Set(bool shouldAdd) const;
    template <class TComponent>
    bool Remove() const;
    template <class TComponent>
    void AddOverride(std::shared_ptr<Components::Overrides::IComponentOverride<TComponent>> componentOverride,
                     float order = 0) const;
    template <class TComponent>
    bool TryAddOverride(std::shared_ptr<Components::Overrides::IComponentOverride<TComponent>> componentOverride,
                        float order = 0) const;
    template <class TComponent>
    bool RemoveOverride(const std::shared_ptr<Components::Overrides::IComponentOverride<TComponent>>& componentOverride,
                        bool removeIfLast = false) const;
    // Callback overrides: wrapped in a ComponentOverrideDelegate; removal finds the wrapper of an equal callback.
    template <class TComponent>
    std::shared_ptr<Components::Overrides::ComponentOverrideDelegate<TComponent>> AddOverride(
        const Engine::Delegate<void(TComponent&)>& overrideDelegate, float order = 0) const;
    template <class TComponent>
    bool RemoveOverride(const Engine::Delegate<void(TComponent&)>& overrideDelegate) const;
    // Whether IsDestroyedComponent is present and enabled.
    bool IsDestroyed() const;

    // Hierarchy (ChildEntityComponent.h, ParentEntityComponent.h, ChildEntityParentIterator.h). A link
    // counts while its ChildEntityComponent is enabled. Re-parent with MakeChildOf, never with Set.
    bool IsChild() const;
    bool IsDirectChildOf(Entity parentEntity) const;
    // Whether parentEntity is the parent, the grandparent, ... of this entity.
    bool IsChildOf(Entity parentEntity) const;
    // Nothing when already a child of parent; otherwise drops the old link and adds the new one.
    void MakeChildOf(Entity parent) const;
    // Whether this entity or an ancestor has the component; parentEntity is set to each entity examined,
    // so it names the one that has it, or else the last one looked at.
    template <class TComponent>
    bool ThisOrAParentHas(bool includeDisabled = false) const;
    template <class TComponent>
    bool ThisOrAParentHas(Entity& parentEntity, bool includeDisabled = false) const;
    Components::ChildEntityIterator GetDirectChildren() const;
    // Appends every descendant, depth first: each child followed at once by its own descendants.
    void GetAllChildrenRecursively(std::vector<Entity>& children) const;
    // The parent, the grandparent, ... (not this entity).
    ChildEntityParentIterator Parents() const;
    // The parent (possibly Null) when there is a link, else this entity.
    Entity GetDirectParent() const;
    // The topmost ancestor reached through non-Null links; this entity when it has no parent.
    Entity GetRootParent() const;

    // Origin (SpawnedByComponent.h, UserComponent.h).
    Entity GetSpawnedBy() const;
    bool TryGetSpawnedBy(Entity& spawnedBy) const;
    Entity GetRootSpawnedBy() const;
    bool IsPartOfUser() const;
    bool IsOrIsCausedByUser() const;

    // Scene presence (ScenePresenceComponents.h). The Get forms fail like Get<T>() without the component.
    bool TryGetVelocity(Engine::Vector3& velocity) const;
    Engine::Vector3 GetCenterOfMass() const;
    bool TryGetCenterOfMass(Engine::Vector3& centerOfMass) const;
    Engine::Vector3 GetAnchorPosition() const;
    Engine::Quaternion GetAnchorRotation() const;

    // Life (EntityDestroyedEventExtensions.h). Destroying is raising EntityDestroyedEvent on the
    // entity: at once, or when the running dispatch ends if called inside one.
    // The builder of this entity's EntityDestroyedEvent, not raised yet.
    Events::EntityEventInvokeBuilder<Events::EntityDestroyedEvent> DestroyedEvent() const;
    void Destroy() const;
    void Destroy(Entity sourceEntity) const;
    // Destroys after delay seconds of real time (realtime) or scaled game time, both standing still
    // while the game is paused; never at once, even for 0. Cannot be withdrawn.
    Entity DelayedDestroy(float delay, bool realtime = true) const;
    Entity DelayedDestroy(Entity sourceEntity, float delay, bool realtime = true) const;

    // The entity of the scene now loaded; Null until the first InitializeSceneEntity().
    static Entity Scene() noexcept;
    static void SetScene(Entity scene) noexcept;
    // Destroys the current scene entity (its own source) and makes a new one.
    static void InitializeSceneEntity();

    // "Null (Entity 0)", "<name> (Entity <id>)" with an enabled NameComponent, else "Entity <id>".
    std::string ToString() const;

    // This entity's storage seen as a typed entity (a standard-layout struct holding only an Entity);
    // no copy, no check (EntityExtensions.h).
    template <class TToEntity>
    TToEntity& As();
    template <class TToEntity>
    const TToEntity& As() const;

    // ---- Event builder, multi-components, collection and value components (begin) ----
    // Raising events (EntityEventInvokeBuilder.h): entity.Event(hit).From(source).Invoke().
    template <class TEvent>
    Events::EntityEventInvokeBuilder<TEvent> Event() const;
    template <class TEvent>
    Events::EntityEventInvokeBuilder<TEvent> Event(const TEvent& entityEvent) const;
    // The raising of the changed event of a component changed in place (EntityComponentChangedEventExtensions.h).
    template <class TComponent>
    Events::EntityEventInvokeBuilder<Events::EntityComponentChangedEvent<TComponent>> ComponentChangedEvent(
        const TComponent& component) const;

    // Multi-components (MultiComponentExtensions.h), keyed by an entity, by any object (ObjectKey: an
    // address, a type, a boxed value) or by a value type named first: entity.Add<int, Slot>(3, slot).
    template <class TComponent>
    bool TryAdd(Entity key, const TComponent& component) const;
    template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
    bool TryAdd(Entity key) const;
    template <class TComponent>
    void Add(Entity key, const TComponent& component) const;
    template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
    void Add(Entity key) const;
    template <class TComponent>
    void AddOrReplace(Entity key, const TComponent& component) const;
    template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
    void AddOrReplace(Entity key) const;
    template <class TComponent>
    void Set(Entity key, const TComponent& component) const;
    template <class TComponent>
    TComponent& Get(Entity key) const;
    template <class TComponent>
    TComponent& GetOrAdd(Entity key, const TComponent& component) const;
    template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
    TComponent& GetOrAdd(Entity key) const;
    template <class TComponent>
    bool TryGet(Entity key, TComponent& component) const;
    template <class TComponent>
    bool Has(Entity key) const;
    template <class TComponent>
    TComponent GetOrDefault(Entity key, const TComponent& fallback) const;
    template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
    TComponent GetOrDefault(Entity key) const;
    template <class TComponent>
    TComponent& TryGetByRef(Entity key, bool& exists) const;
    template <class TComponent>
    bool Remove(Entity key) const;
    template <class TComponent>
    bool TryAdd(const ObjectKey& key, const TComponent& component) const;
    template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
    bool TryAdd(const ObjectKey& key) const;
    template <class TComponent>
    void Add(const ObjectKey& key, const TComponent& component) const;
    template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
    void Add(const ObjectKey& key) const;
    template <class TComponent>
    void AddOrReplace(const ObjectKey& key, const TComponent& component) const;
    template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
    void AddOrReplace(const ObjectKey& key) const;
    template <class TComponent>
    void Set(const ObjectKey& key, const TComponent& component) const;
    template <class TComponent>
    TComponent& Get(const ObjectKey& key) const;
    template <class TComponent>
    TComponent& GetOrAdd(const ObjectKey& key, const TComponent& component) const;
    template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
    TComponent& GetOrAdd(const ObjectKey& key) const;
    template <class TComponent>
    bool TryGet(const ObjectKey& key, TComponent& component) const;
    template <class TComponent>
    bool Has(const ObjectKey& key) const;
    template <class TComponent>
    TComponent GetOrDefault(const ObjectKey& key, const TComponent& fallback) const;
    template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
    TComponent GetOrDefault(const ObjectKey& key) const;
    template <class TComponent>
    TComponent& TryGetByRef(const ObjectKey& key, bool& exists) const;
    template <class TComponent>
    bool Remove(const ObjectKey& key) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    bool TryAdd(const TKey& key, const TComponent& component) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    bool TryAdd(const TKey& key) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    void Add(const TKey& key, const TComponent& component) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    void Add(const TKey& key) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    void AddOrReplace(const TKey& key, const TComponent& component) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    void AddOrReplace(const TKey& key) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    void Set(const TKey& key, const TComponent& component) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    TComponent& Get(const TKey& key) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    TComponent& GetOrAdd(const TKey& key, const TComponent& component) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    TComponent& GetOrAdd(const TKey& key) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    bool TryGet(const TKey& key, TComponent& component) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    bool Has(const TKey& key) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    TComponent GetOrDefault(const TKey& key, const TComponent& fallback) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    TComponent GetOrDefault(const TKey& key) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    TComponent& TryGetByRef(const TKey& key, bool& exists) const;
    template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
    bool Remove(const TKey& key) const;
    template <class TComponent, class TObject>
    bool Has(TObject* key) const;
    // The count of the object-keyed multi-component, or of MultiComponent<TKey, TComponent>; 0 when
    // absent or disabled.
    template <class TComponent>
    int32_t GetMultiComponentCount() const;
    template <class TKey, class TComponent>
    int32_t GetMultiComponentCount() const;
    template <class TComponent>
    bool HasMultiComponent() const;
    template <class TKey, class TComponent>
    bool HasMultiComponent() const;

    // List and set components (ListComponentExtensions.h, HashSetComponentExtensions.h).
    template <class T>
    bool TryGetList(Components::ListComponent<T>& list) const;
    template <class T>
    Components::ListComponent<T> GetOrCreateList() const;
    template <class T>
    int32_t GetListCount() const;
    template <class T>
    bool ClearList() const;
    template <class T>
    bool RemoveList() const;
    template <class T>
    bool TryGetHashSet(Components::HashSetComponent<T>& set) const;
    template <class T>
    Components::HashSetComponent<T> GetOrCreateHashSet() const;
    template <class T>
    int32_t GetHashSetCount() const;

    // Flags (FlagsComponentExtensions.h).
    template <class TEnum>
    void SetFlags(TEnum flags) const;
    template <class TEnum>
    void AddFlags(TEnum flag) const;
    template <class TEnum>
    void RemoveFlags(TEnum flag) const;
    template <class TEnum>
    TEnum GetFlags() const;
    template <class TEnum>
    bool HasFlags(TEnum flag) const;
    template <class TEnum>
    bool HasFlags() const;

    // Counters (CounterComponentExtensions.h).
    template <class TComponent>
    int32_t Increment() const;
    template <class TComponent>
    int32_t Decrement() const;
    template <class TComponent>
    int32_t Increment(const ObjectKey& key) const;
    template <class TComponent>
    int32_t Decrement(const ObjectKey& key) const;
    template <class TComponent>
    int32_t GetCounter() const;
    template <class TComponent>
    int32_t GetCounter(const ObjectKey& key) const;

    // Values (ValueComponentExtensions.h) and sub-components (SubComponentExtensions.h).
    template <class TValue>
    void AddOrReplaceValue(const TValue& value) const;
    template <class TValue>
    bool TryAddValue(const TValue& value) const;
    template <class TValue>
    TValue& GetValue() const;
    template <class TValue>
    bool TryGetValue(TValue& value) const;
    template <class TValue>
    bool RemoveValue() const;
    template <class TOwner, class TSubComponent>
    void SetSub(const TSubComponent& component) const;
    template <class TOwner, class TSubComponent>
    TSubComponent& GetSub() const;
    template <class TOwner, class TSubComponent>
    bool TryGetSub(TSubComponent& component) const;
    template <class TOwner, class TSubComponent>
    TSubComponent& TryGetSubByRef(bool& isValid) const;

    // Requester-counted components (WantToAddComponentExtensions.h).
    template <class TComponent>
    bool WantToAdd(const ObjectKey& key) const;
    template <class TComponent>
    bool WantToRemove(const ObjectKey& key) const;
    template <class TComponent>
    bool WantToSet(const ObjectKey& key, bool add) const;
    template <class TComponent>
    bool WantToRemoveAll() const;
    // ---- (end) ----

    // Enabled state (EntityComponentsRegistry.h).
    template <class TComponent>
    bool IsComponentEnabled() const;
    template <class TComponent>
    void SetEnabled(bool enabled) const;
    bool IsEnabled() const;
    void SetEnabled(bool enabled) const;
};

inline constexpr Entity Entity::Null{0};
inline constexpr Entity Entity::World{1};

} // namespace Verrin::Entities

template <>
struct std::hash<Verrin::Entities::Entity> {
    std::size_t operator()(Verrin::Entities::Entity e) const noexcept { return std::hash<uint64_t>{}(e.ID); }
};

