#pragma once
// The player's consent to voice interaction ("voice-disclaimer", version 0). Until it is given the
// microphone records nothing, whatever the platform's permission says. The dialog that asks for it
// keeps it; the microphone service reads it.
#include <cstdint>
#include <string>

#include "engine/core/CallbackList.h"
#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class VoiceDisclaimerSaveData : public Saving::SaveData {
public:
    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "voice-disclaimer"; }
    void Reset() override { _userConsented = false; }
    void SerializeFields(Saving::SaveFields& fields) override { fields("_userConsented", _userConsented); }

    bool UserConsented() const noexcept { return _userConsented; }
    // A change is stored and then raised with the new value; the same value does nothing.
    void SetUserConsented(bool value) {
        if (value == _userConsented) return;
        _userConsented = value;
        OnUserConsentedChangedEvent.Invoke(value);
    }

    Engine::CallbackList<void(bool)> OnUserConsentedChangedEvent;

private:
    bool _userConsented = false;
};

} // namespace Verrin::WildWeave::Save
