#pragma once
// The interaction data assets as the data-asset loader reads them:
// - "GrabOffsetSO": "_position" {x, y, z}, "_rotation" {x, y, z, w} (normalised; a zero rotation is
//   refused), "_scale" (positive);
// - "GrabOffsetType": "_fallbackTypes", keys of loaded grab offset types (a list that would close a
//   cycle is refused);
// - "SnapLocationTypeSO": no fields.
// Fields left out keep their defaults.
#include "packages/common/assets/DataAssetLoader.h"

namespace Verrin::Interaction {

void AddInteractionAssetTypes(Common::DataAssetLoader& loader);

} // namespace Verrin::Interaction
