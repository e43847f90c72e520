/*
 * Creates weighted collections of prefab references by moving the items into the base template's
 * factory, unchanged.
 */
#include "packages/common/assets/PrefabWeightedCollection.h"

#include <utility>

namespace Verrin::Common {

PrefabWeightedCollection* PrefabWeightedCollection::Create(std::vector<Item> collection) {
    return AssetReferenceWeightedCollectionSO<Prefab>::Create<PrefabWeightedCollection>(std::move(collection));
}

} // namespace Verrin::Common
