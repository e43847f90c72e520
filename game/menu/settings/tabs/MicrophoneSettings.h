#pragma once
// The "Audio" tab: the microphone and the voice settings of the "microphone" record. The active
// microphone row shows the provider's list, whose first entry is the default device: its index is the
// record's selected index plus one (none selected, or a device no longer listed, is the default).
//
// The calibration row works on a scale of its own, shown = sensitivity^0.8 x 10, so that the marker
// moves evenly for the quiet values that matter; the live loudness (bindable, no row) is shown on the
// same scale.
#include <memory>

#include "engine/di/Injector.h"
#include "game/menu/settings/ISettings.h"
#include "game/save/MicSaveData.h"

namespace Verrin::Menu::Settings {

class MicrophoneSettings : public ISettings {
public:
    static constexpr float MicrophoneCalibrationPower = 0.8f;
    static constexpr float MicrophoneCalibrationMultiply = 10.0f;

    bool Enabled() const override { return true; }
    void InjectMembers(Engine::DI::Injector& in) override { in(_micSaveData); }

    int32_t Mic() const { return _micSaveData->SelectedMicIndex() + 1; }
    void SetMic(int32_t value) { _micSaveData->SetSelectedMicIndex(value - 1); }
    bool PushToTalkScreen() const { return _micSaveData->UsePushToTalkInScreen(); }
    void SetPushToTalkScreen(bool value) { _micSaveData->SetUsePushToTalkInScreen(value); }
    // The headset rows share one flag.
    bool PushToTalkVR() const { return _micSaveData->UsePushToTalkInVR(); }
    void SetPushToTalkVR(bool value) { _micSaveData->SetUsePushToTalkInVR(value); }
    float MicrophoneCalibration() const { return ToCalibration(_micSaveData->MicrophoneSensitivity()); }
    void SetMicrophoneCalibration(float value) { _micSaveData->SetMicrophoneSensitivity(FromCalibration(value)); }
    float MicrophoneCalibrationLoudness() const;
    bool VoiceSubtitles() const { return _micSaveData->RingOfVoiceTextActive(); }
    void SetVoiceSubtitles(bool value) { _micSaveData->SetRingOfVoiceTextActive(value); }
    // The type-to-talk rows share one flag.
    bool TypeToTalk() const { return _micSaveData->VoiceTextboxEnabled(); }
    void SetTypeToTalk(bool value) { _micSaveData->SetVoiceTextboxEnabled(value); }
    bool VoiceReverb() const { return _micSaveData->ReverbCanBeUsed(); }
    void SetVoiceReverb(bool value) { _micSaveData->SetReverbCanBeUsed(value); }

    // s^0.8 x 10, and back.
    static float ToCalibration(float sensitivity);
    static float FromCalibration(float shown);

private:
    std::shared_ptr<WildWeave::Save::MicSaveData> _micSaveData;
};

} // namespace Verrin::Menu::Settings
