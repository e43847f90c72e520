#pragma once
// The spectral orb: a one-hand spell with no charge. A hand that throws while it holds the spell's
// gesture, with enough particles held, throws a bouncing orb instead of the default cast.
//
// A throw (MagicThrownEvent on the user's entity, After band at ThrowOrder, -50 unless set) of one
// hand is taken when that hand's cooldown has run out, the held magic's whole particle system holds at
// least MinParticleCount particles and, only then, the gesture holds for the throwing hand on the newest
// body frame (one instance of the graph per hand, its "Hand" set to that hand, so that both hands may
// be judged on one frame). A taken throw starts that hand's cooldown
// (ThrowCooldown; each hand has its own), throws the orb along the throw, plays the throw haptic on
// that hand, removes every held particle and is consumed, so neither a later spell nor the default
// cast casts it too. A two-handed throw is never taken; a refused throw goes on to the later listeners.
//
// The orb (Throw): a SpectralOrb cast event on the user's entity, the orb template spawned at the ray's
// origin by the user's entity with the ray's direction times ForceMultiplier as its spawn velocity and
// the user's scale as its local scale (1 on the flat screen), gone after 5 s of real time, and the throw
// sounds at the origin (spawned by the null entity).
//
// A spoken SpectralOrb (WWPowerVoiceEvent not taken by an implementer) throws an orb along the head's
// gaze, from 0.25 m below its origin, when there is a gaze ray, and in any case lets the next hand
// throw go without the gesture (particles are still needed). A pause drops that. Flat screen:
// DesktopMagicThrownEvent with SpectralOrb that succeeded (same order, never consumed) throws along its
// ray.
//
// The held magic, the user's entities, the rig and the body history are required (no throw is taken
// without them); the pause manager is optional. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/magic/DesktopMagicThrownEvent.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/charge/HeldMagicSpellComponent.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveSpectralOrb : public HeldMagicSpellComponent {
public:
    // Real seconds an orb lives.
    static constexpr float OrbLifetime = 5.0f;
    // A spoken orb leaves from this far below the gaze's origin.
    static constexpr float VoiceOriginDrop = 0.25f;

    WildWeaveSpectralOrb() = default;
    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~WildWeaveSpectralOrb() override;

    // Editor data. The multiplier and cooldown refuse a negative or non-finite value, the count a
    // negative one (ArgumentOutOfRangeException). A new throw order applies at once, also while enabled.
    void SetBouncyCastPrefab(Verrin::Common::Prefab orb) { _bouncyCastPrefab = std::move(orb); }
    void SetForceMultiplier(float multiplier);
    void SetThrowOrder(int32_t order);
    void SetThrowCooldown(float seconds);
    void SetMinParticleCount(int32_t count);
    // Takes effect when the component is next enabled (the instance is made then).
    void SetBehaviorGraph(Verrin::Gestures::BehaviorGraph* graph) { _behaviorGraph = graph; }
    void SetThrowAudios(Verrin::Audio::AudioAsset* audios, Verrin::Audio::AudioAsset* extra) {
        _throwAudios = audios;
        _throwAudioExtra = extra;
    }
    void SetThrowHaptic(Engine::Ref<Verrin::Input::IHapticAction> haptic) { _throwHaptic = std::move(haptic); }

    float ForceMultiplier() const noexcept { return _forceMultiplier; }
    int32_t ThrowOrder() const noexcept { return _throwOrder; }
    float ThrowCooldown() const noexcept { return _throwCooldown; }
    int32_t MinParticleCount() const noexcept { return _minParticleCount; }

    // State -----------------------------------------------------------------------------------------
    // Whether the next hand throw needs no gesture.
    bool HasVoiceActivated() const noexcept { return _hasVoiceActivated; }
    // The engine time before which that hand (Left or Right) throws no orb.
    double NextValidThrowTimestamp(Verrin::Common::Hand hand) const noexcept {
        return hand == Verrin::Common::Hand::Left ? _nextValidThrowTimestampLeft : _nextValidThrowTimestampRight;
    }
    // That hand's instance of the gesture while enabled (invalid otherwise).
    Verrin::Gestures::BehaviorGraphInstance& GestureInstance(Verrin::Common::Hand hand) noexcept {
        return hand == Verrin::Common::Hand::Left ? _behaviorGraphInstanceLeft : _behaviorGraphInstanceRight;
    }

    // Casting: the orb along the ray (its direction a velocity).
    void Throw(const Verrin::Common::RayData& ray);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterSpectralOrbFieldTables(); // the stored fields' table
    void Subscribe();
    void DestroyInstances();
    void Unsubscribe();

    void OnThrown(MagicThrownEvent& thrown);
    void OnDesktopThrown(DesktopMagicThrownEvent& thrown);
    void OnPowerVoiceEvent(WWPowerVoiceEvent& voiceEvent);
    void OnPauseStateChanged(bool isPaused) override;

    Verrin::Common::Prefab _bouncyCastPrefab;
    float _forceMultiplier = 1.0f;
    int32_t _throwOrder = MagicThrowListenerOrder::SpectralOrbDefault;
    float _throwCooldown = 0.5f;
    int32_t _minParticleCount = 10;
    Engine::Handle<Verrin::Gestures::BehaviorGraph> _behaviorGraph;
    Engine::Handle<Verrin::Audio::AudioAsset> _throwAudios;
    Engine::Handle<Verrin::Audio::AudioAsset> _throwAudioExtra;
    Engine::Ref<Verrin::Input::IHapticAction> _throwHaptic;

    double _nextValidThrowTimestampLeft = 0.0;
    double _nextValidThrowTimestampRight = 0.0;
    bool _hasVoiceActivated = false;
    Verrin::Gestures::BehaviorGraphInstance _behaviorGraphInstanceLeft;
    Verrin::Gestures::BehaviorGraphInstance _behaviorGraphInstanceRight;
};

} // namespace WildWeave
