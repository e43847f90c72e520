#pragma once
// Microphone state of this run only: whether the microphone may be used and which dialogs were shown.
#include "engine/core/CallbackList.h"
#include "packages/saving/SessionSaveData.h"

namespace Verrin::WildWeave::Save {

class MicrophoneSettingsSessionSaveData : public Saving::SessionSaveData {
public:
    bool MicrophoneCanBeUsed() const noexcept { return _microphoneCanBeUsed; }
    void SetMicrophoneCanBeUsed(bool value) {
        _microphoneCanBeUsed = value;
        MicCanBeUsedDataChangedEvent.Invoke();
    }
    bool HasDisplayedMicMutedDialog() const noexcept { return _hasDisplayedMicMutedDialog; }
    void SetHasDisplayedMicMutedDialog(bool value) noexcept { _hasDisplayedMicMutedDialog = value; }
    bool HasDisplayedWardUnlockedDialog() const noexcept { return _hasDisplayedWardUnlockedDialog; }
    void SetHasDisplayedWardUnlockedDialog(bool value) noexcept { _hasDisplayedWardUnlockedDialog = value; }

    Engine::CallbackList<void()> MicCanBeUsedDataChangedEvent;

protected:
    // The ward dialog is shown once per run, reset or not.
    void Reset() override {
        _microphoneCanBeUsed = false;
        _hasDisplayedMicMutedDialog = false;
    }

private:
    bool _microphoneCanBeUsed = false;
    bool _hasDisplayedMicMutedDialog = false;
    bool _hasDisplayedWardUnlockedDialog = false;
};

} // namespace Verrin::WildWeave::Save
