#pragma once
// A red vignette over the eyes when the entity loses health: each loss adds its share (through the
// damage range) to the vignette amount, clamped at 1, and the amount fades by 1 per
// `_vignetteFadeOutDuration` seconds of real time. Healing adds nothing. The vignette is reset before
// every scene load.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Damage {

class DamageVignetteEffect : public Engine::SceneComponent, public Engine::IInjectableComponent {
    friend void RegisterDamageFieldTables();

public:
    using HealthChangedEvent = ::Verrin::Entities::Events::EntityComponentChangedEvent<::WildWeave::HealthComponent>;

    void InjectMembers(Engine::DI::Injector& injector) override;

    // Editor data.
    void SetVignetteColor(Engine::Color color) noexcept { _vignetteColor = color; }
    void SetVignetteMaxSize(float vr, float desktop) noexcept {
        _vignetteMaxSize = vr;
        _vignetteMaxSizeDesktop = desktop;
    }
    void SetDamageRange(Common::CurvedRange range) { _damageRange = std::move(range); }
    void SetVignetteFadeOutDuration(float seconds) noexcept { _vignetteFadeOutDuration = seconds; }

    bool IsVignetteActive() const noexcept { return _isVignetteActive; }
    float VignetteAmount() const noexcept { return _vignetteAmount; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnHealthChanged(HealthChangedEvent& entityEvent);
    void OnBeforeSceneLoad(const std::string& sceneName);
    void ReadCurrentHealth();

    Engine::Color _vignetteColor = Engine::Color(1, 0, 0, 1);
    float _vignetteMaxSize = 0.4f;
    float _vignetteMaxSizeDesktop = 0.4f;
    Common::CurvedRange _damageRange{0.0f, 10.0f};
    float _vignetteFadeOutDuration = 0.5f;
    ::Verrin::Entities::Entity _entity;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    bool _isVignetteActive = false;
    float _vignetteAmount = 0.0f;
    float _currentHealth = 1.0f;
    bool _listeningToHealth = false;
};

} // namespace Verrin::WildWeave::Damage
