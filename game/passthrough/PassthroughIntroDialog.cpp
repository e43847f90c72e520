/*
 * Plays the greeting as one routine, begun in Start, that hands control back to the engine at each
 * wait. The injected lazy service is resolved into a Ref when the dialog is first needed, and the
 * routine reads that Ref afresh after a wait instead of holding a raw pointer across it. Both ways
 * out of the routine set _ended, while _opened is set just when Open was called.
 */
#include "game/passthrough/PassthroughIntroDialog.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::WildWeave::Passthrough {

PassthroughIntroDialog::PassthroughIntroDialog() {
    // A function-local static is initialised once, so the type is registered by the first instance
    // made and later constructions skip it.
    static const bool registered =
        (Engine::ComponentTypes::Register<PassthroughIntroDialog>(&PassthroughIntroDialog::CopyFields), true);
    (void)registered;
}

void PassthroughIntroDialog::CopyFields(const PassthroughIntroDialog& from, PassthroughIntroDialog& to) {
    to._title = from._title;
    to._message = from._message;
    to._button = from._button;
}

void PassthroughIntroDialog::InjectMembers(Engine::DI::Injector& in) { in.Optional(_dialogService); }

UI::IDialog* PassthroughIntroDialog::Dialog() {
    if (!_dialog.WasAssigned()) {
        std::shared_ptr<UI::IDialog> dialog;
        // A component placed without a container has no dialog to ask for.
        try {
            dialog = _dialogService.Value();
        } catch (const std::exception&) {
        }
        // A failed or empty lookup leaves _dialog unassigned, so a later call asks the service
        // again.
        if (dialog) _dialog = Engine::Ref<UI::IDialog>(dialog);
    }
    return _dialog.Get();
}

void PassthroughIntroDialog::Start() { StartRoutine(ShowDialog()); }

Engine::Routine PassthroughIntroDialog::ShowDialog() {
    co_yield Common::VerrinTime::WaitForSecondsRealtime(StartDelay);
    if (Dialog() == nullptr) {
        Engine::Log::Warning("The passthrough intro has no dialog to open.", this);
        _ended = true;
        co_return;
    }
    // Re-read after every wait: the dialog's display may go with its scene.
    while (_dialog.Get() != nullptr && _dialog.Get()->IsOpen()) co_yield Common::VerrinTime::WaitForNextFrame();
    // The loop above ends either because the dialog is closed or because it is gone, so the
    // pointer is tested again before Open.
    if (UI::IDialog* dialog = _dialog.Get()) {
        dialog->Open(_title, _message, {_button});
        _opened = true;
    }
    while (_dialog.Get() != nullptr && _dialog.Get()->IsOpen()) co_yield Common::VerrinTime::WaitForNextFrame();
    _ended = true;
}

} // namespace Verrin::WildWeave::Passthrough
