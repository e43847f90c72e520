/*
 * Turns a closed empty fist, a voice command or a desktop spell into new held particles at a hand.
 * Awake builds one gesture per hand, and Update does nothing until both exist. Each frame Update
 * measures the hands, then holds a fist to three conditions: no pending re-arm wait after
 * telekinesis, one gather per closing, and a rested hand whose gesture succeeds. Every gather path
 * meets in SpawnParticleSuccess, which hands the particle work to RegenerateParticles. The
 * settings in use can be swapped for a booster's and are put back from the reference kept in
 * Awake.
 */
#include "game/magic/held/WildWeaveBehavior.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/MagicBlockerComponent.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/InputActions.h"

namespace WildWeave {

using Verrin::Common::Hand;
using Verrin::Common::VerrinTime;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;

namespace {

using HandUseMonitor = EntityComponentRemoveMonitor<HandIsBeingUsedComponent>;

InputSource SourceOf(Hand hand) { return hand == Hand::Left ? InputSource::LeftHand : InputSource::RightHand; }

// True while any entity at all carries the component, whichever hand or user caused it.
bool AnythingHeldByTelekinesis() {
    return Verrin::Entities::Components::EntityComponentsRegistry<TelekinesisGrabbedComponent>::GetEntities().Any();
}

} // namespace

// Drops the listeners if the component is destroyed while still enabled, because they hold a raw
// pointer to it. After an ordinary disable the _listening flag makes this call do nothing.
WildWeaveBehavior::~WildWeaveBehavior() { OnDisable(); }

void WildWeaveBehavior::InjectMembers(Engine::DI::Injector& in) {
    in(_userHistory);
    in(_userInfo);
    in(_userEntities);
    in(_grabAction, Verrin::Interaction::InputActions::Grab);
    // The pause manager is the one optional dependency here; without it no pause listener is
    // registered.
    in.Optional(_pauseManager);
}

void WildWeaveBehavior::Awake() {
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _entity);
    // Remembered before a booster can replace _SettingsSO, so that
    // RevertToDefaultForcePushSettings has something to return to.
    _initialWildWeaveSettings = _SettingsSO;
    if (_SettingsSO.Get() == nullptr)
        Engine::Log::Error("The held magic has no settings; its hands gather nothing.", &sceneObject());
    const Verrin::Gestures::BehaviorGraph* graph = _gatherMagicBehaviorGraph.Get();
    if (graph == nullptr || graph->GraphAsset() == nullptr) {
        Engine::Log::Error("The held magic has no gather graph; no gesture gathers particles.", &sceneObject());
        graph = nullptr;
    }
    // The gestures are built even without a usable graph, since Update also takes the hands'
    // positions and extendedness from them and stops early when either is null.
    _rightWildWeave = std::make_unique<WildWeaveGesture>(graph, Hand::Right);
    _leftWildWeave = std::make_unique<WildWeaveGesture>(graph, Hand::Left);
}

void WildWeaveBehavior::OnEnable() {
    // Keeps subscriptions and the monitor's start and stop calls paired: a second enable without a
    // disable between them adds nothing.
    if (_listening) return;
    _listening = true;
    HandUseMonitor::StartMonitoring();
    EntityEvents::SubscribeTo<&WildWeaveBehavior::OnPowerVoiceEvent>(this, 0);
    EntityEvents::SubscribeTo<&WildWeaveBehavior::OnDesktopSpell>(this, 0);
    EntityEvents::SubscribeTo<&WildWeaveBehavior::OnClearMagic>(this, 0);
    // The manager subscribed to is kept apart from the injected one, so OnDisable unsubscribes
    // from the same object even if _pauseManager has been injected anew meanwhile.
    _subscribedPauseManager = _pauseManager;
    if (_subscribedPauseManager != nullptr)
        _subscribedPauseManager->SubscribePauseStateChangedEvent(
            Verrin::WildWeave::PauseStateChangedEventHandler::From<&WildWeaveBehavior::OnPauseStateChanged>(this));
}

