// The game's data assets: one file read by the loader that knows every data-asset type of the game.
// Whatever the loader drops it destroys: releasing what it hands out leaves no object behind.
#include <cstdint>
#include <vector>

#include "apps/wild-weave/composition/GameDataAssets.h"
#include "engine/core/Object.h"
#include "fuzz/FuzzSupport.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzz::QuietLogs();
    static const Verrin::Common::DataAssetLoader loader = WildWeave::GameDataAssets::MakeLoader();
    Fuzz::ExpectNoObjectsLeft([&] {
        const std::vector<Engine::Object*> loaded = loader.LoadText(Fuzz::Text(data, size), "fuzz.json");
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        Verrin::Common::AssetRegistry::Clear();
    });
    return 0;
}
