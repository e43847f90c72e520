#pragma once
// Loading a gesture graph the game ships (assets/graphs) by its file name.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/GestureGraphTypes.h"

namespace CastTest {

// The loaded objects go into `loaded` (the caller destroys them).
inline Verrin::Gestures::BehaviorGraph* LoadShippedGraph(const char* fileName, const char* assetName,
                                                         std::vector<Engine::Object*>& loaded) {
    Verrin::Gestures::RegisterGestureGraphTypes();
    Verrin::Common::DataAssetLoader loader;
    Verrin::Gestures::AddGestureAssetTypes(loader);
    const std::vector<Engine::Object*> objects = loader.LoadFiles({std::filesystem::path(WW_GRAPH_ASSETS_DIR) / fileName});
    loaded.insert(loaded.end(), objects.begin(), objects.end());
    auto* graph = Verrin::Common::AssetRegistry::Find<Verrin::Gestures::BehaviorGraph>(assetName);
    if (graph == nullptr) throw std::runtime_error(std::string("the shipped graph ") + fileName + " did not load");
    return graph;
}

} // namespace CastTest
