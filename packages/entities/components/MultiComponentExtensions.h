/*
 * Gives Entity its keyed component calls by turning each one into a lookup through two levels of
 * storage. The owner entity carries a multi-component, whose map leads from a key to a proxy
 * entity, and the proxy carries the actual value as a plain component. All the logic sits in one
 * stateless struct of static functions; the Entity members below pick its key and component types
 * and forward to it, directly or through another member. They come in three families, for Entity
 * keys, ObjectKey keys and value keys, followed by the counting calls. These are templates defined
 * outside the class, so code that calls them has to include this header.
 */
#pragma once
// The multi-component operations on an entity. The key picks the multi-component:
//
//   entity.Add<Slot>(handEntity, slot)        MultiComponent<Entity, Slot>
//   entity.Add<Immunity>(this, immunity)      MultiComponent<ObjectKey, Immunity> (any object, a type, ...)
//   entity.Add<int, Slot>(3, slot)            MultiComponent<int, Slot> (a value type, named first)
//
// The owner's multi-component counts only when enabled, except where it is got or added (TryAdd, Add,
// AddOrReplace, Set), which use the one the entity has. Get fails with MissingComponentException of
// the multi-component type when there is none, and of the component type for a missing key; Add fails
// with ComponentAlreadyAddedException for a key that is there; everything else answers absence through
// its result. The forms without a value (a default one) are not offered for component types that an
// Entity converts to: there entity.Add<T>(e) keeps meaning the plain component.
#include <cstdint>
#include <type_traits>

#include "engine/base/Exceptions.h"

#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/EntityExceptions.h"
#include "packages/entities/components/MultiComponent.h"
#include "packages/entities/core/ObjectKey.h"

namespace Verrin::Entities::Components::Detail {

// Each pair of key and component type is a type of its own: Slot under Entity keys and Slot under
// int keys are two separate multi-components, even on one entity. MultiRegistry finds the
// multi-component on the owner, ValueRegistry finds the value on a proxy entity. Writes go through
// GetOrAddMulti; reads and Remove start from FindEnabled.
template <class TKey, class TComponent>
struct MultiComponentOperations {
    using Multi = MultiComponent<TKey, TComponent>;
    using MultiRegistry = EntityComponentsRegistry<Multi>;
    using ValueRegistry = EntityComponentsRegistry<TComponent>;

    // The multi-component the entity has (enabled or not), else a new one made for it. The new one's
    // map is borrowed only when it is really added. A null object key is refused before anything changes.
    static Multi& GetOrAddMulti(Entity entity, const TKey& key) {
        // Compiled only for ObjectKey, since other key types such as int need not have an IsNull.
        // It has to stay ahead of the registry calls, or a refused key could leave a new, empty
        // multi-component on the entity.
        if constexpr (std::is_same_v<TKey, ObjectKey>) {
            if (key.IsNull()) throw Engine::ArgumentNullException("key");
        }
        // Slot 0 is a valid position, so only a negative result means that the entity has none.
        // This lookup does not ask whether the multi-component is enabled, and returning the
        // stored one does not enable it.
        if (const int32_t slot = MultiRegistry::FindSlot(entity); slot >= 0) {
            Multi& stored = MultiRegistry::GetComponent(slot);
            // A default value stored by other means knows no owner: its keyed events belong to this one.
            if (stored._actualEntity.IsNull()) stored._actualEntity = entity;
            return stored;
        }
        // Reached only when no stored multi-component was found, so that a null owner fails here
        // and not inside the registry.
        if (entity.IsNull()) throw NullEntityException("Cannot get or add component on a null entity.");
        // The owner is handed over at construction, so a new multi-component does not need the
        // repair done above for a stored one.
        return MultiRegistry::GetOrAdd(entity, Multi(entity));
    }
    // The enabled multi-component, or null.
    static Multi* FindEnabled(Entity entity) {
        // TryGetByRef returns a reference even on a miss, so the address means something only when
        // exists is true. Turning a miss into null here keeps the callers from writing into a
        // value that does not belong to this entity.
        bool exists = false;
        Multi& multi = entity.TryGetByRef<Multi>(exists);
        return exists ? &multi : nullptr;
    }
    // The stored value of a key of the enabled multi-component, or null.
    static TComponent* FindValue(Entity entity, const TKey& key) {
        const Multi* multi = FindEnabled(entity);
        // Two different kinds of absence end here: no enabled multi-component at all, or one that
        // has no map yet. The map pointer must be tested before find is called through it.
        if (multi == nullptr || multi->_proxyEntities == nullptr) return nullptr;
        // First level: the map gives the proxy entity for the key. With key 3, for example,
        // it->second is the entity that carries the Slot stored under 3, not the Slot itself.
        auto it = multi->_proxyEntities->find(key);
        if (it == multi->_proxyEntities->end()) return nullptr;
        // Second level: the value is read from the proxy. A key that is in the map but whose proxy
        // yields no component still counts as absent, so Has answers false for it.
        bool exists = false;
        TComponent& value = ValueRegistry::TryGetByRef(it->second, exists);
        return exists ? &value : nullptr;
    }

