#include "packages/gestures/GestureAssets.h"

#include "packages/gestures/BehaviorGraph.h"

namespace Verrin::Gestures {

void AddGestureAssetTypes(Common::DataAssetLoader& loader) { loader.AddType<BehaviorGraph>(BehaviorGraph::AssetTypeName); }

} // namespace Verrin::Gestures
