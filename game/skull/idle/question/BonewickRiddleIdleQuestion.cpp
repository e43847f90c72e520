/*
 * Runs one yes-or-no question as a coroutine, from being offered to the idle manager up to the
 * start of the riddle game. OnEnable offers and subscribes, the manager's trigger starts
 * QuestionSequence, and OnUserUtteredIntent or AnswerTimeout completes the source it waits on. Two
 * cancellation sources share the work: one lives as long as the enabled period and ends the whole
 * sequence, the other covers just the pending answer. The saved flag is set before anything is
 * awaited, so later events can't offer the question again.
 */
#include "game/skull/idle/question/BonewickRiddleIdleQuestion.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Tasks.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "game/voice/intents/character/CharacterIntents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/speech/VoiceUserComponents.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEvents;
namespace Character = Verrin::WildWeave::Voice::Intents::Character;

BonewickRiddleIdleQuestion::BonewickRiddleIdleQuestion() {
    // A function-local static runs its initializer once, so the type is registered by the first
    // instance constructed and later ones skip it.
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickRiddleIdleQuestion>(&BonewickRiddleIdleQuestion::CopyFields), true);
    (void)registered;
    // Starts out cancelled, so a trigger arriving before the first OnEnable returns without
    // asking.
    _cancellationTokenSource.Cancel();
}

// Copies editor data alone. Save data, found components, subscriptions and a running sequence
// belong to one instance and are set up anew by injection, Awake and OnEnable.
void BonewickRiddleIdleQuestion::CopyFields(const BonewickRiddleIdleQuestion& from, BonewickRiddleIdleQuestion& to) {
    to._questionAudio = from._questionAudio;
    to._positiveAnswerReaction = from._positiveAnswerReaction;
    to._negativeAnswerReaction = from._negativeAnswerReaction;
    to._weight = from._weight;
    to._responseTimeout = from._responseTimeout;
}

BonewickRiddleIdleQuestion::~BonewickRiddleIdleQuestion() {
    Unsubscribe();
    CancelSequence();
}

void BonewickRiddleIdleQuestion::Awake() {
    Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    _idleBehaviorManager = sceneObject().GetComponent<BonewickIdleBehaviorManager>();
    _riddleHandler = sceneObject().GetComponent<BonewickRiddleHandler>();
    if (_entity.IsNull() || _idleBehaviorManager.Get() == nullptr || _riddleHandler.Get() == nullptr)
        Engine::Log::Error("The riddle question on '" + sceneObject().name() +
                               "' needs an entity proxy, an idle behaviour manager and a riddle handler on its object; it is never asked.",
                           this);
}

void BonewickRiddleIdleQuestion::OnEnable() {
    // A cancelled source stays cancelled, so each enabling needs a new one before the question can
    // be triggered again.
    _cancellationTokenSource = Engine::CancellationSource();
    if (!Done() && MicrophoneCanBeUsed()) Offer(true);
    Subscribe();
}

void BonewickRiddleIdleQuestion::OnDisable() {
    Offer(false);
    Unsubscribe();
    CancelSequence();
}

// Does nothing unless entity, manager and handler were all found, which is how an incomplete
// object is never asked about a riddle.
void BonewickRiddleIdleQuestion::Offer(bool offered) {
    BonewickIdleBehaviorManager* manager = _idleBehaviorManager.Get();
    if (manager == nullptr || _entity.IsNull() || _riddleHandler.Get() == nullptr) return;
    if (offered) manager->EnableIdleBehavior(Engine::Ref<IIdleBehavior>(this), _weight);
    else manager->DisableIdleBehavior(Engine::Ref<IIdleBehavior>(this));
}

void BonewickRiddleIdleQuestion::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    if (BonewickRiddleHandler* handler = _riddleHandler.Get()) {
        handler->GameStartedEvent.Add(Engine::Delegate<void()>::From<&BonewickRiddleIdleQuestion::OnRiddleGameStarted>(this));
        // Remembered separately, so that Unsubscribe removes the delegate from the very handler it
        // was added to.
        _subscribedHandler = handler;
    }
    if (_micSaveData != nullptr)
        _micSaveData->MicCanBeUsedDataChangedEvent.Add(
            Engine::Delegate<void()>::From<&BonewickRiddleIdleQuestion::OnMicrophoneFlagChanged>(this));
    EntityEvents::Implement<&BonewickRiddleIdleQuestion::OnUserUtteredIntent>(this, IntentOrder);
}

// May run twice, from OnDisable and then from the destructor; the flag turns the second call into
// a no-op.
void BonewickRiddleIdleQuestion::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (BonewickRiddleHandler* handler = _subscribedHandler.Get())
        handler->GameStartedEvent.Remove(Engine::Delegate<void()>::From<&BonewickRiddleIdleQuestion::OnRiddleGameStarted>(this));
    _subscribedHandler = nullptr;
    if (_micSaveData != nullptr)
        _micSaveData->MicCanBeUsedDataChangedEvent.Remove(
            Engine::Delegate<void()>::From<&BonewickRiddleIdleQuestion::OnMicrophoneFlagChanged>(this));
    EntityEvents::Unimplement<&BonewickRiddleIdleQuestion::OnUserUtteredIntent>(this);
}

