/*
 * Runs the neutron orb spell: Update turns the gesture or a desktop charge into _charge, a value
 * from 0 to 1, and the charge decides whether the orb is active and how it sounds and looks. Throw
 * and Explosion spawn the two casts, reached from thrown-magic events, spoken spells and the
 * explosion gesture. The listeners and Update share _charge and the voice and desktop flags.
 * OnEnable and OnDisable must stay mirror images, since every subscription and graph instance made
 * in one is released in the other.
 */
#include "game/magic/neutron-orb/WildWeaveNeutronOrb.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/MagicSpellStartedEvent.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/charge/ChargedSpell.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/gestures/UserFrame.h"

namespace WildWeave {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
// Has static lifetime because OrbSettings returns a reference to it when no settings asset is set.
const WildWeaveNeutronOrbSettings DefaultSettings{};
} // namespace

// OnDisable may run up to three times (disable, destroy, destructor); the _listening flag makes
// the later runs do nothing.
WildWeaveNeutronOrb::~WildWeaveNeutronOrb() { OnDisable(); }

void WildWeaveNeutronOrb::InjectMembers(Engine::DI::Injector& in) {
    in(_userHistory);
    in(_userEntities);
    in(_userInfo);
    in(_wildWeave);
    in.Optional(_pauseManager);
}

const WildWeaveNeutronOrb::Settings& WildWeaveNeutronOrb::OrbSettings() const {
    const WildWeaveSettings* settings = _WWSetting.Get();
    return settings != nullptr ? settings->EnergySphereSettings() : DefaultSettings;
}

// Null until the user entities are injected, so callers test it before raising an event on it.
Entity WildWeaveNeutronOrb::User() const { return _userEntities != nullptr ? _userEntities->User : Entity::Null; }

// Lifecycle ---------------------------------------------------------------------------------------

void WildWeaveNeutronOrb::OnEnable() {
    // A second enable without a disable between would subscribe every listener twice.
    if (_listening) return;
    _listening = true;
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _entity);
    if (Engine::SceneObject* ball = _centerFormationBall.Get())
        if (ball->transform().childCount() > 0) _centerLight = ball->transform().GetChild(0).sceneObject().GetComponent<Engine::Light>();
    // Remembered so that OnDisable unsubscribes from this very entity, even if User() gives
    // another one by then.
    _listenedUser = User();
    if (!_listenedUser.IsNull()) {
        // The order counts for throws, because OnMagicThrown consumes the event when the orb takes
        // it; listeners meant to yield to the orb must come after this order.
        Ext::SubscribeTo<&WildWeaveNeutronOrb::OnMagicThrown>(_listenedUser, this, MagicThrowListenerOrder::NeutronOrb);
        Ext::SubscribeTo<&WildWeaveNeutronOrb::OnDesktopMagicThrown>(_listenedUser, this, MagicThrowListenerOrder::NeutronOrb);
        Ext::SubscribeTo<&WildWeaveNeutronOrb::OnChargingSpellAdded>(_listenedUser, this, 0);
        Ext::SubscribeTo<&WildWeaveNeutronOrb::OnChargingSpellRemoved>(_listenedUser, this, 0);
    }
    EntityEvents::SubscribeTo<&WildWeaveNeutronOrb::OnPowerVoiceEvent>(this, 0);
    // Kept apart from the injected pointer for the same reason as _listenedUser.
    _subscribedPauseManager = _pauseManager;
    if (_subscribedPauseManager != nullptr)
        _subscribedPauseManager->SubscribePauseStateChangedEvent(
            Verrin::WildWeave::PauseStateChangedEventHandler::From<&WildWeaveNeutronOrb::OnPauseStateChanged>(this));
    // The orb works on its own instance of the graph, as it changes the hand distance property
    // while running. With no graph the condition stays invalid and Update sees no gesture, but
    // voice and desktop casting still work.
    if (const Verrin::Gestures::BehaviorGraph* forming = _formingBehavior.Get(); forming != nullptr && forming->GraphAsset() != nullptr) {
        _formingCondition = forming->CreateInstance();
        _formingCondition.SetProperty(HandDistanceRangeProperty, _handDistanceRange);
    } else {
        Engine::Log::Error("The neutron orb has no forming graph; no gesture charges it.", &sceneObject());
    }
    // Optional without an error: lacking this graph, only the burst by gesture is lost.
    if (const Verrin::Gestures::BehaviorGraph* explosion = _explosionBehavior.Get();
        explosion != nullptr && explosion->GraphAsset() != nullptr)
        _explosionCondition = explosion->CreateInstance();
}

