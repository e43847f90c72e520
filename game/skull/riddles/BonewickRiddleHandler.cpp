/*
 * Runs a spoken riddle game as a chain of coroutines that say a line, wait for one response and
 * branch on it. The two event handlers and the silence timer in Update all feed Respond, which
 * completes the single shared completion source the chain awaits. Progress on one riddle travels
 * by value in RiddleState, while the current riddle, the thinking time and the timeout are members
 * shared with the handlers. Awake must have filled the riddle list and the save record before a
 * game starts, and the chain ends by returning, which clears the running-game flag.
 */
#include "game/skull/riddles/BonewickRiddleHandler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RandomScope.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/DateTime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tasks/Tasks.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/voice/intents/character/CharacterIntents.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/speech/VoiceUserComponents.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
namespace CharacterIntents = Verrin::WildWeave::Voice::Intents::Character;

namespace {

// Compares with fixed characters instead of calling std::isspace, so no locale is involved and a
// negative char value is harmless.
constexpr bool IsWhiteSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The next word at or after `from`: its first character and one past its last; begin == size when none.
std::pair<std::size_t, std::size_t> NextWord(std::string_view text, std::size_t from) noexcept {
    while (from < text.size() && IsWhiteSpace(text[from])) ++from;
    std::size_t end = from;
    while (end < text.size() && !IsWhiteSpace(text[end])) ++end;
    // Passing the returned end back as `from` walks the text: "  go on" gives {2, 4}, then {5, 7},
    // then {7, 7}, where begin equals the size and the walk stops.
    return {from, end};
}

// Matches the whole sentence exactly, unlike IsCorrectAnswer, which looks for a phrase inside the
// sentence.
bool Contains(const std::vector<std::string>& sentences, const std::string& sentence) {
    return std::find(sentences.begin(), sentences.end(), sentence) != sentences.end();
}

// Fire-and-forget: the reward comes even when the game (or the skull) is gone by then.
Engine::Task<> SummonLater(std::shared_ptr<Verrin::Voice::IVoiceSummoningHandler> summoning, Verrin::Common::Prefab reward, float delay) {
    if (delay > 0.0f) co_await Engine::Tasks::Delay(delay, Engine::DelayType::Unscaled);
    summoning->SpawnPrefab(reward, 0.0f);
}

} // namespace

BonewickRiddleHandler::BonewickRiddleHandler() {
    // The function-local static runs the registration once, on the first construction; the comma
    // expression only supplies a value to store.
    static const bool registered = (Engine::ComponentTypes::Register<BonewickRiddleHandler>(), true);
    (void)registered;
}

// Editor data only: the run-time state and the listeners belong to one component.
BonewickRiddleHandler::BonewickRiddleHandler(const BonewickRiddleHandler& other)
    : Engine::SceneComponent(other),
      Engine::IInjectableComponent(other),
      _riddles(other._riddles),
      _rewards(other._rewards),
      _rewardFrequency(other._rewardFrequency),
      _introFirstTimeReaction(other._introFirstTimeReaction),
      _introNthTimeReaction(other._introNthTimeReaction),
      _introFinishedAllReaction(other._introFinishedAllReaction),
      _correctInitialReaction(other._correctInitialReaction),
      _correctTiredReaction(other._correctTiredReaction),
      _correctGivingUpReaction(other._correctGivingUpReaction),
      _correctRewardReactions(other._correctRewardReactions),
      _incorrectInitialReaction(other._incorrectInitialReaction),
      _incorrectTiredReaction(other._incorrectTiredReaction),
      _incorrectGivingUpReaction(other._incorrectGivingUpReaction),
      _dontKnowInitialReaction(other._dontKnowInitialReaction),
      _dontKnowReaction(other._dontKnowReaction),
      _checkupTimeoutRange(other._checkupTimeoutRange),
      _checkUpReactions(other._checkUpReactions),
      _tryAnotherYesReaction(other._tryAnotherYesReaction),
      _tryAnotherNoContinueReaction(other._tryAnotherNoContinueReaction),
      _tryAnotherNoStopReaction(other._tryAnotherNoStopReaction),
      _tryAnotherFinishedAllReaction(other._tryAnotherFinishedAllReaction),
      _repeatRiddleReaction(other._repeatRiddleReaction),
      _tellAnotherReaction(other._tellAnotherReaction),
      _finishedFinalRiddleReaction(other._finishedFinalRiddleReaction),
      _initialAnswerCountThreshold(other._initialAnswerCountThreshold),
      _initialAnswerTimeThreshold(other._initialAnswerTimeThreshold),
      _tiredAnswerCountThreshold(other._tiredAnswerCountThreshold),
      _tiredAnswerTimeThreshold(other._tiredAnswerTimeThreshold),
      _dontKnowUtterances(other._dontKnowUtterances),
      _stopPlayingUtterances(other._stopPlayingUtterances),
      _repeatRiddleUtterances(other._repeatRiddleUtterances),
      _tellAnotherUtterances(other._tellAnotherUtterances) {}

