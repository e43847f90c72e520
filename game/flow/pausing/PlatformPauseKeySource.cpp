/*
 * Turns a held or released condition into a pause request keyed by the component, for derived
 * classes to drive through HoldPause.
 */
#include "game/flow/pausing/PlatformPauseKeySource.h"

#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave {

void PlatformPauseKeySource::OnEnable() {
    // Only ever clears the flag, so enabling again on an included platform does not bring it back.
    if (!_platformMask.Includes(PlatformSpecificObject::CurrentPlatform())) _isActive = false;
}

void PlatformPauseKeySource::HoldPause(bool hold) {
    if (!_isActive || _pauseManager == nullptr) return;
    if (hold)
        _pauseManager->WantToPause(this);
    else
        _pauseManager->WantToResume(this);
}

void PlatformPauseKeySource::OnDestroy() {
    if (_pauseManager != nullptr) _pauseManager->WantToResume(this);
}

} // namespace Verrin::WildWeave
