/*
 * Ties each magic asset class to the type name that the class itself declares, in a loader the
 * caller owns.
 */
#include "game/magic/MagicAssets.h"

#include "game/magic/VibrationTriggerEffectSO.h"
#include "game/magic/WeaponTriggerEffectSO.h"
#include "game/magic/WildWeaveSettings.h"

namespace WildWeave {

void AddMagicAssetTypes(Verrin::Common::DataAssetLoader& loader) {
    loader.AddType<WildWeaveSettings>(WildWeaveSettings::AssetTypeName);
    loader.AddType<VibrationTriggerEffectSO>(VibrationTriggerEffectSO::AssetTypeName);
    // A further magic asset type needs its own line here and its header included above.
    loader.AddType<WeaponTriggerEffectSO>(WeaponTriggerEffectSO::AssetTypeName);
}

} // namespace WildWeave
