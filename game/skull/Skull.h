#pragma once
// The skull's voice: every line the skull says, whoever chose it, is requested here and played on the
// skull's own positional audio source, with the talking animation, the jaw and a haptic pulse for the
// hand that holds it.
//
// Requests. PlayDialog (and SayClip, which forwards only the forced flag) refuses a missing clip, a
// speech feature reserved on the skull's entity by another reservation than the request's (forcing
// does not pass this), a line while an uninterruptible one plays or waits (unless forced), and any line
// while the skull sleeps or is muted (unless forced). A refusal changes nothing. An accepted line puts
// IsSpeakingComponent on the entity and waits QueuedTalkingDelay seconds of unscaled time before it
// starts, unless it is to play at once. There is one pending start: a later accepted request replaces
// the waiting one (its clip, flags and ranges), so two requests inside the delay start once, with the
// later line.
//
// Start. If by then the skull sleeps or is muted and the line is not forced, the line is dropped as a
// stop is (below). Otherwise its clip replaces what the source plays, from the time range's start (or
// 0) and cut at its end; a distance range scales the source's maximum distance by max / 30;
// LastSpokenAudioClipComponent is set; LineStarted is raised with the requester.
//
// Stop (stopTalking: an interruption, a mute, a portal, another owner's speech reservation, the clip's
// or range's end, the destruction of the line's sound entity): ends a playing line and drops a waiting
// one with its pending start, clears the speech flags, removes IsSpeakingComponent, raises LineStopped
// (when a line had started) and then EntityStoppedSpeakingEvent on the entity (so a listener that
// speaks again keeps its new line's tag). Nothing happens when no line plays or waits.
//
// Spoken sound entities (EntitySpawnedEvent from the skull's entity, After band, SpawnOrder: before the
// pooled spawner) with an enabled SpokenByComponent and an AudioClipComponent are taken: the event is
// consumed, the skull's source becomes the entity's audio source, and its marks become the request's
// flags and ranges. A refused one raises EntityStoppedSpeakingEvent on the skull; the skull never
// destroys a sound entity. While the game is paused a silent source does not end the line.
//
// Pitch: clamp((2 - size) x pitch multiplier, 0.875, 1.5), on a change of the multiplier of the
// entity's pitch concept (made on enable when missing) and on ScaleEntityEvent (with the event's scale as size; near the base scale's clamping limits it
// marks ShouldReactToSizeChange, near 1 it clears it and the pitch is exactly 1).
//
// Remarks of its own. Grabbing the skull (its object's Grabbable) ends a light sleep (not a deep one)
// and, unless a line plays, requests a pickup line and sets a complaint due 2 to 2.5 s of game time
// later; a grab within 2 s of the last accepted grab or of a release is ignored. While it is still
// held when the complaint is due, the first step of the frame requests one complaint line unless a
// line plays; either way no other is due until the next grab. A release cancels the complaint. On
// PauseToggleEvent (any source) its object's rigid body sleeps while paused and wakes on resume.
// A tower spell cast on the skull (UsedBySpellEvent from its entity) requests a random line of that
// spell's table, forced and uninterruptible: Magnetize, Fireworks, Weightless, Electricity (which also
// unlocks ELECTRIFIED_BONEWICK) always, Miniaturize and Supersize only while ShouldReactToSizeChange.
// Polymorph and Transmute play a random line of their table past every gate, as a one-shot of the
// injected AudioSpawner at the skull's position (volume 1, pitch 1.35), its source then parented to
// the event's target at local zero (the line follows what the skull became); no spawner, no line.
// Other spells say nothing.
// Cauldron comments (WrongIngredient, WrongObject, SpellAlreadyFound) say the row at their table's
// position and advance it, wrapping; the first two tables are shuffled on the first frame. A tip
// (SpellTutorialTip) says a random line of the poke or grab table; other kinds say nothing. A rhyme
// (SpellGained, PortalOpened) is requested _CONST_rhymeDelay seconds of game time later; the wait ends
// with the component's enable period. All of these do nothing while a line plays or waits (a rhyme
// checks when asked, not when due), and SpellGained also not while the skull's entity has an enabled
// BonewickIsInTutorialComponent. A refused remark is not said; the position still advances.
// Showing an object: a non-trigger collider with a physics body whose entity (the body's object's) is
// grabbed and not the skull's, entering the skull's triggers (its object's or its body's), is looked
// at, unless a line plays or waits. Each physics step it stays there, unless a line plays or waits, a
// look lasting more than _timeRequiredForToolsTrigger seconds raises WhatIsThisEvent (target the
// object, source the skull) then ObjectUsedEvent (the same), and the look ends: the object must enter
// again. While the object is not grabbed or the skull has BonewickDisableShowObjectComponent the
// look's time restarts.
// Drowning: each physics step, once the first frame found a cauldron (the first entity with a
// PotComponent whose object carries a Pot), IsDrowningComponent is on the skull's entity while its
// drown point (or its own position without one) lies inside the cauldron's water, and off otherwise.
// Mini-game commentary (MinigameScored, MinigameMissed after each hit or miss with the targets or shots
// remaining; MinigameFinished, MinigameQuit end the game and reset the hit and miss counts, which run
// across games until then). Scored at 5, 10 or 20 remaining announces it (or an almost-there line, even
// odds) unless a line plays, in which case the call ends there; then every fifth hit in a row cheers
// (0.35) or says row hits/5 of the hit rows, nothing past the last row. A miss after more than six hits
// in a row regrets the streak; else every fifth miss with 20 or more remaining says row misses/5 of the
// miss rows. A finished game's ratio: at least 1 perfect, at most 0.9 bad, else decent; a quit above
// 4% progress is remarked on.
// Random lines are picked without quick repeats; an empty table says nothing.
//
// Lines are clips: in files a row's "_Audio" names a clip data asset (its clip is the row's) or a clip.
// The talking animation: a line's start plays _Mixer (a linear mixer, by its fade at a fixed speed, its
// parameter the jaw's smoothed opening) on the object's AnimationPlayer, and the stop goes back to
// _SleepAnimation; without a player or mixer clips nothing is animated.
//
// The lip-sync driver on the skull's object or below it feeds LipSyncCallback with its first jaw's
// opening while the skull is enabled.
//
// The skull's entity is its own object's (found on Awake); without one it hears no entity events and
// keeps no entity state, but still speaks lines asked of it directly.
//
// Needs, injected: BonewickAudioSettings (required); IHapticsExecutor (optional: no pulses without);
// Verrin::Audio::AudioSpawner (optional: no one-shot lines without).
// Without an audio source the skull refuses nothing but logs each start and drops the line. Main
// thread only.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/AnimationTransitions.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Transform.h"
#include "game/concepts/events/MuteBonewickForTouchTutorialEvent.h"
#include "game/concepts/events/ScaleEntityEvent.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/concepts/features/FeatureType.h"
#include "game/concepts/ConceptComponents.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/skull/BonewickAudioSettings.h"
#include "game/tower-spells/types/BonewickTutorial.h"
#include "game/tower/Pot.h"
#include "game/tower/ReferenceManager.h"
#include "engine/physics/RigidBody.h"
#include "game/concepts/events/PauseToggleEvent.h"
#include "game/voice/events/UsedBySpellEvent.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/math/Range.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/snippets/LipSync.h"

