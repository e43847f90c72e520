/*
 * Records the microphone into one clip shared by all MicInput components and measures its loudness
 * for the level and sentence checks. Capture starts when a listener asks and recording is
 * permitted; it stops when the last listener leaves, permission goes or the device changes. Once a
 * frame, the first component to update starts a capture that is due, checks it for a stall and
 * then measures loudness at the new position. The shared data sits in one Capture record, while
 * each component keeps its own subscriptions and device-change timing.
 */
#include "game/speech/MicInput.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/save/MicSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "packages/speech/MicrophonePermission.h"
#include "packages/speech/VanticMicrophone.h"

namespace Verrin::WildWeave::Speech {

using Verrin::Speech::MicrophonePermission;

namespace {

struct Capture {
    std::unique_ptr<Verrin::Speech::IMicrophone> microphone = std::make_unique<Verrin::Speech::VanticMicrophone>();
    std::vector<const void*> listeners;
    // Held as handles because the clip and the source can be destroyed elsewhere; users call Get()
    // and check for null.
    Engine::Handle<Engine::AudioClip> recordClip;
    Engine::Handle<Engine::AudioSource> audioSource;
    float minLatencyAchieved = 0;
    float sentenceCounter = 0;
    float gracePeriod = 1.0f;
    bool sentenceActivated = false;
    float micVolumeMultiplier = 1.0f;
    int32_t position = 0;
    int32_t stuckFrameCount = 0;
    int32_t stuckRetryAttempts = 0;
    float averageLoudness = 0;
    bool isRecording = false;
    int32_t updatedFrame = -1;
    std::vector<float> samples = std::vector<float>(MicInput::LoudnessWindow); // the loudness window, reused
    Engine::CallbackList<void()> sentenceFinishEvent;
};

Capture& State() { return Engine::EngineState::Get<Capture>(Engine::TeardownRank::Services); }

void AttachPlayback(Capture& c) {
    Engine::AudioSource* source = c.audioSource.Get();
    Engine::AudioClip* clip = c.recordClip.Get();
    if (source == nullptr || clip == nullptr) return;
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetVolume(c.micVolumeMultiplier);
    source->Play();
}

// Returns quietly when already recording, not permitted or without a device, so callers may repeat
// the call. isRecording is set last, so a null clip or an exception leaves the capture marked as
// stopped.
void StartCapture() {
    Capture& c = State();
    if (c.isRecording || !MicrophonePermission::MayRecord()) return;
    // Without a capture device it waits for one (Update starts it then), as a scene's first start
    // does, rather than an error at each start.
    if (c.microphone->GetMicrophoneNames().empty()) return;
    try {
        if (c.recordClip.Get() == nullptr) {
            Engine::AudioClip* clip = c.microphone->Start(2, MicInput::SampleFrequency);
            if (clip == nullptr) {
                Engine::Log::Error("Failed to start microphone.");
                return;
            }
            c.recordClip = Engine::Handle<Engine::AudioClip>(clip);
        }
        AttachPlayback(c);
        c.isRecording = true;
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
    }
}

// A second call does nothing. The listeners stay registered, which lets Update start the capture
// again once it may record.
void StopCapture() {
    Capture& c = State();
    if (!c.isRecording) return;
    c.isRecording = false;
    c.microphone->Stop();
    // The handle is cleared and the source lets go of the clip before the clip is destroyed, so
    // playback is not left holding a destroyed object.
    Engine::AudioClip* clip = c.recordClip.Get();
    c.recordClip = {};
    Engine::AudioSource* source = c.audioSource.Get();
    if (source != nullptr) {
        source->Stop();
        source->SetClip(nullptr);
    }
    if (clip != nullptr) Engine::Object::DestroyImmediate(clip);
}

void CaptureUpdate() {
    Capture& c = State();
    if (!c.isRecording) return;
    if (!MicrophonePermission::MayRecord()) {
        StopCapture();
        return;
    }
    c.microphone->Update();
    const int32_t p = c.microphone->GetCurrentPosition();
    // An unmoved position counts as a stall. After StuckFrameThreshold such frames in a row the
    // capture is restarted, at most MaxStuckRetryAttempts times until Awake or regained focus
    // clears the tally; after that, the else branch holds the frame count at 0.
    if (p == c.position && c.stuckRetryAttempts < MicInput::MaxStuckRetryAttempts) {
        if (++c.stuckFrameCount >= MicInput::StuckFrameThreshold) {
            c.stuckFrameCount = 0;
            ++c.stuckRetryAttempts;
            StopCapture();
            StartCapture();
        }
    } else {
        c.stuckFrameCount = 0;
    }
    c.position = p;
    const float t = static_cast<float>(p) / MicInput::SampleFrequency;
    Engine::AudioSource* source = c.audioSource.Get();
    // minLatencyAchieved starts at 0, so with a position of zero or more this cannot hold until
    // the drift check below stores a larger deviation. Playback then restarts from 0 once the
    // position, in seconds, is at least MIN_LATENCY and still under that value.
    if (t >= MicInput::MIN_LATENCY && t < c.minLatencyAchieved) {
        c.minLatencyAchieved = t;
        if (source != nullptr) {
            source->Stop();
            source->SetTime(0);
            source->Play();
        }
        return;
    }
    if (source != nullptr) {
        const float playback = source->time() * MicInput::SampleFrequency;
        const float d = std::fabs(playback - static_cast<float>(p)) / MicInput::SampleFrequency;
        if (d > MicInput::MAX_DEVIANCE) c.minLatencyAchieved = d;
    }
}

void LoudnessUpdate() {
    Capture& c = State();
    if (!c.isRecording) {
        c.averageLoudness = 0;
        return;
    }
    // In C++ % keeps the sign of the dividend, so a position below LoudnessWindow gives a negative
    // start, and adding SampleCount wraps it round. At position 0 the window begins LoudnessWindow
    // samples before the end.
    int32_t start = (c.position - MicInput::LoudnessWindow) % MicInput::SampleCount;
    if (start < 0) start += MicInput::SampleCount;
    c.microphone->GetData(c.samples, start);
    float sum = 0;
    for (float s : c.samples) sum += std::fabs(s);
    // The mean of the absolute samples, scaled: 0.5, -0.5, 0, 0 gives 0.25, and a multiplier of 2
    // makes it 0.5.
    c.averageLoudness = sum / static_cast<float>(c.samples.size()) * c.micVolumeMultiplier;
}

} // namespace

int32_t MicInput::Position() noexcept { return State().position; }
float MicInput::AverageLoudness() noexcept { return State().averageLoudness; }
void MicInput::SetAverageLoudness(float value) noexcept { State().averageLoudness = value; }
bool MicInput::IsRecording() noexcept { return State().isRecording; }
void MicInput::SetIsRecording(bool value) noexcept { State().isRecording = value; }
float MicInput::MicVolumeMultiplier() noexcept { return State().micVolumeMultiplier; }
void MicInput::SetMicVolumeMultiplier(float value) {
    State().micVolumeMultiplier = value;
    if (Engine::AudioSource* source = State().audioSource.Get()) source->SetVolume(value);
}
Verrin::Speech::MicMuteStatus MicInput::MicMuteStatus() { return State().microphone->GetMuteStatus(); }
std::optional<float> MicInput::UserSpecifiedMicGain() {
    float gain = 0;
    if (!State().microphone->TryGetUserSpecifiedGain(gain)) return std::nullopt;
    return gain;
}
std::vector<std::string> MicInput::GetMicrophoneNames() { return State().microphone->GetMicrophoneNames(); }
std::string MicInput::GetDefaultMicrophone() { return State().microphone->GetCurrentDefaultMicrophone(); }

// The pointer is only compared, not dereferenced, and null counts as a listener too: Awake
// registers it. A repeated call adds no second entry but still tries to start the capture.
void MicInput::StartRecording(const void* listener) {
    Capture& c = State();
    if (!HasListener(listener)) c.listeners.push_back(listener);
    StartCapture();
}

void MicInput::StopRecording(const void* listener) {
    Capture& c = State();
    const auto found = std::find(c.listeners.begin(), c.listeners.end(), listener);
    if (found == c.listeners.end()) return;
    c.listeners.erase(found);
    if (c.listeners.empty()) StopCapture();
}

bool MicInput::HasListener(const void* listener) {
    const Capture& c = State();
    return std::find(c.listeners.begin(), c.listeners.end(), listener) != c.listeners.end();
}

void MicInput::GetData(std::span<float> samples, int32_t offsetSamples) { State().microphone->GetData(samples, offsetSamples); }

float MicInput::GetMicLevel() noexcept { return IsRecording() ? AverageLoudness() * LevelFactor : 0.0f; }

// Needs one call per frame, since each call adds or subtracts one deltaTime. Talking builds up
// sentenceCounter and sets gracePeriod back to silenceTime; with a sentence active, the grace
// period runs down, and once it is used up without talk the event is raised.
void MicInput::HasMadeASentence(float sensitivity, float silenceTime) {
    Capture& c = State();
    const float dt = Engine::Time::deltaTime();
    if (IsTalkingNormal()) {
        c.sentenceCounter += dt;
        c.gracePeriod = silenceTime;
    } else if (c.gracePeriod <= 0 && c.sentenceActivated) {
        c.sentenceFinishEvent.Invoke();
        c.sentenceActivated = false;
        c.sentenceCounter = 0;
        c.gracePeriod = 0.5f;
    }
    if (c.sentenceCounter >= sensitivity && !c.sentenceActivated && GetMicLevel() < silenceTime) c.sentenceActivated = true;
    if (c.sentenceActivated) c.gracePeriod -= dt;
    else if (GetMicLevel() < silenceTime) c.sentenceCounter -= dt;
    // std::clamp requires an upper bound no lower than the lower one, so a negative sensitivity is
    // raised to 0 first.
    c.sentenceCounter = std::clamp(c.sentenceCounter, 0.0f, std::max(sensitivity, 0.0f));
}

Engine::CallbackList<void()>& MicInput::sentenceFinishEvent() { return State().sentenceFinishEvent; }

// Null is refused because the other methods dereference the microphone without a check. The
// capture stops before the swap, so Stop reaches the object that was started.
void MicInput::SetMicrophone(std::unique_ptr<Verrin::Speech::IMicrophone> microphone) {
    if (microphone == nullptr) throw Engine::ArgumentNullException("microphone");
    StopCapture();
    State().microphone = std::move(microphone);
}

Verrin::Speech::IMicrophone& MicInput::microphone() { return *State().microphone; }
int32_t MicInput::stuckRetryAttempts() noexcept { return State().stuckRetryAttempts; }

MicInput::MicInput() {
    static const bool registered = (Engine::ComponentTypes::Register<MicInput>(), true);
    (void)registered;
}

void MicInput::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_micSaveData);
    in.Optional(_voiceDisclaimer);
}

