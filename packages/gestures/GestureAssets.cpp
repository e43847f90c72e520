/*
 * Ties the gesture data-asset classes to the type names under which the given loader finds them in
 * stored data.
 */
#include "packages/gestures/GestureAssets.h"

#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/HandGestureSO.h"

namespace Verrin::Gestures {

void AddGestureAssetTypes(Common::DataAssetLoader& loader) {
    loader.AddType<BehaviorGraph>(BehaviorGraph::AssetTypeName);
    loader.AddType<HandGestureSO>(HandGestureSO::AssetTypeName);
}

} // namespace Verrin::Gestures