void WildWeaveBehavior::OnDisable() {
    if (!_listening) return;
    _listening = false;
    HandUseMonitor::StopMonitoring();
    EntityEvents::UnsubscribeFrom<&WildWeaveBehavior::OnPowerVoiceEvent>(this);
    EntityEvents::UnsubscribeFrom<&WildWeaveBehavior::OnDesktopSpell>(this);
    EntityEvents::UnsubscribeFrom<&WildWeaveBehavior::OnClearMagic>(this);
    if (_subscribedPauseManager != nullptr)
        _subscribedPauseManager->UnsubscribePauseStateChangedEvent(
            Verrin::WildWeave::PauseStateChangedEventHandler::From<&WildWeaveBehavior::OnPauseStateChanged>(this));
    _subscribedPauseManager.reset();
}

void WildWeaveBehavior::OnDestroy() {
    // The gestures are null if Awake never ran, so each is checked before it is disposed.
    if (_rightWildWeave != nullptr) _rightWildWeave->Dispose();
    if (_leftWildWeave != nullptr) _leftWildWeave->Dispose();
}

// Per frame ---------------------------------------------------------------------------------------

void WildWeaveBehavior::Update() {
    // A blocked or paused frame leaves everything as it was: the timers stand still, and the spawn
    // position, hand distance and mouth counter keep their last values.
    if (IsMagicBlocked() || VerrinTime::IsPaused()) return;
    if (_userHistory == nullptr || _rightWildWeave == nullptr || _leftWildWeave == nullptr) return;
    const Verrin::Gestures::UserFrame& frame = _userHistory->GetFrame(0.0f);
    const Engine::Vector3 right = _rightWildWeave->SpawnPosition()->GetValue(frame);
    const Engine::Vector3 left = _leftWildWeave->SpawnPosition()->GetValue(frame);
    // The midpoint between the hands: with right at x = 0.2 and left at x = -0.4, the result is
    // 0.2 + (-0.6 * 0.5) = -0.1.
    _spawnPosition = right + (left - right) * 0.5f;
    _distanceBetweenHands = (left - right).magnitude();
    const float leftExtendedness = _leftWildWeave->Extendedness()->GetValue(frame);
    const float rightExtendedness = _rightWildWeave->Extendedness()->GetValue(frame);
    _extendedness = (leftExtendedness + rightExtendedness) * 0.5f;

    const float deltaTime = VerrinTime::deltaTime().Value;
    // Anything held by telekinesis disarms gathering for both hands. The frame then ends in
    // RearmTick, so neither fist detection nor the mouth counter below is reached.
    if (AnythingHeldByTelekinesis()) _canRegenerateGrabbedBound = false;
    if (!_canRegenerateGrabbedBound) {
        RearmTick(deltaTime);
        return;
    }

    const bool leftGrabbed = LeftHandGrabbed();
    const bool rightGrabbed = RightHandGrabbed();
    // Each hand gathers once per closing. A successful gather clears its flag, and only a frame in
    // which the hand is open, or its grab handler is holding something, sets it again; without
    // this a fist kept closed could gather repeatedly.
    if (!leftGrabbed) _canRegenerateLeft = true;
    if (!rightGrabbed) _canRegenerateRight = true;
    if (leftGrabbed && _canRegenerateLeft) DetectRegenerationGrabFastPerHand(Hand::Left, frame);
    if (rightGrabbed && _canRegenerateRight) DetectRegenerationGrabFastPerHand(Hand::Right, frame);

    if (!_canCast) {
        // The timer is tested before this frame's time is added, so _canCast returns on the frame
        // after the sum reaches _castDelay.
        if (_castTimer >= _castDelay) {
            _castTimer = 0.0f;
            _canCast = true;
        }
        _castTimer += deltaTime;
    }
    PlaceMouthCounter();
}

// Counts towards re-arming while gathering is disarmed. Update returns right after this call even
// when the flag has just been set, so fists are looked at again on the next frame at the earliest.
void WildWeaveBehavior::RearmTick(float deltaTime) {
    if (_regenTimer >= RegenerationRearmPeriod) {
        _regenTimer = 0.0f;
        _canRegenerateGrabbedBound = true;
    }
    _regenTimer += deltaTime;
}

