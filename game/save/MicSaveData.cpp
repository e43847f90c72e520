/*
 * Implements the microphone record: defaults, stored fields, the step for older records, and
 * setters that store first and raise their event afterwards, so a listener reads the new value.
 * The device choice has two ways in, by name or by list position, and both end in the same stored
 * name and the same event.
 */
#include "game/save/MicSaveData.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Microphone.h"
#include "engine/core/Log.h"

namespace Verrin::WildWeave::Save {

void MicSaveData::Reset() {
    _selectedMic.clear();
    _usePushToTalkInVR = false;
    _usePushToTalkInScreen = true;
    _reverbCanBeUsed = false;
    _tutorialFinished = false;
    _ringOfVoiceTextActive = true;
    _ringOfVoiceWasEquipped = false;
    _voiceTextboxEnabled = false;
}

// The quoted names are the stored keys; renaming one would leave values saved under the old key
// unread.
void MicSaveData::SerializeFields(Saving::SaveFields& fields) {
    fields("_reverbCanBeUsed", _reverbCanBeUsed);
    fields("_tutorialFinished", _tutorialFinished);
    fields("_ringOfVoiceTextActive", _ringOfVoiceTextActive);
    fields("_ringOfVoiceWasEquipped", _ringOfVoiceWasEquipped);
    fields("_microphoneSensitivity", _microphoneSensitivity);
    fields("_usePushToTalkInVR", _usePushToTalkInVR);
    fields("_usePushToTalkInScreen", _usePushToTalkInScreen);
    fields("_selectedMic", _selectedMic);
    fields("_voiceTextboxEnabled", _voiceTextboxEnabled);
}

// A record of version 2 loses its stored choice here, while one of version 3 keeps it.
void MicSaveData::OnAfterDeserialize(int32_t version) {
    // Push-to-talk in virtual reality became opt-in with layout 3.
    if (version <= 2) _usePushToTalkInVR = false;
}

void MicSaveData::SetReverbCanBeUsed(bool value) {
    _reverbCanBeUsed = value;
    MicSaveReverbDataChangedEvent.Invoke();
}

void MicSaveData::SetTutorialFinished(bool value) {
    _tutorialFinished = value;
    MicSaveTutorialDataChangedEvent.Invoke();
}

void MicSaveData::SetUsePushToTalkInVR(bool value) {
    _usePushToTalkInVR = value;
    MicSavePushToTalkInVRChangedEvent.Invoke();
}

void MicSaveData::SetUsePushToTalkInScreen(bool value) {
    _usePushToTalkInScreen = value;
    MicSavePushToTalkInScreenChangedEvent.Invoke();
}

void MicSaveData::SetMicrophoneSensitivity(float value) {
    // Compares with the stored value, so ignored steps add up: from 0.005, a change to 0.005006 is
    // dropped, but a following 0.005012 is 0.000012 away and is stored.
    if (std::fabs(value - _microphoneSensitivity) < SensitivityTolerance) return;
    _microphoneSensitivity = value;
    MicrophoneSensitivityChangedEvent.Invoke(value);
}

void MicSaveData::SetSelectedMicName(const std::string& value) {
    // The name is not checked against the device list; an unlisted one is kept and
    // SelectedMicIndex returns -1 for it.
    _selectedMic = value;
    SelectedMicrophoneChangedEvent.Invoke();
}

int32_t MicSaveData::SelectedMicIndex() const {
    if (_selectedMic.empty()) return -1;
    const std::vector<std::string>& names = Engine::Microphone::devices();
    // When two devices share a name, the first position is returned.
    const auto it = std::find(names.begin(), names.end(), _selectedMic);
    return it == names.end() ? -1 : static_cast<int32_t>(it - names.begin());
}

void MicSaveData::SetSelectedMicIndex(int32_t value) {
    const std::vector<std::string>& names = Engine::Microphone::devices();
    // With two devices, 0 and 1 select, 2 logs and clears, and -1 clears silently.
    if (value >= 0 && static_cast<std::size_t>(value) < names.size()) {
        _selectedMic = names[static_cast<std::size_t>(value)];
    } else {
        // A stale position (the device list changed under a menu) falls back to the default device.
        if (value >= 0)
            Engine::Log::Warning("Microphone " + std::to_string(value) + " is not one of the " +
                                 std::to_string(names.size()) + " microphone devices; using the default device.");
        _selectedMic.clear();
    }
    SelectedMicrophoneChangedEvent.Invoke();
}

} // namespace Verrin::WildWeave::Save
