#pragma once
// The death message: when enabled, after a delay it appears in front of the user's head, fades in
// while drifting a little towards the user, and after a further wait announces that the death
// transition has finished. Timing is real time that stands still while the game is paused.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Damage {

class UserDeathMessage : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& injector) override;

    // Editor data.
    void SetTiming(float fadeInDelay, float fadeInDuration, float respawnDelay) noexcept {
        _fadeInDelay = fadeInDelay;
        _fadeInDuration = fadeInDuration;
        _respawnDelay = respawnDelay;
    }
    void SetDistanceFromUser(float metres) noexcept { _distanceFromUser = metres; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine ShowMessage();

    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    float _fadeInDelay = 1.5f;
    float _fadeInDuration = 2.0f;
    float _distanceFromUser = 2.0f;
    float _respawnDelay = 1.0f;
    // The sprite's size as authored: each showing scales this, not the last showing's size.
    Engine::Vector2 _baseSize = Engine::Vector2(1, 1);
    Engine::RoutineHandle _routine;
};

} // namespace Verrin::WildWeave::Damage
