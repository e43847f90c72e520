/*
 * Binds three stored field names to the members of Ward, under one key that registers once.
 */
#include "game/scavenger/lock-wards/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/scavenger/lock-wards/Ward.h"

namespace Scavenger_Update {

void RegisterLockWardFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Scavenger.LockWards", [] {
        // These strings are the stored names: when a member is renamed, its string has to stay the
        // same.
        Engine::FieldTableBuilder<Ward>("Scavenger_Update.Ward", "WildWeave")
            .Field("_unlockable", &Ward::_unlockable)
            .Field("_distanceThresholdToShowUnlocked", &Ward::_distanceThresholdToShowUnlocked)
            .Field("_maxAngleOfGaze", &Ward::_maxAngleOfGaze)
            .Register();
    });
}

} // namespace Scavenger_Update
