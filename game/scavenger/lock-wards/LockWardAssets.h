#pragma once
// The data asset kind of the unlockables (the lock wards' records, the compendium's entries):
// "Unlockable", {"id": the record's key (required, not empty), "displayName", "description",
// "isActive" (true when left out), "platform" {"Type": "Include" | "Exclude", "Platforms": [platform
// or group names] or "Everything"} (when left out: Include "Everything", so also the unknown platform 0), "folder": the resources folder it
// is listed in, "Unlockables" or one below it (by default "Unlockables")}. Each asset read is entered
// in Engine::Resources under its folder, so the unlockables' manager and the compendium's tables find
// it; it stays the loader's to destroy. The asset's name is its id in scene files.
#include "packages/common/assets/DataAssetLoader.h"

namespace Scavenger_Update {

void AddLockWardAssetTypes(Verrin::Common::DataAssetLoader& loader);

} // namespace Scavenger_Update
