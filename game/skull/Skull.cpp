/*
 * Gives the skull its voice and its reactions to handling, spells, scaling, water and the
 * minigame. A spoken line passes through PlayDialog and queueTalking, which accept or refuse it,
 * then startTalkingExit, which plays it at once or after a delay; stopTalking clears the shared
 * talking state and tells the listeners. At most one line waits (_isInTalkingTransition) and one
 * plays (_isTalking), and both can be true while a new line is about to replace an old one. Update
 * notices when a line is over. PlayOneShot stays outside this path and uses a source of its own.
 * Awake has to run before OnEnable, which subscribes with the entity and grabbable found there.
 */
#include "game/skull/Skull.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/AnimationFieldTables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Tasks.h"
#include "packages/audio/AudioClipAsset.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/entities/AudioClipComponents.h"
#include "game/concepts/events/ObjectUsedEvent.h"
#include "game/concepts/events/WhatIsThisEvent.h"
#include "game/entities/HandEntity.h"
#include "game/entities/SkullStateComponents.h"
#include "game/services/AchievementManager.h"
#include "game/skull/SkullClipCodec.h"
#include "game/tower/GameManager.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/components/OriginalComponent.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/speech/VoiceUserComponents.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Speech::IsSpeakingComponent;
using GrabHandler = Verrin::Interaction::Interactables::GrabEventHandler;

// The function-local static registers the type with its copy function once, when the first skull
// is constructed; later constructions skip it.
Skull::Skull() {
    static const bool registered = (Engine::ComponentTypes::Register<Skull>(&Skull::CopyFields), true);
    (void)registered;
}

// Copies the base parts and the authored fields only. Talking state, subscriptions, timers and the
// cached entity start fresh, so a copy never believes it is speaking the original's line.
Skull::Skull(const Skull& other) : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {
    CopyFields(other, *this);
}

// Covers the same fields as the table in RegisterSkullFieldTables. A new authored field has to be
// added in both places, or it will load from data but be lost on a copy.
void Skull::CopyFields(const Skull& from, Skull& to) {
    to._Mixer = from._Mixer;
    to._SleepAnimation = from._SleepAnimation;
    to._REF_MainAudioSource = from._REF_MainAudioSource;
    to.lipSyncMultiplier = from.lipSyncMultiplier;
    to.lipSyncLerp = from.lipSyncLerp;
    to._hapticModifier = from._hapticModifier;
    to._speechFeature = from._speechFeature;
    to._CONST_QueuedTalkingDelay = from._CONST_QueuedTalkingDelay;
    to._pickupSounds = from._pickupSounds;
    to._pickupComplaintSounds = from._pickupComplaintSounds;
    to._thrownSounds = from._thrownSounds;
    to._weightlessReactions = from._weightlessReactions;
    to._miniturizeReactions = from._miniturizeReactions;
    to._fireworkReactions = from._fireworkReactions;
    to._supersizeReactions = from._supersizeReactions;
    to._polymorphReactions = from._polymorphReactions;
    to._transmuteReactions = from._transmuteReactions;
    to._electricityReactions = from._electricityReactions;
    to._minigamePerfectGame = from._minigamePerfectGame;
    to._minigameDecentGame = from._minigameDecentGame;
    to._minigameBadGame = from._minigameBadGame;
    to._minigameMisses = from._minigameMisses;
    to._minigameHitsInARow = from._minigameHitsInARow;
    to._minigameEndOfStreak = from._minigameEndOfStreak;
    to._minigameCheerleading = from._minigameCheerleading;
    to._minigameAlmostThere = from._minigameAlmostThere;
    to._minigameQuit = from._minigameQuit;
    to._minigame5Remaining = from._minigame5Remaining;
    to._minigame10Remaining = from._minigame10Remaining;
    to._minigame20Remaining = from._minigame20Remaining;
    to._spellTutorialPoke = from._spellTutorialPoke;
    to._spellTutorialGrab = from._spellTutorialGrab;
    to._wrongIngredients = from._wrongIngredients;
    to._wrongObjects = from._wrongObjects;
    to._spellAlreadyFound = from._spellAlreadyFound;
    to._REF_DrownPoint = from._REF_DrownPoint;
    to._timeRequiredForToolsTrigger = from._timeRequiredForToolsTrigger;
    to._CONST_rhymeDelay = from._CONST_rhymeDelay;
}

// After a copy these two handles still point at the original's audio source and drown point; the
// remap exchanges them for the clone's counterparts.
void Skull::OnAfterClone(const Engine::ComponentRemap& remap) {
    _REF_MainAudioSource = remap.Map(_REF_MainAudioSource.Get());
    _REF_DrownPoint = remap.Map(_REF_DrownPoint.Get());
}

// The audio settings are required. The haptics executor and audio spawner may stay null, which is
// why PulseHolder and PlayOneShot test them before use.
void Skull::InjectMembers(Engine::DI::Injector& in) {
    in(_bonewickAudioSettings);
    in.Optional(_hapticsExecutor);
    in.Optional(_audioSpawner);
}

// Gives null when the reference is empty or holds some other component type, so callers have to
// test the result.
Skull* Skull::Of(const ReferenceManager& references) { return dynamic_cast<Skull*>(references.REF_Skull.Get()); }

// Caches what the other methods rely on. An object without an entity leaves _entity null, and the
// skull can still speak: the methods below test for null before they touch the entity. The
// settings' maximum distance is kept as the base that startTalkingExit scales for each line.
void Skull::Awake() {
    _defaultMaxDistanceRange = _bonewickAudioSettings.MaxDistance;
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity)) _entity = Entity::Null;
    _grabbable = sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>();
    _body = sceneObject().GetComponent<Engine::RigidBody>();
}

// Rows count from 1, while the table counts from 0. Row 3 reads index 2; row 0, a negative row or
// a row past the end says nothing, so a streak longer than the authored table falls silent.
void Skull::RequestFromRow(const std::vector<AudioClips>& table, int32_t row) {
    if (row < 1 || static_cast<std::size_t>(row) > table.size()) return;
    (void)RequestRandom(table[static_cast<std::size_t>(row - 1)]._Clips);
}

