#pragma once
// The developer tools' one-shot requests, raised globally (no target, no source) by the settings'
// Debug and Misc tabs; their handlers live in this folder.
namespace WildWeave::TowerServices {

// Unlocks every area, the tower's recipes and hidden items, and finishes the voice tutorial.
struct UnlockTowerEvent {};
// Records 40 completed levels on mural 0 and unlocks every magic power and rocket.
struct UnlockWWEvent {};
// Unlocks every unlockable.
struct UnlockStickersEvent {};
// Sends the current and the previous log file to the log endpoint.
struct SendLogsEvent {};
// Deletes all progress and loads the tower.
struct ResetProgressEvent {};

} // namespace WildWeave::TowerServices
