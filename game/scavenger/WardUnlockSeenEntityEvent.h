#pragma once
// The player saw a lock ward unlock. Raised with no target and no source by whoever shows the unlock.
namespace Scavenger_Update {

struct WardUnlockSeenEntityEvent {};

} // namespace Scavenger_Update
