/*
 * Keeps the pause object's visibility opposite to the application's focus, once the component has
 * been enabled on a platform in its mask.
 */
#include "game/flow/pausing/ApplicationFocusPauseUIHandler.h"

#include "engine/scene/Application.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave {

void ApplicationFocusPauseUIHandler::OnEnable() {
    if (_platformMask.Includes(PlatformSpecificObject::CurrentPlatform())) _isActive = true;
    // Matches the object to the present focus at once, without waiting for a focus change.
    ShowPauseUI(!Engine::Application::isFocused());
}

void ApplicationFocusPauseUIHandler::OnApplicationFocus(bool hasFocus) { ShowPauseUI(!hasFocus); }

void ApplicationFocusPauseUIHandler::ShowPauseUI(bool show) {
    if (!_isActive) return;
    if (Engine::SceneObject* pauseUI = _pauseUIGameObject.Get()) pauseUI->SetActive(show);
}

} // namespace Verrin::WildWeave