// Repeats the teardown of OnDestroy for a component destroyed without it. After OnDestroy,
// StopListening returns at its flag and TrySetCanceled leaves a completed wait as it is.
BonewickRiddleHandler::~BonewickRiddleHandler() {
    StopListening();
    _destroyed.Cancel();
    if (_userResponseCompletionSource) _userResponseCompletionSource->TrySetCanceled();
}

void BonewickRiddleHandler::Awake() {
    // Without an entity the component stays alive but mute: Say returns at once and InterruptSkull
    // does nothing.
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The riddle handler on '" + sceneObject().name() + "' has no entity proxy on its object; the skull cannot ask riddles.", this);
    // The rest of the class dereferences _saveData without a check, so an empty record stands in
    // here, before PrepareRiddleList reads it.
    if (_saveData == nullptr) {
        Engine::Log::Error("The riddle handler on '" + sceneObject().name() + "' has no riddles record; riddles are not kept.", this);
        _saveData = std::make_shared<RiddlesSaveData>();
    }
    PrepareRiddleList();
}

void BonewickRiddleHandler::OnEnable() {
    // The flag pairs each registration with one removal, so a repeated enable does not subscribe
    // the handlers twice.
    if (_listening) return;
    _listening = true;
    EntityEvents::Implement<&BonewickRiddleHandler::OnUserUtteredIntent>(this, IntentOrder);
    EntityEvents::SubscribeTo<&BonewickRiddleHandler::OnUserFinishedSpeaking>(this, 0);
}

void BonewickRiddleHandler::OnDisable() { StopListening(); }

void BonewickRiddleHandler::OnDestroy() {
    StopListening();
    // The chain unwinds now, while the component still stands; its final step clears the game.
    _destroyed.Cancel();
    if (_userResponseCompletionSource) _userResponseCompletionSource->TrySetCanceled();
}

void BonewickRiddleHandler::StopListening() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&BonewickRiddleHandler::OnUserUtteredIntent>(this);
    EntityEvents::UnsubscribeFrom<&BonewickRiddleHandler::OnUserFinishedSpeaking>(this);
}

// Rebuilds both lookups from the editor data and the save record. Solved and skipped riddles stay
// out of the available list, but every identifier goes into the dictionary so that skipped ones
// can be found again later.
void BonewickRiddleHandler::PrepareRiddleList() {
    _availableRiddles.clear();
    _riddleDictionary.clear();
    for (const Riddle& riddle : _riddles) {
        // These pointers aim into _riddles, so that vector must not grow, shrink or be reassigned
        // while the lists or a game use them. With a duplicate identifier the later riddle takes
        // the dictionary entry.
        _riddleDictionary[riddle.Identifier] = &riddle;
        if (!_saveData->RiddlesFinished.contains(riddle.Identifier) && !_saveData->RiddlesSkipped.contains(riddle.Identifier))
            _availableRiddles.push_back(&riddle);
    }
    const auto ticks = static_cast<uint64_t>(Engine::DateTime::Now().Ticks());
    // Seeds from the low 32 bits of the clock so the order differs between runs; the scope object
    // lives until the shuffle below is done.
    Engine::RandomScope scope(static_cast<int32_t>(static_cast<uint32_t>(ticks & 0xFFFFFFFFu)));
    Verrin::Common::RandomUtil::Shuffle(_availableRiddles);
}

