#pragma once
// Whether the microphone may record: the platform's recording permission and the player's stored
// consent to voice interaction, both. A granted permission alone never records; the consent starts
// withheld until the game hands over the stored answer (SetVoiceConsent). Main thread only.
#include <functional>

namespace Verrin::Speech {

class MicrophonePermission {
public:
    static constexpr const char* Permission = "android.permission.RECORD_AUDIO";

    static bool HasPermission();
    // Asks the platform; `onComplete(true)` once it grants, `onComplete(false)` when it denies (also
    // with "never ask again"). Answers about another permission are ignored.
    static void RequestPermission(std::function<void(bool)> onComplete);

    static bool HasVoiceConsent() noexcept;
    static void SetVoiceConsent(bool consented) noexcept;

    // The permission is granted and the player consented.
    static bool MayRecord();

private:
};

} // namespace Verrin::Speech
