// Gesture graph assets (the data-asset JSON of assets/graphs), loaded through the data-asset loader
// with the gesture package's types, then each graph that loaded made into an instance; releasing what
// the loader hands out (and the instances) leaves no object behind.
#include <cstdint>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "fuzz/FuzzSupport.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/GestureGraphTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzz::QuietLogs();
    static const Verrin::Common::DataAssetLoader loader = [] {
        Verrin::Gestures::RegisterGestureGraphTypes();
        Verrin::Common::DataAssetLoader made;
        Verrin::Gestures::AddGestureAssetTypes(made);
        return made;
    }();
    Fuzz::ExpectNoObjectsLeft([&] {
        const std::vector<Engine::Object*> loaded = loader.LoadText(Fuzz::Text(data, size), "fuzz.json");
        for (Engine::Object* asset : loaded)
            if (auto* graph = dynamic_cast<Verrin::Gestures::BehaviorGraph*>(asset); graph != nullptr && graph->GraphAsset() != nullptr)
                (void)graph->CreateInstance();
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        Verrin::Common::AssetRegistry::Clear();
    });
    return 0;
}