// Moves the counter's centre to the mouth, worked out from the head's own up and forward axes so
// that it follows a tilted head. Both offsets grow with the user's scale. Without a head or a
// centre the counter stays where it was.
void WildWeaveBehavior::PlaceMouthCounter() {
    Verrin::ParticleEffectors::ParticleCountWithinRadius* counter = _MouthParticleCounter.Get();
    if (counter == nullptr || _userInfo == nullptr) return;
    Engine::Transform* center = counter->CenterOfRadius();
    const Verrin::Scene::User::IUserHead* head = _userInfo->Head();
    if (center == nullptr || head == nullptr) return;
    const Verrin::Common::ITransform& headTransform = head->Transform();
    const float scale = UserScale();
    center->SetPosition(headTransform.position() - headTransform.up() * (MouthBelowHead * scale) +
                        headTransform.forward() * (MouthAheadOfHead * scale));
}

bool WildWeaveBehavior::IsMagicBlocked() const {
    return _userEntities != nullptr && _userEntities->User.Has<MagicBlockerComponent>();
}

// Gathering ---------------------------------------------------------------------------------------

bool WildWeaveBehavior::RightHandGrabbed() const { return IsHandGrabbed(Hand::Right); }
bool WildWeaveBehavior::LeftHandGrabbed() const { return IsHandGrabbed(Hand::Left); }

// A closed empty fist means that the grab input is pressed and the hand's grab handler is not
// holding an object. A hand without a grab handler counts as empty.
bool WildWeaveBehavior::IsHandGrabbed(Hand hand) const {
    if (_grabAction == nullptr || !_grabAction->GetState(SourceOf(hand))) return false;
    const Verrin::Scene::User::IUserHand* userHand =
        _userInfo == nullptr ? nullptr : (hand == Hand::Left ? _userInfo->LeftHand() : _userInfo->RightHand());
    // A hand the rig does not have (not loaded, or unloaded) is no closed fist.
    if (userHand == nullptr) return false;
    const Verrin::Interaction::Handlers::IGrabHandler* grabHandler = userHand->GrabHandler();
    return grabHandler == nullptr || !grabHandler->IsGrabbing();
}

void WildWeaveBehavior::DetectRegenerationGrabFastPerHand(Hand hand, const Verrin::Gestures::UserFrame& frame) {
    const WildWeaveSettings* settings = GetSettings();
    if (settings == nullptr || _userEntities == nullptr) return;
    const Entity handEntity = hand == Hand::Left ? _userEntities->LeftHand : _userEntities->RightHand;
    // The monitor started in OnEnable supplies this time. The gesture is evaluated only after the
    // cooldown has passed, so a hand that has just let go of something does not gather at once.
    const float sinceUsed = EntityComponentRemoveMonitorExtensions::GetTimeSinceEntityHad<HandIsBeingUsedComponent>(handEntity);
    if (sinceUsed < settings->RegenerationCooldownAfterHandWasUsed()) return;
    WildWeaveGesture& gesture = hand == Hand::Left ? *_leftWildWeave : *_rightWildWeave;
    if (!gesture.Evaluate(frame)) return;
    SpawnParticleSuccess(hand);
}

// The shared end of every gather. Voice and desktop requests come straight here, without the fist,
// cooldown and gesture checks that Update makes. The event, sound and haptic pulse happen even
// when a missing hand effect or missing settings mean that no particles are made.
void WildWeaveBehavior::SpawnParticleSuccess(Hand hand) {
    if (_userEntities != nullptr) _userEntities->User.Event(WildWeaveCastEvent{WildWeavePower::Gather}).Invoke();
    _particlesAliveCount = GetParticlesCount();
    PlayAt(_audioAssetRegen.Get(), HeadPosition());
    _canCast = false;
    const InputSource source = SourceOf(hand);
    if (Verrin::Input::IHapticAction* haptic = _hapticActionRegen.Get()) haptic->Execute(source);
    const HandEnergyCastingEffect* handEnergy = hand == Hand::Left ? _handEnergyL.Get() : _handEnergyR.Get();
    const WildWeaveSettings* settings = GetSettings();
    if (handEnergy == nullptr)
        Engine::Log::Error(std::string("The held magic has no ") + (hand == Hand::Left ? "left" : "right") +
                               " hand energy effect; the gather makes no particles.",
                           &sceneObject());
    else if (settings != nullptr)
        RegenerateParticles(handEnergy->transform().position(), settings->CastParticlesAmountOnSingleThrow(), source);
    (hand == Hand::Left ? _canRegenerateLeft : _canRegenerateRight) = false;
}

