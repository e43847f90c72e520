/*
 * Asks for the pause when focus goes and withdraws the ask when it returns, with the component
 * itself as the key; a platform outside the mask clears the active flag.
 */
#include "game/flow/pausing/ApplicationFocusPauseHandler.h"

#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave {

void ApplicationFocusPauseHandler::OnEnable() {
    if (!_platformMask.Includes(PlatformSpecificObject::CurrentPlatform())) _isActive = false;
}

void ApplicationFocusPauseHandler::OnApplicationFocus(bool hasFocus) {
    if (!_isActive || _pauseManager == nullptr) return;
    if (hasFocus)
        _pauseManager->WantToResume(this);
    else
        _pauseManager->WantToPause(this);
}

void ApplicationFocusPauseHandler::OnDestroy() {
    // Skips the active flag: withdrawing a key that is not held changes nothing.
    if (_pauseManager != nullptr) _pauseManager->WantToResume(this);
}

} // namespace Verrin::WildWeave
