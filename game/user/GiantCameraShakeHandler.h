#pragma once
// A user made a giant shakes the ground when walking: on a flat screen, while the user's scale is at
// least _userScaleRequiredForShake, the horizontal distance the rig root moves each frame (at most one
// step's length per frame) adds up, decaying by _distanceDecayRatePerSecond; each time the total
// passes one step's length, and at most once per _cooldown of real time, it asks for a camera shake and
// plays the step sound at the head. The re-centring after a size change is not counted as walking.
// Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/events/ScaleEntityEvent.h"
#include "game/user/CameraShakeEffectSettings.h"
#include "game/user/UserEntity.h"
#include "packages/audio/AudioAsset.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::User {

class GiantCameraShakeHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override {
        in(_entity);
        in(_userInfo);
    }
    void SetEntity(Entities::UserEntity entity) { _entity = entity; }
    void SetUserInfo(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    float TotalDistanceMoved() const noexcept { return _totalDistanceMoved; }

    float _userScaleRequiredForShake = 2.0f;
    float _distanceRequiredBetweenSteps = 1.0f;
    CameraShakeEffectSettings _cameraShakeEffectSettings;
    float _distanceDecayRatePerSecond = 0.5f;
    Engine::Handle<Audio::AudioAsset> _giantStepAudio;
    float _cooldown = 0.25f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void OnScaleEntity(::WildWeave::ScaleEntityEvent& entityEvent);
    Engine::Vector3 RootPosition() const;

    Entities::UserEntity _entity;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    float _totalDistanceMoved = 0.0f;
    Engine::Vector3 _lastPosition{};
    float _timeNextAllowed = 0.0f;
    // The entity the scale listener was registered on.
    ::Verrin::Entities::Entity _listeningEntity;
};

} // namespace Verrin::WildWeave::User