void WildWeaveNeutronOrb::OnDisable() {
    if (!_listening) return;
    _listening = false;
    // Hidden here because StopNeutronOrb leaves the ball alone.
    ShowBall(false);
    if (!_listenedUser.IsNull()) {
        Ext::UnsubscribeFrom<&WildWeaveNeutronOrb::OnMagicThrown>(_listenedUser, this);
        Ext::UnsubscribeFrom<&WildWeaveNeutronOrb::OnDesktopMagicThrown>(_listenedUser, this);
        Ext::UnsubscribeFrom<&WildWeaveNeutronOrb::OnChargingSpellAdded>(_listenedUser, this);
        Ext::UnsubscribeFrom<&WildWeaveNeutronOrb::OnChargingSpellRemoved>(_listenedUser, this);
    }
    _listenedUser = Entity::Null;
    EntityEvents::UnsubscribeFrom<&WildWeaveNeutronOrb::OnPowerVoiceEvent>(this);
    if (_subscribedPauseManager != nullptr)
        _subscribedPauseManager->UnsubscribePauseStateChangedEvent(
            Verrin::WildWeave::PauseStateChangedEventHandler::From<&WildWeaveNeutronOrb::OnPauseStateChanged>(this));
    _subscribedPauseManager.reset();
    // Calls StopNeutronOrb directly, since the rest of SetActive(false) is not needed: the ball is
    // already hidden and the forming condition is about to be destroyed.
    if (_isActive) {
        _isActive = false;
        StopNeutronOrb();
    }
    if (_formingCondition.IsValid()) _formingCondition.Destroy();
    if (_explosionCondition.IsValid()) _explosionCondition.Destroy();
}

void WildWeaveNeutronOrb::OnDestroy() { OnDisable(); }

// Per frame ---------------------------------------------------------------------------------------

Vector3 WildWeaveNeutronOrb::EffectPoint() const {
    // Until the user is loaded the orb stays where it is, as Update writes this result back to its
    // own transform.
    if (_userInfo == nullptr || !_userInfo->IsLoaded()) return transform().position();
    const Verrin::Scene::User::IUserHand* left = _userInfo->LeftHand();
    const Verrin::Scene::User::IUserHand* right = _userInfo->RightHand();
    if (right == nullptr) return transform().position();
    // In VR the orb sits midway between the palms: at x -0.2 and 0.4 it is at x 0.1. On desktop,
    // or without a left hand, it sits at the right palm.
    if (!IsVR() || left == nullptr) return right->Palm().position();
    return (left->Palm().position() + right->Palm().position()) * 0.5f;
}

Vector3 WildWeaveNeutronOrb::BallPosition() const {
    const Engine::SceneObject* ball = _centerFormationBall.Get();
    return ball != nullptr ? ball->transform().position() : transform().position();
}

