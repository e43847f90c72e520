#pragma once
// The magic's data-asset types for the data-asset loader: "WildWeaveSettings",
// "VibrationTriggerEffectSO" and "WeaponTriggerEffectSO" (each type's header says how it is stored).
#include "packages/common/assets/DataAssetLoader.h"

namespace WildWeave {

void AddMagicAssetTypes(Verrin::Common::DataAssetLoader& loader);

} // namespace WildWeave
