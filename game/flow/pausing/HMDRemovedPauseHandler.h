#pragma once
// Pauses the game while the player has taken the headset off, keyed by itself, and shows its pause
// object meanwhile. Only in headset play; it starts out assuming the headset is worn, so a headset not
// worn at the start pauses in the first frame. Destroyed while it holds the pause, it lets go of it.
// Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/pausing/PauseManager.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave {

class HMDRemovedPauseHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override {
        in(_userInfo);
        in(_pauseManager);
    }
    // Editor data: shown while the headset is off; may be none.
    void SetPauseUIGameObject(Engine::SceneObject* pauseUIGameObject) noexcept { _pauseUIGameObject = pauseUIGameObject; }

    void Update() override;

protected:
    void OnDestroy() override;

private:
    void OnUserPresenceChanged(bool isUserPresent);
    void ShowPauseUI(bool show);

    Engine::Handle<Engine::SceneObject> _pauseUIGameObject;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<PauseManager> _pauseManager;
    bool _isWearingHeadsetInternal = true;
};

} // namespace Verrin::WildWeave