// Counts a hit, then considers two kinds of line: one for the number of targets left, one for the
// streak. The streak count includes this hit and goes back to 0 on a miss, a finish or a quit.
void Skull::MinigameScored(int32_t remaining) {
    ++_minigameHitsCount;
    if (remaining == 5 || remaining == 10 || remaining == 20) {
        if (_isTalking) return;
        // About half the time the exact count is announced, otherwise a random line from the
        // shared table is asked for.
        if (Engine::Random::value() >= 0.5f) {
            const Dialog& announcement =
                remaining == 5 ? _minigame5Remaining : (remaining == 10 ? _minigame10Remaining : _minigame20Remaining);
            (void)PlayDialog(announcement._Audio.Get());
        } else {
            (void)RequestRandom(_minigameAlmostThere);
        }
    }
    // Only each fifth hit in a row earns a line. With 10 hits the remainder is 0, and unless the
    // 35 percent chance picks cheerleading, 10 / 5 asks for row 2 of the streak table.
    if (_minigameHitsCount <= 0 || _minigameHitsCount % 5 != 0 || _isTalking) return;
    if (Engine::Random::value() <= 0.35f)
        (void)RequestRandom(_minigameCheerleading);
    else
        RequestFromRow(_minigameHitsInARow, _minigameHitsCount / 5);
}

void Skull::MinigameMissed(int32_t remaining) {
    // Reads the streak and resets it in one step, so the length that just ended can still be
    // judged below.
    const int32_t hitsInARow = std::exchange(_minigameHitsCount, 0);
    ++_minigameMissesCount;
    // A streak of 7 or more gets its own line, and the return keeps a miss-count line from
    // following it. The miss has already been counted by then.
    if (hitsInARow > 6) {
        (void)RequestRandom(_minigameEndOfStreak);
        return;
    }
    // Misses are commented on only while at least 20 remain, and then on each fifth miss: the 5th
    // asks for row 1, the 10th for row 2.
    if (remaining < 20 || _minigameMissesCount % 5 != 0) return;
    RequestFromRow(_minigameMisses, _minigameMissesCount / 5);
}

// Resets both counters for the next round, then picks by ratio: 1.0 or more is perfect, 0.9 or
// less is bad, and what lies between, such as 0.95, is decent.
void Skull::MinigameFinished(float scoreRatio) {
    _minigameHitsCount = 0;
    _minigameMissesCount = 0;
    if (scoreRatio >= 1.0f)
        (void)RequestRandom(_minigamePerfectGame);
    else if (scoreRatio <= 0.9f)
        (void)RequestRandom(_minigameBadGame);
    else
        (void)RequestRandom(_minigameDecentGame);
}

void Skull::MinigameQuit(float progress) {
    _minigameHitsCount = 0;
    _minigameMissesCount = 0;
    // A round left at or before 4 percent progress passes without a remark, though its counters
    // are still cleared.
    if (progress > 0.04f) (void)RequestRandom(_minigameQuit);
}