void WildWeaveNeutronOrb::Update() {
    const Settings& s = OrbSettings();
    const float dt = Engine::Time::deltaTime();
    const Vector3 point = EffectPoint();
    transform().SetPosition(point);

    // Null without a history; then neither gesture can be detected, while voice and desktop
    // charging go on.
    const Verrin::Gestures::UserFrame* frame = _userHistory != nullptr ? &_userHistory->GetFrame(0.0f) : nullptr;
    // The count passed below as required is one above the setting: with a minimum of 30, 31
    // particles are asked for.
    const Verrin::ParticleEffectors::ParticleCountWithinRadius* counter = _particleCount.Get();
    // The counter must exceed the minimum.
    const bool detected = frame != nullptr && counter != nullptr && _formingCondition.IsValid() &&
                          ChargedSpell::IsGestureDetected(counter->ParticleCount(), s.MinParticleCount + 1, &_formingCondition, *frame);

    // The voice flag holds the charge by leaving delta at 0, so it neither grows nor drains. The
    // desktop line comes second so that it overrides both the hold and the gesture, charging as if
    // the gesture were detected.
    float delta = 0.0f;
    if (!_isVoiceActivated) delta = ChargedSpell::ChargeDelta(detected, dt, s.ChargeUpTime, s.DechargeTime);
    if (_isDesktopActivated) delta = ChargedSpell::ChargeDelta(true, dt, s.ChargeUpTime, s.DechargeTime);
    _charge = Engine::Mathf::Clamp01(_charge + delta);

    if (Engine::SphereCollider* collider = _centerFormationBallCollider.Get()) {
        const float distance = _wildWeave != nullptr ? _wildWeave->DistanceBetweenHands() : 0.0f;
        // Eases towards three quarters of the hand distance, scaled by charge: hands 0.4 m apart
        // at full charge aim at 0.3 m. A step of 0.02 s closes 14% of the gap; the clamp stops a
        // frame longer than 1/7 s from overshooting.
        collider->SetRadius(Engine::Mathf::Lerp(collider->radius(), distance * 0.75f * _charge, Engine::Mathf::Clamp01(7.0f * dt)));
    }
    Engine::AudioSource* chargeAudio = _chargeAudioSource.Get();
    // The sound starts at half the activation charge, ahead of the ball: with a threshold of 0.4
    // it begins above 0.2.
    if (chargeAudio != nullptr && _charge > s.MinChargeToActivate * 0.5f && !chargeAudio->isPlaying()) chargeAudio->Play();

    // Called every frame; it acts only when the answer changes.
    SetActive(_charge > s.MinChargeToActivate);

    // Asked again because SetActive may just have stopped the sound.
    if (chargeAudio != nullptr && chargeAudio->isPlaying()) {
        chargeAudio->SetPitch(_pitchCurve.Evaluate(_charge));
        chargeAudio->SetVolume(_maxAudioVolume * _charge);
    }
    // Despite its name, _formingTime is the light's target intensity: ActiveLightIntensity while
    // active, otherwise 0. A step of 0.02 s closes 8% of the gap, so the light fades instead of
    // switching.
    if (Engine::Light* light = _centerLight.Get())
        light->SetIntensity(Engine::Mathf::Lerp(light->intensity(), _formingTime, Engine::Mathf::Clamp01(4.0f * dt)));

    // The graph is evaluated last, only once the charge is high enough and both hands are grabbed.
    // Explosion empties the charge but does not deactivate the orb; that is left to the SetActive
    // call of the next Update.
    if (_charge > s.MinChargeToExplode && frame != nullptr && _wildWeave != nullptr && _wildWeave->LeftHandGrabbed() &&
        _wildWeave->RightHandGrabbed() && _explosionCondition.IsValid() && _explosionCondition.Evaluate(*frame)) {
        Explosion(point);
        _isVoiceActivated = false;
    }
}

// Activation --------------------------------------------------------------------------------------

void WildWeaveNeutronOrb::ShowBall(bool shown) {
    if (Engine::SceneObject* ball = _centerFormationBall.Get()) ball->SetActive(shown);
}

void WildWeaveNeutronOrb::SetActive(bool active) {
    // The guard makes everything below run once per change; without it the sound and the
    // spell-started event would repeat every frame.
    if (_isActive == active) return;
    _isActive = active;
    if (active) {
        _formingTime = ActiveLightIntensity;
        if (_wildWeave != nullptr && _WWSetting.Get() != nullptr) _wildWeave->SetBoosterForcePushSettings(_WWSetting.Get(), false);
        PlayAt(_formingAudioChargeDone.Get(), BallPosition(), Entity::Null);
        // The left hand stands for both: the pair is started and stopped together, so one check
        // avoids restarting it.
        if (Verrin::Input::IHapticAction* haptic = _chargeHaptic.Get(); haptic != nullptr && !haptic->IsExecuting(InputSource::LeftHand)) {
            haptic->Execute(InputSource::RightHand);
            haptic->Execute(InputSource::LeftHand);
        }
        if (!User().IsNull()) User().Event(MagicSpellStartedEvent{}).Invoke();
        // Held off while the orb is active; StopNeutronOrb turns it back on, so each path out of
        // the active state must go through there.
        if (_wildWeave != nullptr) _wildWeave->SetCanEatParticles(false);
    } else {
        StopNeutronOrb();
    }
    // On desktop the ball is never shown, though the orb still counts as active.
    if (IsVR()) ShowBall(active);
    // Forming and holding use separate ranges, so the hand distance that starts the orb need not
    // be the one that keeps it.
    if (_formingCondition.IsValid())
        _formingCondition.SetProperty(HandDistanceRangeProperty, active ? _handDistanceRangeWhenActive : _handDistanceRange);
}

