#include "game/magic/MagicAssets.h"

#include "game/magic/WildWeaveSettings.h"

namespace WildWeave {

void AddMagicAssetTypes(Verrin::Common::DataAssetLoader& loader) {
    loader.AddType<WildWeaveSettings>(WildWeaveSettings::AssetTypeName);
}

} // namespace WildWeave
