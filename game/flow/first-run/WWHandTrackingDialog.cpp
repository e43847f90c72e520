/*
 * Carries changes of the headset's hand-tracking flag over to a dialog and the hand models, then
 * hands over to the voice dialog on the same object. Update does the first part, while the routine
 * begun in Start polls the same dialog until it is closed. Both reach it through Dialog(), which
 * keeps the reference once the service has given one.
 */
#include "game/flow/first-run/WWHandTrackingDialog.h"

#include "engine/di/Injector.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/scene/ComponentTypes.h"
#include "game/flow/first-run/WWVoiceRecognitionDialog.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::WildWeave::FirstRun {

WWHandTrackingDialog::WWHandTrackingDialog() {
    static const bool registered =
        (Engine::ComponentTypes::Register<WWHandTrackingDialog>(&WWHandTrackingDialog::CopyFields), true);
    (void)registered;
}

// The injected service, the kept dialog and the last seen flag are left out, as they belong to one
// instance.
void WWHandTrackingDialog::CopyFields(const WWHandTrackingDialog& from, WWHandTrackingDialog& to) {
    to._title = from._title;
    to._message = from._message;
    to._hands = from._hands;
}

void WWHandTrackingDialog::InjectMembers(Engine::DI::Injector& in) { in.Optional(_dialogService); }

UI::IDialog* WWHandTrackingDialog::Dialog() {
    if (!_dialog.WasAssigned())
        if (UI::IDialog* dialog = _dialogService.Value().get()) _dialog = Engine::Ref<UI::IDialog>(dialog);
    return _dialog.Get();
}

void WWHandTrackingDialog::Start() { StartRoutine(EnableVoiceRecognitionDialog()); }

void WWHandTrackingDialog::Update() {
    const bool enabled = Engine::HeadsetRuntime::IsHandTrackingEnabled();
    // The remembered flag starts as false, so tracking that is already on at the first Update
    // counts as a change.
    if (enabled == _wasHandTrackingEnabled) return;
    _wasHandTrackingEnabled = enabled;
    if (UI::IDialog* dialog = Dialog()) {
        if (enabled)
            dialog->Open(_title, _message, {});
        else
            dialog->Close();
    }
    for (const Engine::Handle<Engine::SceneObject>& hand : _hands)
        if (Engine::SceneObject* object = hand.Get()) object->SetActive(!enabled);
}

Engine::Routine WWHandTrackingDialog::EnableVoiceRecognitionDialog() {
    co_yield Common::VerrinTime::WaitForSecondsRealtime(VoiceDialogDelay);
    // Without a dialog the loop ends at once. Later rounds read the kept reference, so one that
    // turns null also ends the wait.
    for (UI::IDialog* dialog = Dialog(); dialog != nullptr && dialog->IsOpen(); dialog = _dialog.Get())
        co_yield Common::VerrinTime::WaitForNextFrame();
    if (auto* voice = sceneObject().GetComponent<WWVoiceRecognitionDialog>()) voice->SetEnabled(true);
}

} // namespace Verrin::WildWeave::FirstRun