const BonewickRiddleHandler::Riddle* BonewickRiddleHandler::TryGetNewRiddle() {
    // The front riddle is returned but not removed, so repeated calls give the same one until
    // SkipRiddle or FinishRiddle erases it.
    if (!_availableRiddles.empty()) return _availableRiddles.front();
    for (const std::string& identifier : _saveData->RiddlesSkipped) {
        const auto found = _riddleDictionary.find(identifier);
        // A saved identifier that no longer belongs to a riddle is passed over here and then
        // dropped by the clear below.
        if (found != _riddleDictionary.end()) _availableRiddles.push_back(found->second);
    }
    // The skipped riddles are available again, so leaving them in the record would list them in
    // both places.
    _saveData->RiddlesSkipped.clear();
    return _availableRiddles.empty() ? nullptr : _availableRiddles.front();
}

void BonewickRiddleHandler::SkipRiddle(const Riddle& riddle) {
    // Erases by address, so the argument must be the element of _riddles itself and not a copy.
    std::erase(_availableRiddles, &riddle);
    _saveData->RiddlesSkipped.insert(riddle.Identifier);
}

void BonewickRiddleHandler::FinishRiddle(const Riddle& riddle) {
    std::erase(_availableRiddles, &riddle);
    _saveData->RiddlesFinished.insert(riddle.Identifier);
    // With no current riddle, IsCorrectAnswer returns false and the handlers stop judging
    // sentences as answers while the skull offers another riddle.
    _currentRiddle = nullptr;
}

// When the only riddle left has just been skipped, TryGetNewRiddle refills the list from the
// skipped ones and returns that same riddle. The comparison turns this into false, so the caller
// does not ask it again straight away.
bool BonewickRiddleHandler::HasDifferentNextRiddle(const RiddleState& state, const Riddle*& next) {
    next = TryGetNewRiddle();
    return next != nullptr && next != state.Riddle;
}

bool BonewickRiddleHandler::IsCorrectAnswer(std::string_view sentence) const {
    if (_currentRiddle == nullptr) return false;
    int32_t wordCount = 0;
    for (auto word = NextWord(sentence, 0); word.first < sentence.size(); word = NextWord(sentence, word.second)) ++wordCount;
    if (wordCount == 0) return false;
    for (const std::string& phrase : _currentRiddle->Answers) {
        // The number of words in a phrase is its white-space count plus one, which relies on
        // single separators: "a map" has one space, so n is 2.
        const int32_t n = static_cast<int32_t>(std::count_if(phrase.begin(), phrase.end(), IsWhiteSpace)) + 1;
        if (wordCount < n) continue;
        auto first = NextWord(sentence, 0);
        // Slides a window of n words over the sentence. For "is it a map" and "a map", s runs from
        // 0 to 2; at s = 2 the window starts at 6 and ends at 11, and that slice equals the
        // phrase.
        for (int32_t s = 0; s <= wordCount - n; ++s, first = NextWord(sentence, first.second)) {
            auto last = first;
            for (int32_t k = 1; k < n; ++k) last = NextWord(sentence, last.second);
            // Compares the raw slice, so the characters between the words must equal those in the
            // phrase too.
            if (sentence.substr(first.first, last.second - first.first) == phrase) return true;
        }
    }
    return false;
}

