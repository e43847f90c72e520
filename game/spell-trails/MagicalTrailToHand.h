#pragma once
// The magic of a spell just earned flying into the player's hands: the live particles of two magic-gain
// particle systems (one per hand) drift to a point in the room, curve into their hand and vanish there
// with a short fade, after a sound, a heartbeat and a pulse on both controllers.
//
// Initiate(colour) tints both systems' materials and their own copies of the trail materials (made here,
// destroyed with the component). Each frame until it has begun, the component copies the systems'
// particles; while neither has any (or neither copy fills) it tries again next frame. Then every particle
// of a tracked hand gets a trail to that hand (on the flat screen, to the right palm); particles of an
// untracked hand stay where they are. 0.4 s later the reward plays; 5 s later the object is destroyed,
// whatever the trails' state.
//
// Per frame each trail not done takes the shared homing step (game time since the flight began) and both
// copies are written back, so a trail's particle neither ages nor drifts on its own. Only after the
// 1.5 s window may a trail finish: within 0.2 of its hand the fade starts, within 0.01 it stops there.
// The fade runs once: the tints go clear over 0.3 s, then every trail's particle dies.
//
// Without the rig no trail flies (the particles stay until the object goes); without the haptics
// executor the pulse is left out. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/RandomGenerator.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class MagicalTrailToHand : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float _delayUntilFollowHand = 0.5f;
    static constexpr float _transitionDuration = 1.0f;
    static constexpr float FeedbackDelay = 0.4f;
    static constexpr float Lifetime = 5.0f;
    static constexpr float FadeDuration = 0.3f;
    static constexpr float FadeDistance = 0.2f;
    static constexpr float ArriveDistance = 0.01f;
    static constexpr float FeedbackVolume = 0.3f;
    static constexpr float PulseSeconds = 0.7f;
    static constexpr float PulseAmplitude = 1.0f;
    static constexpr Engine::Vector3 DefaultTarget{-0.14f, 3.0f, 0.67f};

    // What a trail flies to, read from the rig each frame so that a lost hand is never touched.
    enum class TrailHand { Left, Right, RightPalm };

    // One particle's flight; _index is the particle's place in its hand's copy.
    struct TrailToHand {
        int _index = 0;
        float _speed = 0.0f;
        Engine::Vector3 _generatedTarget;
        float _timeOfStart = 0.0f;
        TrailHand _REF_Hand = TrailHand::Left;
        bool _IsDone = false;
        bool _IsLeftHand = false;
    };

    MagicalTrailToHand();
    ~MagicalTrailToHand() override;
    // Editor data a template copy takes over.
    static void CopyFields(const MagicalTrailToHand& from, MagicalTrailToHand& to);

    // The rig and the haptics executor, both optional.
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetServices(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo,
                     std::shared_ptr<Verrin::Input::IHapticsExecutor> hapticsExecutor) {
        _userInfo = std::move(userInfo);
        _hapticsExecutor = std::move(hapticsExecutor);
    }
    // The wobble and the trails' targets and speeds draw from this; seeded from the engine's Random at first use.
    void SetRandomSeed(int32_t seed) noexcept {
        _random = Engine::RandomGenerator(seed);
        _seeded = true;
    }

    // Colours the effect; called by whoever grants the spell, before the flight begins. A second call
    // replaces the trail-material copies of the first.
    void Initiate(Engine::Color aColor);

    bool hasInitialized() const noexcept { return _hasInitialized; }
    bool hasFadedOut() const noexcept { return _hasFadedOut; }
    Engine::Color spellColor() const noexcept { return _spellColor; }
    const std::vector<TrailToHand>& particles() const noexcept { return _particles; }
    // The copy of one hand's trail material; null before Initiate or without a trail material.
    Engine::Material* trailMaterial(bool left) const { return (left ? _trailMaterialLeft : _trailMaterialRight).Get(); }

    // Editor data.
    Engine::Handle<Engine::ParticleSystem> _REF_MagicGainParticles_Left;
    Engine::Handle<Engine::ParticleSystem> _REF_MagicGainParticles_Right;
    Engine::Handle<Verrin::Audio::AudioAsset> _magicGainedAudioEffect;
    Engine::Vector3 _CONST_target = DefaultTarget;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool TryInitialize();
    void AddTrails(bool left, std::size_t count);
    void Fly();
    void PlayRewardFeedback();
    void FadeOut();
    void KillTrailParticles();
    // The world position of a trail's goal, false when that hand is gone.
    bool HandPosition(TrailHand hand, Engine::Vector3& position) const;
    Engine::ParticleSystem* System(bool left) const {
        return (left ? _REF_MagicGainParticles_Left : _REF_MagicGainParticles_Right).Get();
    }
    std::vector<Engine::Particle>& Copy(bool left) { return left ? _leftExplodeParticles : _rightExplodeParticles; }
    // The materials the fade tweens: both systems' own instances and both trail copies.
    std::vector<Engine::Material*> TintedMaterials() const;

    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Input::IHapticsExecutor> _hapticsExecutor;
    // Seeded from the engine's Random at first use, so that loading a template does not draw from it.
    Engine::RandomGenerator& Rng();
    Engine::RandomGenerator _random{0};
    bool _seeded = false;
    bool _hasInitialized = false;
    bool _hasFadedOut = false;
    Engine::Color _spellColor = Engine::Color::white();
    std::vector<TrailToHand> _particles;
    std::vector<Engine::Particle> _leftExplodeParticles;
    std::vector<Engine::Particle> _rightExplodeParticles;
    // Copies made by Initiate, owned here.
    Engine::Handle<Engine::Material> _trailMaterialLeft;
    Engine::Handle<Engine::Material> _trailMaterialRight;
};

} // namespace WildWeave