    // Has is asked of the multi-component itself and not through FindValue, so a key held by a
    // disabled one is not overwritten. A false result leaves the stored value as it was; a
    // multi-component made by this call has no keys yet and goes on to Set.
    static bool TryAdd(Entity entity, const TKey& key, const TComponent& component) {
        Multi& multi = GetOrAddMulti(entity, key);
        if (multi.Has(key)) return false;
        multi.Set(key, component);
        return true;
    }
    // Turns the false of TryAdd into an exception. The first Add<int, Slot>(3, slot) finds no key
    // 3 and stores the slot; a second one with key 3 gets false and throws, with the first slot
    // still in place.
    static void Add(Entity entity, const TKey& key, const TComponent& component) {
        if (!TryAdd(entity, key, component)) throw ComponentAlreadyAddedException<TComponent>();
    }
    // Skips the Has test of TryAdd, so an existing key is not an error and its value is replaced.
    static void AddOrReplace(Entity entity, const TKey& key, const TComponent& component) {
        GetOrAddMulti(entity, key).Set(key, component);
    }
    // Does not go through FindValue, because a single null could not tell a missing
    // multi-component from a missing key, and the two are reported with different exception types.
    static TComponent& Get(Entity entity, const TKey& key) {
        Multi* multi = FindEnabled(entity);
        if (multi == nullptr) throw MissingComponentException<Multi>();
        return multi->Get(key);
    }
    // The component argument is used only when the key is absent. The result comes from a fresh
    // Get, so it refers to the stored value and not to the argument, which may be a temporary.
    static TComponent& GetOrAdd(Entity entity, const TKey& key, const TComponent& component) {
        if (!Has(entity, key)) Add(entity, key, component);
        return Get(entity, key);
    }
    // The output is written on a miss too: whatever the caller had in it is replaced by a default
    // value. TComponent must therefore be default constructible and assignable.
    static bool TryGet(Entity entity, const TKey& key, TComponent& component) {
        const TComponent* value = FindValue(entity, key);
        component = value != nullptr ? *value : TComponent{};
        return value != nullptr;
    }
    static bool Has(Entity entity, const TKey& key) { return FindValue(entity, key) != nullptr; }
    // Returns a copy, so changing the result does not change the stored component, and a temporary
    // fallback can be passed.
    static TComponent GetOrDefault(Entity entity, const TKey& key, const TComponent& fallback) {
        const TComponent* value = FindValue(entity, key);
        return value != nullptr ? *value : fallback;
    }
    // On a miss the reference is to the registry's Default, which is not this key's value. Callers
    // must check exists before they write through it.
    static TComponent& TryGetByRef(Entity entity, const TKey& key, bool& exists) {
        TComponent* value = FindValue(entity, key);
        exists = value != nullptr;
        return exists ? *value : ValueRegistry::Default;
    }
    // The null test comes first, so without an enabled multi-component nothing is touched and the
    // answer is false.
    static bool Remove(Entity entity, const TKey& key) {
        Multi* multi = FindEnabled(entity);
        return multi != nullptr && multi->Remove(key);
    }
    static int32_t Count(Entity entity) {
        const Multi* multi = FindEnabled(entity);
        return multi == nullptr ? 0 : multi->Count();
    }
};

} // namespace Verrin::Entities::Components::Detail

