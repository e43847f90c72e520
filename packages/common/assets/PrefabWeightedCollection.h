#pragma once
// A weighted collection of object-template references (a data asset).
#include <vector>

#include "packages/common/assets/AssetReferenceWeightedCollectionSO.h"
#include "packages/common/assets/Prefab.h"

namespace Verrin::Common {

class PrefabWeightedCollection final : public AssetReferenceWeightedCollectionSO<Prefab> {
public:
    static constexpr const char* CreateAssetMenuPath = "Verrin/SO/PrefabWeightedCollection";

    PrefabWeightedCollection() = default;

    // A new collection asset holding the items, owned by nobody (see AssetReferenceSO).
    static PrefabWeightedCollection* Create(std::vector<Item> collection);
};

} // namespace Verrin::Common
