/*
 * Runs the skull's spoken tutorial as one coroutine that walks sections and lines, speaks each
 * line and waits for an answer. While a line waits, its reactions are switched on and answer
 * through a class-wide pending action and dialog, which the coroutine polls once a frame and turns
 * into a spoken reply, a step onward or a stop. Whether the skull is speaking comes from component
 * events on its entity, and that paces the whole sequence. The saved record says whether the
 * tutorial runs and which section is due, so enabling the component can resume it. Losing the
 * player's microphone for long enough stops it.
 */
#include "game/skull/tutorial/BonewickVoiceTutorial.h"

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "game/entities/SkullStateComponents.h"
#include "game/skull/ConditionsReaction.h"
#include "game/skull/Skull.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

namespace {

// Class-wide state shared by all instances. There is one slot for an action and one for a dialog,
// not a queue: while the skull is still speaking, a later action replaces an earlier one.
struct BonewickTutorialStatics {
    std::optional<BonewickVoiceTutorial::Action> nextAction;
    Engine::Handle<Verrin::Audio::AudioAsset> nextDialog;
    bool isSpeaking = false;
    // Real time of the last change in the skull's speech, at its start as well as its end.
    double timeLastSpoke = 0.0;
};

BonewickTutorialStatics& TutorialStatics() {
    return Engine::EngineState::Get<BonewickTutorialStatics>(Engine::TeardownRank::LiveObjects);
}

void RegisterTutorialCopy() {
    // The function-local static makes the registration happen once, at the first construction. The
    // comma expression gives the bool its value whatever Register returns.
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickVoiceTutorial>(&BonewickVoiceTutorial::CopyFields), true);
    (void)registered;
}

double RealTime() { return Verrin::Common::VerrinTime::realtimeSinceStartupAsDouble(); }

} // namespace

using Verrin::Common::VerrinTime;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Speech::CanSpeakComponent;
using Verrin::Speech::IsSpeakingComponent;

// ---- Class-wide state

std::optional<BonewickVoiceTutorial::Action> BonewickVoiceTutorial::NextAction() noexcept { return TutorialStatics().nextAction; }

void BonewickVoiceTutorial::SetNextAction(std::optional<Action> action) noexcept { TutorialStatics().nextAction = action; }

Engine::Handle<Verrin::Audio::AudioAsset> BonewickVoiceTutorial::NextDialog() noexcept { return TutorialStatics().nextDialog; }

void BonewickVoiceTutorial::SetNextDialog(Engine::Handle<Verrin::Audio::AudioAsset> dialog) noexcept {
    TutorialStatics().nextDialog = dialog;
}

// Still true for SpeakingGrace seconds after speech ends, so a short gap between two clips does
// not count as silence. With a grace of 0.5, say, and speech ending at 20.0, it turns false at
// 20.5.
bool BonewickVoiceTutorial::IsSpeaking() {
    const BonewickTutorialStatics& statics = TutorialStatics();
    return statics.isSpeaking || RealTime() - statics.timeLastSpoke < static_cast<double>(SpeakingGrace);
}

// ---- Creation and services

BonewickVoiceTutorial::BonewickVoiceTutorial() { RegisterTutorialCopy(); }

// Has nothing left to undo after OnDisable, which already clears the player it listened to.
BonewickVoiceTutorial::~BonewickVoiceTutorial() { UnsubscribeFromPlayer(); }

// Copies the authored settings only; entity, subscriptions and progress belong to each instance. A
// new authored field has to be added here, or copies keep its default.
void BonewickVoiceTutorial::CopyFields(const BonewickVoiceTutorial& from, BonewickVoiceTutorial& to) {
    to._tutorialSections = from._tutorialSections;
    to._delayBetweenLines = from._delayBetweenLines;
    to._delayBeforeRepeat = from._delayBeforeRepeat;
    to._unknownTargetAudioAsset = from._unknownTargetAudioAsset;
    to._unrelatedSentenceAudioAsset = from._unrelatedSentenceAudioAsset;
    to._wrongCommandWrongObjectAudioAsset = from._wrongCommandWrongObjectAudioAsset;
    to._wrongCommandRightObjectAudioAsset = from._wrongCommandRightObjectAudioAsset;
    to._wrongObjectRightCommandAudioAsset = from._wrongObjectRightCommandAudioAsset;
    to._notPointingAudioAsset = from._notPointingAudioAsset;
    to._notHoldingAudioAsset = from._notHoldingAudioAsset;
    to._wrongNumberOfObjectsAudioAsset = from._wrongNumberOfObjectsAudioAsset;
}

