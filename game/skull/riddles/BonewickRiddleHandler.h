#pragma once
// The skull's riddle game, played by voice, as one chain of asynchronous steps at a time.
//
// A game begins on a riddle request (TellMeARiddleIntent, or LetsPlayGameIntent for the riddle game),
// on a tell-another sentence once at least one riddle was ever solved or skipped, or by StartRiddle()
// (without the introduction line). GameStartedEvent is raised first, before anything is said; a
// handler's exception is logged and the game goes on.
//
// Listening (while enabled): UserUtteredIntentEvent in the During band at IntentOrder (before the
// command dispatcher), UserFinishedSpeakingEvent in the After band at order 0 (after the classifier;
// never consumed). The first response set for a wait wins, so one sentence yields one response. An
// answer matches when the sentence holds one of the current riddle's answer phrases as whole,
// consecutive words (ordinal, case-sensitive); while the skull offers another riddle after a right
// answer, only intents are understood.
//
// Silence is counted in unscaled time only while neither the skull's entity nor the player's has an
// enabled IsSpeakingComponent; a draw from _checkupTimeoutRange of it gives NoResponse. Each response
// first interrupts the skull's line (EntitySpeechInterruptedEvent), so an answer said during the riddle
// counts and stops it.
//
// Solved and skipped riddles live in the "riddles" record: skipped ones come back only after all the
// others; when every riddle is solved, the next game resets the record and shuffles all riddles anew.
// Every _rewardFrequency-th solved riddle from the first earns the next of _rewards, summoned free
// through IVoiceSummoningHandler after the reward line's delay (even if the game has ended by then).
//
// Destroying the component cancels the chain (its final step still clears the game); disabling it
// stops the listeners and the timer, so a running game waits. The skull's entity is the entity proxy
// of the component's object. Injected: RiddlesSaveData, UserEntity, IVoiceSummoningHandler.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "game/save/RiddlesSaveData.h"
#include "game/user/UserEntity.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"
#include "packages/speech/SpeechEvents.h"
#include "packages/voice/IVoiceSummoningHandler.h"

namespace WildWeave {

class BonewickRiddleHandler final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t IntentOrder = -100;

    using RiddlesSaveData = Verrin::WildWeave::Save::RiddlesSaveData;
    using AudioHandle = Engine::Handle<Verrin::Audio::AudioAsset>;

    struct Riddle {
        std::string Identifier;
        AudioHandle RiddleAudio;
        // Each one or more words separated by single white-space characters.
        std::vector<std::string> Answers;
    };

    struct TimedReaction {
        AudioHandle Reaction;
        float Delay = 0.0f;
    };

    enum class UserResponse : int32_t {
        Canceled = 0,
        NoResponse = 1,
        Yes = 2,
        No = 3,
        DontKnow = 4,
        IncorrectAnswer = 5,
        CorrectAnswer = 6,
        TellMeARiddle = 7,
        Stop = 8,
        Repeat = 9,
        TellAnother = 10,
    };

    enum class AnswerPhase : int32_t { Initial = 0, Tired = 1, GivingUp = 2 };

    struct RiddleState {
        const BonewickRiddleHandler::Riddle* Riddle = nullptr;
        int32_t NumberOfIncorrectGuesses = 0;
        bool HasBeenSolved = false;
        bool HasCheckedUpOnce = false;
        int32_t NumberOfCheckUpsInARow = 0;
    };

    BonewickRiddleHandler();
    BonewickRiddleHandler(const BonewickRiddleHandler& other);
    ~BonewickRiddleHandler() override;

    void InjectMembers(Engine::DI::Injector& in) override { 
        in(_saveData);
        in(_userEntity);
        in(_summoningHandler);
    }
    void SetSaveData(std::shared_ptr<RiddlesSaveData> saveData) { _saveData = std::move(saveData); }
    void SetUserEntity(Verrin::WildWeave::Entities::UserEntity user) { _userEntity = user; }
    void SetSummoningHandler(std::shared_ptr<Verrin::Voice::IVoiceSummoningHandler> handler) { _summoningHandler = std::move(handler); }

    // Begins a game without the introduction line when none runs; returns at once.
    void StartRiddle();
    // Raised at the beginning of every game, before anything is said.
    Engine::CallbackList<void()> GameStartedEvent;

    bool IsInRoutine() const noexcept { return _isInRoutine; }
    const Riddle* CurrentRiddle() const noexcept { return _currentRiddle; }
    // The riddles still to ask, in asking order.
    const std::vector<const Riddle*>& AvailableRiddles() const noexcept { return _availableRiddles; }
    // Whether the sentence holds one of the current riddle's answers as whole consecutive words.
    bool IsCorrectAnswer(std::string_view sentence) const;

