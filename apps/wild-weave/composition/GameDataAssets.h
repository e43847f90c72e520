#pragma once
// The game's data assets: every JSON file of one folder (not its sub-folders), read with the project
// context by one loader that knows every data-asset type of the game (MakeLoader), and released with
// it. A folder that does not exist holds no assets; bad files and assets are logged by the loader and
// left out. Main thread only.
#include <filesystem>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/di/IDisposable.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace WildWeave {

class GameDataAssets final : public Engine::DI::IDisposable {
public:
    // The assets folder of the source tree, where the runner looks by default.
    static std::filesystem::path DefaultFolder();
    // A loader with the interaction's, the haptic actions', the magic's and the murals' asset types.
    static Verrin::Common::DataAssetLoader MakeLoader();

    explicit GameDataAssets(const std::filesystem::path& folder);
    void Dispose() override;

    std::size_t Count() const noexcept { return _assets.size(); }

private:
    std::vector<Engine::Handle<Engine::Object>> _assets;
};

} // namespace WildWeave
