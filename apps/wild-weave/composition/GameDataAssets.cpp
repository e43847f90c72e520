#include "GameDataAssets.h"

#include <algorithm>
#include <system_error>

#include "game/dungeon/IntercomAudioObject.h"
#include "game/magic/MagicAssets.h"
#include "game/mural/types/MuralSO.h"
#include "game/timed-events/PrefabTimedEventSO.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/input/haptics/HapticActionAssets.h"
#include "packages/interaction/InteractionAssets.h"

namespace WildWeave {

std::filesystem::path GameDataAssets::DefaultFolder() { return std::filesystem::path(WW_DATA_ASSETS_DIR); }

Verrin::Common::DataAssetLoader GameDataAssets::MakeLoader() {
    Verrin::Common::DataAssetLoader loader;
    Verrin::Interaction::AddInteractionAssetTypes(loader);
    Verrin::Input::AddHapticActionAssetTypes(loader);
    AddMagicAssetTypes(loader);
    loader.AddType<Verrin::WildWeave::MuralSO>(Verrin::WildWeave::MuralSO::AssetTypeName);
    loader.AddType<IntercomAudioObject>(IntercomAudioObject::AssetTypeName);
    loader.AddType<PrefabTimedEventSO>(PrefabTimedEventSO::AssetTypeName);
    return loader;
}

GameDataAssets::GameDataAssets(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (Engine::Object* asset : MakeLoader().LoadFiles(files)) _assets.emplace_back(asset);
}

void GameDataAssets::Dispose() {
    for (const Engine::Handle<Engine::Object>& handle : _assets)
        if (Engine::Object* asset = handle.Get()) {
            Verrin::Common::AssetRegistry::Unregister(Verrin::Common::AssetRegistry::KeyOf(asset));
            Engine::Object::DestroyImmediate(asset);
        }
    _assets.clear();
}

} // namespace WildWeave
