#pragma once
// Registers the game's save and session record classes with the save framework, the analytics consent
// and the unlockables record included. Call once at start-up, before the save installers run; a second
// call changes nothing.
namespace Verrin::WildWeave::Save {

void RegisterGameSaveRecords();

} // namespace Verrin::WildWeave::Save