void BonewickVoiceTutorial::InjectMembers(Engine::DI::Injector& in) {
    // Both services are optional. Awake supplies a record if none came, and the uses of
    // _userEntities test it for null.
    in.Optional(_userEntities);
    in.Optional(_saveData);
    in.Method(this, &BonewickVoiceTutorial::OnInject);
}

// Gives the reactions a container of their own in which Entity means this skull's entity. The
// binding is made before anything is queued and resolved, so that reactions and conditions can ask
// for it. During validation the entity is not looked up and a default one is bound.
void BonewickVoiceTutorial::OnInject(Engine::DI::DiContainer& parentContext) {
    _container = parentContext.CreateSubContainer();
    Entity entity;
    if (!parentContext.IsValidating()) Verrin::Entities::TryGetEntity(sceneObject(), entity);
    _container->Bind<Entity>().FromInstance(entity);
    for (const TutorialSection& section : _tutorialSections)
        for (const Line& line : section.Lines)
            for (const std::shared_ptr<Reaction>& reaction : line.Reactions) {
                if (reaction == nullptr) continue;
                _container->QueueForInject(reaction);
                // Conditions are objects of their own inside a conditional reaction, so they are
                // queued beside it.
                if (const auto* conditional = dynamic_cast<const IConditionalReaction*>(reaction.get()))
                    for (const std::shared_ptr<ReactionCondition<>>& condition : conditional->Conditions())
                        if (condition != nullptr) _container->QueueForInject(condition);
            }
    _container->ResolveRoots();
}

// Replaces both services, even with null. A null record is made good only by Awake; OnEnable, the
// question handler and the routine use it untested.
void BonewickVoiceTutorial::SetServices(std::shared_ptr<Verrin::Entities::UserEntities> userEntities,
                                        std::shared_ptr<Verrin::WildWeave::Save::TutorialSaveData> saveData) {
    _userEntities = std::move(userEntities);
    _saveData = std::move(saveData);
}

// ---- Lifecycle

void BonewickVoiceTutorial::Awake() {
    _skull = sceneObject().GetComponent<Skull>();
    if (!_skull) Engine::Log::Warning("The voice tutorial on '" + sceneObject().name() + "' has no Skull on its object.", this);
    // Without an entity OnEnable returns before subscribing, so no event or routine ever starts.
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The voice tutorial on '" + sceneObject().name() + "' has no entity proxy on its object; it does nothing.",
                           this);
    if (_saveData == nullptr) {
        Engine::Log::Warning("The voice tutorial on '" + sceneObject().name() + "' has no tutorial record bound; it keeps its own.", this);
        _saveData = std::make_shared<Verrin::WildWeave::Save::TutorialSaveData>();
    }
}

