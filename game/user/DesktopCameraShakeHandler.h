#pragma once
// Shakes the flat-screen camera it sits on. Collects every camera-shake request (any entity, During
// band at order 0, not consumed); while it has shakes, the camera is moved with Perlin noise scaled by
// the combined intensity just before it renders and put back just after, so other code always reads
// its undisturbed pose. The intensity is reported (CameraShakeAdditionalEffectEvent, no entity) before
// every render. In virtual reality the camera is never moved, but the shakes still age, so they expire
// there too. Main thread only.
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/user/ActiveCameraShakes.h"
#include "game/user/CameraShakeEvent.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::User {

class DesktopCameraShakeHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }
    void SetUserInfo(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    const ActiveCameraShakes& ActiveShakeEffects() const noexcept { return _activeShakeEffects; }
    float PerlinTimer() const noexcept { return _perlinTimer; }

    float _positionOffsetRange = 0.04f;
    float _rotationOffsetRange = 15.0f;
    bool _rotationShakeActive = true;
    float _perlinSpeedForPositionOffset = 15.0f;
    float _perlinSpeedForRotationOffset = 15.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCameraShake(CameraShakeEvent& entityEvent);
    void OnBeforeRender(Engine::Camera& camera);
    void OnAfterRender(Engine::Camera& camera);
    bool IsVR() const { return _userInfo != nullptr && _userInfo->IsVR(); }

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    Engine::Handle<Engine::Camera> _camera;
    ActiveCameraShakes _activeShakeEffects;
    Engine::Vector3 _originalLocalPos{};
    Engine::Quaternion _originalLocalRot{};
    float _randomPerlinSeed = 0.0f;
    float _perlinTimer = 0.0f;
};

} // namespace Verrin::WildWeave::User
