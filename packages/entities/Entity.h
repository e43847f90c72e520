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

#include "engine/core/Delegate.h"

namespace Verrin::Entities {

struct BasicEntityContext;

namespace Components::Overrides {
template <class TComponent>
class IComponentOverride;
template <class TComponent>
class ComponentOverrideDelegate;
} // namespace Components::Overrides

struct Entity {
    uint64_t ID = 0;

    constexpr Entity() noexcept = default;
    // Wraps the id; no check, no registration.
    constexpr explicit Entity(uint64_t id) noexcept : ID(id) {}

    static const Entity Null;
    static const Entity World;

    // A fresh entity with the next id (2, 3, 4, ...). Safe from any thread.
    static Entity CreateEmpty() noexcept;
    // A building context around CreateEmpty().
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

#include "packages/entities/BasicEntityContext.h"