void BonewickRiddleIdleQuestion::CancelSequence() {
    if (_userResponseCompletionSource) _userResponseCompletionSource->TrySetCanceled();
    _timeoutSource.Cancel();
    _cancellationTokenSource.Cancel();
}

void BonewickRiddleIdleQuestion::OnMicrophoneFlagChanged() {
    if (Done()) return;
    Offer(MicrophoneCanBeUsed());
}

void BonewickRiddleIdleQuestion::OnRiddleGameStarted() {
    // Marked before withdrawing: from here on OnMicrophoneFlagChanged returns early and can't
    // offer the question again.
    if (_sessionSave != nullptr) _sessionSave->HasPlayedRiddleOrAskedQuestion = true;
    Offer(false);
    CancelSequence();
}

// Accepts an answer only between the end of the question line and the first completion, so a yes
// spoken over the question or after the timeout is ignored. A null intent fails both casts and is
// ignored too.
void BonewickRiddleIdleQuestion::OnUserUtteredIntent(Verrin::WildWeave::Voice::UserUtteredIntentEvent& uttered) {
    if (!_userResponseCompletionSource || _userResponseCompletionSource->IsCompleted()) return;
    const Verrin::Intents::Intent* intent = uttered.Intent.get();
    bool yes = false;
    if (dynamic_cast<const Character::YesIntent*>(intent) != nullptr) yes = true;
    else if (dynamic_cast<const Character::NoIntent*>(intent) == nullptr) return;
    // Answered: the timeout no longer applies, whatever the reply takes.
    _timeoutSource.Cancel();
    _userResponseCompletionSource->TrySetResult(yes);
}

void BonewickRiddleIdleQuestion::TriggerIdleBehavior() {
    if (_cancellationTokenSource.IsCancellationRequested()) return; // not enabled
    QuestionSequence(_cancellationTokenSource.Token()).Forget();
}

Engine::Task<> BonewickRiddleIdleQuestion::QuestionSequence(Engine::CancellationToken token) {
    _asking = true;
    // Clears _asking however the coroutine ends: normal return, early return after a no, or a
    // cancellation thrown from an await. It goes through a handle because the component may be
    // gone by then.
    struct Ending {
        Engine::Handle<BonewickRiddleIdleQuestion> owner;
        ~Ending() {
            if (BonewickRiddleIdleQuestion* question = owner.Get()) question->_asking = false;
        }
    } ending{Engine::Handle<BonewickRiddleIdleQuestion>(this)};

    if (_sessionSave != nullptr) _sessionSave->HasPlayedRiddleOrAskedQuestion = true;
    Offer(false);
    co_await Say(_questionAudio, token);

    // Created after the question has been said, which opens the window for answers; the timeout
    // started below therefore counts from the end of the line, not from the trigger.
    _userResponseCompletionSource.emplace();
    const Engine::Task<bool> answer = _userResponseCompletionSource->task();
    _timeoutSource = Engine::CancellationSource();
    AnswerTimeout(_timeoutSource.Token()).Forget();
    // Throws if the source was cancelled by the timeout, a disable or another riddle game, so no
    // reply is said in those cases.
    const bool yes = co_await answer;
    // The answer comes while its sentence is being delivered: reply from the next frame, so the reply's
    // line is taken by the skull before its wait looks.
    co_await Engine::Tasks::NextFrame(token);

    if (!yes) {
        co_await Say(_negativeAnswerReaction, token);
        co_return;
    }
    co_await Say(_positiveAnswerReaction, token);
    // Say looks at the token at its start and while it waits, so this check covers a cancellation
    // that came after its last look.
    token.ThrowIfCancellationRequested();
    // Kept as the last step: starting the game raises GameStartedEvent, and OnRiddleGameStarted
    // then cancels this sequence's own token.
    if (BonewickRiddleHandler* handler = _riddleHandler.Get()) handler->StartRiddle();
}

// An answer cancels the token, the delay throws and the lines after it never run. Otherwise the
// pending answer is cancelled, and triggers are refused until the next OnEnable.
Engine::Task<> BonewickRiddleIdleQuestion::AnswerTimeout(Engine::CancellationToken token) {
    co_await Engine::Tasks::Delay(_responseTimeout, Engine::DelayType::Scaled, token);
    if (_userResponseCompletionSource) _userResponseCompletionSource->TrySetCanceled();
    _cancellationTokenSource.Cancel();
}

Engine::Task<> BonewickRiddleIdleQuestion::Say(AudioHandle line, Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    Verrin::Audio::AudioAsset* asset = line.Get();
    if (asset == nullptr || _entity.IsNull()) co_return;
    AudioClipComponentExtensions::AsNewEntity(*asset).AsUninterruptible(true).SpokenBy(_entity);
    // A copy in the coroutine's frame, so the loop doesn't read the member again after a
    // suspension.
    const Verrin::Entities::Entity speaker = _entity;
    while (speaker.Has<Verrin::Speech::IsSpeakingComponent>()) co_await Engine::Tasks::NextFrame(token);
}

} // namespace WildWeave