void MicInput::SetAudioSource(Engine::AudioSource* source) { State().audioSource = Engine::Handle<Engine::AudioSource>(source); }

// A component without its own AudioSource leaves the shared one alone. Consent and the saved
// device are both passed on before StartRecording, which checks permission and then opens the
// capture.
void MicInput::Awake() {
    Capture& c = State();
    if (Engine::AudioSource* own = sceneObject().GetComponent<Engine::AudioSource>()) c.audioSource = Engine::Handle<Engine::AudioSource>(own);
    c.stuckRetryAttempts = 0;
    if (Engine::AudioSource* source = c.audioSource.Get(); c.isRecording && source != nullptr && source->clip() == nullptr)
        AttachPlayback(c);
    if (_voiceDisclaimer != nullptr) MicrophonePermission::SetVoiceConsent(_voiceDisclaimer->UserConsented());
    c.microphone->SetMicrophone(_micSaveData != nullptr ? _micSaveData->SelectedMicName() : std::string());
    StartRecording(nullptr);
}

// _subscribed keeps the handlers from being added twice and lets OnDestroy call OnDisable again
// without a second removal.
void MicInput::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    if (_micSaveData != nullptr)
        _micSaveData->SelectedMicrophoneChangedEvent.Add(Engine::Action::From<&MicInput::OnSelectedMicrophoneChanged>(this));
    if (_voiceDisclaimer != nullptr)
        _voiceDisclaimer->OnUserConsentedChangedEvent.Add(Engine::ActionOf<bool>::From<&MicInput::OnConsentChanged>(this));
}

