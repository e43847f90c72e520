/*
 * Cuts the looping microphone capture into recordings and hands them to listeners as 16-bit PCM.
 * SetIsActive flips a process-wide flag, which Update turns into a MicInput listener. While
 * listening, Update opens a recording on push-to-talk or sustained loudness, copies the new
 * samples, and closes it on silence, at the duration limit, or when recording is no longer
 * allowed. StartWriting and StopWriting bracket a recording and its speaking mark on the user.
 * Awake must run before Update, because it sizes the conversion buffer.
 */
#include "game/speech/SpeechMicInput.h"

#include <algorithm>
#include <exception>
#include <span>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/save/MicSaveData.h"
#include "game/speech/MicInput.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/MicrophonePermission.h"
#include "packages/speech/PcmSamples.h"
#include "packages/speech/VoiceUserComponents.h"

namespace Verrin::WildWeave::Speech {

namespace {
// The flag is independent of any component, so the gate can be switched before one exists. The
// handle refers to the component that woke last, through which SetIsActive finds the user.
struct SpeechMicInputStaticState {
    bool isActive = false;
    Engine::Handle<SpeechMicInput> instance;
};

SpeechMicInputStaticState& SpeechMicInputStatics() {
    return Engine::EngineState::Get<SpeechMicInputStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

bool SpeechMicInput::IsActive() noexcept { return SpeechMicInputStatics().isActive; }

using Verrin::Speech::CanSpeakComponent;
using Verrin::Speech::IsSpeakingComponent;
using Verrin::Speech::MuteUserComponent;
using Verrin::Speech::PushToTalkActiveComponent;

SpeechMicInput::SpeechMicInput() {
    static const bool registered = (Engine::ComponentTypes::Register<SpeechMicInput>(&SpeechMicInput::CopyFields), true);
    (void)registered;
}

// Copies the settings alone; the user, the records and the recording state stay with the source.
void SpeechMicInput::CopyFields(const SpeechMicInput& from, SpeechMicInput& to) {
    to._maxRecordDuration = from._maxRecordDuration;
    to._quietDurationToStop = from._quietDurationToStop;
    to._durationRequiredToRecord = from._durationRequiredToRecord;
    to._startRecordingOnAwake = from._startRecordingOnAwake;
}

void SpeechMicInput::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userEntities);
    in.Optional(_userInfo);
    in.Optional(_micSaveData);
    in.Optional(_pushToTalkAction, Engine::DI::BindingId(Input::InputActionIds::PushToTalk));
}

void SpeechMicInput::SetDurations(float maxRecordDuration, float quietDurationToStop, float durationRequiredToRecord) {
    // The negated comparisons also reject NaN, and they run before any assignment, so a throw
    // leaves all three durations as they were. Zero passes for the last two; a quiet duration of
    // zero ends a recording on its first quiet frame.
    if (!(maxRecordDuration > 0) || !(quietDurationToStop >= 0) || !(durationRequiredToRecord >= 0))
        throw Engine::ArgumentOutOfRangeException("maxRecordDuration", "the gate's durations must be positive");
    _maxRecordDuration = maxRecordDuration;
    _quietDurationToStop = quietDurationToStop;
    _durationRequiredToRecord = durationRequiredToRecord;
}

void SpeechMicInput::SetReferences(Entities::Entity user, std::shared_ptr<Save::MicSaveData> micSaveData,
                                   std::shared_ptr<Input::IInputAction_Boolean> pushToTalk,
                                   std::shared_ptr<Scene::User::IUserInfo> userInfo) {
    _userEntity = user;
    _micSaveData = std::move(micSaveData);
    _pushToTalkAction = std::move(pushToTalk);
    _userInfo = std::move(userInfo);
}

Entities::Entity SpeechMicInput::User() const {
    if (_userEntities != nullptr && !_userEntities->User.IsNull()) return _userEntities->User;
    return _userEntity;
}

void SpeechMicInput::SetIsActive(bool value) {
    SpeechMicInputStaticState& s = SpeechMicInputStatics();
    // An unchanged value does not touch the user's component, which is why Awake writes the
    // current flag to the user itself.
    if (value == s.isActive) return;
    s.isActive = value;
    if (SpeechMicInput* gate = s.instance.Get()) {
        const Entities::Entity user = gate->User();
        if (!user.IsNull()) user.Set<CanSpeakComponent>(value);
    }
}

bool SpeechMicInput::UsePushToTalk() const {
    // Without the settings record, loudness detection is used.
    if (_micSaveData == nullptr) return false;
    const bool vr = _userInfo != nullptr && _userInfo->IsVR();
    return vr ? _micSaveData->UsePushToTalkInVR() : _micSaveData->UsePushToTalkInScreen();
}

bool SpeechMicInput::Held() const {
    if (_pushToTalkAction != nullptr && _pushToTalkAction->GetState(Input::InputSource::Any)) return true;
    const Entities::Entity user = User();
    return !user.IsNull() && user.Has<PushToTalkActiveComponent>();
}

void SpeechMicInput::Awake() {
    SpeechMicInputStaticState& s = SpeechMicInputStatics();
    s.instance = Engine::Handle<SpeechMicInput>(this);
    if (const Entities::Entity user = User(); !user.IsNull()) user.Set<CanSpeakComponent>(s.isActive);
    // Two bytes per 16-bit sample. CopyCapture limits its chunks to the same capacity, so a
    // conversion fits.
    _convertedSamples.assign(static_cast<std::size_t>(ConvertedSampleCapacity) * 2, 0);
    if (_startRecordingOnAwake) SetIsActive(true);
}

void SpeechMicInput::StopListening() {
    if (!_isRecording) return;
    _isRecording = false;
    MicInput::StopRecording(this);
}

void SpeechMicInput::Update() {
    if (IsActive() && !_isRecording) {
        _isRecording = true;
        MicInput::StartRecording(this);
        _samples.assign(static_cast<std::size_t>(MicInput::SampleCount), 0.0f);
    } else if (!IsActive() && _isRecording) {
        // The recording is closed before the listener is withdrawn, so listeners get their finish
        // event first.
        StopWriting();
        StopListening();
    }
    // During a pause the timers and the copying stand still, while the capture listener stays
    // registered.
    if (!_isRecording || Common::VerrinTime::IsPaused()) return;
    if (!Verrin::Speech::MicrophonePermission::MayRecord()) {
        // The listener stays registered here, so MicInput can resume capture by itself once
        // recording is allowed again.
        StopWriting();
        _listenBeforeRecordTime = 0;
        return;
    }

    const float dt = Engine::Time::unscaledDeltaTime();
    const float sensitivity = _micSaveData != nullptr ? _micSaveData->MicrophoneSensitivity() : 0.005f;
    const bool loud = MicInput::AverageLoudness() >= sensitivity;
    const bool pushToTalk = UsePushToTalk();

    if (!_isWriting) {
        if (pushToTalk && Held()) {
            StartWriting(0);
            _recordTime = 0;
            _quietTime = 0;
        }
        if (!pushToTalk && loud) {
            _listenBeforeRecordTime += dt;
            if (_listenBeforeRecordTime >= _durationRequiredToRecord) {
                // The speech that triggered detection is already in the capture buffer, so the
                // recording starts back in time by the detection period plus a margin. Starting at
                // the current position would cut off the first sounds.
                StartWriting(_listenBeforeRecordTime + PreRollBeyondDetection);
                _listenBeforeRecordTime = 0;
                _recordTime = 0;
                _quietTime = 0;
            }
        } else {
            // Loudness must be unbroken: with 0.2 s required, 0.15 s of sound followed by one
            // quiet frame starts again from zero.
            _listenBeforeRecordTime = 0;
        }
        return;
    }

    _recordTime += dt;
    // If the button is still held or the sound goes on, a later frame opens a new recording, so
    // long speech is split into several.
    if (_recordTime > _maxRecordDuration) {
        StopWriting();
        return;
    }
    // Releasing push-to-talk does not end the recording at once; the quiet duration must still run
    // out. Without an input action, loudness decides.
    const bool alive = (pushToTalk && _pushToTalkAction != nullptr) ? Held() : loud;
    if (alive) {
        _quietTime = 0;
    } else {
        _quietTime += dt;
        if (_quietTime >= _quietDurationToStop) {
            StopWriting();
            return;
        }
    }
    CopyCapture();
}

void SpeechMicInput::CopyCapture() {
    const int32_t end = MicInput::Position();
    int32_t from = _prevPosition;
    // The capture position has wrapped past the end of the buffer. With _prevPosition 31000 and
    // end 500, from becomes -1000 and n is 1500; after copying, _prevPosition is 32500 % 32000 =
    // 500. Equal positions give n = 0 and nothing is sent.
    if (from > end) from -= MicInput::SampleCount;
    int32_t n = end - from;
    while (n >= 1) {
        const int32_t chunk = std::min(n, ConvertedSampleCapacity);
        const std::span<float> window = std::span<float>(_samples).first(static_cast<std::size_t>(chunk));
        MicInput::GetData(window, _prevPosition);
        Verrin::Speech::ConvertToPcm16(window, MicInput::MicVolumeMultiplier(), _convertedSamples,
                                       static_cast<std::size_t>(chunk));
        bool failed = false;
        WriteSampleEvent.InvokeGuarded(
            [&](const std::exception& e) {
                Engine::Log::Exception(e, this);
                failed = true;
            },
            _convertedSamples, chunk * 2);
        if (failed) StopWriting();
        _prevPosition = (_prevPosition + chunk) % MicInput::SampleCount;
        n -= chunk;
    }
}

void SpeechMicInput::StartWriting(float timeOffset) {
    // A pre-roll is kept inside the capture buffer.
    const int32_t back = std::min(static_cast<int32_t>(timeOffset * MicInput::SampleFrequency), MicInput::SampleCount - 1);
    // For example, 0.5 s is 8000 samples; at position 3000 that gives -5000, which wraps to 27000.
    // The limit of one sample less than the buffer matters because a full 32000 would land on the
    // current position and look like no data.
    _prevPosition = MicInput::Position() - back;
    if (_prevPosition < 0) _prevPosition += MicInput::SampleCount;
    _isWriting = true;
    const Entities::Entity user = User();
    // A muted user is recorded all the same but is not marked as speaking.
    if (!user.IsNull() && !user.Has<MuteUserComponent>()) user.WantToAdd<IsSpeakingComponent>(this);
}

void SpeechMicInput::StopWriting() {
    if (!_isWriting) return;
    // Cleared before the event, so a listener that leads back here returns at once and the finish
    // is raised once per recording. The guarded call logs exceptions, so the speaking mark is
    // still withdrawn.
    _isWriting = false;
    FinishedWritingEvent.InvokeGuarded([this](const std::exception& e) { Engine::Log::Exception(e, this); });
    const Entities::Entity user = User();
    if (!user.IsNull()) user.WantToRemove<IsSpeakingComponent>(this);
}

void SpeechMicInput::OnDisable() {
    StopWriting();
    StopListening();
    // Switches the gate off for the whole process, not just for this component; it stays off until
    // something calls SetIsActive(true).
    SetIsActive(false);
}

} // namespace Verrin::WildWeave::Speech
