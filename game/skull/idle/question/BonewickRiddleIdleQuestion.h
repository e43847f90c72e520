#pragma once
// The skull's idle question: once bored, it asks whether the player wants a riddle, and on a yes starts
// the riddle game without its introduction (BonewickRiddleHandler on the same object).
//
// Offered on the sibling BonewickIdleBehaviorManager with _weight while enabled, the question not yet
// asked nor a riddle game begun in this run (SessionSave) and the microphone may be used; it follows
// the microphone flag until it is done. Any riddle game begun (GameStartedEvent) marks it done,
// withdraws it and ends a running question quietly.
//
// Triggered, the question marks itself done and withdraws, says _questionAudio, then waits for a
// YesIntent or NoIntent (every UserUtteredIntentEvent is heard in the During band at IntentOrder, never
// consumed; other intents change nothing) for _responseTimeout seconds of game time. An answer stops
// that timeout, so a slow reply is never cut off by it. Yes: _positiveAnswerReaction, then StartRiddle.
// No: _negativeAnswerReaction. No answer in time: it ends silently. Each line is an uninterruptible
// sound entity spoken by the skull's entity, waited for while the entity has an enabled
// IsSpeakingComponent (a refused line ends the wait at once); a missing line is skipped. Disabling ends
// the question quietly.
//
// The skull's entity is its object's entity proxy; the manager and the handler are found on the same
// object (on Awake). Injected: SessionSave, MicrophoneSettingsSessionSaveData. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/skull/idle/BonewickIdleBehaviorManager.h"
#include "game/skull/idle/IIdleBehavior.h"
#include "game/skull/riddles/BonewickRiddleHandler.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"
#include "packages/saving/SessionSaveData.h"

namespace WildWeave {

class BonewickRiddleIdleQuestion final : public Engine::SceneComponent, public Engine::IInjectableComponent, public IIdleBehavior {
public:
    static constexpr int32_t IntentOrder = 0;

    // Whether the question was asked or a riddle game begun in this run.
    class SessionSave final : public Verrin::Saving::SessionSaveData {
    public:
        bool HasPlayedRiddleOrAskedQuestion = false;

    protected:
        void Reset() override { HasPlayedRiddleOrAskedQuestion = false; }
    };

    using AudioHandle = Engine::Handle<Verrin::Audio::AudioAsset>;
    using MicrophoneSettings = Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData;

    BonewickRiddleIdleQuestion();
    static void CopyFields(const BonewickRiddleIdleQuestion& from, BonewickRiddleIdleQuestion& to);
    ~BonewickRiddleIdleQuestion() override;

    void InjectMembers(Engine::DI::Injector& in) override {
        in(_sessionSave);
        in(_micSaveData);
    }
    void SetSessionSave(std::shared_ptr<SessionSave> save) { _sessionSave = std::move(save); }
    void SetMicSaveData(std::shared_ptr<MicrophoneSettings> mic) { _micSaveData = std::move(mic); }

    void TriggerIdleBehavior() override;

    // A question is waiting for its yes or no.
    bool IsWaitingForAnswer() const noexcept { return _userResponseCompletionSource && !_userResponseCompletionSource->IsCompleted(); }
    // A question sequence runs (asking, waiting or replying).
    bool IsAsking() const noexcept { return _asking; }

    // Editor data.
    AudioHandle _questionAudio;
    AudioHandle _positiveAnswerReaction;
    AudioHandle _negativeAnswerReaction;
    float _weight = 0.5f;
    float _responseTimeout = 30.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Done() const noexcept { return _sessionSave != nullptr && _sessionSave->HasPlayedRiddleOrAskedQuestion; }
    bool MicrophoneCanBeUsed() const noexcept { return _micSaveData != nullptr && _micSaveData->MicrophoneCanBeUsed(); }
    void Offer(bool offered);
    void Subscribe();
    void Unsubscribe();
    void CancelSequence();
    void OnMicrophoneFlagChanged();
    void OnRiddleGameStarted();
    void OnUserUtteredIntent(Verrin::WildWeave::Voice::UserUtteredIntentEvent& uttered);

    Engine::Task<> QuestionSequence(Engine::CancellationToken token);
    Engine::Task<> Say(AudioHandle line, Engine::CancellationToken token);
    Engine::Task<> AnswerTimeout(Engine::CancellationToken token);

    std::shared_ptr<SessionSave> _sessionSave;
    std::shared_ptr<MicrophoneSettings> _micSaveData;
    Engine::Handle<BonewickIdleBehaviorManager> _idleBehaviorManager;
    Engine::Handle<BonewickRiddleHandler> _riddleHandler;
    Verrin::Entities::Entity _entity;
    std::optional<Engine::CompletionSource<bool>> _userResponseCompletionSource;
    Engine::CancellationSource _cancellationTokenSource;
    // The pending answer's timeout alone: stopped by the answer.
    Engine::CancellationSource _timeoutSource;
    Engine::Handle<BonewickRiddleHandler> _subscribedHandler;
    bool _subscribed = false;
    bool _asking = false;
};

} // namespace WildWeave