bool BonewickRiddleHandler::IsResponsePending() const {
    // The source stays in place after its wait has completed, so has_value alone does not mean
    // that somebody is still waiting.
    return _userResponseCompletionSource.has_value() && !_userResponseCompletionSource->IsCompleted();
}

void BonewickRiddleHandler::Respond(UserResponse response) {
    if (!IsResponsePending()) return;
    // A copy: the chain resumes inside this call and may open a new wait.
    Engine::CompletionSource<UserResponse> pending = *_userResponseCompletionSource;
    // An answer said over the line stops it; before the chain goes on, so its next line is spared.
    InterruptSkull();
    pending.TrySetResult(response);
}

void BonewickRiddleHandler::StartRiddle() {
    if (_isInRoutine) return;
    StartGame(false);
}

// Does not check for a running game; each caller tests _isInRoutine first, and a new caller must
// do the same to keep to one chain.
void BonewickRiddleHandler::StartGame(bool withIntroduction) { RiddleRoutineIntro(withIntroduction).Forget(); }

void BonewickRiddleHandler::Update() {
    if (!IsResponsePending()) return;
    if (!_entity.IsNull() && _entity.Has<Verrin::Speech::IsSpeakingComponent>()) return;
    if (!_userEntity.IsNull() && _userEntity.Entity.Has<Verrin::Speech::IsSpeakingComponent>()) return;
    const float frameTime = Engine::Time::unscaledDeltaTime();
    // Adds up the thinking time that UserAnswer compares with its thresholds. It runs on across
    // several waits for one riddle, while the timeout below is drawn afresh for each wait.
    _waitForResponseTime += frameTime;
    if (_waitForResponseTimeout > 0.0f) {
        _waitForResponseTimeout -= frameTime;
        if (_waitForResponseTimeout < 0.0f) {
            // Must be cleared before Respond: the chain can resume inside that call and draw a new
            // timeout, which a later assignment would wipe out.
            _waitForResponseTimeout = 0.0f;
            Respond(UserResponse::NoResponse);
        }
    }
}

void BonewickRiddleHandler::OnUserUtteredIntent(Verrin::WildWeave::Voice::UserUtteredIntentEvent& uttered) {
    const Verrin::Intents::Intent* intent = uttered.Intent.get();
    if (intent == nullptr) return;
    bool riddleRequest = dynamic_cast<const CharacterIntents::TellMeARiddleIntent*>(intent) != nullptr;
    if (!riddleRequest && dynamic_cast<const CharacterIntents::LetsPlayGameIntent*>(intent) != nullptr) {
        CharacterIntents::LetsPlayGameComponent game;
        riddleRequest = intent->TryGet(game) && game.Game == CharacterIntents::LetsPlayGameIntent::Game::Riddle;
    }
    if (riddleRequest) {
        // Consumed in both cases, whether the request opens a game or only answers a wait, so it
        // does not travel on as an ordinary command.
        EntityEvents::ConsumeEvent();
        if (!_isInRoutine) StartGame(true);
        else Respond(UserResponse::TellMeARiddle);
        return;
    }
    // From here on an intent only matters as a response, so outside a wait it is left unconsumed
    // for other listeners.
    if (!_isInRoutine || !IsResponsePending()) return;
    // ThisIntent is judged against the answers only while a riddle is current; otherwise it falls
    // through to the return and stays unconsumed.
    UserResponse response;
    if (dynamic_cast<const CharacterIntents::YesIntent*>(intent) != nullptr) response = UserResponse::Yes;
    else if (dynamic_cast<const CharacterIntents::NoIntent*>(intent) != nullptr) response = UserResponse::No;
    else if (dynamic_cast<const CharacterIntents::CouldYouRepeatIntent*>(intent) != nullptr) response = UserResponse::Repeat;
    else if (dynamic_cast<const CharacterIntents::ThisIntent*>(intent) != nullptr && _currentRiddle != nullptr)
        response = IsCorrectAnswer(uttered.Text) ? UserResponse::CorrectAnswer : UserResponse::IncorrectAnswer;
    else return;
    EntityEvents::ConsumeEvent();
    Respond(response);
}

