#pragma once
// The voice gate: decides when the user is talking to the game and hands exactly that stretch of the
// capture, as 16-bit PCM, to its subscribers (the speech worker). Push-to-talk, when the "microphone"
// record asks for it on this display (held action or PushToTalkActiveComponent on the user), opens a
// recording with no pre-roll; otherwise 0.5 s of unbroken loudness at or above the record's sensitivity
// opens one that starts that long plus 0.5 s back in the capture. A recording ends after 1.5 s of
// accumulated quiet (release, in push-to-talk) or 10 s from its opening, pre-roll not counted. Nothing
// advances while the game is paused.
//
// The user entity carries CanSpeakComponent while the gate is active and IsSpeakingComponent (keyed by
// the gate) while a recording is open, unless the user is muted.
//
// Consent: the gate records only while the recording permission is granted and the player's stored
// consent holds (MicrophonePermission::MayRecord); when either goes, an open recording is closed.
// Disabling the gate closes an open recording too, so the worker always hears its end.
//
// Subscribers get the same byte buffer on every call and copy what they keep before returning. One
// that throws is logged and closes the recording; the copy goes on. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities {
class UserEntities;
}
namespace Verrin::Input {
class IInputAction_Boolean;
}
namespace Verrin::Scene::User {
class IUserInfo;
}
namespace Verrin::WildWeave::Save {
class MicSaveData;
}

namespace Verrin::WildWeave::Speech {

class SpeechMicInput : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t ConvertedSampleCapacity = 16384;
    static constexpr float PreRollBeyondDetection = 0.5f;

    SpeechMicInput();
    static void CopyFields(const SpeechMicInput& from, SpeechMicInput& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // Setting a different value stores it and, when a gate exists, sets or removes CanSpeakComponent.
    static bool IsActive() noexcept;
    static void SetIsActive(bool value);

    float MaxRecordDuration() const noexcept { return _maxRecordDuration; }
    // The longest pre-roll a loudness opening asks for: the detection time plus 0.5 s, and a frame of
    // slack (the detection ends on the frame that reaches it).
    float MaxPreRollDuration() const noexcept { return _durationRequiredToRecord + PreRollBeyondDetection + 0.25f; }
    bool UsePushToTalk() const;
    bool isWriting() const noexcept { return _isWriting; }

    // Editor data and references the scene hands over.
    void SetDurations(float maxRecordDuration, float quietDurationToStop, float durationRequiredToRecord);
    void SetStartRecordingOnAwake(bool value) noexcept { _startRecordingOnAwake = value; }
    void SetReferences(Verrin::Entities::Entity user, std::shared_ptr<Save::MicSaveData> micSaveData,
                       std::shared_ptr<Input::IInputAction_Boolean> pushToTalk,
                       std::shared_ptr<Scene::User::IUserInfo> userInfo);

    Engine::CallbackList<void(const std::vector<uint8_t>& data, int32_t byteCount)> WriteSampleEvent;
    Engine::CallbackList<void()> FinishedWritingEvent;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    Verrin::Entities::Entity User() const;
    bool Held() const;
    void StartWriting(float timeOffset);
    void StopWriting();
    void CopyCapture();
    void StopListening();

    std::vector<float> _samples;
    std::vector<uint8_t> _convertedSamples;
    int32_t _prevPosition = 0;
    bool _isWriting = false;
    float _listenBeforeRecordTime = 0;
    float _recordTime = 0;
    float _quietTime = 0;
    bool _isRecording = false;
    float _maxRecordDuration = 10.0f;
    float _quietDurationToStop = 1.5f;
    float _durationRequiredToRecord = 0.5f;
    bool _startRecordingOnAwake = false;

    Verrin::Entities::Entity _userEntity;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Save::MicSaveData> _micSaveData;
    std::shared_ptr<Input::IInputAction_Boolean> _pushToTalkAction;
};

} // namespace Verrin::WildWeave::Speech
