#pragma once
// The entity components of random item drops. The first three are placed on entities in the editor
// (serialized components of their proxies); the last two are the markers the drop handlers talk through.
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "packages/common/assets/PrefabWeightedCollection.h"
#include "packages/common/collections/WeightedItem.h"

namespace WildWeave {

// The entity drops items when it is killed.
struct DropItemOnKilledComponent {};

// Replaces the drop handler's item table for this entity.
struct ItemDropTableComponent {
    Engine::Handle<Verrin::Common::PrefabWeightedCollection> _listOfSpawnables;

    ItemDropTableComponent() = default;
    explicit ItemDropTableComponent(Engine::Handle<Verrin::Common::PrefabWeightedCollection> listOfSpawnables)
        : _listOfSpawnables(listOfSpawnables) {}
};

// Replaces the drop handler's table of how many items drop, for this entity.
struct ItemDropAmountComponent {
    std::vector<Verrin::Common::WeightedItem<int>> RandomItemsListOverride;

    ItemDropAmountComponent() = default;
    explicit ItemDropAmountComponent(std::vector<Verrin::Common::WeightedItem<int>> randomItemsListOverride)
        : RandomItemsListOverride(std::move(randomItemsListOverride)) {}
};

// The entity is a dropped item that should float once it rests.
struct FloatOnItemDropComponent {};

// The entity shows the sparkle along its renderers.
struct ItemDropHighlightEffectComponent {};

} // namespace WildWeave