void WildWeaveNeutronOrb::StopNeutronOrb() {
    // Only the target changes here; Update fades the light towards it.
    _formingTime = 0.0f;
    // Only the orb's own look is taken off: a booster something else gave stays.
    if (_wildWeave != nullptr && _wildWeave->GetSettings() == _WWSetting.Get()) _wildWeave->RevertToDefaultForcePushSettings();
    if (Verrin::Input::IHapticAction* haptic = _chargeHaptic.Get(); haptic != nullptr && haptic->IsExecuting(InputSource::LeftHand)) {
        haptic->Stop(InputSource::RightHand);
        haptic->Stop(InputSource::LeftHand);
    }
    if (Engine::AudioSource* chargeAudio = _chargeAudioSource.Get()) chargeAudio->Stop();
    // The clip heard on activation is played again on stopping, also when the component is
    // disabled while active.
    PlayAt(_formingAudioChargeDone.Get(), BallPosition(), Entity::Null);
    if (_wildWeave != nullptr) _wildWeave->SetCanEatParticles(true);
}

// Casting -----------------------------------------------------------------------------------------

void WildWeaveNeutronOrb::Throw(const Verrin::Common::RayData& ray) {
    // Neither checks nor empties the charge: each caller decides whether a throw is due and what
    // it costs. The cast event is raised even when no orb prefab is set.
    const Entity user = User();
    if (!user.IsNull()) user.Event(WildWeaveCastEvent{WildWeavePower::NeutronOrb}).Invoke();
    if (_clusterEffect) {
        // The ray's direction is handed on as the velocity without normalising, so its length
        // matters as well as its heading.
        const Entity orb = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_clusterEffect)
                               .WithPosition(ray.Origin.AsVector3())
                               .WithLocalScale(UserScale())
                               .WithVelocity(ray.Direction.AsVector3())
                               .SpawnedBy(user);
        orb.DelayedDestroy(OrbLifetime, true);
    }
    PlayAt(_formingMagicAudios.Get(), BallPosition(), _entity);
    PlayAt(_extraKickSounds.Get(), BallPosition(), Entity::Null);
}

void WildWeaveNeutronOrb::Explosion(Vector3 point) {
    // The caller chooses the point and has already settled that a burst is due, as the charge is
    // not tested here.
    const Entity user = User();
    if (!user.IsNull()) user.Event(WildWeaveCastEvent{WildWeavePower::NeutronOrbExplosion}).Invoke();
    if (_centerExplosion) {
        const Entity burst = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_centerExplosion)
                                 .WithPosition(point)
                                 .WithLocalScale(UserScale())
                                 .SpawnedBy(user);
        burst.DelayedDestroy(ExplosionLifetime, true);
    }
    PlayHaptic(_explosionHaptic, true);
    PlayAt(_centerExplosionAudios.Get(), point, Entity::Null);
    // Emptied here and not by the callers, so a burst from gesture, voice or desktop always costs
    // the whole charge.
    _charge = 0.0f;
    if (_wildWeave != nullptr) _wildWeave->ClearSimulatedParticles();
}

void WildWeaveNeutronOrb::PlayAt(Verrin::Audio::AudioAsset* audio, Vector3 position, Entity source) const {
    // Sounds are optional, so callers pass whatever their reference holds without checking it.
    if (audio == nullptr) return;
    AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(position).SpawnedBy(source);
}

void WildWeaveNeutronOrb::PlayHaptic(const Engine::Ref<Verrin::Input::IHapticAction>& haptic, bool rightFirst) const {
    Verrin::Input::IHapticAction* action = haptic.Get();
    if (action == nullptr) return;
    // The order differs by cast: a burst starts with the right hand, a throw with the left.
    action->Execute(rightFirst ? InputSource::RightHand : InputSource::LeftHand);
    action->Execute(rightFirst ? InputSource::LeftHand : InputSource::RightHand);
}

