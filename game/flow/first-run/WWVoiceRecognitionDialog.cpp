/*
 * Opens the dialog with the voice texts if the session record says the ring was worn, then clears
 * that record. All of this happens in Start, so injection has to be done before the component is
 * enabled.
 */
#include "game/flow/first-run/WWVoiceRecognitionDialog.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::FirstRun {

WWVoiceRecognitionDialog::WWVoiceRecognitionDialog() {
    static const bool registered =
        (Engine::ComponentTypes::Register<WWVoiceRecognitionDialog>(&WWVoiceRecognitionDialog::CopyFields), true);
    (void)registered;
}

void WWVoiceRecognitionDialog::CopyFields(const WWVoiceRecognitionDialog& from, WWVoiceRecognitionDialog& to) {
    to._title = from._title;
    to._message = from._message;
    to.Buttons = from.Buttons;
}

void WWVoiceRecognitionDialog::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_dialog);
    in(_saveData);
}

void WWVoiceRecognitionDialog::Start() {
    if (_saveData == nullptr || !_saveData->WasWearingRing) return;
    // Taken now, within this frame only.
    if (UI::IDialog* dialog = _dialog.Value().get()) dialog->Open(_title, _message, Buttons);
    // Cleared even when there was no dialog to open, so the flag does not carry over to a later
    // start.
    _saveData->WasWearingRing = false;
}

} // namespace Verrin::WildWeave::FirstRun
