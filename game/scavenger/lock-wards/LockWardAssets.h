#pragma once
// The data asset kind of the lock wards' records: "Unlockable", {"id": the record's key (required),
// "displayName", "description" (optional)}; the asset's name is its id in scene files.
#include "packages/common/assets/DataAssetLoader.h"

namespace Scavenger_Update {

void AddLockWardAssetTypes(Verrin::Common::DataAssetLoader& loader);

} // namespace Scavenger_Update