void WildWeaveBehavior::RegenerateParticles(Engine::Vector3 position, int32_t rate, InputSource) {
    // Zero is accepted and still shows the light and restarts the system; a negative rate is
    // rejected before anything has been changed.
    if (rate < 0)
        throw Engine::ArgumentOutOfRangeException("rate", "A regeneration makes no negative number of particles (got " +
                                                              std::to_string(rate) + ").");
    // The light comes before the particle system is looked up, so it appears even when there is no
    // system to emit from.
    if (_regenerationLight) {
        const Entity light = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_regenerationLight)
                                 .WithPosition(position)
                                 .WithParent(&transform())
                                 .SpawnedBy(_entity);
        light.DelayedDestroy(RegenerationLightLifetime, true);
    }
    Engine::ParticleSystem* system = _mainParticleSystem.Get();
    if (system == nullptr) return;
    // The living particles are copied out before the holder is switched off, because the end of
    // this method puts particles back from these copies.
    const int32_t alive = system->GetParticles(std::span<Engine::Particle>(_particles));
    _particlesAliveCount = alive;

    Engine::SceneObject& holder = system->sceneObject();
    // Switching the holder off and on can run other components' code, which may destroy the
    // system. The handle is read again afterwards so that a stale pointer is not used.
    const Engine::Handle<Engine::ParticleSystem> held(system);
    holder.SetActive(false);
    holder.transform().SetPosition(position);
    holder.SetActive(true);
    system = held.Get();
    if (system == nullptr) return;

    const WildWeaveSettings* settings = GetSettings();
    const int32_t max = settings != nullptr ? settings->SimulatedParticlesMax() : ParticleArraySize;
    // Asks for the old number plus the new ones: with 100 alive, a rate of 30 and a maximum of
    // 500, 130 are emitted. With 500 or more alive, 500 are emitted, and a negative maximum counts
    // as 0. Without settings the array's size is the maximum.
    system->Emit(alive < max ? alive + rate : std::max(max, 0));
    // With 10 alive, a rate of 30 and 40 in the system after the emit, k is max(30, 40 - 10) = 30,
    // and min(k, alive) limits the copies handed back to 10.
    const int32_t k = std::max(rate, system->particleCount() - alive);
    // Only the particles copied out go back: an entry past them holds nothing of this system.
    if (alive > 0) system->SetParticles(std::span<const Engine::Particle>(_particles), std::min(k, alive), k);
}

void WildWeaveBehavior::ClearSimulatedParticles() {
    if (Engine::ParticleSystem* system = _mainParticleSystem.Get()) system->Clear();
}

// Settings and colours ----------------------------------------------------------------------------

void WildWeaveBehavior::SetBoosterForcePushSettings(WildWeaveSettings* settings, bool additionalTrail) {
    if (settings == nullptr) throw Engine::ArgumentNullException("settings");
    // Setting the current settings again changes nothing, so in that case additionalTrail has no
    // effect either.
    if (settings == _SettingsSO.Get()) return;
    _SettingsSO = settings;
    const Engine::Color color = settings->ParticleDefaultColor();
    if (Engine::ParticleSystem* booster = _boosterEffectParticles.Get()) {
        booster->emission().rateOverTime = Engine::MinMaxCurve(2.0f);
        if (additionalTrail) booster->sceneObject().SetActive(true);
        // Activating the object can run code that destroys the booster, so it is fetched again
        // before its colour is set.
        booster = _boosterEffectParticles.Get();
        if (booster != nullptr) booster->main().startColor = Engine::MinMaxGradient(color);
    }
    SetMainParticleStartColor(color);
}

void WildWeaveBehavior::RevertToDefaultForcePushSettings() {
    _SettingsSO = _initialWildWeaveSettings;
    const WildWeaveSettings* initial = _initialWildWeaveSettings.Get();
    // White stands in when the component had no settings at Awake.
    const Engine::Color color = initial != nullptr ? initial->ParticleDefaultColor() : Engine::Color::white();
    if (Engine::ParticleSystem* booster = _boosterEffectParticles.Get()) {
        booster->emission().rateOverTime = Engine::MinMaxCurve(0.0f);
        booster->main().startColor = Engine::MinMaxGradient(color);
        // Switched off last, after the emission rate and colour have been reset, so the booster is
        // already back to its defaults when it is next activated.
        booster->sceneObject().SetActive(false);
    }
    SetMainParticleStartColor(color);
}