void BonewickRiddleHandler::OnUserFinishedSpeaking(Verrin::Speech::UserFinishedSpeakingEvent& finished) {
    const std::string& sentence = finished.Sentence;
    if (Contains(_tellAnotherUtterances, sentence)) {
        if (!_isInRoutine) {
            if (_saveData->RiddlesGiven() > 0) StartGame(true);
        } else {
            Respond(UserResponse::TellAnother);
        }
        // Returns even when no game was started or no wait was open, so a tell-another sentence is
        // not counted as a wrong guess.
        return;
    }
    if (!_isInRoutine || _currentRiddle == nullptr || !IsResponsePending()) return;
    // The order decides ties: a right answer wins over the fixed sentences, and a sentence some
    // other listener consumed is not held against the player. Whatever remains is a wrong guess.
    if (IsCorrectAnswer(sentence)) Respond(UserResponse::CorrectAnswer);
    else if (Contains(_dontKnowUtterances, sentence)) Respond(UserResponse::DontKnow);
    else if (Contains(_stopPlayingUtterances, sentence)) Respond(UserResponse::Stop);
    else if (Contains(_repeatRiddleUtterances, sentence)) Respond(UserResponse::Repeat);
    else if (EntityEvents::WasCurrentEventConsumedDuring()) return;
    else Respond(UserResponse::IncorrectAnswer);
}

Engine::Task<> BonewickRiddleHandler::RiddleRoutineIntro(bool withIntroduction) {
    // Runs however the game ends; the frame can outlive the component.
    struct GameEnd {
        Engine::Handle<BonewickRiddleHandler> owner;
        ~GameEnd() {
            if (BonewickRiddleHandler* handler = owner.Get()) {
                handler->_isInRoutine = false;
                handler->_currentRiddle = nullptr;
            }
        }
    };
    // Set before the event is raised, so a handler that calls StartRiddle from it finds a game
    // running and does not start a second one.
    _isInRoutine = true;
    GameEnd end{Engine::Handle<BonewickRiddleHandler>(this)};
    try {
        GameStartedEvent.Invoke();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("A riddle game-started handler failed: ") + error.what(), this);
    } catch (...) {
        Engine::Log::Error("A riddle game-started handler failed.", this);
    }
    // Nothing available and nothing skipped means that all riddles are solved, or that there are
    // none.
    if (_availableRiddles.empty() && _saveData->RiddlesSkipped.empty()) {
        _saveData->Reset();
        // Must follow the reset, because the list is filtered by what the record holds.
        PrepareRiddleList();
    }
    const Riddle* riddle = TryGetNewRiddle();
    if (riddle == nullptr) {
        // Reached when there are no riddles, or when the record's skipped identifiers match none
        // of them.
        co_await Say(_introFinishedAllReaction);
        co_return;
    }
    if (withIntroduction) {
        if (_hasGivenRiddleThisSession) {
            co_await Say(_introNthTimeReaction);
        } else {
            // Set only on the introduced path, so a game begun through StartRiddle does not use up
            // the first-time line.
            _hasGivenRiddleThisSession = true;
            co_await Say(_introFirstTimeReaction);
        }
    }
    _waitForResponseTime = 0.0f;
    co_await SayRiddle(RiddleState{riddle});
}

Engine::Task<> BonewickRiddleHandler::Say(AudioHandle line) {
    Verrin::Audio::AudioAsset* asset = line.Get();
    // An unset line completes at once, so a missing reaction shortens the game but does not stall
    // it.
    if (asset == nullptr || _entity.IsNull()) co_return;
    AudioClipComponentExtensions::AsNewEntity(*asset).AsUninterruptible(true).SpokenBy(_entity);
    const Engine::CancellationToken token = _destroyed.Token();
    while (!_entity.IsNull() && _entity.Has<Verrin::Speech::IsSpeakingComponent>()) co_await Engine::Tasks::NextFrame(token);
}

