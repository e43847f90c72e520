/*
 * Keeps the dialog's state without drawing: Open stores the texts and captions and marks it open;
 * PressButton checks the call, records the index, closes the dialog and raises the event. A
 * function-local static registers the type with its copy function once, on the first construction.
 */
#include "packages/ui/DialogDisplay.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::UI {

namespace {
void RegisterCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<DialogDisplay>(&DialogDisplay::CopyFields), true);
    (void)registered;
}
} // namespace

DialogDisplay::DialogDisplay() { RegisterCopy(); }

void DialogDisplay::CopyFields(const DialogDisplay&, DialogDisplay&) {}

void DialogDisplay::Open(const std::string& title, const std::string& message, const std::vector<std::string>& buttons) {
    _title = title;
    _message = message;
    _buttons = buttons;
    _isOpen = true;
}

void DialogDisplay::PressButton(int buttonIndex) {
    if (!_isOpen) throw Engine::InvalidOperationException("The dialog is not open: no button can be pressed.");
    if (buttonIndex < 0 || static_cast<std::size_t>(buttonIndex) >= _buttons.size())
        throw Engine::ArgumentOutOfRangeException("buttonIndex", "The dialog shows " + std::to_string(_buttons.size()) +
                                                                     " buttons; there is no button " +
                                                                     std::to_string(buttonIndex) + ".");
    // The state is settled before the handlers run, so a handler that opens the dialog again is
    // not closed afterwards.
    _lastButtonIndexPressed = buttonIndex;
    _isOpen = false;
    _closedEvent.Invoke(buttonIndex);
}

} // namespace Verrin::UI
