#pragma once
// Keyed priorities: claimants of something on an entity (a hand slot, a target, a spell channel), kept
// best first. T only tells lists apart: PriorityComponent<GrabTag> and PriorityComponent<AimTag> are
// separate lists on one entity. Keys compare by identity (ObjectKey). Among equal priorities the earlier
// claimant stays ahead.
//
//   PriorityComponentExtensions::SetPriority<GrabTag>(item, 10, this);
//   if (PriorityComponentExtensions::IsHighestPriority<GrabTag>(item, this)) ...
//   PriorityComponentExtensions::RemovePriority<GrabTag>(item, this);
//
// The list is borrowed from the list pool and goes back when it empties (or with the component).
// Main thread only.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "packages/common/collections/CollectionPools.h"
#include "packages/common/collections/IListInsertIntoSortedListExtensions.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/ObjectKey.h"

namespace Verrin::Entities {

struct PriorityComponentExtensions {
    PriorityComponentExtensions() = delete;

    // One claimant. Ordered highest priority first.
    struct PriorityKey {
        ObjectKey Key;
        float Priority = 0.0f;

        PriorityKey() = default;
        PriorityKey(ObjectKey key, int32_t priority) : Key(std::move(key)), Priority(static_cast<float>(priority)) {}

        int CompareTo(const PriorityKey& other) const noexcept {
            return Components::Detail::CompareOrder(other.Priority, Priority);
        }
    };

    template <class T>
    struct PriorityComponent {
        // Shared by the component's copies; null until the first claimant.
        std::vector<PriorityKey>* PriorityKeys = nullptr;

        // Run by the registry on removal: the list goes back to the pool.
        void Dispose(Entity) noexcept {
            if (PriorityKeys == nullptr) return;
            Common::ListPool<PriorityKey>::Release(PriorityKeys);
            PriorityKeys = nullptr;
        }
    };

    // Replaces the key's earlier entry. NullEntityException for the Null entity.
    template <class T>
    static void SetPriority(Entity entity, int32_t priority, const ObjectKey& key) {
        PriorityComponent<T>& component = entity.GetOrAdd<PriorityComponent<T>>();
        if (component.PriorityKeys == nullptr) component.PriorityKeys = Common::ListPool<PriorityKey>::Get();
        std::vector<PriorityKey>& keys = *component.PriorityKeys;
        if (auto it = Find(keys, key); it != keys.end()) keys.erase(it);
        Common::InsertIntoSortedList(keys, PriorityKey(key, priority));
    }

    // Whether the key heads the entity's enabled list.
    template <class T>
    static bool IsHighestPriority(Entity entity, const ObjectKey& key) {
        const std::vector<PriorityKey>* keys = EnabledKeys<T>(entity);
        return keys != nullptr && !keys->empty() && keys->front().Key == key;
    }

    // Whether the key was in the entity's enabled list. The component goes when its list empties.
    template <class T>
    static bool RemovePriority(Entity entity, const ObjectKey& key) {
        std::vector<PriorityKey>* keys = EnabledKeys<T>(entity);
        if (keys == nullptr) return false;
        auto it = Find(*keys, key);
        const bool found = it != keys->end();
        if (found) keys->erase(it);
        if (keys->empty()) entity.Remove<PriorityComponent<T>>();
        return found;
    }

private:
    template <class T>
    static std::vector<PriorityKey>* EnabledKeys(Entity entity) {
        bool exists = false;
        PriorityComponent<T>& component = entity.TryGetByRef<PriorityComponent<T>>(exists);
        return exists ? component.PriorityKeys : nullptr;
    }
    static std::vector<PriorityKey>::iterator Find(std::vector<PriorityKey>& keys, const ObjectKey& key) {
        return std::find_if(keys.begin(), keys.end(), [&](const PriorityKey& entry) { return entry.Key == key; });
    }
};

} // namespace Verrin::Entities
