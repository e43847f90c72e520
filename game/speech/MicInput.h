#pragma once
// The one microphone capture of the process: the selected device recorded into a looping 2-second
// buffer at 16,000 Hz, played back through the audio output of the latest MicInput component with a
// small, bounded lag, restarted when its position stops moving, and measured each frame for loudness.
// Every reader of microphone audio goes through here.
//
// The capture state is kept in the engine's state: one capture whatever number of components exist. A component (one per
// scene) gives the playback output, runs the per-frame update and follows the device selected in the
// "microphone" record. Creating one adds an absent listener (null) that is never removed, so capture
// stays on for the process once a component exists.
//
// Consent: capture starts only while the recording permission is granted and the player's stored
// consent holds (MicrophonePermission::MayRecord; the component hands over the "voice-disclaimer"
// record's answer and follows its changes). If either goes away while recording, the next frame
// stops capture; it starts again once both hold, and, while there is no capture device, once one
// appears.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/speech/IMicrophone.h"

namespace Engine {
class AudioClip;
class AudioSource;
}

namespace Verrin::WildWeave::Save {
class MicSaveData;
class VoiceDisclaimerSaveData;
}

namespace Verrin::WildWeave::Speech {

class MicInput : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t SampleFrequency = 16000;
    static constexpr int32_t SampleCount = 2 * SampleFrequency;
    static constexpr float MIN_LATENCY = 0.05f;
    static constexpr float MAX_DEVIANCE = 0.2f;
    static constexpr int32_t MaxStuckRetryAttempts = 2;
    static constexpr int32_t StuckFrameThreshold = 90;
    static constexpr float LevelFactor = 50.0f;
    static constexpr int32_t LoudnessWindow = 3000;
    static constexpr float DeviceChangeWait = 0.1f;

    // ---- The capture (static).
    static int32_t Position() noexcept;
    static float AverageLoudness() noexcept;
    static void SetAverageLoudness(float value) noexcept;
    static bool IsRecording() noexcept;
    static void SetIsRecording(bool value) noexcept;
    static float MicVolumeMultiplier() noexcept;
    // Also sets the playback's volume at once.
    static void SetMicVolumeMultiplier(float value);
    static Verrin::Speech::MicMuteStatus MicMuteStatus();
    static std::optional<float> UserSpecifiedMicGain();
    static std::vector<std::string> GetMicrophoneNames();
    static std::string GetDefaultMicrophone();

    // Identity set: a listener added twice is one entry; null is a valid listener. Capture starts if
    // it may, and with no capture device once one appears.
    static void StartRecording(const void* listener);
    // Stops capture when the listener was a member and none is left.
    static void StopRecording(const void* listener);
    static bool HasListener(const void* listener);

    static void GetData(std::span<float> samples, int32_t offsetSamples);

    // AverageLoudness × 50 while recording, else 0; the bands overlap and leave gaps, as tuned.
    static float GetMicLevel() noexcept;
    static bool IsWhispering() noexcept { return GetMicLevel() <= 1.5f; }
    static bool IsTalkingNormal() noexcept { return GetMicLevel() > 0.5f && GetMicLevel() < 6.0f; }
    static bool IsTalkingLoud() noexcept { return GetMicLevel() >= 8.0f && GetMicLevel() <= 14.0f; }
    static bool IsScreaming() noexcept { return GetMicLevel() > 14.0f; }

    // One step of the sentence detector, once a frame by its user. The second argument is both the
    // grace time and the level threshold, as tuned.
    static void HasMadeASentence(float sentenceLengthSensitivity, float silenceTime);
    static Engine::CallbackList<void()>& sentenceFinishEvent();

    // The device layer; VanticMicrophone unless a test replaces it. Null throws ArgumentNullException.
    static void SetMicrophone(std::unique_ptr<Verrin::Speech::IMicrophone> microphone);
    static Verrin::Speech::IMicrophone& microphone();
    static int32_t stuckRetryAttempts() noexcept;

    // ---- The component.
    MicInput();
    void InjectMembers(Engine::DI::Injector& in) override;
    // The records when no container injects them; set before the component wakes.
    void SetReferences(std::shared_ptr<Save::MicSaveData> micSaveData, std::shared_ptr<Save::VoiceDisclaimerSaveData> voiceDisclaimer) {
        _micSaveData = std::move(micSaveData);
        _voiceDisclaimer = std::move(voiceDisclaimer);
    }
    // Editor data: the playback output (an audio source of this object by default).
    void SetAudioSource(Engine::AudioSource* source);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    bool deviceChangeRunning() const noexcept { return _micChangeStage != 0; }

private:
    void OnSelectedMicrophoneChanged();
    void OnConsentChanged(bool consented);
    void StepDeviceChange();

    std::shared_ptr<Save::MicSaveData> _micSaveData;
    std::shared_ptr<Save::VoiceDisclaimerSaveData> _voiceDisclaimer;
    bool _subscribed = false;
    // The device change: 0 idle, 1 waiting to select, 2 waiting to start; the real time of the next step.
    int _micChangeStage = 0;
    double _micChangeAt = 0;
};

} // namespace Verrin::WildWeave::Speech