namespace WildWeave {

// One row of the skull's line tables.
struct Dialog {
    Engine::Handle<Engine::AudioClip> _Audio;
};

// One row of a table whose rows are lists of lines.
struct AudioClips {
    std::vector<Dialog> _Clips;
};

class Skull final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t SpawnOrder = -100;
    // The maximum distance that sound entities' distance ranges are relative to.
    static constexpr float DefaultAudioAssetMaxDistanceRange = 30.0f;
    static constexpr float AnimationFade = 0.25f;
    static constexpr float HapticPulseDuration = 0.02f;
    static constexpr float MinPitch = 0.875f;
    static constexpr float MaxPitch = 1.5f;
    // The pitch of the one-shot lines of Polymorph and Transmute.
    static constexpr float OneShotPitch = 1.35f;
    // The requester LineStarted names for a line asked for by a call rather than a sound entity.
    static constexpr std::string_view DirectRequester = "a direct call";
    static constexpr std::string_view SoundEntityRequester = "a spoken sound entity";

    using LineEvent = Engine::CallbackList<void(Engine::AudioClip* clip, std::string_view requester)>;

    Skull();
    Skull(const Skull& other);
    static void CopyFields(const Skull& from, Skull& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    void InjectMembers(Engine::DI::Injector& in) override;

    // The scene's skull as the game manager's references hold it; null when none.
    static Skull* Of(const ReferenceManager& references);

    bool PlayDialog(Engine::AudioClip* clip, bool uninterruptable = false, bool force = false, bool playImmediately = false,
                    std::optional<Verrin::Common::Range> timeRange = std::nullopt,
                    std::optional<Verrin::Common::Range> distanceRange = std::nullopt, const FeatureType* featureType = nullptr,
                    const std::shared_ptr<FeatureReservation>& reservation = nullptr,
                    Verrin::Entities::Entity audioEntity = {});
    void SayClip(Engine::AudioClip* clip, bool force = false);
    void stopTalking();
    // Ends the line and drops the waiting one while the skull's object is active.
    void PortalEntered();
    // Cauldron comments, each in its table's cyclic order.
    void WrongIngredient();
    void WrongObject();
    void SpellAlreadyFound();
    // The rhyme after the rhyme delay; the spell's name is not said.
    void SpellGained(Engine::AudioClip* rhyme, std::string_view spellName);
    void SpellTutorialTip(BonewickTutorial kind);
    void PortalOpened(Engine::AudioClip* rhyme);
    void MinigameScored(int32_t remaining);
    void MinigameMissed(int32_t remaining);
    void MinigameFinished(float scoreRatio);
    void MinigameQuit(float progress);
    // The jaw's opening from the lip-sync driver, while talking.
    void LipSyncCallback(float strength);

    bool IsTalking() const noexcept { return _isTalking; }
    bool IsWaitingToTalk() const noexcept { return _isInTalkingTransition; }
    // The audio source's clip while talking, else null.
    Engine::AudioClip* CurrentClip() const;
    bool ShouldDisableTalking() const;
    bool ShouldReactToSizeChange() const noexcept { return _shouldReactToSizeChange; }
    float currentLipSyncStrength() const noexcept { return _currentLipSyncStrength; }
    Verrin::Entities::Entity entity() const noexcept { return _entity; }
    Engine::AudioSource* MainAudioSource() const noexcept { return _REF_MainAudioSource.Get(); }
    const BonewickAudioSettings& audioSettings() const noexcept { return _bonewickAudioSettings; }
    float defaultMaxDistanceRange() const noexcept { return _defaultMaxDistanceRange; }
    // The cauldron found on the first frame; null before or without one.
    Pot* pot() const noexcept { return _pot.Get(); }

    // Raised when a line starts (with who asked for it) and when a started line stops.
    LineEvent& LineStarted() noexcept { return _lineStarted; }
    LineEvent& LineStopped() noexcept { return _lineStopped; }

    // Editor data.
    void SetMainAudioSource(Engine::AudioSource* source) { _REF_MainAudioSource = source; }
    void SetSpeechFeature(FeatureType* feature) { _speechFeature = feature; }
    void SetHapticModifier(float modifier) noexcept { _hapticModifier = modifier; }
    void SetDrownPoint(Engine::Transform* point) { _REF_DrownPoint = point; }
    float _timeRequiredForToolsTrigger = 0.25f;
    float _CONST_rhymeDelay = 1.0f;
    std::vector<Dialog> _spellTutorialPoke;
    std::vector<Dialog> _spellTutorialGrab;
    std::vector<Dialog> _wrongIngredients;
    std::vector<Dialog> _wrongObjects;
    std::vector<Dialog> _spellAlreadyFound;
    float lipSyncMultiplier = 0.05f;
    float lipSyncLerp = 10.0f;
    std::vector<Dialog> _pickupSounds;
    std::vector<Dialog> _pickupComplaintSounds;
    std::vector<Dialog> _thrownSounds;
    std::vector<Dialog> _weightlessReactions;
    std::vector<Dialog> _miniturizeReactions;
    std::vector<Dialog> _fireworkReactions;
    std::vector<Dialog> _supersizeReactions;
    std::vector<Dialog> _polymorphReactions;
    std::vector<Dialog> _transmuteReactions;
    std::vector<Dialog> _electricityReactions;
    std::vector<Dialog> _minigamePerfectGame;
    std::vector<Dialog> _minigameDecentGame;
    std::vector<Dialog> _minigameBadGame;
    std::vector<AudioClips> _minigameMisses;
    std::vector<AudioClips> _minigameHitsInARow;
    std::vector<Dialog> _minigameEndOfStreak;
    std::vector<Dialog> _minigameCheerleading;
    std::vector<Dialog> _minigameAlmostThere;
    std::vector<Dialog> _minigameQuit;
    Dialog _minigame5Remaining;
    Dialog _minigame10Remaining;
    Dialog _minigame20Remaining;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void RegisterSkullFieldTables();

    struct StartRequest {
        std::shared_ptr<FeatureReservation> reservation;
        bool force = false;
        std::optional<Verrin::Common::Range> timeRange;
        std::optional<Verrin::Common::Range> distanceRange;
        std::string_view requester = DirectRequester;
    };

    bool queueTalking(Engine::AudioClip* clip, bool force, bool uninterruptible, bool playImmediately,
                      std::optional<Verrin::Common::Range> timeRange, std::optional<Verrin::Common::Range> distanceRange,
                      const FeatureType* featureType, const std::shared_ptr<FeatureReservation>& reservation,
                      Verrin::Entities::Entity audioEntity);
    void startTalkingExit(const StartRequest& request);
    void StartPending();
    void Unsubscribe();
    void SetPitch(float size, float pitchMultiplier);
    void PulseHolder(float strength);

    void OnEntitySpawned(Verrin::Entities::Spawning::EntitySpawnedEvent& spawned, Verrin::Entities::Entity target);
    void OnPitchAdded(Verrin::Entities::Events::EntityComponentAddedEvent<MultiplierComponent>& added);
    void OnPitchChanged(Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>& changed);
    void OnScale(ScaleEntityEvent& scale);
    void OnInterrupted(EntitySpeechInterruptedEvent& interrupted);
    void OnMuted(Verrin::Entities::Events::EntityComponentAddedEvent<MuteSpeechComponent>& muted);
    void OnMuteForTouchTutorial(MuteBonewickForTouchTutorialEvent& mute);
    void OnStartGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable,
                     Verrin::Interaction::Handlers::IGrabHandler& grabHandler);
    void OnStopGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable,
                    Verrin::Interaction::Handlers::IGrabHandler& grabHandler);
    void OnPauseToggle(PauseToggleEvent& pause);
    void OnUsedBySpell(UsedBySpellEvent& used, Verrin::Entities::Entity target);
    void ComplainIfHeldTooLong();
    bool IsBusy() const noexcept { return _isTalking || _isInTalkingTransition; }
    // The row at `index`, which then advances and wraps; nothing while a line plays or waits.
    void SayCyclic(const std::vector<Dialog>& table, int32_t& index);
    void RhymeLater(Engine::AudioClip* rhyme);
    void PlayOneShot(const std::vector<Dialog>& table, Verrin::Entities::Entity target);
    void FindPot();
    void CheckDrowning();
    // A random line of row `row` (from 1) of a table of rows; nothing past its last row.
    void RequestFromRow(const std::vector<AudioClips>& table, int32_t row);
    // A random line of the table, requested plainly; false when it is empty or refused.
    bool RequestRandom(const std::vector<Dialog>& table, bool forcedAndUninterruptible = false);
    void OnReservationChanged(Verrin::Entities::Entity entity, const FeatureType* featureType, bool isReserved,
                              FeatureReservation* reservation);

    // Editor data.
    Engine::LinearMixerTransition _Mixer;
    Engine::Handle<Engine::AnimationClip> _SleepAnimation;
    Engine::Handle<Engine::AudioSource> _REF_MainAudioSource;
    float _hapticModifier = 1.0f;
    Engine::Handle<FeatureType> _speechFeature;
    float _CONST_QueuedTalkingDelay = 0.1f;

    BonewickAudioSettings _bonewickAudioSettings;
    std::shared_ptr<Verrin::Input::IHapticsExecutor> _hapticsExecutor;
    Verrin::Entities::Entity _entity;

    bool _isTalking = false;
    bool _isInTalkingTransition = false;
    bool _currentDialogIsUninterruptible = false;
    double _endCurrentClipAtTime = -1;
    Engine::Handle<Engine::AudioClip> _queuedClip;
    Verrin::Entities::Entity _audioEntityBeingPlayed;
    std::shared_ptr<FeatureReservation> _currentSpeechReservation;
    float _currentLipSyncStrength = 0.0f;
    std::shared_ptr<Engine::LinearMixerState> _mixerState;
    bool _shouldReactToSizeChange = false;
    float _defaultMaxDistanceRange = 0.0f;
    // The one start waiting out the delay, and what it starts with.
    Verrin::Common::DelayedInvoke _pendingStart;
    StartRequest _pendingRequest;
    std::string_view _currentRequester = DirectRequester;
    // Set by the sound-entity handler for the request it makes.
    std::string_view _nextRequester = DirectRequester;

    // Grabbing: the game time of the next complaint (infinity: none due), and before which a grab is
    // ignored.
    double _complaintAudioTime = std::numeric_limits<double>::infinity();
    double _nextGrabTime = -std::numeric_limits<double>::infinity();
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    Engine::Handle<Engine::RigidBody> _body;
    std::shared_ptr<Verrin::Audio::AudioSpawner> _audioSpawner;
    Engine::Handle<Engine::Transform> _REF_DrownPoint;
    Engine::Handle<Pot> _pot;
    int32_t _indexOfWrongIngredients = 0;
    int32_t _indexOfWrongObjects = 0;
    int32_t _indexOfSpellsFound = 0;
    // The object held up to the skull and how long it has been looked at.
    Verrin::Entities::Entity _entityBeingLookedAt;
    float _toolTimer = 0.0f;
    int32_t _minigameHitsCount = 0;
    int32_t _minigameMissesCount = 0;

    // What was subscribed on the last enable.
    Verrin::Entities::Entity _listeningEntity;
    Verrin::Entities::Entity _listeningPitchConcept;
    Engine::Handle<FeatureType> _listeningFeature;
    bool _listeningGlobally = false;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _listeningGrabbable;
    bool _wantsMuteForTouchTutorial = false;
    bool _registeredWithManager = false;
    // The first jaw of the lip-sync driver on this object or below, heard while enabled.
    Engine::Subscription _jawOpening;

    LineEvent _lineStarted;
    LineEvent _lineStopped;
};

// The stored fields of Skull ("WildWeave.Skull"). Guarded; main thread, at start-up.
void RegisterSkullFieldTables();

} // namespace WildWeave
