#pragma once
// An object with a trail that flies to one hand and then destroys itself: after Initiate(hand) it heads
// for a random point near _CONST_target, curves onto the hand on the same schedule as the particle trails
// (game time since Initiate), and once its goal is the hand, within 0.01 of it, plays _AUDIO_TrailDestroy at its
// position (volume 0.02, pitch 1.1, fully spatial, through the pooled one-shot player) and is destroyed.
// Once the hand is gone the object is destroyed. Before Initiate it waits where it is. Without the
// one-shot player the sound is left out. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/RandomGenerator.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/spell-trails/TrailHoming.h"
#include "packages/audio/AudioSpawner.h"

namespace WildWeave {

class MagicalhandTrail : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float ArriveDistance = 0.01f;
    static constexpr float DestroyVolume = 0.02f;
    static constexpr float DestroyPitch = 1.1f;
    static constexpr Engine::Vector3 DefaultTarget{-0.14f, 3.0f, 0.67f};

    MagicalhandTrail();
    static void CopyFields(const MagicalhandTrail& from, MagicalhandTrail& to);

    // The one-shot player, optional.
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetAudioSpawner(std::shared_ptr<Verrin::Audio::AudioSpawner> spawner) { _audioSpawner = std::move(spawner); }
    void SetRandomSeed(int32_t seed) noexcept {
        _random = Engine::RandomGenerator(seed);
        _seeded = true;
    }

    void Initiate(Engine::Transform& hand);

    Engine::Vector3 generatedTarget() const noexcept { return _generatedTarget; }
    float speed() const noexcept { return _speed; }

    // Editor data.
    Engine::Handle<Engine::AudioClip> _AUDIO_TrailDestroy;
    Engine::Vector3 _CONST_target = DefaultTarget;
    float _delayUntilFollowHand = TrailHoming::DefaultDelayUntilFollowHand;
    float _transitionDuration = TrailHoming::DefaultTransitionDuration;

protected:
    void Update() override;

private:
    std::shared_ptr<Verrin::Audio::AudioSpawner> _audioSpawner;
    // Seeded from the engine's Random at first use, so that loading a template does not draw from it.
    Engine::RandomGenerator& Rng();
    Engine::RandomGenerator _random{0};
    bool _seeded = false;
    Engine::Handle<Engine::Transform> _REF_Hand;
    Engine::Vector3 _generatedTarget;
    float _timeOfStart = 0.0f;
    float _speed = 0.0f;
    bool _initiated = false;
};

} // namespace WildWeave
