/*
 * Keeps the consent flag in a state object obtained through EngineState, puts the permission
 * question to the platform on each query, and joins the two in MayRecord. A request moves the
 * caller's function into shared storage, so that whichever platform answer arrives can pass it a
 * plain true or false. A grant leaves the consent flag untouched.
 */
#include "packages/speech/MicrophonePermission.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/EngineState.h"
#include "engine/platform/Permission.h"

namespace Verrin::Speech {

namespace {
struct MicrophonePermissionStaticState {
    bool voiceConsent = false;
};

MicrophonePermissionStaticState& MicrophonePermissionStatics() {
    return Engine::EngineState::Get<MicrophonePermissionStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

bool MicrophonePermission::HasVoiceConsent() noexcept { return MicrophonePermissionStatics().voiceConsent; }

void MicrophonePermission::SetVoiceConsent(bool consented) noexcept {
    MicrophonePermissionStatics().voiceConsent = consented;
}

// Consent is tested first, so the platform is not asked while it is withheld.
bool MicrophonePermission::MayRecord() { return MicrophonePermissionStatics().voiceConsent && HasPermission(); }

bool MicrophonePermission::HasPermission() {
    // Asked every frame: the name is made once.
    static const std::string name = Permission;
    return Engine::Permission::HasUserAuthorizedPermission(name);
}

void MicrophonePermission::RequestPermission(std::function<void(bool)> onComplete) {
    // Three delegates need the same function. Each holds a share of it, so it outlives this call
    // and stays until the last of them is gone.
    auto callback = std::make_shared<std::function<void(bool)>>(std::move(onComplete));
    using Answer = Engine::Delegate<void(const std::string&)>;
    auto answer = [callback](bool granted) {
        return [callback, granted](const std::string& name) {
            // An empty onComplete is skipped, since calling an empty std::function throws.
            if (name == Permission && *callback) (*callback)(granted);
        };
    };
    Engine::PermissionCallbacks callbacks;
    callbacks.PermissionGranted = Answer::FromLambda(callback.get(), answer(true));
    callbacks.PermissionDenied = Answer::FromLambda(callback.get(), answer(false));
    callbacks.PermissionDeniedAndDontAskAgain = Answer::FromLambda(callback.get(), answer(false));
    Engine::Permission::RequestUserPermission(Permission, std::move(callbacks));
}

} // namespace Verrin::Speech
