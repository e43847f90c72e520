#pragma once
// Asks the wearable it is raised on to take itself off, forced (WearableObject, its only receiver).
// The player's refusal of the microphone (UserDeniedMicUsageEvent on a wearable) is forwarded as one.
namespace Scavenger_Update {

struct ForceWearableUnequipEvent {};

} // namespace Scavenger_Update
