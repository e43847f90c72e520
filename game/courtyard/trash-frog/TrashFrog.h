#pragma once
// The frog-shaped bin on the courtyard's lamp post. A small grabbable object whose collider enters the
// frog's trigger is taken out of the hand, loses its floating, and is pulled toward the mouth each
// physics step; once its position lies inside the swallow zone (or it was destroyed) the frog swallows,
// munches with chewing teeth and glowing eyes, and burps. An object still outside after
// _maxInhalingTime is spat out: an impulse of _spitForce along the mouth's forward, jittered by up to
// 0.35 along each of the frog's own axes. Each step is announced on the object (TrashFrogEvents.h) with the frog's
// entity as source.
//
// Ignored, in this order: trigger colliders, anything while the frog pulls, colliders of no entity,
// entities immune to transmutation, entities without ScaleComponent or larger than this platform's
// largest scale (0 when no entry of _platformSpecificMaxScale matches; the last match wins), objects
// without Grabbable. A capture during munching, burping or spitting interrupts that state at once: its
// remaining steps, events and clean-up do not run. All waits are scaled game time; the states are
// routines of this component, stopped with its object. Main thread only.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioEntity.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/platforms/Platform.h"

namespace WildWeave {

class TrashFrog final : public Verrin::Common::WiredComponent<TrashFrog> {
public:
    enum class TrashFrogState : int32_t { Idle = 0, Inhaling = 1, Munching = 2, Burp = 3, Spit = 4 };

    struct PlatformSpecificMaxScale {
        Verrin::WildWeave::PlatformMask PlatformMask;
        float MaxScale = 0.0f;
    };

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&TrashFrog::_frogEntity));
    }

    TrashFrog();
    static void CopyFields(const TrashFrog& from, TrashFrog& to);

    // The jaw's opening in degrees for an object of `scale`: maxRotation * scale, the scale clamped to
    // 0 ... maxScaleForOpenness.
    static float Openness(float scale, float maxRotation, float maxScaleForOpenness) noexcept;
    // The largest scale the entries allow on `platform`: the last matching entry's, 0 when none matches.
    static float MaxScaleFor(const std::vector<PlatformSpecificMaxScale>& entries, Verrin::WildWeave::Platform platform);
    // The chewing's 0 ... 1 ping-pong of a phase.
    static float PingPong(float phase) noexcept;

    // General
    Engine::Handle<Engine::Transform> _mouthPoint;
    Engine::Handle<Engine::Transform> _suctionTarget;
    float _delayBetweenStates = 1.0f;
    std::vector<PlatformSpecificMaxScale> _platformSpecificMaxScale;
    // Inhale state
    Engine::Handle<Engine::Collider> _inhaleTrigger;
    float _maxInhalingTime = 2.0f;
    float _inhaleForce = -2.0f;
    float _inhalingSwallowDelay = 0.5f;
    float _straightInhaleDetectionDistance = 0.1f;
    Engine::Handle<Engine::AudioSource> _inhaleAudioSource;
    Engine::Handle<Verrin::Audio::AudioAsset> _swallowAudio;
    std::vector<Engine::Handle<Engine::ParticleSystem>> _inhaleParticles;
    std::vector<Engine::Handle<Engine::Transform>> _objectsToOpen;
    Engine::Vector3 _axisToRotate;
    float _maxRotationAmount = 20.0f;
    float _openDuration = 1.0f;
    float _closeDuration = 1.0f;
    float _maxScaleForOpenness = 1.0f;
    // Spit state
    float _spitForce = 10.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _spitAudio;
    // Munch state
    float _munchTime = 5.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _munchAudio;
    Engine::Handle<Engine::ParticleSystem> _hidingParticleSystem;
    Engine::Handle<Engine::Renderer> _eyes;
    Engine::Handle<Engine::Transform> _teeth;
    float _baseMouthSpeed = 10.0f;
    Verrin::Common::Range _randomMouthSpeedRange{0.8f, 1.1f};
    Verrin::Common::Range _lowHighPointOfMouth{-0.002f, 0.065f};
    float _eyeColorIncrease = 0.25f;
    Engine::AnimationCurve _mouthSpeedCurve;
    // Burp state
    float _burpTime = 2.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _burpAudio;
    Engine::Handle<Engine::ParticleSystem> _burpParticles;

    TrashFrogState frogState() const noexcept { return _frogState; }
    Verrin::Entities::Entity inhalingEntity() const noexcept { return _inhalingEntity; }
    float currentOpenness() const noexcept { return _currentOpenness; }
    float maxScale() const noexcept { return _maxScale; }
    Verrin::Entities::Entity frogEntity() const noexcept { return _frogEntity; }

protected:
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Routine Inhaling();
    Engine::Routine Munching();
    Engine::Routine Teeth();
    Engine::Routine Burp();
    Engine::Routine Spit();
    void BeginIdle() { _frogState = TrashFrogState::Idle; }
    void StopInhaling();
    bool InsideSwallowZone(Engine::Vector3 position) const;
    template <class TEvent>
    void Announce(Verrin::Entities::Entity object) const;
    void PlayAt(Verrin::Audio::AudioAsset* sound, Engine::Vector3 position, AudioEntity* handle = nullptr) const;
    void TweenTeethAndEyesBack();
    Engine::Material* EyesMaterial() const;
    Engine::Vector3 FrogPosition() const;

    TrashFrogState _frogState = TrashFrogState::Idle;
    Verrin::Entities::Entity _inhalingEntity;
    float _inhaleTimer = 0.0f;
    std::vector<Engine::Quaternion> _originalRotations;
    float _currentOpenness = 0.0f;
    Engine::Color _eyesOriginalColor;
    float _maxScale = 0.0f;
    Verrin::Entities::Entity _frogEntity;
    Engine::RoutineHandle _teethRoutine;
};

} // namespace WildWeave
