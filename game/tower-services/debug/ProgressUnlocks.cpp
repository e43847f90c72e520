/*
 * Each unlock looks at its record first and leaves it untouched when there is nothing to do, so a
 * second call in a row returns false.
 */
#include "game/tower-services/debug/ProgressUnlocks.h"

namespace WildWeave::TowerServices {

using Verrin::WildWeave::Save::SceneProgression;

bool UnlockEveryArea(Verrin::WildWeave::Save::SceneProgressionSaveData& areas) {
    if (areas.IsUnlocked(SceneProgression::All)) return false;
    areas.Unlock(SceneProgression::All);
    return true;
}

bool FinishVoiceTutorial(Verrin::WildWeave::Save::MicSaveData& microphone) {
    if (microphone.TutorialFinished()) return false;
    microphone.SetTutorialFinished(true);
    return true;
}

} // namespace WildWeave::TowerServices