// A plain function and not a coroutine, so the new wait exists as soon as it returns, before the
// caller starts its line.
Engine::Task<BonewickRiddleHandler::UserResponse> BonewickRiddleHandler::OpenWait() {
    if (_userResponseCompletionSource) {
        // The copy keeps the old source valid should the chain it resumes replace the member.
        Engine::CompletionSource<UserResponse> old = *_userResponseCompletionSource;
        old.TrySetResult(UserResponse::Canceled);
    }
    _userResponseCompletionSource.emplace();
    return _userResponseCompletionSource->task();
}

float BonewickRiddleHandler::DrawTimeout() const { return Verrin::Common::GetRandom(_checkupTimeoutRange); }

void BonewickRiddleHandler::InterruptSkull() {
    if (!_entity.IsNull()) EntityEvents::Invoke(EntitySpeechInterruptedEvent{}, _entity, Entity::Null);
}

Engine::Task<> BonewickRiddleHandler::SayRiddle(RiddleState state) {
    // Set again on repeats as well, before the audio starts, so an answer spoken over the riddle
    // can already be judged.
    _currentRiddle = state.Riddle;
    co_await SayAndWaitForAnswer(state, state.Riddle->RiddleAudio);
}

Engine::Task<> BonewickRiddleHandler::SayAndWaitForAnswer(RiddleState state, AudioHandle line) {
    // The wait opens before the line so a response during it is kept. The zero timeout stops a
    // leftover countdown from firing meanwhile, and a new one is drawn once the line is over.
    Engine::Task<UserResponse> wait = OpenWait();
    _waitForResponseTimeout = 0.0f;
    co_await Say(line);
    _waitForResponseTimeout = DrawTimeout();
    co_await WaitForRiddleAnswer(state, wait);
}

// Same order as SayAndWaitForAnswer, but the response is read as a reply to the offer of another
// riddle.
Engine::Task<> BonewickRiddleHandler::SayAndTryAnother(RiddleState state, AudioHandle line) {
    Engine::Task<UserResponse> wait = OpenWait();
    _waitForResponseTimeout = 0.0f;
    co_await Say(line);
    _waitForResponseTimeout = DrawTimeout();
    co_await TryAnother(state, wait);
}

// For callers with no line to say first: the countdown starts together with the wait.
Engine::Task<BonewickRiddleHandler::UserResponse> BonewickRiddleHandler::NewWait() {
    Engine::Task<UserResponse> wait = OpenWait();
    _waitForResponseTimeout = DrawTimeout();
    return wait;
}

Engine::Task<> BonewickRiddleHandler::WaitForRiddleAnswer(RiddleState state, std::optional<Engine::Task<UserResponse>> wait) {
    if (!wait) wait = NewWait();
    const UserResponse response = co_await *wait;
    InterruptSkull();
    switch (response) {
    case UserResponse::Canceled:
        co_return;
    case UserResponse::CorrectAnswer:
        state.NumberOfCheckUpsInARow = 0;
        co_await UserAnswer(state, true);
        co_return;
    case UserResponse::IncorrectAnswer:
        state.NumberOfCheckUpsInARow = 0;
        co_await UserAnswer(state, false);
        co_return;
    case UserResponse::DontKnow:
        state.NumberOfCheckUpsInARow = 0;
        ++state.NumberOfIncorrectGuesses;
        // Shares its counter with wrong answers: the first two give the initial line, and from the
        // third on the skull offers another riddle.
        if (state.NumberOfIncorrectGuesses > 2) co_await SayAndTryAnother(state, _dontKnowReaction);
        else co_await SayAndWaitForAnswer(state, _dontKnowInitialReaction);
        co_return;
    case UserResponse::Stop:
        state.NumberOfCheckUpsInARow = 0;
        co_await Say(_tryAnotherNoStopReaction);
        co_return;
    case UserResponse::Repeat:
        state.NumberOfCheckUpsInARow = 0;
        co_await Say(_repeatRiddleReaction);
        co_await SayRiddle(state);
        co_return;
    case UserResponse::TellAnother:
        co_await AskNextRiddle(state, _tellAnotherReaction, true);
        co_return;
    // A yes, a no or a new riddle request does not answer the riddle, so each is handled like
    // silence and leaves the check-up count running.
    case UserResponse::NoResponse:
    case UserResponse::Yes:
    case UserResponse::No:
    case UserResponse::TellMeARiddle:
        co_await CheckUp(state);
        co_return;
    }
}

