#pragma once
// The summoning circle's particles beside the level selector. Each frame they follow the player: with
// c the player's closeness in 0..1 (the distance from the circle's edge, less _userDistanceOffset, placed
// between _minRadius and _maxRadius; 0 when those are equal) it sets gravity, emission rate, start size
// and speed; the endless mode's sphere sets only gravity and speed. The circle's radius follows the
// distance only until either effect has played.
//
// LevelChangedEvent and RandomLevelSelectedEvent (any entity, During band, order 0, while enabled) are
// consumed and play their effect: the change-level pulse (circle shape, the circle's own colour, the
// radius out and back, a speed burst) or the endless sphere (sphere shape, _randomLevelParticleColor,
// bigger particles, the radius out and back, a sound). Each effect stops the tweens on the circle first.
// Without a circle, or a user, the frame's update does nothing. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Color.h"
#include "engine/particles/MinMaxGradient.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/places/LevelSelectorEvents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave {

class SummoningCircleEffectHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    struct Tuning {
        float _userDistanceOffset = 0.0f;
        float _minRadius = 1.0f;
        float _maxRadius = 3.0f;
        float _minGravity = 0.0f;
        float _maxGravity = 1.0f;
        float _minRateOverTime = 1.0f;
        float _maxRateOverTime = 1.0f;
        float _maxSizeMultiplier = 1.0f;
    };

    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }
    void SetServices(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    // Editor data, set before the component is created.
    void SetReferences(Engine::ParticleSystem* summoningCircle, Engine::ParticleSystem* teleportation,
                       Audio::AudioAsset* randomLevelAudio, Engine::Color randomLevelParticleColor, Tuning tuning) {
        _summoningCircleParticleSystem = summoningCircle;
        _teleportationParticleSystem = teleportation;
        _randomLevelAudioAsset = randomLevelAudio;
        _randomLevelParticleColor = randomLevelParticleColor;
        _tuning = tuning;
    }

    bool RandomLevelEffectPlaying() const noexcept { return _randomLevelEffectPlaying; }
    bool ChangeLevelEffectPlaying() const noexcept { return _changeLevelEffectPlaying; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterFlowPlacesFieldTables();

    void OnLevelChanged(LevelChangedEvent& entityEvent);
    void OnRandomLevelSelected(RandomLevelSelectedEvent& entityEvent);
    void StartEffect(Engine::ParticleSystemShapeType shape, const Engine::MinMaxGradient& color);
    void TweenRadiusOutAndBack(Engine::ParticleSystem& circle);

    Engine::Handle<Engine::ParticleSystem> _summoningCircleParticleSystem;
    Engine::Handle<Engine::ParticleSystem> _teleportationParticleSystem;
    Engine::Handle<Audio::AudioAsset> _randomLevelAudioAsset;
    Engine::Color _randomLevelParticleColor = Engine::Color::white();
    Tuning _tuning;
    Verrin::Entities::Entity _entity;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;

    Engine::MinMaxGradient _changeLevelColor;
    bool _randomLevelEffectPlaying = false;
    bool _changeLevelEffectPlaying = false;
};

} // namespace Verrin::WildWeave
