/*
 * Supplies the microphone notice's text and turns its closing into a system permission request.
 * The manager calls GetTextContent, then OnClose, then polls Busy until it is false. The
 * permission callbacks clear _busy, and a grant also updates the session record.
 */
#include "game/flow/first-run/MicrophoneUsageDisclaimerDialog.h"

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/platform/Permission.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::FirstRun {

MicrophoneUsageDisclaimerDialog::MicrophoneUsageDisclaimerDialog() {
    static const bool registered = (Engine::ComponentTypes::Register<MicrophoneUsageDisclaimerDialog>(
                                        &MicrophoneUsageDisclaimerDialog::CopyFields),
                                    true);
    (void)registered;
}

// The busy flag is left out, so a copy does not inherit a wait whose answer would go to the
// original.
void MicrophoneUsageDisclaimerDialog::CopyFields(const MicrophoneUsageDisclaimerDialog& from,
                                                 MicrophoneUsageDisclaimerDialog& to) {
    to._title = from._title;
    to._message = from._message;
    to._closeButtonShowPermission = from._closeButtonShowPermission;
}

void MicrophoneUsageDisclaimerDialog::InjectMembers(Engine::DI::Injector& in) { in(_microphoneSettingsSessionSaveData); }

void MicrophoneUsageDisclaimerDialog::GetTextContent(std::string& title, std::string& message,
                                                     std::vector<std::string>& buttons) {
    title = _title;
    message = _message;
    // The number of buttons follows the permission at the moment of opening; OnClose checks it
    // afresh and ignores the index.
    if (Engine::Permission::HasUserAuthorizedPermission(Engine::Permission::Microphone))
        buttons = {"Yes", "No"};
    else
        buttons = {_closeButtonShowPermission};
}

void MicrophoneUsageDisclaimerDialog::OnClose(int) {
    if (Engine::Permission::HasUserAuthorizedPermission(Engine::Permission::Microphone)) return;
    // Set before the request, so that an answer delivered during the call itself is not
    // overwritten by a later true.
    _busy = true;
    // The answer may come after the notice is gone.
    const Engine::Handle<MicrophoneUsageDisclaimerDialog> self(this);
    using Answer = Engine::Delegate<void(const std::string&)>;
    Engine::PermissionCallbacks callbacks;
    callbacks.PermissionGranted = Answer::FromLambda(this, [self](const std::string&) {
        if (MicrophoneUsageDisclaimerDialog* notice = self.Get()) notice->OnGranted();
    });
    // Both kinds of denial share this handler. Each must clear the flag, or the manager would keep
    // waiting on this notice.
    const auto denied = [self](const std::string&) {
        if (MicrophoneUsageDisclaimerDialog* notice = self.Get()) notice->_busy = false;
    };
    callbacks.PermissionDenied = Answer::FromLambda(this, denied);
    callbacks.PermissionDeniedAndDontAskAgain = Answer::FromLambda(this, denied);
    Engine::Permission::RequestUserPermission(Engine::Permission::Microphone, std::move(callbacks));
}

void MicrophoneUsageDisclaimerDialog::OnGranted() {
    // The record is updated before the wait ends, so the manager moves on with the microphone
    // setting already in place.
    if (_microphoneSettingsSessionSaveData != nullptr) _microphoneSettingsSessionSaveData->SetMicrophoneCanBeUsed(true);
    _busy = false;
}

} // namespace Verrin::WildWeave::FirstRun