void WildWeaveBehavior::SetMainParticleStartColor(Engine::Color color) {
    if (Engine::ParticleSystem* system = _mainParticleSystem.Get()) system->main().startColor = Engine::MinMaxGradient(color);
}

// Counts ------------------------------------------------------------------------------------------

int32_t WildWeaveBehavior::GetParticleCount(Hand hand) const {
    switch (hand) {
        case Hand::Left: return ParticleCountLeft();
        case Hand::Right: return ParticleCountRight();
    }
    // Reached only by a number cast to Hand that is neither Left nor Right.
    throw Engine::ArgumentOutOfRangeException("hand", "No hand " + std::to_string(static_cast<int>(hand)) + ".");
}

int32_t WildWeaveBehavior::ParticleCountLeft() const {
    // The counts come from the cast effect; without one both hands report 0 particles.
    const IWildWeaveEffectCast* cast = _effectCast.Get();
    return cast != nullptr ? cast->ParticleCountLeft() : 0;
}

int32_t WildWeaveBehavior::ParticleCountRight() const {
    const IWildWeaveEffectCast* cast = _effectCast.Get();
    return cast != nullptr ? cast->ParticleCountRight() : 0;
}

int32_t WildWeaveBehavior::GetParticlesCount() const {
    // Reads the system's present count, whereas _particlesAliveCount only holds the number from
    // the latest gather.
    const Engine::ParticleSystem* system = _mainParticleSystem.Get();
    return system != nullptr ? system->particleCount() : 0;
}

// Sounds ------------------------------------------------------------------------------------------

void WildWeaveBehavior::PlayEatingAudio() {
    PlayAt(_audioEatParticle.Get(), HeadPosition());
    // Set even when there is no eating sound to play.
    _hasEatenParticles = true;
}

// Plays the sound as a new entity at the given position, spawned by this object's entity. A null
// asset is silently skipped, which lets callers pass optional sounds unchecked.
void WildWeaveBehavior::PlayAt(Verrin::Audio::AudioAsset* audio, Engine::Vector3 position) const {
    if (audio == nullptr) return;
    AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(position).SpawnedBy(_entity);
}

Engine::Vector3 WildWeaveBehavior::HeadPosition() const {
    const Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    // Without a head, sounds play at this object's own position.
    return head != nullptr ? head->Transform().position() : transform().position();
}

float WildWeaveBehavior::UserScale() const {
    // The rig's scale counts only in headset play; on a flat screen, or without a rig, distances
    // stay unscaled.
    return _userInfo != nullptr && _userInfo->IsVR() ? _userInfo->Scale() : 1.0f;
}

// Listeners ---------------------------------------------------------------------------------------

void WildWeaveBehavior::OnPowerVoiceEvent(WWPowerVoiceEvent& voiceEvent) {
    // An event already reported as implemented is left alone, so one spoken command is not acted
    // on again here.
    if (EntityEvents::WasImplemented(voiceEvent)) return;
    switch (voiceEvent.WildWeavePower) {
        case WildWeavePower::SonicScream: PlayEatingAudio(); break;
        case WildWeavePower::Gather:
            // Gathering by voice runs the whole sequence once for each hand, so it raises two
            // gather events and plays the gather sound twice.
            SpawnParticleSuccess(Hand::Left);
            SpawnParticleSuccess(Hand::Right);
            break;
        default: break;
    }
}

void WildWeaveBehavior::OnDesktopSpell(ActivateWildWeaveDesktopSpell& spellEvent) {
    // Desktop gathers use the right hand only; other powers are ignored here.
    if (spellEvent.WildWeavePower == WildWeavePower::Gather) SpawnParticleSuccess(Hand::Right);
}

void WildWeaveBehavior::OnClearMagic(ClearMagicEvent&) { ClearSimulatedParticles(); }

void WildWeaveBehavior::OnPauseStateChanged(bool isPaused) {
    // Only entering a pause clears the particles; resuming does not bring them back.
    if (isPaused) ClearSimulatedParticles();
}

} // namespace WildWeave
