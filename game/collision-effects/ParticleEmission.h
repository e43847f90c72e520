#pragma once
// Ending and fading a particle system's emission, and a sound where its particles hit. Main thread only.
//
// - ParticleController: ShutDown stops its system's emission, waits the system's start lifetime (so the
//   last particles die out) and then destroys the object, or deactivates it with the emission restored
//   for its next use. A new start lifetime takes effect at once, after the wait was measured.
// - ParticleSystemAudioPlayer: on the system's object; each object its particles hit plays
//   _AUDIO_OnCollision there through the pooled audio player (volume 0.3, pitch 0.7 to 1.3).
// - ParticleSystemEmissionFallout: each time it is enabled it logs that it is in use (it stands in for a
//   fade still to be replaced) and moves the system's emission rate linearly from _StartingValue to
//   _EndValue over _Duration seconds of game time.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/tween/Tween.h"
#include "packages/audio/AudioSpawner.h"

namespace Verrin::WildWeave::Rendering {

class ParticleController : public Engine::SceneComponent {
public:
    // The lifeTime that keeps the system's start lifetime as it is.
    static constexpr float KeepLifetime = -1.0f;

    void ShutDown(bool toDestroy, float lifeTime);

    // The system on the same object and its emission rate when the component woke.
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    float _initEmissionRate = 0.0f;

protected:
    void Awake() override;
};

class ParticleSystemAudioPlayer : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float Volume = 0.3f;
    static constexpr float MinPitch = 0.7f;
    static constexpr float MaxPitch = 1.3f;

    // The pooled audio player, optional.
    void InjectMembers(Engine::DI::Injector& in) override;

    void OnParticleCollision(Engine::SceneObject& other) override;

    // Editor data.
    Engine::Handle<Engine::AudioClip> _AUDIO_OnCollision;
    std::shared_ptr<Audio::AudioSpawner> _audioSpawner;
};

class ParticleSystemEmissionFallout : public Engine::SceneComponent {
public:
    static constexpr const char* NoticeStart = "HEY REPLACE ParticleSystemEmissionFallout! I'M ON: ";

    // Editor data.
    Engine::Handle<Engine::ParticleSystem> _REF_particleSystem;
    float _Duration = 5.0f;
    float _StartingValue = 100.0f;
    float _EndValue = 0.0f;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetRate(float value);

    float _value = 0.0f;
    Engine::Tween _fade;
};

} // namespace Verrin::WildWeave::Rendering
