/*
 * Turns each entity operation into calls on the static registry of its component type. Reads that
 * honour the disabled state first resolve a slot through FoundSlot, then fetch the value with
 * GetComponent, which applies the top override in place. Get, GetOrAdd and the writing operations
 * go straight to the registry, where presence alone counts; TryAddOverride differs by asking Has
 * first. Events are raised inside the registry, so listeners have already run when a call returns.
 */
#pragma once
// Component access on an entity: the operations game code calls (entity.Get<T>(), entity.Set(value),
// ...). "Found" means present and, unless includeDisabled, enabled (entity.IsComponentEnabled<T>()).
// Has, TryGet, TryGetByRef and GetOrDefault never fail; a failed read by reference points at a shared
// zero value, so only read through it.
#include <memory>

#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/core/EntityExceptions.h"

namespace Verrin::Entities::Components {

// Separate from the registry's Default, which TryGetByRef falls back to. A write through the
// reference would show in every later miss served from the same object.
struct EntityComponentExtensions {
    // The zero value GetOrDefault() hands out by reference when the component is missing.
    template <class TComponent>
    inline static TComponent Default{};
};

} // namespace Verrin::Entities::Components

namespace Verrin::Entities {

namespace Components::Detail {
// The slot of a found component, -1 otherwise; reads nothing from the slot itself.
template <class TComponent>
int32_t FoundSlot(Entity entity, bool includeDisabled) {
    // Presence is looked up first, so the enabled check runs just for a component that exists.
    // With a disabled component in slot 5, the result is -1 without includeDisabled and 5 with it.
    const int32_t slot = EntityComponentsRegistry<TComponent>::FindSlot(entity);
    if (slot < 0 || includeDisabled || entity.IsComponentEnabled<TComponent>()) return slot;
    return -1;
}
} // namespace Components::Detail

template <class TComponent>
bool Entity::Has(bool includeDisabled) const {
    return Components::Detail::FoundSlot<TComponent>(*this, includeDisabled) >= 0;
}

template <class TComponent>
bool Entity::TryGet(TComponent& component, bool includeDisabled) const {
    const int32_t slot = Components::Detail::FoundSlot<TComponent>(*this, includeDisabled);
    if (slot < 0) {
        // Overwrites what the caller's variable held, so a miss leaves no stale value behind.
        component = TComponent{};
        return false;
    }
    component = Components::EntityComponentsRegistry<TComponent>::GetComponent(slot);
    return true;
}

template <class TComponent>
TComponent& Entity::TryGetByRef(bool& exists, bool includeDisabled) const {
    const int32_t slot = Components::Detail::FoundSlot<TComponent>(*this, includeDisabled);
    exists = slot >= 0;
    return exists ? Components::EntityComponentsRegistry<TComponent>::GetComponent(slot)
                  : Components::EntityComponentsRegistry<TComponent>::Default;
}

template <class TComponent>
TComponent& Entity::Get() const {
    // Skips the enabled check: a disabled component is returned like an enabled one, while absence
    // or a null entity throws.
    return Components::EntityComponentsRegistry<TComponent>::Get(*this);
}

template <class TComponent>
TComponent& Entity::GetOrDefault() const {
    const int32_t slot = Components::Detail::FoundSlot<TComponent>(*this, false);
    return slot >= 0 ? Components::EntityComponentsRegistry<TComponent>::GetComponent(slot)
                     : Components::EntityComponentExtensions::Default<TComponent>;
}

template <class TComponent>
TComponent Entity::GetOrDefault(const TComponent& defaultComponent) const {
    const int32_t slot = Components::Detail::FoundSlot<TComponent>(*this, false);
    return slot >= 0 ? Components::EntityComponentsRegistry<TComponent>::GetComponent(slot) : defaultComponent;
}

template <class TComponent>
TComponent& Entity::GetOrDefault(TComponent& defaultComponent) const {
    const int32_t slot = Components::Detail::FoundSlot<TComponent>(*this, false);
    // A non-const variable picks this overload. On a miss the result aliases that variable, so
    // writes land there; on a hit they land in the stored component.
    return slot >= 0 ? Components::EntityComponentsRegistry<TComponent>::GetComponent(slot) : defaultComponent;
}

template <class TComponent>
TComponent& Entity::GetOrAdd() const {
    // An existing component is returned even when disabled, and stays disabled.
    return Components::EntityComponentsRegistry<TComponent>::GetOrAdd(*this, TComponent{});
}

template <class TComponent>
TComponent& Entity::GetOrAdd(const TComponent& component) const {
    return Components::EntityComponentsRegistry<TComponent>::GetOrAdd(*this, component);
}

template <class TComponent>
void Entity::Add() const {
    Add(TComponent{});
}

template <class TComponent>
void Entity::Add(const TComponent& component) const {
    // A null entity has no slot, so it passes the presence test and fails inside TryAdd with the
    // null-entity error instead of this one.
    if (!Components::EntityComponentsRegistry<TComponent>::TryAdd(*this, component))
        throw ComponentAlreadyAddedException<TComponent>();
}

template <class TComponent>
bool Entity::TryAdd() const {
    return Components::EntityComponentsRegistry<TComponent>::TryAdd(*this, TComponent{});
}

template <class TComponent>
bool Entity::TryAdd(const TComponent& component) const {
    return Components::EntityComponentsRegistry<TComponent>::TryAdd(*this, component);
}

template <class TComponent>
void Entity::AddOrReplace() const {
    AddOrReplace(TComponent{});
}

template <class TComponent>
void Entity::AddOrReplace(const TComponent& component) const {
    const TComponent value = component;  // may refer to the component being removed
    // Raises removed, then added and changed, where Set on an existing component raises changed
    // alone. If a removed listener adds the component back, Add throws.
    Components::EntityComponentsRegistry<TComponent>::Remove(*this);
    Add(value);
}

template <class TComponent>
void Entity::Set(const TComponent& component) const {
    Components::EntityComponentsRegistry<TComponent>::Set(*this, component);
}

template <class TComponent>
void Entity::Set(bool shouldAdd) const {
    // True keeps an existing value rather than resetting it; false on an absent component does
    // nothing.
    if (shouldAdd)
        Components::EntityComponentsRegistry<TComponent>::TryAdd(*this, TComponent{});
    else
        Components::EntityComponentsRegistry<TComponent>::Remove(*this);
}

template <class TComponent>
bool Entity::Remove() const {
    return Components::EntityComponentsRegistry<TComponent>::Remove(*this);
}

template <class TComponent>
void Entity::AddOverride(std::shared_ptr<Components::Overrides::IComponentOverride<TComponent>> componentOverride,
                         float order) const {
    Components::EntityComponentsRegistry<TComponent>::AddOverride(*this, std::move(componentOverride), order);
}

template <class TComponent>
bool Entity::TryAddOverride(std::shared_ptr<Components::Overrides::IComponentOverride<TComponent>> componentOverride,
                            float order) const {
    // Has is asked without includeDisabled, so a component that is present but disabled does not
    // stop the override from being added.
    if (Has<TComponent>()) return false;
    Components::EntityComponentsRegistry<TComponent>::AddOverride(*this, std::move(componentOverride), order);
    return true;
}

template <class TComponent>
bool Entity::RemoveOverride(const std::shared_ptr<Components::Overrides::IComponentOverride<TComponent>>& componentOverride,
                            bool removeIfLast) const {
    return Components::EntityComponentsRegistry<TComponent>::RemoveOverride(*this, componentOverride, removeIfLast);
}

template <class TComponent>
std::shared_ptr<Components::Overrides::ComponentOverrideDelegate<TComponent>> Entity::AddOverride(
    const Engine::Delegate<void(TComponent&)>& overrideDelegate, float order) const {
    auto wrapper = std::make_shared<Components::Overrides::ComponentOverrideDelegate<TComponent>>(overrideDelegate);
    Components::EntityComponentsRegistry<TComponent>::AddOverride(*this, wrapper, order);
    // The registry shares ownership of the wrapper; the caller can keep the result to name this
    // override in RemoveOverride.
    return wrapper;
}

template <class TComponent>
bool Entity::RemoveOverride(const Engine::Delegate<void(TComponent&)>& overrideDelegate) const {
    // The temporary is never the stored object, so a match rests on the override's Equals. Passing
    // false keeps the component after its last override goes, even if an override created it; its
    // value then is the one recorded when the first override was added.
    const Components::Overrides::ComponentOverrideDelegate<TComponent> probe(overrideDelegate);
    return Components::EntityComponentsRegistry<TComponent>::RemoveOverride(*this, probe, false);
}

} // namespace Verrin::Entities
