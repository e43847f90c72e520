#pragma once
// The stored fields of the lock wards: "Scavenger_Update.Ward" (its unlockable as a data asset id).
// Guarded; main thread, at start-up.
namespace Scavenger_Update {

void RegisterLockWardFieldTables();

} // namespace Scavenger_Update
