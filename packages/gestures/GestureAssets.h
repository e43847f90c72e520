#pragma once
// The gesture package's data-asset types for the data-asset loader: "BehaviorGraph" (BehaviorGraph.h
// says how it is stored) and "HandGestureSO" (HandGestureSO.h), which graphs name by key. A graph that cannot be used is logged against its file and asset, naming the
// node at fault, and the asset is dropped.
#include "packages/common/assets/DataAssetLoader.h"

namespace Verrin::Gestures {

void AddGestureAssetTypes(Common::DataAssetLoader& loader);

} // namespace Verrin::Gestures
