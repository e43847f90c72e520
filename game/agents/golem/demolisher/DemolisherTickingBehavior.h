#pragma once
// Dresses the demolisher's countdown (the ExplosiveTicker it listens to while enabled): a start sound,
// a blink of the shared material ("_Color") and of the light on every tick, the body's liquid flow
// (the TimeMultiplier of the shader clocks on the shared-material renderers, found on the first frame)
// following the remaining ratio from the range's max down to its min, clamped. The first time fewer
// than _timeWhenAttackAudio seconds remain (with _attackAudio set) the attack cry plays and the
// _madness bodies start shaking in every physics step: an upward force and a sideways one along a
// random horizontal direction redrawn every _timeRange seconds of game time, scaled by _forceCurve over
// the seconds since the cry. No cry, or no bodies, no shaking. The first time fewer than
// _timeWhenSpeedUp seconds remain the mover's MAXSpeed tweens to _targetSpeed over 0.5 s, with a sound
// and an effect. At the end (before the finish delay) the charge effect spawns and material and light
// stay bright; after it (the blast) the attack cry stops. Sounds come from the creature's entity, heard
// up to 45 m; effects are spawned by it. Each missing part is skipped. Namespace
// Verrin::WildWeave::Variations::Demolisher::Code. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/render/Light.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/agents/golem/GolemMover.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/entities/AudioEntity.h"
#include "game/explosive/ExplosiveTicker.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"
#include "packages/rendering/ResetShaderTime.h"

namespace Verrin::WildWeave::Variations::Demolisher::Code {

class DemolisherTickingBehavior : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float SoundMaxDistance = 45.0f;
    static constexpr float BlinkDuration = 0.05f;
    static constexpr float BlinkColorMultiplier = 10.0f;
    static constexpr float BlinkLightIntensity = 9.0f;
    static constexpr float ChargeLightHold = 8.0f;
    static constexpr float SpeedUpDuration = 0.5f;

    DemolisherTickingBehavior();
    DemolisherTickingBehavior(const DemolisherTickingBehavior& other);
    static void CopyFields(const DemolisherTickingBehavior& from, DemolisherTickingBehavior& to);

    // The creature's entity: the one this object or its nearest parent carries, else the injected one
    // (a container without a creature context of its own may bind another entity).
    void InjectMembers(Engine::DI::Injector& in) override;

    // The ticker's notifications.
    void OnTickStartBeforeDelay();
    void OnTick();
    void OnTickRemaining(float timeRemaining, float timeRemainingRatio);
    void OnTickEndBeforeDelay();
    void OnTickEndAfterDelay();

    bool HasPlayedAttackAudio() const noexcept { return _hasPlayedAttackAudio; }
    bool HasSpedUp() const noexcept { return _hasSpedUp; }
    ::WildWeave::AudioEntity AttackAudioEntity() const noexcept { return _attackAudioEntity; }
    Engine::Vector3 RandomVector() const noexcept { return randomVector; }
    float ShakingTime() const noexcept { return _timer; }
    const std::vector<Engine::Handle<::Verrin::Rendering::ResetShaderTime>>& ResetShaderTimes() const noexcept { return _resetShaderTimes; }

    // Editor data. Audio.
    Engine::Handle<::Verrin::Audio::AudioAsset> _tickingStart;
    Engine::Handle<::Verrin::Audio::AudioAsset> _tickingFinish;
    float _timeWhenAttackAudio = 3.5f;
    Engine::Handle<::Verrin::Audio::AudioAsset> _attackAudio;
    // Effects.
    ::Verrin::Common::Range _liquidFlowSpeedRange{0.0f, 1.0f};
    ::Verrin::Common::Prefab _chargeExplosionEffect;
    // Movement.
    Engine::Handle<Agents::Golem::GolemMover> _mover;
    float _timeWhenSpeedUp = 2.5f;
    float _targetSpeed = 10000.0f;
    Engine::Handle<::Verrin::Audio::AudioAsset> _speedUpAudio;
    ::Verrin::Common::Prefab _speedUpEffect;
    Engine::Handle<Engine::Transform> _parentToSpawnSpeedEffect;
    // Forces.
    std::vector<Engine::Handle<Engine::ArticulationBody>> _madness;
    Engine::AnimationCurve _forceCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    ::Verrin::Common::Range _timeRange{0.2f, 1.0f};
    float _sidewaysForce = 40.0f;
    float _upwardsForce = 40.0f;
    // Wired.
    Engine::Handle<Engine::AudioSource> _audioSource;
    Engine::Handle<::WildWeave::CombineMaterialsToSingleInstance> _combinedMaterial;
    Engine::Handle<Explosive::ExplosiveTicker> _explosiveTicker;
    Engine::Handle<Engine::Light> _light;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    ::Verrin::Entities::Entity SoundSource();
    ::WildWeave::AudioEntity Emit(::Verrin::Audio::AudioAsset* audio);
    void Spawn(const ::Verrin::Common::Prefab& effect, Engine::Transform* parent);
    void PickRandomVector();
    void Unsubscribe();

    ::Verrin::Entities::Entity _entity;
    ::Verrin::Entities::Entity _injectedEntity;
    std::vector<Engine::Handle<::Verrin::Rendering::ResetShaderTime>> _resetShaderTimes;
    bool _hasPlayedAttackAudio = false;
    bool _hasSpedUp = false;
    ::WildWeave::AudioEntity _attackAudioEntity;
    Engine::Vector3 randomVector = Engine::Vector3::zero();
    float _timerChange = 0.0f;
    float _timer = 0.0f;
    Engine::Handle<Explosive::ExplosiveTicker> _subscribedTicker;
};

} // namespace Verrin::WildWeave::Variations::Demolisher::Code
