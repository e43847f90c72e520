/*
 * Declares a scene component that compares successive health values of the injected user entity
 * and sends it the configured shake settings when they fall. Injection has to come before
 * OnEnable, which reads the user's health and subscribes.
 */
#pragma once
// Shakes the camera whenever the user loses health.
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/user/CameraShakeEffectSettings.h"
#include "game/user/UserEntity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace Verrin::WildWeave::Damage {

class UserDamagedCameraShake : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    using HealthChangedEvent = ::Verrin::Entities::Events::EntityComponentChangedEvent<::WildWeave::HealthComponent>;

    void InjectMembers(Engine::DI::Injector& injector) override;

    void SetCameraShakeEffectSettings(User::CameraShakeEffectSettings settings) {
        _cameraShakeEffectSettings = std::move(settings);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHealthChanged(HealthChangedEvent& entityEvent);

    User::CameraShakeEffectSettings _cameraShakeEffectSettings;
    WildWeave::Entities::UserEntity _userEntity;
    // A placeholder until OnEnable overwrites it with the user's current health.
    float _previousHealth = 1.0f;
    // True while OnHealthChanged is subscribed; it keeps subscribing and unsubscribing paired.
    bool _listening = false;
};

} // namespace Verrin::WildWeave::Damage
