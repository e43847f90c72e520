/*
 * Runs one hand's sword as a two-state machine whose changes all pass through SetActive. OnEnable
 * creates the gesture instance and starts listening to the grab input and the voice event; Update
 * then decides from the grab flag, the hand's cooldown and the gesture whether to switch, and
 * drives the hum and swing sounds while the blade is out. OnDisable undoes all of this and puts
 * the blade in. The in-use mark on the hand entity is shared state: the sword sets it, and its
 * presence or recent removal holds the sword back.
 */
#include "game/magic/sword/WildWeaveSword.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/courtyard/KickBackEvent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/gestures/BehaviorGraphExtensions.h"
#include "packages/interaction/contracts/InputActions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;

namespace {
using HandUseMonitor = EntityComponentRemoveMonitor<HandIsBeingUsedComponent>;
using GrabHandler = Verrin::Input::BooleanInputChangeHandler;
} // namespace


namespace {
void RegisterWildWeaveSwordCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<WildWeaveSword>(&WildWeaveSword::CopyFields), true);
    (void)registered;
}
} // namespace

WildWeaveSword::WildWeaveSword() { RegisterWildWeaveSwordCopy(); }

// Only editor data is copied. The injected hand and services, the active flag, the swing timer and
// the subscriptions belong to each instance, and a copy gets its own through injection and
// OnEnable.
void WildWeaveSword::CopyFields(const WildWeaveSword& from, WildWeaveSword& to) {
    to._sword = from._sword;
    to._closeEffect = from._closeEffect;
    to._behaviorGraph = from._behaviorGraph;
    to._swordActivate = from._swordActivate;
    to._swordDeactivate = from._swordDeactivate;
    to._swordSwingAudios = from._swordSwingAudios;
    to._pitchChangeCurve = from._pitchChangeCurve;
    to._volumeRange = from._volumeRange;
    to._activateHaptics = from._activateHaptics;
    to._swingHaptic = from._swingHaptic;
    to._swingAudioCooldownTime = from._swingAudioCooldownTime;
    to._handLastUsedCooldown = from._handLastUsedCooldown;
}

void WildWeaveSword::OnAfterClone(const Engine::ComponentRemap& remap) {
    // After CopyFields the handles still point at the template's objects. The blade is mapped by
    // way of its transform and then back to its scene object; without this a copy would switch the
    // template's blade.
    if (Engine::SceneObject* blade = _sword.Get()) _sword = &remap.Map(&blade->transform())->sceneObject();
    _closeEffect = remap.Map(_closeEffect.Get());
}

// Covers a sword destroyed while still enabled; after an ordinary disable the _listening flag
// makes this call do nothing.
WildWeaveSword::~WildWeaveSword() { OnDisable(); }

void WildWeaveSword::InjectMembers(Engine::DI::Injector& in) {
    in(_hand);
    in(_inputSource);
    in(_handEntity);
    // The held magic is optional, so SetActive checks it before clearing its particles.
    in.Optional(_wildWeave);
    in(_userHistory);
    in(_userInfo);
    in(_grabAction, Verrin::Interaction::InputActions::Grab);
}

void WildWeaveSword::SetSword(Engine::SceneObject* blade) { _sword = blade; }
void WildWeaveSword::SetCloseEffect(Engine::ParticleSystem* closeEffect) { _closeEffect = closeEffect; }

void WildWeaveSword::Awake() { _source = GetComponent<Engine::AudioSource>(); }

void WildWeaveSword::OnEnable() {
    if (_listening) return;
    _listening = true;
    if (const Verrin::Gestures::BehaviorGraph* graph = _behaviorGraph.Get(); graph != nullptr && graph->GraphAsset() != nullptr) {
        _behaviorGraphInstance = std::make_unique<Verrin::Gestures::BehaviorGraphInstance>(graph->CreateInstance());
        _behaviorGraphInstance->SetProperty("Hand", _hand);
    } else {
        // The sword stays enabled without a graph: Update then never brings the blade out, but
        // ForceActivate still can.
        Engine::Log::Error("The sword has no gesture graph; no gesture brings its blade out.", &sceneObject());
    }
    // Keeps the action actually subscribed to, so that OnDisable removes the listener from that
    // same one even if _grabAction has been injected anew since.
    _listenedGrabAction = _grabAction;
    if (_listenedGrabAction != nullptr) {
        _listenedGrabAction->AddListenerOnChange(GrabHandler::From<&WildWeaveSword::OnGrabChanged>(this), _inputSource);
        // The listener reports changes only, so a grab already held at this moment has to be read
        // here, and a stale flag from before a disable is overwritten.
        _isGrabbing = _listenedGrabAction->GetState(_inputSource);
    }
    EntityEvents::SubscribeTo<&WildWeaveSword::ForceActivate>(this, 0);
    HandUseMonitor::StartMonitoring();
}

void WildWeaveSword::OnDisable() {
    if (!_listening) return;
    _listening = false;
    if (_behaviorGraphInstance != nullptr && _behaviorGraphInstance->IsValid()) _behaviorGraphInstance->Destroy();
    _behaviorGraphInstance.reset();
    if (_listenedGrabAction != nullptr)
        _listenedGrabAction->RemoveListenerOnChange(GrabHandler::From<&WildWeaveSword::OnGrabChanged>(this), _inputSource);
    _listenedGrabAction.reset();
    HandUseMonitor::StopMonitoring();
    EntityEvents::UnsubscribeFrom<&WildWeaveSword::ForceActivate>(this);
    // The _listening flag is already cleared, but SetActive does not depend on it, so the mark is
    // still withdrawn and the hum stopped.
    SetActive(false);
}