namespace Verrin::Entities {

// Start of the Entity-key family. The members are const because they change the registries' data
// and not the entity value they are called on.
template <class TComponent>
bool Entity::TryAdd(Entity key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    // The owner goes first and the key second. Both are of type Entity in this family, so swapping
    // them would still compile and would store the value on the key entity, under the owner.
    return O::TryAdd(*this, key, component);
}

// The requires clause is part of the template's signature: it must match the declaration in the
// class, or the compiler does not take this as that member's definition.
template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
bool Entity::TryAdd(Entity key) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    return O::TryAdd(*this, key, TComponent{});
}

template <class TComponent>
void Entity::Add(Entity key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    O::Add(*this, key, component);
}

template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
void Entity::Add(Entity key) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    O::Add(*this, key, TComponent{});
}

template <class TComponent>
void Entity::AddOrReplace(Entity key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    O::AddOrReplace(*this, key, component);
}

template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
void Entity::AddOrReplace(Entity key) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    O::AddOrReplace(*this, key, TComponent{});
}

// Another name for AddOrReplace, with the same handling of an existing key. Unlike the adding
// calls, it has no form without a value in any of the three families.
template <class TComponent>
void Entity::Set(Entity key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    O::AddOrReplace(*this, key, component);
}

template <class TComponent>
TComponent& Entity::Get(Entity key) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    return O::Get(*this, key);
}

template <class TComponent>
TComponent& Entity::GetOrAdd(Entity key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    return O::GetOrAdd(*this, key, component);
}

template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
TComponent& Entity::GetOrAdd(Entity key) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    // The default value is a temporary that lives until this statement ends. The returned
    // reference stays usable because it leads to the stored component.
    return O::GetOrAdd(*this, key, TComponent{});
}

template <class TComponent>
bool Entity::TryGet(Entity key, TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    return O::TryGet(*this, key, component);
}

template <class TComponent>
bool Entity::Has(Entity key) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    return O::Has(*this, key);
}

template <class TComponent>
TComponent Entity::GetOrDefault(Entity key, const TComponent& fallback) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    return O::GetOrDefault(*this, key, fallback);
}

// Uses a default-constructed value as the fallback; nothing is stored for the key.
template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
TComponent Entity::GetOrDefault(Entity key) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    return O::GetOrDefault(*this, key, TComponent{});
}

template <class TComponent>
TComponent& Entity::TryGetByRef(Entity key, bool& exists) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    return O::TryGetByRef(*this, key, exists);
}

template <class TComponent>
bool Entity::Remove(Entity key) const {
    using O = Components::Detail::MultiComponentOperations<Entity, TComponent>;
    return O::Remove(*this, key);
}

// Start of the ObjectKey family. The adding forms throw ArgumentNullException for a null key
// through GetOrAddMulti; the reading forms and Remove do not pass that check.
template <class TComponent>
bool Entity::TryAdd(const ObjectKey& key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    return O::TryAdd(*this, key, component);
}

template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
bool Entity::TryAdd(const ObjectKey& key) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    return O::TryAdd(*this, key, TComponent{});
}

template <class TComponent>
void Entity::Add(const ObjectKey& key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    O::Add(*this, key, component);
}

template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
void Entity::Add(const ObjectKey& key) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    O::Add(*this, key, TComponent{});
}

template <class TComponent>
void Entity::AddOrReplace(const ObjectKey& key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    O::AddOrReplace(*this, key, component);
}

template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
void Entity::AddOrReplace(const ObjectKey& key) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    O::AddOrReplace(*this, key, TComponent{});
}

template <class TComponent>
void Entity::Set(const ObjectKey& key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    O::AddOrReplace(*this, key, component);
}

template <class TComponent>
TComponent& Entity::Get(const ObjectKey& key) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    return O::Get(*this, key);
}

template <class TComponent>
TComponent& Entity::GetOrAdd(const ObjectKey& key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    return O::GetOrAdd(*this, key, component);
}

template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
TComponent& Entity::GetOrAdd(const ObjectKey& key) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    return O::GetOrAdd(*this, key, TComponent{});
}

template <class TComponent>
bool Entity::TryGet(const ObjectKey& key, TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    return O::TryGet(*this, key, component);
}

template <class TComponent>
bool Entity::Has(const ObjectKey& key) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    return O::Has(*this, key);
}

template <class TComponent>
TComponent Entity::GetOrDefault(const ObjectKey& key, const TComponent& fallback) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    return O::GetOrDefault(*this, key, fallback);
}

