/*
 * Passes the system's pause and resume on to the pause manager under this component's own key, so
 * other owners' requests stay untouched; a platform outside the mask clears the active flag.
 */
#include "game/flow/pausing/ApplicationOnPausePausingHandler.h"

#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave {

void ApplicationOnPausePausingHandler::OnEnable() {
    if (!_platformMask.Includes(PlatformSpecificObject::CurrentPlatform())) _isActive = false;
}

void ApplicationOnPausePausingHandler::OnApplicationPause(bool paused) {
    if (!_isActive || _pauseManager == nullptr) return;
    if (paused)
        _pauseManager->WantToPause(this);
    else
        _pauseManager->WantToResume(this);
}

void ApplicationOnPausePausingHandler::OnDestroy() {
    // Otherwise the key would stay held with nobody left to withdraw it.
    if (_pauseManager != nullptr) _pauseManager->WantToResume(this);
}

} // namespace Verrin::WildWeave