// Listeners ---------------------------------------------------------------------------------------

void WildWeaveNeutronOrb::OnMagicThrown(MagicThrownEvent& thrown) {
    // Returning without consuming leaves a weak throw to the later listeners. The test matches the
    // strict comparisons in Update: a charge exactly at the threshold does not throw.
    if (_charge <= OrbSettings().MinChargeToThrow) return;
    if (_wildWeave != nullptr) _wildWeave->ClearSimulatedParticles();
    Throw(thrown.Velocity);
    PlayHaptic(_throwHaptic, false);
    // Throw leaves the charge alone, so it is spent here; otherwise the next hand throw would
    // launch another orb at once.
    _charge = 0.0f;
    _isVoiceActivated = false;
    EntityEvents::Consume(thrown);
}

void WildWeaveNeutronOrb::OnDesktopMagicThrown(DesktopMagicThrownEvent& thrown) {
    // The desktop event brings its own verdict, so the charge threshold is not applied here.
    if (!thrown.WasThrowSuccessful) return;
    if (thrown.SpellType == WildWeavePower::NeutronOrb) {
        Throw(thrown.Velocity);
    } else if (thrown.SpellType == WildWeavePower::NeutronOrbExplosion) {
        // Full while the cast event is raised; Explosion sets it back to 0 before returning.
        _charge = 1.0f;
        Explosion(thrown.Velocity.Origin.AsVector3());
    }
}

void WildWeaveNeutronOrb::OnChargingSpellAdded(ChargingAddedEvent& added) {
    // Update charges for as long as this flag is set, that is, until the matching component is
    // removed from the user. Charging another spell leaves the flag untouched.
    if (added.Component().ActiveWWSpell == WildWeavePower::NeutronOrb) _isDesktopActivated = true;
}

void WildWeaveNeutronOrb::OnChargingSpellRemoved(ChargingRemovedEvent& removed) {
    if (removed.Component.ActiveWWSpell == WildWeavePower::NeutronOrb) _isDesktopActivated = false;
}

void WildWeaveNeutronOrb::OnPowerVoiceEvent(WWPowerVoiceEvent& voiceEvent) {
    // The burst is tested first and returns, so one phrase never casts both. It needs no prior
    // charge and goes off at the head, or at the orb's own position when there is no head.
    if (ChargedSpell::IsNamedByVoice(voiceEvent, WildWeavePower::NeutronOrbExplosion)) {
        _charge = 1.0f;
        const Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
        Explosion(head != nullptr ? head->Transform().position() : transform().position());
        return;
    }
    if (!ChargedSpell::IsNamedByVoice(voiceEvent, WildWeavePower::NeutronOrb)) return;
    // The spoken orb holds the charge while it is thrown, and only then: left set, it would freeze the
    // charge for good, as nothing clears it but a burst or a taken throw, which need a charge.
    _isVoiceActivated = true;
    const Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    Verrin::Common::RayData gaze;
    Verrin::Input::GazeRayTrackingLevel level{};
    // Without a head or a gaze ray nothing is thrown, as there is no direction to use.
    if (head != nullptr && head->TryGetGazeRay(gaze, level)) {
        // Lowered along the world's up axis, not the head's, so tilting the head does not shift
        // the start sideways; the direction stays that of the gaze.
        const Vector3 origin = gaze.Origin.AsVector3() - Vector3::up() * VoiceThrowBelowGaze;
        Throw(Verrin::Common::RayData(origin, gaze.Direction));
    }
    _isVoiceActivated = false;
}

void WildWeaveNeutronOrb::OnPauseStateChanged(bool isPaused) {
    // Resuming needs no work, since the charge builds again from 0 in Update.
    if (!isPaused) return;
    // Emptied too: a charge kept over the pause would bring the ball back for a moment on resume.
    _charge = 0.0f;
    // Done at once, so the sound, haptics and ball stop with the pause instead of waiting for
    // another Update.
    SetActive(false);
}

} // namespace WildWeave