    // Editor data.
    std::vector<Riddle> _riddles;
    std::vector<Verrin::Common::Prefab> _rewards;
    int32_t _rewardFrequency = 3;
    AudioHandle _introFirstTimeReaction;
    AudioHandle _introNthTimeReaction;
    AudioHandle _introFinishedAllReaction;
    AudioHandle _correctInitialReaction;
    AudioHandle _correctTiredReaction;
    AudioHandle _correctGivingUpReaction;
    std::vector<TimedReaction> _correctRewardReactions;
    AudioHandle _incorrectInitialReaction;
    AudioHandle _incorrectTiredReaction;
    AudioHandle _incorrectGivingUpReaction;
    AudioHandle _dontKnowInitialReaction;
    AudioHandle _dontKnowReaction;
    Verrin::Common::Range _checkupTimeoutRange{7.0f, 9.0f};
    std::vector<AudioHandle> _checkUpReactions;
    AudioHandle _tryAnotherYesReaction;
    AudioHandle _tryAnotherNoContinueReaction;
    AudioHandle _tryAnotherNoStopReaction;
    AudioHandle _tryAnotherFinishedAllReaction;
    AudioHandle _repeatRiddleReaction;
    AudioHandle _tellAnotherReaction;
    AudioHandle _finishedFinalRiddleReaction;
    int32_t _initialAnswerCountThreshold = 3;
    float _initialAnswerTimeThreshold = 15.0f;
    int32_t _tiredAnswerCountThreshold = 6;
    float _tiredAnswerTimeThreshold = 25.0f;
    std::vector<std::string> _dontKnowUtterances;
    std::vector<std::string> _stopPlayingUtterances;
    std::vector<std::string> _repeatRiddleUtterances;
    std::vector<std::string> _tellAnotherUtterances;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void PrepareRiddleList();
    const Riddle* TryGetNewRiddle();
    void SkipRiddle(const Riddle& riddle);
    void FinishRiddle(const Riddle& riddle);
    bool HasDifferentNextRiddle(const RiddleState& state, const Riddle*& next);
    void Respond(UserResponse response);
    bool IsResponsePending() const;
    void StartGame(bool withIntroduction);
    void StopListening();

    void OnUserUtteredIntent(Verrin::WildWeave::Voice::UserUtteredIntentEvent& uttered);
    void OnUserFinishedSpeaking(Verrin::Speech::UserFinishedSpeakingEvent& finished);

    Engine::Task<> RiddleRoutineIntro(bool withIntroduction);
    Engine::Task<> Say(AudioHandle line);
    // Completes the old pending response with Canceled and makes a new one.
    Engine::Task<UserResponse> OpenWait();
    Engine::Task<UserResponse> NewWait();
    float DrawTimeout() const;
    void InterruptSkull();
    Engine::Task<> SayRiddle(RiddleState state);
    Engine::Task<> SayAndWaitForAnswer(RiddleState state, AudioHandle line);
    Engine::Task<> SayAndTryAnother(RiddleState state, AudioHandle line);
    Engine::Task<> WaitForRiddleAnswer(RiddleState state, std::optional<Engine::Task<UserResponse>> wait = std::nullopt);
    Engine::Task<> TryAnother(RiddleState state, std::optional<Engine::Task<UserResponse>> wait = std::nullopt);
    Engine::Task<> CheckUp(RiddleState state);
    Engine::Task<> AskNextRiddle(RiddleState state, AudioHandle acceptLine, bool skip);
    Engine::Task<> UserAnswer(RiddleState state, bool right);
    void GiveReward(float delay, std::size_t index);

    std::shared_ptr<RiddlesSaveData> _saveData;
    Verrin::WildWeave::Entities::UserEntity _userEntity;
    std::shared_ptr<Verrin::Voice::IVoiceSummoningHandler> _summoningHandler;
    Verrin::Entities::Entity _entity;

    bool _isInRoutine = false;
    const Riddle* _currentRiddle = nullptr;
    std::optional<Engine::CompletionSource<UserResponse>> _userResponseCompletionSource;
    float _waitForResponseTimeout = 0.0f;
    float _waitForResponseTime = 0.0f;
    bool _hasGivenRiddleThisSession = false;
    std::unordered_map<std::string, const Riddle*> _riddleDictionary;
    std::vector<const Riddle*> _availableRiddles;
    // Cancelled when the component is destroyed: ends the chain.
    Engine::CancellationSource _destroyed;
    bool _listening = false;
};

} // namespace WildWeave
