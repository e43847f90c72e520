#pragma once
// Turns every explosion's shake request into a camera shake for the player, one per scene. On each
// ExplosionCameraShakeEvent (any entity, After band, order 0) while enabled: the distance from the
// user's head to the blast is placed in the distance range (clamped) and passed through the range's
// curve; at strength 0 nothing happens, otherwise a CameraShakeEvent with the settings' duration and
// curve and a multiplier of settings multiplier x strength x the explosion's multiplier is raised on
// no entity. Without a loaded rig (no head) nothing happens. Main thread only.
#include <memory>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/explosive/ExplosionCameraShakeEvent.h"
#include "game/user/CameraShakeEffectSettings.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Explosive {

class ExplosiveCameraShakeHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    ExplosiveCameraShakeHandler();
    ~ExplosiveCameraShakeHandler() override;
    static void CopyFields(const ExplosiveCameraShakeHandler& from, ExplosiveCameraShakeHandler& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    User::CameraShakeEffectSettings _cameraShakeEffectSettings;
    Common::CurvedRange _distanceMultiplierRange;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnExplosion(ExplosionCameraShakeEvent& explosion);

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    bool _listening = false;
};

} // namespace Verrin::WildWeave::Explosive
