#pragma once
// What the game's development switch unlocks, through the game's own unlock calls on the loaded
// scene's records and the player's entity: every area (the scene progression's flags), the voice
// tutorial (counted as finished), every unlockable asset (UnlockablesManager::Unlock, one by one,
// when the project context holds the unlockables' record, as the runner's does),
// voice interaction (the microphone permission granted, the session allowed to use it, the player's
// consent stored as the voice disclaimer stores it), the voice ring (put on the left ring finger with
// a forced put-on, so it comes alive without asking) and voice magic (the player's
// VoiceMagicBlockerComponent gone, as the ring takes it when it comes alive; spoken spells included).
// The checks that read them are left as they are: a ring taken off blocks voice magic again, and each
// scene's start blocks it until the ring or the next call lifts it.
//
// The records are saved as the game saves them, so a development run's unlocks stay in its data
// folder. Main thread only; needs a loaded scene with its injection context.
#include <string>
#include <vector>

namespace WildWeave {

// One line per thing that was locked and is unlocked now (nothing for what was unlocked already).
std::vector<std::string> UnlockForDevelopment();

} // namespace WildWeave