Engine::Task<> BonewickRiddleHandler::CheckUp(RiddleState state) {
    if (!state.HasCheckedUpOnce) {
        co_await Say(_checkUpReactions.empty() ? AudioHandle() : _checkUpReactions.front());
        state.HasCheckedUpOnce = true;
        co_await SayRiddle(state);
        co_return;
    }
    const int32_t k = ++state.NumberOfCheckUpsInARow;
    const int32_t lines = static_cast<int32_t>(_checkUpReactions.size());
    if (k >= lines) co_return;
    co_await Say(_checkUpReactions[static_cast<std::size_t>(k)]);
    if (k == lines - 1) co_return;
    co_await TryAnother(state);
}

Engine::Task<> BonewickRiddleHandler::AskNextRiddle(RiddleState state, AudioHandle acceptLine, bool skip) {
    // Must come before the search for the next riddle, because the current one may still be at the
    // front of the available list.
    if (skip && !state.HasBeenSolved) SkipRiddle(*state.Riddle);
    const Riddle* next = nullptr;
    if (!HasDifferentNextRiddle(state, next)) {
        co_await Say(_tryAnotherFinishedAllReaction);
        co_return;
    }
    co_await Say(acceptLine);
    _waitForResponseTime = 0.0f;
    // A new RiddleState starts the guesses and check-ups at zero; the thinking time is a member
    // and needs its own reset above.
    co_await SayRiddle(RiddleState{next});
}

Engine::Task<> BonewickRiddleHandler::TryAnother(RiddleState state, std::optional<Engine::Task<UserResponse>> wait) {
    if (!wait) wait = NewWait();
    const UserResponse response = co_await *wait;
    InterruptSkull();
    // After a right answer there is nothing left to repeat or guess, so a repeat request counts as
    // a yes, and everything outside the four accepting responses ends the game.
    if (state.HasBeenSolved) {
        switch (response) {
        case UserResponse::Yes:
        case UserResponse::TellMeARiddle:
        case UserResponse::TellAnother:
        case UserResponse::Repeat:
            co_await AskNextRiddle(state, _tryAnotherYesReaction, false);
            co_return;
        default:
            co_await Say(_tryAnotherNoStopReaction);
            co_return;
        }
    }
    switch (response) {
    case UserResponse::Yes:
    case UserResponse::TellMeARiddle:
    case UserResponse::TellAnother:
        co_await AskNextRiddle(state, _tryAnotherYesReaction, true);
        co_return;
    case UserResponse::Repeat:
        state.NumberOfCheckUpsInARow = 0;
        co_await Say(_repeatRiddleReaction);
        co_await SayRiddle(state);
        co_return;
    case UserResponse::CorrectAnswer:
        co_await UserAnswer(state, true);
        co_return;
    case UserResponse::IncorrectAnswer:
        state.NumberOfCheckUpsInARow = 0;
        co_await UserAnswer(state, false);
        co_return;
    case UserResponse::NoResponse:
        // Silence after the offer returns to the open riddle without a line; the check-up count is
        // kept, so the next silence moves on to the following line.
        co_await WaitForRiddleAnswer(state);
        co_return;
    case UserResponse::Stop:
        co_await Say(_tryAnotherNoStopReaction);
        co_return;
    case UserResponse::No:
    case UserResponse::DontKnow:
    case UserResponse::Canceled:
        co_await SayAndWaitForAnswer(state, _tryAnotherNoContinueReaction);
        co_return;
    }
}

