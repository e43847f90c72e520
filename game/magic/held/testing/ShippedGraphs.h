#pragma once
// The gesture graphs the game ships (assets/data/graphs), loaded for a test: a graph is found by its asset
// name; Release destroys what was loaded and empties the asset registry. The loaded assets are kept by
// handle, so a release after the engine let them go destroys nothing twice.
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/GestureGraphTypes.h"

namespace HeldMagicTest {

class ShippedGraphs {
public:
    ShippedGraphs() = default;
    ShippedGraphs(const ShippedGraphs&) = delete;
    ShippedGraphs& operator=(const ShippedGraphs&) = delete;
    ~ShippedGraphs() { Release(); }

    // Loads the files of assets/data/graphs by name, in order (a graph another embeds comes first).
    void Load(std::initializer_list<const char*> fileNames) {
        Verrin::Gestures::RegisterGestureGraphTypes();
        Verrin::Common::DataAssetLoader loader;
        Verrin::Gestures::AddGestureAssetTypes(loader);
        std::vector<std::filesystem::path> files;
        for (const char* name : fileNames) files.push_back(std::filesystem::path(WW_GRAPH_ASSETS_DIR) / name);
        for (Engine::Object* asset : loader.LoadFiles(files)) _loaded.emplace_back(asset);
    }

    // The loaded graph of that asset name, or null when it did not load.
    static Verrin::Gestures::BehaviorGraph* Find(const char* assetName) {
        return Verrin::Common::AssetRegistry::Find<Verrin::Gestures::BehaviorGraph>(assetName);
    }

    void Release() {
        if (_loaded.empty()) return;
        for (const Engine::Handle<Engine::Object>& handle : _loaded)
            if (Engine::Object* asset = handle.Get()) Engine::Object::DestroyImmediate(asset);
        _loaded.clear();
        Verrin::Common::AssetRegistry::Clear();
    }

private:
    std::vector<Engine::Handle<Engine::Object>> _loaded;
};

} // namespace HeldMagicTest