void MicInput::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    if (_micSaveData != nullptr)
        _micSaveData->SelectedMicrophoneChangedEvent.Remove(Engine::Action::From<&MicInput::OnSelectedMicrophoneChanged>(this));
    if (_voiceDisclaimer != nullptr)
        _voiceDisclaimer->OnUserConsentedChangedEvent.Remove(Engine::ActionOf<bool>::From<&MicInput::OnConsentChanged>(this));
    _micChangeStage = 0;
}

void MicInput::OnDestroy() { OnDisable(); }

void MicInput::Update() {
    // Stands before the frame check because each component times its own device change.
    StepDeviceChange();
    Capture& c = State();
    // Several components share one capture: it runs once a frame.
    if (c.updatedFrame == Engine::Time::frameCount()) return;
    c.updatedFrame = Engine::Time::frameCount();
    // Consent or permission came back; without a capture device, only once one appears (not an error a frame).
    if (!c.isRecording && !c.listeners.empty() && _micChangeStage == 0 && !c.microphone->GetMicrophoneNames().empty())
        StartCapture();
    CaptureUpdate();
    // Comes second because it reads the position CaptureUpdate has just stored.
    LoudnessUpdate();
}

void MicInput::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) State().stuckRetryAttempts = 0;
}

void MicInput::OnConsentChanged(bool consented) {
    MicrophonePermission::SetVoiceConsent(consented);
    if (!consented) StopCapture();
}

// While recording, the change goes in steps: stop now, set the device after DeviceChangeWait,
// start after a second wait. Choosing again meanwhile goes back to the first step with a new wait.
// When idle, the device is set directly.
void MicInput::OnSelectedMicrophoneChanged() {
    const std::string name = _micSaveData != nullptr ? _micSaveData->SelectedMicName() : std::string();
    if (!IsRecording() && _micChangeStage == 0) {
        State().microphone->SetMicrophone(name);
        return;
    }
    StopCapture();
    _micChangeStage = 1;
    _micChangeAt = Engine::Time::realtimeSinceStartupAsDouble() + DeviceChangeWait;
}

void MicInput::StepDeviceChange() {
    if (_micChangeStage == 0 || Engine::Time::realtimeSinceStartupAsDouble() < _micChangeAt) return;
    if (_micChangeStage == 1) {
        // The name is read when the wait ends, not when the change was asked for, so the latest
        // choice counts.
        State().microphone->SetMicrophone(_micSaveData != nullptr ? _micSaveData->SelectedMicName() : std::string());
        _micChangeStage = 2;
        _micChangeAt = Engine::Time::realtimeSinceStartupAsDouble() + DeviceChangeWait;
        return;
    }
    _micChangeStage = 0;
    StartCapture();
}

} // namespace Verrin::WildWeave::Speech