Engine::Task<> BonewickRiddleHandler::UserAnswer(RiddleState state, bool right) {
    if (!right) ++state.NumberOfIncorrectGuesses;
    const int32_t guesses = state.NumberOfIncorrectGuesses;
    const float waited = _waitForResponseTime;
    AnswerPhase phase = AnswerPhase::Initial;
    // The higher thresholds are tested first, and either count or time is enough. With the
    // defaults, the fourth wrong guess or 16 seconds gives Tired, and the seventh wrong guess or
    // 26 seconds gives GivingUp.
    if (guesses > _tiredAnswerCountThreshold || waited > _tiredAnswerTimeThreshold) phase = AnswerPhase::GivingUp;
    else if (guesses > _initialAnswerCountThreshold || waited > _initialAnswerTimeThreshold) phase = AnswerPhase::Tired;

    if (!right) {
        if (phase == AnswerPhase::GivingUp) co_await SayAndTryAnother(state, _incorrectGivingUpReaction);
        else if (phase == AnswerPhase::Tired) co_await SayAndWaitForAnswer(state, _incorrectTiredReaction);
        else co_await SayAndWaitForAnswer(state, _incorrectInitialReaction);
        co_return;
    }

    // Steers TryAnother into its solved branch and keeps AskNextRiddle from recording this riddle
    // as skipped.
    state.HasBeenSolved = true;
    FinishRiddle(*state.Riddle);
    // At least 1, because FinishRiddle has just inserted this riddle, so `finished - 1` below
    // cannot wrap around.
    const std::size_t finished = _saveData->RiddlesFinished.size();
    if (finished >= _riddles.size()) {
        co_await Say(_finishedFinalRiddleReaction);
        co_return;
    }
    AudioHandle line;
    // A frequency below 1 would divide by zero: no rewards then.
    if (_rewardFrequency > 0 && (finished - 1) % static_cast<std::size_t>(_rewardFrequency) == 0) {
        // With a frequency of 3, the first, fourth and seventh solved riddles give indexes 0, 1
        // and 2; past the end of _rewards the ordinary line is used.
        const std::size_t index = (finished - 1) / static_cast<std::size_t>(_rewardFrequency);
        if (index < _rewards.size()) {
            const TimedReaction reaction = Verrin::Common::RandomUtil::GetBetterRandom(_correctRewardReactions);
            // Started before the line is spoken, so the delay runs alongside it; delay and line
            // come from the same entry and must be edited together.
            GiveReward(reaction.Delay, index);
            line = reaction.Reaction;
        }
    }
    // Also covers a reward entry without audio: the reward is still summoned, and the line for the
    // phase is said instead.
    if (line.Get() == nullptr) {
        line = phase == AnswerPhase::GivingUp ? _correctGivingUpReaction
             : phase == AnswerPhase::Tired    ? _correctTiredReaction
                                              : _correctInitialReaction;
    }
    co_await SayAndTryAnother(state, line);
}

void BonewickRiddleHandler::GiveReward(float delay, std::size_t index) {
    if (_summoningHandler == nullptr) {
        Engine::Log::Error("The riddle handler on '" + sceneObject().name() + "' has no summoning service; the reward is not given.", this);
        return;
    }
    // The service pointer, the prefab and the delay are passed by value into the coroutine's
    // frame, so it does not reach back into this component after the wait.
    SummonLater(_summoningHandler, _rewards[index], delay).Forget();
}

} // namespace WildWeave