template <class TComponent>
    requires Components::NotConvertibleFromEntity<TComponent>
TComponent Entity::GetOrDefault(const ObjectKey& key) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    return O::GetOrDefault(*this, key, TComponent{});
}

template <class TComponent>
TComponent& Entity::TryGetByRef(const ObjectKey& key, bool& exists) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    return O::TryGetByRef(*this, key, exists);
}

template <class TComponent>
bool Entity::Remove(const ObjectKey& key) const {
    using O = Components::Detail::MultiComponentOperations<ObjectKey, TComponent>;
    return O::Remove(*this, key);
}

// Start of the value-key family. The component type is the second template parameter, so a caller
// who names it must name the key type before it, as in TryAdd<int, Slot>(3, slot). The concept
// limits which key types are accepted.
template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
bool Entity::TryAdd(const TKey& key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    return O::TryAdd(*this, key, component);
}

// TComponent appears nowhere in the parameters and cannot be deduced, so both types have to be
// named here. That is also why the constraint on components convertible from an Entity is not
// repeated in this family.
template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
bool Entity::TryAdd(const TKey& key) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    return O::TryAdd(*this, key, TComponent{});
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
void Entity::Add(const TKey& key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    O::Add(*this, key, component);
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
void Entity::Add(const TKey& key) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    O::Add(*this, key, TComponent{});
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
void Entity::AddOrReplace(const TKey& key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    O::AddOrReplace(*this, key, component);
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
void Entity::AddOrReplace(const TKey& key) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    O::AddOrReplace(*this, key, TComponent{});
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
void Entity::Set(const TKey& key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    O::AddOrReplace(*this, key, component);
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
TComponent& Entity::Get(const TKey& key) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    return O::Get(*this, key);
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
TComponent& Entity::GetOrAdd(const TKey& key, const TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    return O::GetOrAdd(*this, key, component);
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
TComponent& Entity::GetOrAdd(const TKey& key) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    return O::GetOrAdd(*this, key, TComponent{});
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
bool Entity::TryGet(const TKey& key, TComponent& component) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    return O::TryGet(*this, key, component);
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
bool Entity::Has(const TKey& key) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    return O::Has(*this, key);
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
TComponent Entity::GetOrDefault(const TKey& key, const TComponent& fallback) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    return O::GetOrDefault(*this, key, fallback);
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
TComponent Entity::GetOrDefault(const TKey& key) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    return O::GetOrDefault(*this, key, TComponent{});
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
TComponent& Entity::TryGetByRef(const TKey& key, bool& exists) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    return O::TryGetByRef(*this, key, exists);
}

template <class TKey, class TComponent>
    requires Components::MultiComponentValueKey<TKey>
bool Entity::Remove(const TKey& key) const {
    using O = Components::Detail::MultiComponentOperations<TKey, TComponent>;
    return O::Remove(*this, key);
}

// Lets a raw pointer be used as the key, with its type deduced.
template <class TComponent, class TObject>
bool Entity::Has(TObject* key) const {
    // The explicit ObjectKey selects the ObjectKey overload; passing the pointer on unchanged
    // would call this same function again. Only values added under an ObjectKey can be found this
    // way.
    return Has<TComponent>(ObjectKey(key));
}

// With one type named, only the ObjectKey multi-component is counted. Slots stored under Entity
// keys need GetMultiComponentCount<Entity, Slot>().
template <class TComponent>
int32_t Entity::GetMultiComponentCount() const {
    return Components::Detail::MultiComponentOperations<ObjectKey, TComponent>::Count(*this);
}

// The key type is not constrained here, so Entity and ObjectKey can be named as well as value
// keys. The number of named types decides between the two overloads.
template <class TKey, class TComponent>
int32_t Entity::GetMultiComponentCount() const {
    return Components::Detail::MultiComponentOperations<TKey, TComponent>::Count(*this);
}

// Asks for a count above 0 and not for mere presence, so a multi-component that is there but
// counts 0 keys gives false, as does a disabled one.
template <class TComponent>
bool Entity::HasMultiComponent() const {
    return GetMultiComponentCount<TComponent>() > 0;
}

template <class TKey, class TComponent>
bool Entity::HasMultiComponent() const {
    return GetMultiComponentCount<TKey, TComponent>() > 0;
}

} // namespace Verrin::Entities
