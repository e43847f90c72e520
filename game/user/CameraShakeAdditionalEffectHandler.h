#pragma once
// Collects every camera-shake request (on any entity, During band at order 0, not consumed) and, once
// per frame while it has shakes, reports their combined intensity as CameraShakeAdditionalEffectEvent
// on no entity, then ages them in scaled time. Never moves a camera: this is what virtual reality
// shows of a shake. Main thread only.
#include "engine/scene/SceneComponent.h"
#include "game/user/ActiveCameraShakes.h"
#include "game/user/CameraShakeEvent.h"

namespace Verrin::WildWeave::User {

class CameraShakeAdditionalEffectHandler : public Engine::SceneComponent {
public:
    const ActiveCameraShakes& ActiveShakeEffects() const noexcept { return _activeShakeEffects; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnCameraShake(CameraShakeEvent& entityEvent);

    ActiveCameraShakes _activeShakeEffects;
};

} // namespace Verrin::WildWeave::User
