#pragma once
// Sounds and particle bursts answering a hit, a trigger contact or a particle hit. The effect object
// (_Effect, a child or sibling) holds the audio source and the particle system they use. Clips, segment
// names and effect objects are content: an empty clip list plays nothing. Main thread only.
//
// - OnCollisionEffect: a hit whose relative speed is above _impactRequiredForce (strictly) bursts the
//   effect's particles after _visualDelay seconds and plays a random clip on the effect's source, from
//   _audioDelay seconds into it, at a pitch drawn from _randomPitchRange.
// - OnCollisionEffectComplex: at most one sound every 1.5 s of game time; the first segment whose name
//   is part of the other collider's object name and whose speed test passes plays: through the pooled
//   audio player at this object when the effect has no audio source, else on the effect's source (and
//   marks the canyon clue when _REF_ScavengerClueCanyon is set). No particles.
// - OnTriggerEnterEffect: every segment whose name equals the entering collider's object name plays on
//   the effect's source (the last match is the one heard). No speed test, no cooldown, no particles.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/math/Range.h"

namespace Scavenger_Update {
struct ScavengerClueCanyon;
}

namespace Verrin::WildWeave::Rendering {

using Clips = std::vector<Engine::Handle<Engine::AudioClip>>;

// The settings the three impact answers share, and their particle burst.
class ImpactEffect : public Engine::SceneComponent {
public:
    // Emits _particleEmission particles at once when the effect object has a particle system.
    void showParticles();

    // Editor data.
    Engine::Handle<Engine::SceneObject> _Effect;
    int32_t _particleEmission = 60;
    float _visualDelay = 0.3f;
    float _impactRequiredForce = 5.0f;
    Common::Range _randomPitchRange{0.8f, 1.2f};

protected:
    ImpactEffect() = default;
    ImpactEffect(const ImpactEffect&) = default;

    Engine::AudioSource* EffectSource() const;
    // A random clip of `clips` on `source` at a pitch from the range, `start` seconds in.
    void PlayOn(Engine::AudioSource& source, const Clips& clips, float start) const;
};

class OnCollisionEffect : public ImpactEffect {
public:
    void OnCollisionEnter(const Engine::Collision& collision) override;

    // Editor data.
    Clips _Clips;
    float _audioDelay = 0.0f;

    // Taken from the effect object before the first frame.
    Engine::Handle<Engine::AudioSource> _REF_AudioSource;
    Engine::Handle<Engine::ParticleSystem> _REF_ParticleSystem;

protected:
    void Start() override;
};

struct EffectSegment {
    std::string _Name;
    Clips _Clips;
};

struct TriggerEffectSegment {
    std::string _Name;
    Clips _Clips;
};

class OnCollisionEffectComplex : public ImpactEffect, public Engine::IInjectableComponent {
public:
    static constexpr float Cooldown = 1.5f;

    // The pooled audio player and the canyon clue, both optional.
    void InjectMembers(Engine::DI::Injector& in) override;

    void OnCollisionEnter(const Engine::Collision& collision) override;

    // Editor data.
    std::vector<EffectSegment> _effectSegments;
    float _volume = 1.0f;
    // Whether a sound on the effect's source records a throw into the canyon for the scavenger hunt.
    bool _REF_ScavengerClueCanyon = false;

    // Game time of the last sound.
    float _lastImpact = 0.0f;

    std::shared_ptr<Audio::AudioSpawner> _audioSpawner;
    std::shared_ptr<Scavenger_Update::ScavengerClueCanyon> _canyonClue;
};

class OnTriggerEnterEffect : public ImpactEffect {
public:
    void OnTriggerEnter(Engine::Collider& other) override;

    // Editor data.
    std::vector<TriggerEffectSegment> _effectSegments;
};

} // namespace Verrin::WildWeave::Rendering
