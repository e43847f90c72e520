#pragma once
// The grenade that sticks and lies in wait. Pulling its pin does not light the fuse: it switches on the
// grenade's health, its animator and its audio source, and lets it stick. The first thing it then
// touches that is not part of the player holds it by a fixed joint at the contact point; it sounds,
// and from half a second on blinks (material and light) once a second through _safetyTimer seconds,
// after which it is armed (CanExplode): it blinks every _blinkTimeBetween seconds until an enemy or the
// player comes within ProximityRadius in line of sight (nothing on _layersThatBlockRaycast first along
// the ray), when the ordinary fuse starts. At the fuse's end, before its finish delay, it sounds, turns
// to its blink colour and stays lit. Stuck to an object that is deactivated, it explodes at once (a
// destroyed one does not set it off).
//
// Armed grenades share one proximity check, run on the per-frame hook after the frame callbacks: one
// grenade per frame in turn, so each of n armed grenades is looked at every n frames. Overrides the
// enable, disable and PinPulled hooks of Grenade (PinPulled without the default). Main thread only.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/physics/FixedJoint.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/AudioEntity.h"
#include "game/explosive/grenade/Grenade.h"
#include "game/explosive/grenade/StickyGrenadeMaterialBlink.h"
#include "packages/audio/AudioAsset.h"

namespace WildWeave {

class StickyGrenade : public Grenade {
public:
    using MaterialBlink = Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::StickyGrenadeMaterialBlink;

    static constexpr float ProximityRadius = 3.5f;
    static constexpr float SafetySoundDelay = 0.5f;
    static constexpr float SafetyBlinkInterval = 1.0f;
    static constexpr float SafetyFlashIntensity = 4.0f;

    StickyGrenade();
    ~StickyGrenade() override;
    static void CopyFields(const StickyGrenade& from, StickyGrenade& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // Lets the grenade stick; the fuse waits for a target.
    void PinPulled() override;

    bool CanExplode() const noexcept { return _canExplode; }
    bool IsAttached() const noexcept { return _isAttached; }
    bool SafetyTimerOn() const noexcept { return _safetyTimerOn; }
    bool HasBeenTriggered() const noexcept { return _hasBeenTriggered; }
    Engine::FixedJoint* Joint() const noexcept { return _joint.Get(); }
    Engine::SceneObject* ObjectAttachedTo() const noexcept { return _objectAttachedTo.Get(); }
    // The armed sticky grenades, in the order they are checked.
    static std::size_t ArmedCount();

    // Editor data.
    Engine::Handle<Verrin::Audio::AudioAsset> _stickyGrenadeActivationSound;
    Engine::Handle<Verrin::Audio::AudioAsset> _stickyGrenadeSafetyTimerSound;
    Engine::Handle<Verrin::Audio::AudioAsset> _stickSound;
    float _blinkTimeBetween = 1.0f;
    Engine::LayerMask _layersThatBlockRaycast;
    float _safetyTimer = 5.0f;
    Engine::Handle<MaterialBlink> _materialBlink;

protected:
    // The default enable hook, then the animator and audio source of its object, the fuse's end and the
    // shared proximity check.
    void OnEnable() override;
    // The default disable hook; the joint, the safety sound and sequence, the armed list and the
    // subscriptions of the enable hook go.
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    static Engine::Routine SafetyTimerRoutine(Engine::Handle<StickyGrenade> self);
    static Engine::Routine SafetyBlinkRoutine(Engine::Handle<StickyGrenade> self);
    static void SharedProximityCheck();
    void OnSharedProximityCheck() { SharedProximityCheck(); }
    void CheckProximity();
    void OnTickEndBeforeDelay();
    void FlashLight(float intensity, bool andBack);
    void LeaveArmed();

    Engine::Handle<Engine::Animator> _animator;
    Engine::Handle<Engine::AudioSource> _source;
    float _timer = 0.0f;
    bool _canStuck = false;
    bool _hasBeenTriggered = false;
    bool _safetyTimerOn = false;
    bool _isAttached = false;
    bool _canExplode = false;
    Engine::Handle<Engine::FixedJoint> _joint;
    Engine::Handle<Engine::SceneObject> _objectAttachedTo;
    AudioEntity _tempSoundEntity;
    Engine::RoutineHandle _activationRoutine;
    Engine::Ref<Verrin::WildWeave::Explosive::ExplosiveTicker> _endTicker;
    bool _checksProximity = false;
};

} // namespace WildWeave