// Clears the shared state first, even when it then returns early, so no answer from an earlier run
// is taken up. _subscribed keeps a second call from subscribing twice.
void BonewickVoiceTutorial::OnEnable() {
    BonewickTutorialStatics& statics = TutorialStatics();
    statics.isSpeaking = false;
    statics.timeLastSpoke = 0.0;
    statics.nextAction.reset();
    statics.nextDialog = {};
    if (_subscribed || _entity.IsNull()) return;
    _subscribed = true;
    EntityEvents::SubscribeTo<&BonewickVoiceTutorial::OnWhatCanISay>(this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickVoiceTutorial::OnSkullSpeakingAdded>(_entity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickVoiceTutorial::OnSkullSpeakingRemoved>(_entity, this, 0);
    SubscribeToPlayer();
    // A record still marked as running resumes the sequence at the first line of its recorded
    // section, after the opening delay.
    if (_saveData->IsInTutorial()) StartRoutine(TutorialRoutine(true));
}

void BonewickVoiceTutorial::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEvents::UnsubscribeFrom<&BonewickVoiceTutorial::OnWhatCanISay>(this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickVoiceTutorial::OnSkullSpeakingAdded>(_entity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickVoiceTutorial::OnSkullSpeakingRemoved>(_entity, this);
    UnsubscribeFromPlayer();
    _microphoneStopAt.reset();
    StopTutorial();
}

void BonewickVoiceTutorial::Update() {
    // The player's entity may be made after the skull wakes.
    if (_subscribed && _listeningPlayer.IsNull()) SubscribeToPlayer();
    // The stop is carried out here rather than in the microphone handler, so switching the
    // microphone back on in time cancels it.
    if (_microphoneStopAt.has_value() && RealTime() >= *_microphoneStopAt) {
        _microphoneStopAt.reset();
        StopTutorial();
    }
}

// Binds once and does nothing until the player's entity exists; Update keeps trying. The entity is
// remembered so that unsubscribing addresses the same one even if User has changed since.
void BonewickVoiceTutorial::SubscribeToPlayer() {
    if (!_listeningPlayer.IsNull() || _userEntities == nullptr || _userEntities->User.IsNull()) return;
    _listeningPlayer = _userEntities->User;
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickVoiceTutorial::OnMicrophoneOn>(_listeningPlayer, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickVoiceTutorial::OnMicrophoneOff>(_listeningPlayer, this, 0);
}

void BonewickVoiceTutorial::UnsubscribeFromPlayer() {
    if (_listeningPlayer.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickVoiceTutorial::OnMicrophoneOn>(_listeningPlayer, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickVoiceTutorial::OnMicrophoneOff>(_listeningPlayer, this);
    _listeningPlayer = Entity::Null;
}

// ---- Starting and stopping

void BonewickVoiceTutorial::OnWhatCanISay(Verrin::WildWeave::Voice::WhatCanISayVoiceEvent&) {
    // Sent even when the tutorial is already running, so the question counts as understood either
    // way.
    EntityEvents::Invoke(Verrin::WildWeave::Voice::SuccessfulVoiceEvent{});
    if (_saveData->IsInTutorial()) return;
    // Two routines would compete for the same pending action and dialog, so the old one goes
    // first.
    StopAllRoutines();
    StartRoutine(TutorialRoutine(false));
}

void BonewickVoiceTutorial::StopTutorial() {
    StopAllRoutines();
    // The routine can be stopped at any wait with a line's reactions still on, so the reactions of
    // all lines are switched off, not just the current one's.
    for (const TutorialSection& section : _tutorialSections)
        for (const Line& line : section.Lines) SwitchOff(line);
    if (_saveData != nullptr) _saveData->ResetSessionData();
    if (!_entity.IsNull()) _entity.Remove<BonewickIsInTutorialComponent>();
    _currentLine = -1;
    _lineRepeated = false;
}

// ---- The sequence

Engine::Routine BonewickVoiceTutorial::TutorialRoutine(bool initialWait) {
    BonewickTutorialStatics& statics = TutorialStatics();
    // From here on the question is ignored, and OnEnable would resume the sequence.
    _saveData->SetIsInTutorial(true);
    if (!_entity.Has<BonewickIsInTutorialComponent>(true)) _entity.Add<BonewickIsInTutorialComponent>();
    co_yield VerrinTime::WaitForNextFrame();
    if (initialWait) co_yield VerrinTime::WaitForSecondsRealtime(_delayBetweenLines);

    for (;;) {
        // Despite its name, this is the index of the section to play now. With three sections,
        // finishing index 2 stores 3, which is past the end and stops the tutorial; an empty list
        // stops at once.
        const int32_t section = _saveData->PreviousSection();
        if (section < 0 || static_cast<std::size_t>(section) >= _tutorialSections.size()) {
            StopTutorial();
            co_return;
        }
        const std::size_t lineCount = _tutorialSections[static_cast<std::size_t>(section)].Lines.size();
        bool nextSection = false;
        for (std::size_t l = 0; l < lineCount && !nextSection; ++l) {
            // Copied: the line's reactions stay its own whatever happens to the section list meanwhile.
            const Line line = _tutorialSections[static_cast<std::size_t>(section)].Lines[l];
            _currentLine = static_cast<int32_t>(l);
            _lineRepeated = false;
            while (IsSpeaking()) co_yield VerrinTime::WaitForNextFrame();
            Speak(line.AudioAsset, line.Uninterruptible);

            if (line.Reactions.empty()) {
                while (IsSpeaking()) co_yield VerrinTime::WaitForNextFrame();
                // A line without reactions expects no answer: the next one follows as soon as the
                // skull is silent, without _delayBetweenLines.
                continue;
            }

            // Emptied before the reactions go on, so only answers to this line count. They go on
            // while the line is still being spoken, so an early answer is kept and handled once
            // the skull is silent.
            statics.nextAction.reset();
            statics.nextDialog = {};
            SwitchOn(line);
            float repeatTimer = 0.0f;
            Action action = Action::Nothing;
            for (;;) {
                while (!statics.nextAction.has_value() || IsSpeaking()) {
                    // Counts only time when neither side speaks, and pauses rather than restarts.
                    // With a delay of 10 s, 4 s of silence, a player's sentence and just over 6 s
                    // more bring the repeat. No answer can be overwritten here: with the skull
                    // silent, the loop is only entered when none is pending.
                    if (!_lineRepeated && !IsSpeaking() && !PlayerIsSpeaking()) {
                        repeatTimer += VerrinTime::deltaTime().Value;
                        if (repeatTimer > _delayBeforeRepeat && line.RepeatAudioAsset.Get() != nullptr) {
                            // The repeat is passed on as a Nothing action with a dialog, so the
                            // code below speaks it and goes on waiting. _lineRepeated limits it to
                            // once per line.
                            statics.nextDialog = line.RepeatAudioAsset;
                            statics.nextAction = Action::Nothing;
                            repeatTimer = 0.0f;
                            _lineRepeated = true;
                        }
                    }
                    co_yield VerrinTime::WaitForNextFrame();
                }
                // Has to come before the dialog is read, since it may put a correction clip there.
                statics.nextAction = Translate(*statics.nextAction);
                if (*statics.nextAction == Action::Nothing) {
                    // Cleared before the wait, as is the dialog, so an answer given during the
                    // delay survives for the next pass. If the action stayed set and there was no
                    // dialog, the loop would spin without yielding.
                    statics.nextAction.reset();
                    if (const Engine::Handle<Verrin::Audio::AudioAsset> dialog = statics.nextDialog; dialog.Get() != nullptr) {
                        statics.nextDialog = {};
                        co_yield VerrinTime::WaitForSecondsRealtime(_delayBetweenLines);
                        Speak(dialog, true);
                    }
                    continue;
                }
                // The answer is accepted, so the line stops listening before the closing dialog
                // and the pause.
                SwitchOff(line);
                if (const Engine::Handle<Verrin::Audio::AudioAsset> dialog = statics.nextDialog; dialog.Get() != nullptr) {
                    statics.nextDialog = {};
                    co_yield VerrinTime::WaitForSecondsRealtime(_delayBetweenLines);
                    Speak(dialog, true);
                    while (IsSpeaking()) co_yield VerrinTime::WaitForNextFrame();
                }
                // Read only after the closing dialog, so an action set meanwhile replaces the
                // accepted one, and a cleared one means the next line.
                action = statics.nextAction.value_or(Action::NextLine);
                statics.nextAction.reset();
                co_yield VerrinTime::WaitForSecondsRealtime(_delayBetweenLines);
                break;
            }
            if (action == Action::StopTutorial) {
                // The record stays running: the question does not restart it until a stop.
                _currentLine = -1;
                co_return;
            }
            if (action == Action::NextSection) nextSection = true;
        }
        _saveData->SetPreviousSection(section + 1);
    }
}

// Turns a kind of mistake into its correction clip and a plain follow-up. UnknownTarget gives
// Nothing, so the same line goes on listening; WrongObjectRightCommand gives NextLine, so the line
// ends after the correction. The clip replaces any dialog the reaction set, even when it is empty,
// in which case nothing is said.
BonewickVoiceTutorial::Action BonewickVoiceTutorial::Translate(Action action) {
    const auto correct = [](const Engine::Handle<Verrin::Audio::AudioAsset>& clip, Action followUp) {
        TutorialStatics().nextDialog = clip;
        return followUp;
    };
    switch (action) {
    case Action::UnknownTarget: return correct(_unknownTargetAudioAsset, Action::Nothing);
    case Action::UnrelatedVoiceEvent: return correct(_unrelatedSentenceAudioAsset, Action::Nothing);
    case Action::WrongCommandRightObject: return correct(_wrongCommandRightObjectAudioAsset, Action::NextLine);
    case Action::WrongObjectRightCommand: return correct(_wrongObjectRightCommandAudioAsset, Action::NextLine);
    case Action::WrongCommandWrongObject: return correct(_wrongCommandWrongObjectAudioAsset, Action::Nothing);
    case Action::NotPointing: return correct(_notPointingAudioAsset, Action::Nothing);
    case Action::NotHolding: return correct(_notHoldingAudioAsset, Action::Nothing);
    case Action::WrongNumberOfObjects: return correct(_wrongNumberOfObjectsAudioAsset, Action::NextLine);
    default: return action;
    }
}

void BonewickVoiceTutorial::SwitchOn(const Line& line) {
    for (const std::shared_ptr<Reaction>& reaction : line.Reactions)
        if (reaction != nullptr) reaction->Enable();
}

void BonewickVoiceTutorial::SwitchOff(const Line& line) {
    for (const std::shared_ptr<Reaction>& reaction : line.Reactions)
        if (reaction != nullptr) reaction->Disable();
}

void BonewickVoiceTutorial::Speak(const Engine::Handle<Verrin::Audio::AudioAsset>& audio, bool uninterruptible) {
    Verrin::Audio::AudioAsset* asset = audio.Get();
    // A line without audio is skipped silently, so the sequence does not wait for speech that
    // never starts.
    if (asset == nullptr || _entity.IsNull()) return;
    AudioClipComponentExtensions::AsNewEntity(*asset).AsUninterruptible(uninterruptible).SpokenBy(_entity);
}

// An unknown player counts as silent, so the repeat timer still runs.
bool BonewickVoiceTutorial::PlayerIsSpeaking() const {
    return _userEntities != nullptr && !_userEntities->User.IsNull() && _userEntities->User.Has<IsSpeakingComponent>();
}

// ---- What it hears

void BonewickVoiceTutorial::OnSkullSpeakingAdded(Verrin::Entities::Events::EntityComponentAddedEvent<IsSpeakingComponent>&) {
    TutorialStatics().isSpeaking = true;
    TutorialStatics().timeLastSpoke = RealTime();
}

void BonewickVoiceTutorial::OnSkullSpeakingRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<IsSpeakingComponent>&) {
    TutorialStatics().isSpeaking = false;
    TutorialStatics().timeLastSpoke = RealTime();
}

void BonewickVoiceTutorial::OnMicrophoneOn(Verrin::Entities::Events::EntityComponentAddedEvent<CanSpeakComponent>&) {
    _microphoneStopAt.reset();
}

void BonewickVoiceTutorial::OnMicrophoneOff(Verrin::Entities::Events::EntityComponentRemovedEvent<CanSpeakComponent>&) {
    // Only sets a deadline in real time, which Update checks. With a delay of 5 s, say, a
    // microphone lost at 100 stops the tutorial at the first update from 105 on.
    _microphoneStopAt = RealTime() + static_cast<double>(MicrophoneStopDelay);
}

} // namespace WildWeave
