/*
 * Polls the headset's presence sensor each update and acts only when the reading changes, moving
 * the pause request and the pause object together.
 */
#include "game/flow/pausing/HMDRemovedPauseHandler.h"

#include "engine/input/HeadsetRuntime.h"

namespace Verrin::WildWeave {

void HMDRemovedPauseHandler::Update() {
    if (_userInfo == nullptr || !_userInfo->IsVR()) return;
    const bool isUserPresent = Engine::HeadsetRuntime::isUserPresent();
    if (isUserPresent == _isWearingHeadsetInternal) return;
    // Stored before the reaction, so a headset left off is reported once, not every frame.
    _isWearingHeadsetInternal = isUserPresent;
    OnUserPresenceChanged(isUserPresent);
}

void HMDRemovedPauseHandler::OnUserPresenceChanged(bool isUserPresent) {
    if (_pauseManager != nullptr) {
        if (isUserPresent)
            _pauseManager->WantToResume(this);
        else
            _pauseManager->WantToPause(this);
    }
    // Outside the null check: the object follows the headset even without a pause manager.
    ShowPauseUI(!isUserPresent);
}

void HMDRemovedPauseHandler::ShowPauseUI(bool show) {
    if (Engine::SceneObject* pauseUI = _pauseUIGameObject.Get()) pauseUI->SetActive(show);
}

void HMDRemovedPauseHandler::OnDestroy() {
    if (_pauseManager != nullptr) _pauseManager->WantToResume(this);
}

} // namespace Verrin::WildWeave