void WildWeaveSword::OnGrabChanged(Verrin::Input::IInputAction_Boolean&, InputSource, bool grabbing) { _isGrabbing = grabbing; }

void WildWeaveSword::Update() {
    // The sword's own mark counts as use too, so putting the blade in starts the same wait, 0.75
    // seconds by default, before the gesture can bring it out again.
    const float sinceUsed = EntityComponentRemoveMonitorExtensions::GetTimeSinceEntityHad<HandIsBeingUsedComponent>(_handEntity);
    if (!_isGrabbing && _isActive) {
        SetActive(false);
    } else if (_isGrabbing && !_isActive && sinceUsed >= _handLastUsedCooldown && _behaviorGraphInstance != nullptr &&
               _userHistory != nullptr &&
               Verrin::Gestures::BehaviorGraphExtensions::Evaluate(*_behaviorGraphInstance, *_userHistory)) {
        SetActive(true);
    }
    if (!_isActive) return;

    // Any input source other than LeftHand reads the right hand, including None.
    const Verrin::Scene::User::IUserHand* hand =
        _userInfo == nullptr ? nullptr : (_inputSource == InputSource::LeftHand ? _userInfo->LeftHand() : _userInfo->RightHand());
    const float speed = hand != nullptr ? hand->Velocity().magnitude() : 0.0f;
    if (Engine::AudioSource* source = _source.Get()) {
        // The curve's result is limited, not the speed: a curve value of 0.4 plays at 0.65 and one
        // of 3 at 2. The volume is the speed itself held within the range, so with 0..1 a hand at
        // 0.4 m/s gives 0.4 and one at 3 m/s gives 1.
        source->SetPitch(std::clamp(_pitchChangeCurve.Evaluate(speed), MinimumPitch, MaximumPitch));
        source->SetVolume(Verrin::Common::Clamp(_volumeRange, speed));
    }
    // A swing at 3 m/s sounds, disarms and zeroes the timer; staying fast adds nothing until the
    // speed has dropped below 2.5. If the next swing begins 0.1 seconds later, it is armed but
    // waits for the timer, and sounds only if still fast when the cooldown is reached. Exactly 2.5
    // neither sounds nor re-arms.
    if (speed > SwingSpeed && _swingAudioTimer >= _swingAudioCooldownTime) {
        if (_canSwingAudio) {
            PlayAt(_swordSwingAudios.Get(), SwordPosition());
            if (Verrin::Input::IHapticAction* haptic = _swingHaptic.Get()) haptic->Execute(_inputSource);
            _canSwingAudio = false;
            _swingAudioTimer = 0.0f;
        }
    } else if (speed < SwingSpeed && !_canSwingAudio) {
        _canSwingAudio = true;
    }
    // Counts only while the blade is out and keeps its value while it is in. It begins at zero, so
    // a first swing sooner than the cooldown after the first activation is silent.
    _swingAudioTimer += Engine::Time::deltaTime();
}

void WildWeaveSword::SetActive(bool active) {
    // Makes repeated calls harmless: sounds, haptics, events and the mark happen on a real change
    // only. The flag is set before any event goes out, so a handler asking for the same state
    // again returns here.
    if (active == _isActive) return;
    _isActive = active;
    if (Engine::SceneObject* blade = _sword.Get()) blade->SetActive(active);
    if (active) {
        _handEntity.WantToAdd<HandIsBeingUsedComponent>(this);
        _handEntity.Event(WildWeaveCastEvent{WildWeavePower::Sword}).Invoke();
        if (WildWeaveBehavior* wildWeave = _wildWeave.Get()) wildWeave->ClearSimulatedParticles();
        if (Engine::AudioSource* source = _source.Get()) source->Play();
        PlayAt(_swordActivate.Get(), SwordPosition());
        EntityEvents::Invoke(KickBackEvent{_inputSource, false});
        if (Verrin::Input::IHapticAction* haptic = _activateHaptics.Get()) haptic->Execute(_inputSource);
    } else {
        _handEntity.WantToRemove<HandIsBeingUsedComponent>(this);
        if (Engine::AudioSource* source = _source.Get()) source->Stop();
        PlayAt(_swordDeactivate.Get(), SwordPosition());
        if (Engine::ParticleSystem* close = _closeEffect.Get()) close->Emit(CloseEffectBurst);
    }
}

void WildWeaveSword::ForceActivate(WWPowerVoiceEvent& voiceEvent) {
    // Neither the gesture nor the cooldown is consulted for a spoken Sword; only a mark present
    // right now, or a blade already out, stops it.
    if (voiceEvent.WildWeavePower != WildWeavePower::Sword || EntityEvents::WasImplemented(voiceEvent)) return;
    if (_handEntity.Has<HandIsBeingUsedComponent>() || _isActive) return;
    SetActive(true);
}

// Falls back to the hand object's own position when no blade is set, so the sounds still have a
// place.
Engine::Vector3 WildWeaveSword::SwordPosition() const {
    const Engine::SceneObject* blade = _sword.Get();
    return blade != nullptr ? blade->transform().position() : transform().position();
}

void WildWeaveSword::PlayAt(Verrin::Audio::AudioAsset* audio, Engine::Vector3 position) const {
    if (audio != nullptr) AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(position).SpawnedBy(Entity::Null);
}

} // namespace WildWeave
