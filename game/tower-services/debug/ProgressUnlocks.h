#pragma once
// The unlock calls that the developer tools and the runner's development switch share. Each returns
// true when something was locked and is unlocked now. Main thread only.
#include "game/save/MicSaveData.h"
#include "game/save/SceneProgressionSaveData.h"

namespace WildWeave::TowerServices {

// Every SceneProgression flag.
bool UnlockEveryArea(Verrin::WildWeave::Save::SceneProgressionSaveData& areas);
// The voice tutorial counted as finished.
bool FinishVoiceTutorial(Verrin::WildWeave::Save::MicSaveData& microphone);

} // namespace WildWeave::TowerServices