// Subscribes to everything the skull reacts to and records each target in a _listening field, so
// that Unsubscribe can undo exactly what was done here. The leading Unsubscribe keeps a repeated
// enable from registering handlers twice.
void Skull::OnEnable() {
    Unsubscribe();
    // The custom rolloff mode makes the source use the curve from the settings; the maximum
    // distance set here is later replaced for each line by startTalkingExit.
    if (Engine::AudioSource* source = _REF_MainAudioSource.Get()) {
        source->SetRolloffMode(Engine::AudioRolloffMode::Custom);
        source->SetCustomRolloffCurve(_bonewickAudioSettings.Curve);
        source->SetMinDistance(_bonewickAudioSettings.MinDistance);
        source->SetMaxDistance(_bonewickAudioSettings.MaxDistance);
    }
    // Mouth movement follows the first joint only. With no lip sync component or no joints the
    // skull still speaks, but its jaw mixer gets no updates.
    if (auto* lipSync = sceneObject().GetComponentInChildren<Verrin::Snippets::LipSync>(); lipSync != nullptr && lipSync->JointCount() > 0)
        _jawOpening = lipSync->JointAngleChanged(0).Subscribe(
            Verrin::Snippets::LipSync::JointEvent::DelegateType::From<&Skull::LipSyncCallback>(this));
    EntityEvents::SubscribeTo<&Skull::OnMuteForTouchTutorial>(this, 0);
    EntityEvents::SubscribeTo<&Skull::OnPauseToggle>(this, 0);
    _listeningGlobally = true;
    if (auto* grabbable = _grabbable.Get()) {
        _listeningGrabbable = _grabbable;
        grabbable->SubscribeStartGrabEvent(GrabHandler::From<&Skull::OnStartGrab>(this));
        grabbable->SubscribeStopGrabEvent(GrabHandler::From<&Skull::OnStopGrab>(this));
    }
    // The rest is tied to the skull's own entity. Without one, the jaw, global and grab handlers
    // above remain active, and Unsubscribe stops at the matching point.
    if (_entity.IsNull()) return;
    _listeningEntity = _entity;
    EntityEventListenerDelegateExtensions::SubscribeToSource<&Skull::OnEntitySpawned>(_listeningEntity, this, SpawnOrder);
    EntityEventListenerDelegateExtensions::SubscribeToSource<&Skull::OnUsedBySpell>(_listeningEntity, this, 0);
    // Pitch is held by a sub-concept with an entity of its own. It is created here if it doesn't
    // exist yet, so there is something to listen to before any pitch change happens.
    _listeningPitchConcept = SubConceptComponentExtensions::GetOrAddSubConcept<PitchConcept>(_listeningEntity).Entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&Skull::OnPitchAdded>(_listeningPitchConcept, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&Skull::OnPitchChanged>(_listeningPitchConcept, this, 0);
    EntityEventListenerDelegateExtensions::Implement<&Skull::OnScale>(_listeningEntity, this, 0);
    EntityEventListenerDelegateExtensions::Implement<&Skull::OnInterrupted>(_listeningEntity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&Skull::OnMuted>(_listeningEntity, this, 0);
    if (const FeatureType* feature = _speechFeature.Get()) {
        _listeningFeature = _speechFeature;
        FeatureReservations::SubscribeToFeatureReservationChangedEvent(
            _listeningEntity, feature, FeatureReservationChangedEventHandler::From<&Skull::OnReservationChanged>(this));
    }
}

// Works from the remembered _listening values, not the current fields, since the entity, grabbable
// or feature could have changed after subscribing. Each value is cleared once used, so OnEnable,
// OnDisable and OnDestroy can all call this in any order and repeated calls do nothing.
void Skull::Unsubscribe() {
    _jawOpening.Reset();
    if (_listeningGlobally) {
        EntityEvents::UnsubscribeFrom<&Skull::OnMuteForTouchTutorial>(this);
        EntityEvents::UnsubscribeFrom<&Skull::OnPauseToggle>(this);
    }
    _listeningGlobally = false;
    if (auto* grabbable = _listeningGrabbable.Get()) {
        grabbable->UnsubscribeStartGrabEvent(GrabHandler::From<&Skull::OnStartGrab>(this));
        grabbable->UnsubscribeStopGrabEvent(GrabHandler::From<&Skull::OnStopGrab>(this));
    }
    _listeningGrabbable = {};
    if (_listeningEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFromSource<&Skull::OnEntitySpawned>(_listeningEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFromSource<&Skull::OnUsedBySpell>(_listeningEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&Skull::OnPitchAdded>(_listeningPitchConcept, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&Skull::OnPitchChanged>(_listeningPitchConcept, this);
    _listeningPitchConcept = Entity::Null;
    EntityEventListenerDelegateExtensions::Unimplement<&Skull::OnScale>(_listeningEntity, this);
    EntityEventListenerDelegateExtensions::Unimplement<&Skull::OnInterrupted>(_listeningEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&Skull::OnMuted>(_listeningEntity, this);
    if (const FeatureType* feature = _listeningFeature.Get())
        FeatureReservations::UnsubscribeFromFeatureReservationChangedEvent(
            _listeningEntity, feature, FeatureReservationChangedEventHandler::From<&Skull::OnReservationChanged>(this));
    _listeningFeature = {};
    // Cleared last, because the calls above need it and the null test uses it to tell whether
    // entity handlers are registered.
    _listeningEntity = Entity::Null;
}

void Skull::OnDisable() { Unsubscribe(); }

void Skull::OnDestroy() {
    Unsubscribe();
    // Drops a start still waiting out its delay, so it doesn't fire for a destroyed skull.
    _pendingStart.Cancel();
}

// The flag keeps a second call from publishing the reference and shuffling again.
void Skull::Start() {
    if (_registeredWithManager) return;
    _registeredWithManager = true;
    if (GameManager* manager = GameManager::Instance()) manager->referenceManager().REF_Skull = this;
    // Shuffles both lists by giving each row a random key and sorting on it. SayCyclic then walks
    // them in that order, so all lines are heard before one repeats. _spellAlreadyFound is not in
    // this loop and keeps its authored order.
    for (std::vector<Dialog>* table : {&_wrongIngredients, &_wrongObjects}) {
        std::vector<std::pair<float, Dialog>> keyed;
        keyed.reserve(table->size());
        for (Dialog& row : *table) keyed.emplace_back(Engine::Random::value(), std::move(row));
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        table->clear();
        for (auto& [key, row] : keyed) table->push_back(std::move(row));
    }
    FindPot();
}

// Takes the first entity that has a PotComponent and yields a Pot. If none does, _pot is left as
// it was, and CheckDrowning does nothing while it is empty.
void Skull::FindPot() {
    for (Entity candidate : Verrin::Entities::Components::EntityComponentsRegistry<PotComponent>::GetEntities()) {
        Pot* pot = nullptr;
        if (Verrin::Entities::Components::TryGetVanticComponent(candidate, pot)) {
            _pot = pot;
            return;
        }
    }
}

// A skull without an entity can be neither asleep nor muted, so it always may talk.
bool Skull::ShouldDisableTalking() const {
    return !_entity.IsNull() && (_entity.Has<IsSleepingComponent>() || _entity.Has<MuteSpeechComponent>());
}

// While a new line waits behind a playing one, this is still the playing clip; a waiting line
// alone gives null.
Engine::AudioClip* Skull::CurrentClip() const {
    const Engine::AudioSource* source = _REF_MainAudioSource.Get();
    return _isTalking && source != nullptr ? source->clip() : nullptr;
}

// Public entry for a line. Returns true when the request was accepted, which is not yet a promise
// of sound: the start can still drop it if the skull falls asleep or is muted during the delay.
bool Skull::PlayDialog(Engine::AudioClip* clip, bool uninterruptable, bool force, bool playImmediately,
                       std::optional<Verrin::Common::Range> timeRange, std::optional<Verrin::Common::Range> distanceRange,
                       const FeatureType* featureType, const std::shared_ptr<FeatureReservation>& reservation,
                       Entity audioEntity) {
    // Takes the requester tag a caller may have set just before, and resets it at the same time. A
    // null clip therefore leaves no tag behind for the next, unrelated request.
    const std::string_view requester = std::exchange(_nextRequester, DirectRequester);
    if (clip == nullptr) return false;
    // queueTalking reads the tag from the field when it builds the request, so it is put back for
    // that call only.
    _nextRequester = requester;
    const bool accepted = queueTalking(clip, force, uninterruptable, playImmediately, timeRange, distanceRange, featureType,
                                       reservation, audioEntity);
    _nextRequester = DirectRequester;
    return accepted;
}

void Skull::SayClip(Engine::AudioClip* clip, bool force) { (void)PlayDialog(clip, false, force); }

// Decides whether a line may be spoken and, if so, makes it the one waiting line. All refusals
// come before the first change of state, so a refused request leaves the current line untouched.
bool Skull::queueTalking(Engine::AudioClip* clip, bool force, bool uninterruptible, bool playImmediately,
                         std::optional<Verrin::Common::Range> timeRange, std::optional<Verrin::Common::Range> distanceRange,
                         const FeatureType* featureType, const std::shared_ptr<FeatureReservation>& reservation,
                         Entity audioEntity) {
    const FeatureType* feature = featureType != nullptr ? featureType : _speechFeature.Get();
    // The feature must be free for this reservation's holder. force does not get past this test,
    // unlike the two below it.
    if (feature != nullptr && !_entity.IsNull() &&
        !FeatureReservations::IsFeatureAvailableTo(reservation.get(), _entity, feature))
        return false;
    // An uninterruptible line is protected while it waits as well as while it plays, and only a
    // forced request replaces it.
    if ((_isTalking || _isInTalkingTransition) && _currentDialogIsUninterruptible && !force) return false;
    if (ShouldDisableTalking() && !force) return false;

    _isInTalkingTransition = true;
    _queuedClip = clip;
    _currentDialogIsUninterruptible = uninterruptible;
    _audioEntityBeingPlayed = audioEntity;
    // Marks the entity as speaking from acceptance on, so it counts as speaking during the delay
    // too; stopTalking takes the mark away.
    if (!_entity.IsNull()) _entity.AddOrReplace<IsSpeakingComponent>();

    // One pending start: this request's replaces any still waiting.
    _pendingStart.Cancel();
    _pendingStart = {};
    // Everything the start needs is stored in one value, because the delayed call arrives after
    // the caller's arguments are gone.
    _pendingRequest = StartRequest{reservation, force, timeRange, distanceRange, _nextRequester};
    if (playImmediately) {
        startTalkingExit(_pendingRequest);
    } else {
        // The delayed call holds a handle, not a plain pointer, so it finds null instead of a
        // dangling skull if the component is gone by then. The delay runs on unscaled time.
        const Engine::Handle<Skull> self(this);
        _pendingStart = Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this,
                                                                                                [self] {
                                                                                                    if (Skull* skull = self.Get())
                                                                                                        skull->StartPending();
                                                                                                }),
                                                                     _CONST_QueuedTalkingDelay);
    }
    return true;
}

// The transition flag is checked because the waiting line may have been dropped or already started
// by the time the call arrives.
void Skull::StartPending() {
    _pendingStart = {};
    if (!_isInTalkingTransition) return;
    startTalkingExit(_pendingRequest);
}

// Turns the waiting request into a playing line. A line that was already playing is replaced on
// the source directly, without stopTalking, so _lineStopped is not raised for it.
void Skull::startTalkingExit(const StartRequest& request) {
    if (ShouldDisableTalking() && !request.force) {
        // Asleep or muted since the request: the waiting line is dropped, and its waiters released.
        stopTalking();
        return;
    }
    Engine::AudioSource* source = _REF_MainAudioSource.Get();
    if (source == nullptr) {
        Engine::Log::Error("The skull has no audio source to speak with; the line is dropped.", this);
        stopTalking();
        return;
    }
    if (auto* player = sceneObject().GetComponent<Engine::AnimationPlayer>(); player != nullptr && !_Mixer.clips.empty())
        _mixerState = player->Play(_Mixer, Engine::FadeMode::FixedSpeed);
    // Update recognises the end of a line by the source no longer playing, which a looping clip
    // would never reach.
    if (source->loop()) {
        source->SetLoop(false);
        source->SetPlayOnAwake(false);
    }
    if (Engine::AudioClip* queued = _queuedClip.Get()) {
        source->Stop();
        source->SetClip(queued);
        _queuedClip = {};
    } else {
        source->Stop();
    }
    _isTalking = true;
    _isInTalkingTransition = false;
    // Read from the source after the clip was set, so it names the line that is about to be heard.
    if (!_entity.IsNull()) _entity.Set(LastSpokenAudioClipComponent{Engine::Handle<Engine::AudioClip>(source->clip())});
    // A time range plays part of a clip: with 2 to 5, playback begins at second 2 and Update stops
    // it once the time reaches 5. The value -1 means the clip runs to its own end.
    if (request.timeRange) {
        source->SetTime(request.timeRange->min);
        _endCurrentClipAtTime = request.timeRange->max;
    } else {
        source->SetTime(0.0f);
        _endCurrentClipAtTime = -1;
    }
    // Scales the line's range against the default asset range. A line whose maximum is half of
    // DefaultAudioAssetMaxDistanceRange carries half as far as the settings' maximum. Lines
    // without a range get the full value back, so one line's distance doesn't stay for the next.
    source->SetMaxDistance(request.distanceRange
                               ? request.distanceRange->max / DefaultAudioAssetMaxDistanceRange * _defaultMaxDistanceRange
                               : _defaultMaxDistanceRange);
    source->Play();
    // request refers to _pendingRequest itself, which a listener of _lineStarted would overwrite
    // by asking for another line. What is still needed is therefore copied before the event, and
    // the event comes last.
    _currentSpeechReservation = request.reservation;
    _currentRequester = request.requester;
    _lineStarted.Invoke(source->clip(), _currentRequester);
}

// Ends the playing line and drops the waiting one, whichever exist, and does nothing when there is
// neither. All state is cleared before the events go out, so a listener may ask for a new line
// straight away without having it wiped afterwards.
void Skull::stopTalking() {
    if (!_isTalking && !_isInTalkingTransition) return;
    // Kept aside because the flag is cleared below, yet whether to raise _lineStopped depends on
    // it.
    const bool wasTalking = _isTalking;
    _pendingStart.Cancel();
    _pendingStart = {};
    _queuedClip = {};
    Engine::AudioClip* clip = nullptr;
    if (wasTalking) {
        if (Engine::AudioSource* source = _REF_MainAudioSource.Get()) {
            clip = source->clip();
            source->Stop();
        }
        if (auto* player = sceneObject().GetComponent<Engine::AnimationPlayer>(); player != nullptr && _SleepAnimation)
            player->Play(_SleepAnimation.Get(), AnimationFade, Engine::FadeMode::FixedSpeed);
        _mixerState = nullptr;
    }
    _isTalking = false;
    _isInTalkingTransition = false;
    _currentDialogIsUninterruptible = false;
    _endCurrentClipAtTime = -1;
    _audioEntityBeingPlayed = Entity::Null;
    _currentSpeechReservation = nullptr;
    // A local copy, since a listener of _lineStopped could destroy the skull or its entity before
    // the second event is raised.
    const Entity entity = _entity;
    if (!entity.IsNull()) entity.Remove<IsSpeakingComponent>();
    // Raised only for a line that was heard. The entity event after it also goes out for a line
    // dropped while waiting, so that whoever waits for the end of speech is released.
    if (wasTalking) _lineStopped.Invoke(clip, _currentRequester);
    if (!entity.IsNull() && !entity.IsDestroyed()) EntityEvents::Invoke(EntityStoppedSpeakingEvent{}, entity, Entity::Null);
}

void Skull::PortalEntered() {
    if (!sceneObject().activeInHierarchy()) return;
    stopTalking();
    _queuedClip = {};
}

void Skull::Update() {
    // Runs before the early returns, so the complaint timer is checked whatever the talking state
    // is.
    ComplainIfHeldTooLong();
    // A line waiting out its delay takes over from the one still playing, so that one's end must not
    // drop it; only the waiting line's own sound entity going away does.
    if (_isInTalkingTransition) {
        if (!_audioEntityBeingPlayed.IsNull() && _audioEntityBeingPlayed.IsDestroyed()) stopTalking();
        return;
    }
    Engine::AudioSource* source = _REF_MainAudioSource.Get();
    // Only an end above 0 counts, which lets -1 stand for no end time.
    if (_endCurrentClipAtTime > 0 && source != nullptr && source->isPlaying() && source->time() >= _endCurrentClipAtTime)
        stopTalking();
    if (!_isTalking) return;
    // Fetched again because listeners called by the stop above may have changed things, even
    // started a new line.
    source = _REF_MainAudioSource.Get();
    // A paused game also leaves the source not playing; that must not be taken for the end of the
    // line.
    if (source == nullptr || (!source->isPlaying() && !Verrin::Common::VerrinTime::IsPaused())) {
        stopTalking();
        return;
    }
    if (!_audioEntityBeingPlayed.IsNull() && _audioEntityBeingPlayed.IsDestroyed()) stopTalking();
}

// Speaks a sound entity through the skull. Only a target that carries both SpokenByComponent and a
// clip is taken; others pass through untouched.
void Skull::OnEntitySpawned(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity target) {
    if (target.IsNull() || !target.Has<SpokenByComponent>()) return;
    AudioClipComponent clip;
    if (!target.TryGet(clip)) return;
    // Consumed before the line is judged, so listeners further on don't handle this sound even if
    // the skull then refuses it.
    EntityEvents::ConsumeEvent();

    std::optional<Verrin::Common::Range> timeRange;
    std::optional<Verrin::Common::Range> distanceRange;
    if (AudioTimeRangeComponent time; target.TryGet(time)) timeRange = time.Range;
    if (AudioDistanceRangeComponent distance; target.TryGet(distance)) distanceRange = distance.Range;
    // The skull's own speech feature applies unless the sound names another one.
    const FeatureType* feature = _speechFeature.Get();
    if (AudioFeatureTypeComponent featureType; target.TryGet(featureType) && featureType.FeatureType)
        feature = featureType.FeatureType.Get();
    std::shared_ptr<FeatureReservation> reservation;
    if (AudioWithFeatureReservationComponent held; target.TryGet(held)) reservation = held.Reservation;

    target.AddOrReplaceValue(Engine::Handle<Engine::AudioSource>(_REF_MainAudioSource));
    const bool uninterruptible = target.Has<AudioUninterruptibleComponent>();
    const bool forced = target.Has<AudioForcedComponent>();
    const bool playNow = target.Has<AudioSkipBonewickDelayComponent>();

    // Set directly before PlayDialog, which takes the tag and resets it.
    _nextRequester = SoundEntityRequester;
    const Entity skull = _entity;
    // A refused line never starts and so never reaches stopTalking. Raising the event here tells
    // those waiting on the sound that there is nothing to wait for.
    if (!PlayDialog(clip.AudioClip.Get(), uninterruptible, forced, playNow, timeRange, distanceRange, feature, reservation,
                    target))
        EntityEvents::Invoke(EntityStoppedSpeakingEvent{}, skull, Entity::Null);
}

// Smaller means higher: at multiplier 1, size 0.5 gives pitch 1.5 and size 1.5 gives 0.5. The
// clamp keeps extreme sizes, where 2 - size reaches zero or below, within MinPitch to MaxPitch.
void Skull::SetPitch(float size, float pitchMultiplier) {
    if (Engine::AudioSource* source = _REF_MainAudioSource.Get())
        source->SetPitch(std::clamp((2.0f - size) * pitchMultiplier, MinPitch, MaxPitch));
}

// Combines the new multiplier carried by the event with the current size; OnScale does the
// reverse, with the new scale from the event and the current pitch multiplier.
void Skull::OnPitchAdded(Verrin::Entities::Events::EntityComponentAddedEvent<MultiplierComponent>& added) {
    SetPitch(AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(_entity), added.Component().Multiplier);
}

void Skull::OnPitchChanged(Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>& changed) {
    SetPitch(AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(_entity), changed.Component.Multiplier);
}

// Adjusts the pitch and decides whether the next size spell deserves a remark.
void Skull::OnScale(ScaleEntityEvent& scale) {
    const float pitch = AbstractEntityConcept::GetMultiplierOfConcept<PitchConcept>(_entity);
    SetPitch(scale.NewScale, pitch);
    using BaseScale = Verrin::Entities::Components::Overrides::OriginalComponent<Verrin::Entities::Components::ScaleComponent>;
    BaseScale base;
    Verrin::Entities::SizeConceptClampingRangeComponent clamping;
    // The zero test protects the divisions below. Without a base scale or clamping range, the
    // pitch is updated but the reaction flag stays as it was.
    if (!_entity.TryGet(base) || !_entity.TryGet(clamping) || base.Value.Scale == 0.0f) return;
    // Turns the absolute limits into size multipliers. A base scale of 0.5 with limits 0.25 to 1.0
    // gives 0.5 to 2.0, which can be compared with the size concept.
    const float min = clamping.Range.min / base.Value.Scale;
    const float max = clamping.Range.max / base.Value.Scale;
    const float size = AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(_entity);
    // Within 0.1 of either limit the skull counts as fully shrunk or grown, and OnUsedBySpell may
    // then comment on the size spells.
    if (std::fabs(size - min) <= 0.1f || std::fabs(size - max) <= 0.1f) _shouldReactToSizeChange = true;
    // Tested after the limits, so near normal size this wins even if a limit also lies close to 1.
    if (std::fabs(size - 1.0f) <= 0.1f) {
        _shouldReactToSizeChange = false;
        if (Engine::AudioSource* source = _REF_MainAudioSource.Get()) source->SetPitch(1.0f);
    }
}

void Skull::OnInterrupted(EntitySpeechInterruptedEvent&) { stopTalking(); }

// Being muted ends any line, including a forced one; force only helps a line to be accepted and
// started.
void Skull::OnMuted(Verrin::Entities::Events::EntityComponentAddedEvent<MuteSpeechComponent>&) { stopTalking(); }

// Only asks for the mute component to be added or removed. The speech itself stops in OnMuted,
// when the component arrives.
void Skull::OnMuteForTouchTutorial(MuteBonewickForTouchTutorialEvent& mute) {
    if (_entity.IsNull()) return;
    if (mute.WantToMuteBonewick)
        _entity.WantToAdd<MuteSpeechComponent>(this);
    else
        _entity.WantToRemove<MuteSpeechComponent>(this);
}

void Skull::OnReservationChanged(Entity, const FeatureType*, bool isReserved, FeatureReservation* reservation) {
    // Releases, and the reservation under which the current line is spoken, are no reason to stop.
    if (!isReserved || reservation == _currentSpeechReservation.get()) return;
    // A line still waiting has not set _currentSpeechReservation yet, so its own reservation is
    // recognised through the pending request. Otherwise taking the reservation would cancel the
    // line it was taken for.
    if (_isInTalkingTransition && !_isTalking && reservation == _pendingRequest.reservation.get()) return;
    stopTalking();
}

// Passes one flag as both force and uninterruptible. An empty table is refused before a random
// entry is drawn from it.
bool Skull::RequestRandom(const std::vector<Dialog>& table, bool forcedAndUninterruptible) {
    if (table.empty()) return false;
    return PlayDialog(Verrin::Common::RandomUtil::GetBetterRandom(table)._Audio.Get(), forcedAndUninterruptible,
                      forcedAndUninterruptible);
}

// Chooses the line table for a spell. Those played by the skull itself are forced and
// uninterruptible, so they cut into a current line and are spoken even when asleep or muted. A
// null table means no remark.
void Skull::OnUsedBySpell(UsedBySpellEvent& used, Entity target) {
    const std::vector<Dialog>* table = nullptr;
    switch (used.SpellType) {
    case TowerSpell::Magnetize: table = &_thrownSounds; break;
    // Size spells are remarked on only once OnScale has seen the skull reach a size limit.
    case TowerSpell::Miniaturize: table = _shouldReactToSizeChange ? &_miniturizeReactions : nullptr; break;
    case TowerSpell::Supersize: table = _shouldReactToSizeChange ? &_supersizeReactions : nullptr; break;
    // Polymorph and transmute leave through PlayOneShot and return, so the skull's own source is
    // not used.
    case TowerSpell::Polymorph: PlayOneShot(_polymorphReactions, target); return;
    case TowerSpell::Transmute: PlayOneShot(_transmuteReactions, target); return;
    case TowerSpell::Fireworks: table = &_fireworkReactions; break;
    case TowerSpell::Weightless: table = &_weightlessReactions; break;
    case TowerSpell::Electricity:
        table = &_electricityReactions;
        // Unlocked by the spell itself, whether or not a line is then spoken.
        Managers::Achievements::AchievementManager::UnlockAchievement(Managers::Achievements::Achievements::ELECTRIFIED_BONEWICK);
        break;
    default: break;
    }
    if (table != nullptr) (void)RequestRandom(*table, true);
}

// Plays a line on a spawned source, past the checks of queueTalking and without touching the
// talking state.
void Skull::PlayOneShot(const std::vector<Dialog>& table, Entity target) {
    if (table.empty() || _audioSpawner == nullptr) return;
    Engine::AudioClip* clip = Verrin::Common::RandomUtil::GetBetterRandom(table)._Audio.Get();
    if (clip == nullptr) return;
    Engine::AudioSource* played = _audioSpawner->PlayClipAt(
        clip, transform().position(), 1.0f, Verrin::Audio::AudioGroup::Dialog, 0.0f, OneShotPitch, 1.0f, -1.0f,
        _bonewickAudioSettings.MinDistance, _bonewickAudioSettings.MaxDistance, false, nullptr, false);
    // The sound starts at the skull's position and, if the target has a scene object, is then
    // attached to it at its origin, so it moves along. Without one it stays where it began.
    Engine::SceneObject* follow = target.IsNull() ? nullptr : Verrin::Entities::Components::GetGameObject(target);
    if (played == nullptr || follow == nullptr) return;
    played->transform().SetParent(&follow->transform(), false);
    played->transform().SetLocalPosition(Engine::Vector3::zero());
}

// Speaks the next line of a table in order and wraps around: in a table of 3, index 2 is followed
// by 0.
void Skull::SayCyclic(const std::vector<Dialog>& table, int32_t& index) {
    if (IsBusy() || table.empty()) return;
    // Brings a stale index, such as one left from a longer table, back to the start before it is
    // used.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) index = 0;
    (void)PlayDialog(table[static_cast<std::size_t>(index)]._Audio.Get());
    // Moves on even if the line was refused, so a refused line is skipped until the next round.
    index = static_cast<int32_t>((static_cast<std::size_t>(index) + 1) % table.size());
}

void Skull::WrongIngredient() { SayCyclic(_wrongIngredients, _indexOfWrongIngredients); }

void Skull::WrongObject() { SayCyclic(_wrongObjects, _indexOfWrongObjects); }

void Skull::SpellAlreadyFound() { SayCyclic(_spellAlreadyFound, _indexOfSpellsFound); }

void Skull::SpellTutorialTip(BonewickTutorial kind) {
    if (IsBusy()) return;
    if (kind == BonewickTutorial::Poke)
        (void)RequestRandom(_spellTutorialPoke);
    else if (kind == BonewickTutorial::Grab)
        (void)RequestRandom(_spellTutorialGrab);
}

namespace {

// The rhyme, once the delay has passed in game time; the skull's enable period bounds the wait.
Engine::Task<> RequestAfter(Engine::Handle<Skull> skull, Engine::Handle<Engine::AudioClip> rhyme, float delay,
                            Engine::CancellationToken token) {
    co_await Engine::Tasks::Delay(delay, Engine::DelayType::Scaled, token);
    // The busy test made before the wait is not repeated. PlayDialog judges the rhyme afresh, and
    // it may replace an interruptible line that began in the meantime.
    if (Skull* self = skull.Get()) (void)self->PlayDialog(rhyme.Get());
}

} // namespace

// The wait sets no state on the skull, so other lines can be requested while a rhyme is pending.
void Skull::RhymeLater(Engine::AudioClip* rhyme) {
    if (IsBusy() || rhyme == nullptr) return;
    RequestAfter(Engine::Handle<Skull>(this), Engine::Handle<Engine::AudioClip>(rhyme), _CONST_rhymeDelay,
                 Engine::CancellationSource::ForComponent(*this).Token())
        .Forget();
}

// No rhyme while the tutorial component is present and enabled; a disabled one doesn't hold it
// back.
void Skull::SpellGained(Engine::AudioClip* rhyme, std::string_view) {
    if (!_entity.IsNull() && _entity.Has<BonewickIsInTutorialComponent>() &&
        _entity.IsComponentEnabled<BonewickIsInTutorialComponent>())
        return;
    RhymeLater(rhyme);
}

void Skull::PortalOpened(Engine::AudioClip* rhyme) { RhymeLater(rhyme); }

namespace {

// The entity of the physics body a collider belongs to; null for a collider without a body.
Entity BodyEntityOf(const Engine::Collider& collider) {
    Engine::PhysicsBodyHost* body = collider.attachedBody();
    Entity entity;
    if (body == nullptr || !Verrin::Entities::TryGetEntity(body->hostComponent().sceneObject(), entity)) return Entity::Null;
    return entity;
}

} // namespace

// Begins watching an object that enters while held. A later one takes its place and restarts the
// timer. An object that was not held on entering isn't watched, even if it is grabbed inside.
void Skull::OnTriggerEnter(Engine::Collider& other) {
    if (IsBusy() || other.isTrigger()) return;
    const Entity entity = BodyEntityOf(other);
    if (entity.IsNull() || entity == _entity || !entity.Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>()) return;
    _entityBeingLookedAt = entity;
    _toolTimer = 0.0f;
}

// Adds up the time the watched object is held in the trigger. While the skull is busy the timer
// pauses and keeps its value; letting go of the object, or having showing disabled, sets it back
// to 0.
void Skull::OnTriggerStay(Engine::Collider& other) {
    if (_entityBeingLookedAt.IsNull() || IsBusy() || other.isTrigger()) return;
    const Entity entity = BodyEntityOf(other);
    if (entity != _entityBeingLookedAt) return;
    if (entity.IsDestroyed() || !entity.Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>() ||
        (!_entity.IsNull() && _entity.Has<BonewickDisableShowObjectComponent>())) {
        _toolTimer = 0.0f;
        return;
    }
    _toolTimer = _toolTimer + Verrin::Common::VerrinTime::deltaTime();
    if (!(_toolTimer > _timeRequiredForToolsTrigger)) return;
    _toolTimer = 0.0f;
    // Cleared before the events, so one showing triggers once and the object has to enter again
    // for another.
    _entityBeingLookedAt = Entity::Null;
    EntityEvents::Invoke(WhatIsThisEvent{}, entity, _entity);
    // A listener of the first event may have destroyed the object.
    if (!entity.IsDestroyed()) EntityEvents::Invoke(ObjectUsedEvent{}, entity, _entity);
}

void Skull::FixedUpdate() { CheckDrowning(); }

// Keeps IsDrowningComponent in step with whether the drown point lies in the pot's water. The Has
// tests make it add or remove the component only on a change, not on each physics step.
void Skull::CheckDrowning() {
    const Pot* pot = _pot.Get();
    if (pot == nullptr || _entity.IsNull()) return;
    const Engine::Collider* water = pot->WaterTrigger();
    const Engine::Transform* point = _REF_DrownPoint ? _REF_DrownPoint.Get() : &transform();
    const Engine::Vector3 at = point->position();
    // ClosestPoint returns the point itself when it lies inside the collider, so a distance near
    // zero means inside. The limit applies to the squared length: 1e-10 stands for a distance of
    // 1e-5. Without water the skull counts as outside.
    const bool inside = water != nullptr && (water->ClosestPoint(at) - at).sqrMagnitude() < 1e-10f;
    if (inside) {
        if (!_entity.Has<IsDrowningComponent>()) _entity.Add(IsDrowningComponent{});
    } else if (_entity.Has<IsDrowningComponent>()) {
        _entity.Remove<IsDrowningComponent>();
    }
}

// Within two seconds of the last release or pickup remark a grab is ignored entirely, and doesn't
// even wake the skull. A grab at 10.0 that gets past this arms a complaint for 12.0 to 12.5 and
// blocks further ones until 12.0.
void Skull::OnStartGrab(Verrin::Interaction::Interactables::IGrabbable&, Verrin::Interaction::Handlers::IGrabHandler&) {
    const double now = Verrin::Common::VerrinTime::time();
    if (!(now > _nextGrabTime)) return;
    // Light sleep ends before the pickup line is requested, because queueTalking refuses a
    // sleeping skull. Deep sleep stays, and the line is then refused.
    if (IsSleepingComponent sleeping; !_entity.IsNull() && _entity.TryGet(sleeping) && !sleeping.DeepSleep)
        _entity.Remove<IsSleepingComponent>();
    if (_isTalking) return;
    (void)RequestRandom(_pickupSounds);
    _complaintAudioTime = now + Engine::Random::Range(2.0f, 2.5f);
    _nextGrabTime = now + 2.0;
}

void Skull::OnStopGrab(Verrin::Interaction::Interactables::IGrabbable&, Verrin::Interaction::Handlers::IGrabHandler&) {
    // Infinity is never earlier than the current time, so it switches the complaint off until the
    // next accepted grab.
    _complaintAudioTime = std::numeric_limits<double>::infinity();
    _nextGrabTime = Verrin::Common::VerrinTime::time() + 2.0;
}

// Complains once for each armed time. The time is cleared even when the skull is already talking,
// so the complaint is dropped, not postponed.
void Skull::ComplainIfHeldTooLong() {
    const auto* grabbable = _grabbable.Get();
    if (grabbable == nullptr || !grabbable->IsGrabbed() || !(_complaintAudioTime < Verrin::Common::VerrinTime::time())) return;
    if (!_isTalking) (void)RequestRandom(_pickupComplaintSounds);
    _complaintAudioTime = std::numeric_limits<double>::infinity();
}

void Skull::OnPauseToggle(PauseToggleEvent& pause) {
    Engine::RigidBody* body = _body.Get();
    if (body == nullptr) return;
    if (pause.IsPaused)
        body->Sleep();
    else
        body->WakeUp();
}

// Receives the jaw strength from the lip sync joint and eases the talking mixer towards it. The
// holder's hand gets the raw strength; only the mixer gets the smoothed one.
void Skull::LipSyncCallback(float strength) {
    if (!_isTalking) return;
    PulseHolder(strength);
    // The clamp to 1 keeps a long frame from overshooting. With delta 0.02 and lerp 10 the step is
    // 0.2, so a strength of 0.2 with target 0.8 moves to 0.32.
    const float step = std::clamp(Verrin::Common::VerrinTime::deltaTime() * lipSyncLerp, 0.0f, 1.0f);
    _currentLipSyncStrength =
        std::clamp(_currentLipSyncStrength + (lipSyncMultiplier * strength - _currentLipSyncStrength) * step, 0.0f, 1.0f);
    if (_mixerState != nullptr) _mixerState->SetParameter(_currentLipSyncStrength);
}

// Sends a pulse only when the grabber is a hand with a known input source. Being held by something
// else, or having no executor, gives none.
void Skull::PulseHolder(float strength) {
    if (_hapticsExecutor == nullptr || _entity.IsNull()) return;
    Verrin::Entities::Components::Interaction::IsGrabbedComponent grabbed;
    if (!_entity.TryGet(grabbed) || grabbed.Grabber.IsNull()) return;
    HandEntity hand;
    if (!HandComponentExtensions::IsHand(grabbed.Grabber, hand)) return;
    Verrin::Input::InputSource source;
    if (!hand.Entity.TryGetValue(source)) return;
    _hapticsExecutor->QueueExecuteDuration(source, HapticPulseDuration, _hapticModifier * strength);
}

// Reads a clip reference from data. The id may name a clip asset, which is unwrapped, or a clip
// itself.
Engine::ValueCodec<Engine::Handle<Engine::AudioClip>> SkullClipCodec() {
    return Engine::Codecs::FromReader<Engine::Handle<Engine::AudioClip>>(
        [](const nlohmann::json& json, Engine::DecodeContext& ctx) -> std::optional<Engine::Handle<Engine::AudioClip>> {
            // Null is a valid value meaning no clip, and gives an empty handle; the failures below
            // return nullopt instead.
            if (json.is_null()) return Engine::Handle<Engine::AudioClip>();
            const std::optional<std::string> id = Engine::Detail::ReadId(json, ctx, "a clip asset id");
            if (!id) return std::nullopt;
            Engine::Object* found = ctx.ResolveAsset(*id);
            if (found == nullptr) return std::nullopt;
            if (auto* asset = dynamic_cast<Verrin::Audio::AudioClipAsset*>(found)) {
                if (Engine::AudioClip* clip = asset->AudioClip()) return Engine::Handle<Engine::AudioClip>(clip);
                ctx.Error("the clip asset '" + *id + "' has no clip");
                return std::nullopt;
            }
            if (auto* clip = dynamic_cast<Engine::AudioClip*>(found)) return Engine::Handle<Engine::AudioClip>(clip);
            ctx.Error("the data asset '" + *id + "' is neither a clip asset nor a clip");
            return std::nullopt;
        });
}

// Ties the stored field names to the members. Data is matched by these strings, so changing one
// cuts off values already saved under it. RegisterOnce makes repeated calls harmless.
void RegisterSkullFieldTables() {
    Engine::RegisterAnimationFieldTables(); // the talking mixer's value type
    Engine::FieldTables::RegisterOnce("WildWeave.Skull", [] {
        using T = Skull;
        Engine::FieldTableBuilder<Dialog>("WildWeave.Dialog", "WildWeave").Field("_Audio", &Dialog::_Audio, SkullClipCodec()).Register();
        // Builds a fresh codec for each field that holds a list of lines; rows below does the same
        // for tables whose entries are themselves such lists.
        const auto lines = [] { return Engine::Codecs::List(Engine::Codecs::Struct<Dialog>()); };
        Engine::FieldTableBuilder<AudioClips>("WildWeave.AudioClips", "WildWeave").Field("_Clips", &AudioClips::_Clips, lines()).Register();
        const auto rows = [] { return Engine::Codecs::List(Engine::Codecs::Struct<AudioClips>()); };
        Engine::FieldTableBuilder<T>("WildWeave.Skull", "WildWeave")
            .Field("_SleepAnimation", &T::_SleepAnimation)
            .Field("_REF_MainAudioSource", &T::_REF_MainAudioSource)
            .Field("lipSyncMultiplier", &T::lipSyncMultiplier)
            .Field("lipSyncLerp", &T::lipSyncLerp)
            .Field("_hapticModifier", &T::_hapticModifier)
            .Field("_speechFeature", &T::_speechFeature)
            .Field("_Mixer", &T::_Mixer, Engine::Codecs::Struct<Engine::LinearMixerTransition>())
            .Field("_CONST_QueuedTalkingDelay", &T::_CONST_QueuedTalkingDelay)
            .Field("_REF_DrownPoint", &T::_REF_DrownPoint)
            .Field("_timeRequiredForToolsTrigger", &T::_timeRequiredForToolsTrigger)
            .Field("_CONST_rhymeDelay", &T::_CONST_rhymeDelay)
            .Field("_spellTutorialPoke", &T::_spellTutorialPoke, lines())
            .Field("_spellTutorialGrab", &T::_spellTutorialGrab, lines())
            .Field("_wrongIngredients", &T::_wrongIngredients, lines())
            .Field("_wrongObjects", &T::_wrongObjects, lines())
            .Field("_spellAlreadyFound", &T::_spellAlreadyFound, lines())
            .Field("_pickupSounds", &T::_pickupSounds, lines())
            .Field("_pickupComplaintSounds", &T::_pickupComplaintSounds, lines())
            .Field("_thrownSounds", &T::_thrownSounds, lines())
            .Field("_weightlessReactions", &T::_weightlessReactions, lines())
            .Field("_miniturizeReactions", &T::_miniturizeReactions, lines())
            .Field("_fireworkReactions", &T::_fireworkReactions, lines())
            .Field("_supersizeReactions", &T::_supersizeReactions, lines())
            .Field("_polymorphReactions", &T::_polymorphReactions, lines())
            .Field("_transmuteReactions", &T::_transmuteReactions, lines())
            .Field("_electricityReactions", &T::_electricityReactions, lines())
            .Field("_minigamePerfectGame", &T::_minigamePerfectGame, lines())
            .Field("_minigameDecentGame", &T::_minigameDecentGame, lines())
            .Field("_minigameBadGame", &T::_minigameBadGame, lines())
            .Field("_minigameEndOfStreak", &T::_minigameEndOfStreak, lines())
            .Field("_minigameCheerleading", &T::_minigameCheerleading, lines())
            .Field("_minigameAlmostThere", &T::_minigameAlmostThere, lines())
            .Field("_minigameQuit", &T::_minigameQuit, lines())
            .Field("_minigameMisses", &T::_minigameMisses, rows())
            .Field("_minigameHitsInARow", &T::_minigameHitsInARow, rows())
            .Field("_minigame5Remaining", &T::_minigame5Remaining, Engine::Codecs::Struct<Dialog>())
            .Field("_minigame10Remaining", &T::_minigame10Remaining, Engine::Codecs::Struct<Dialog>())
            .Field("_minigame20Remaining", &T::_minigame20Remaining, Engine::Codecs::Struct<Dialog>())
            .Register();
    });
}

} // namespace WildWeave
