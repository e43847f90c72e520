#pragma once
// Shows its pause object while the application has no focus; asks for no pause itself. It acts only
// once it has been enabled on a platform inside its mask, and from then on for good.
// Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave {

class ApplicationFocusPauseUIHandler : public Engine::SceneComponent {
public:
    // Editor data; the pause object may be none.
    void SetPlatformMask(PlatformMask platformMask) noexcept { _platformMask = platformMask; }
    void SetPauseUIGameObject(Engine::SceneObject* pauseUIGameObject) noexcept { _pauseUIGameObject = pauseUIGameObject; }

protected:
    void OnEnable() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void ShowPauseUI(bool show);

    PlatformMask _platformMask;
    Engine::Handle<Engine::SceneObject> _pauseUIGameObject;
    bool _isActive = false;
};

} // namespace Verrin::WildWeave
