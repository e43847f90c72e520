#pragma once
// Microphone and voice settings ("microphone", version 3). Records written at version 2 or lower had
// push-to-talk in virtual reality on by default; reading them turns it off.
//
// The selected microphone is kept by device name; SelectedMicIndex reads and writes it as a position in
// the platform's current device list.
#include <cstdint>
#include <string>

#include "engine/core/CallbackList.h"
#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class MicSaveData : public Saving::SaveData {
public:
    // Smaller changes of the sensitivity are ignored.
    static constexpr float SensitivityTolerance = 0.00001f;

    int32_t Version() const override { return 3; }
    std::string Identifier() const override { return "microphone"; }
    // Every setting but the sensitivity back to its default; raises nothing.
    void Reset() override;
    void SerializeFields(Saving::SaveFields& fields) override;

    bool ReverbCanBeUsed() const noexcept { return _reverbCanBeUsed; }
    void SetReverbCanBeUsed(bool value);
    bool TutorialFinished() const noexcept { return _tutorialFinished; }
    void SetTutorialFinished(bool value);
    bool UsePushToTalkInVR() const noexcept { return _usePushToTalkInVR; }
    void SetUsePushToTalkInVR(bool value);
    bool UsePushToTalkInScreen() const noexcept { return _usePushToTalkInScreen; }
    void SetUsePushToTalkInScreen(bool value);

    bool RingOfVoiceWasEquipped() const noexcept { return _ringOfVoiceWasEquipped; }
    void SetRingOfVoiceWasEquipped(bool value) noexcept { _ringOfVoiceWasEquipped = value; }
    bool RingOfVoiceTextActive() const noexcept { return _ringOfVoiceTextActive; }
    void SetRingOfVoiceTextActive(bool value) noexcept { _ringOfVoiceTextActive = value; }
    bool VoiceTextboxEnabled() const noexcept { return _voiceTextboxEnabled; }
    void SetVoiceTextboxEnabled(bool value) noexcept { _voiceTextboxEnabled = value; }

    float MicrophoneSensitivity() const noexcept { return _microphoneSensitivity; }
    void SetMicrophoneSensitivity(float value);

    // Empty when none is selected (the platform's default device).
    const std::string& SelectedMicName() const noexcept { return _selectedMic; }
    void SetSelectedMicName(const std::string& value);
    // The selected name's position in the device list; -1 when none is selected or it is not listed.
    int32_t SelectedMicIndex() const;
    // A negative index clears the selection (the default device); so does an index past the end of the
    // device list, which is logged. The change event is raised in every case.
    void SetSelectedMicIndex(int32_t value);

    Engine::CallbackList<void()> MicSaveReverbDataChangedEvent;
    Engine::CallbackList<void()> MicSaveTutorialDataChangedEvent;
    Engine::CallbackList<void()> MicSavePushToTalkInVRChangedEvent;
    Engine::CallbackList<void()> MicSavePushToTalkInScreenChangedEvent;
    Engine::CallbackList<void(float)> MicrophoneSensitivityChangedEvent;
    Engine::CallbackList<void()> SelectedMicrophoneChangedEvent;

protected:
    void OnAfterDeserialize(int32_t version) override;

private:
    bool _reverbCanBeUsed = false;
    bool _tutorialFinished = false;
    bool _ringOfVoiceTextActive = true;
    bool _ringOfVoiceWasEquipped = false;
    float _microphoneSensitivity = 0.005f;
    bool _usePushToTalkInVR = false;
    bool _usePushToTalkInScreen = true;
    std::string _selectedMic;
    bool _voiceTextboxEnabled = false;
};

} // namespace Verrin::WildWeave::Save
