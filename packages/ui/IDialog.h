#pragma once
// The modal dialog: a title, a message and a row of buttons (possibly none) shown to the player, until
// a button or the game closes it. A component on its own display object, bound as the game's one
// dialog service.
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "packages/ui/DialogInstance.h"

namespace Verrin::UI {

// Hears the index of the button that closed the dialog.
using UserClosedDialogEventHandler = Engine::Delegate<void(int buttonIndex)>;

class IDialog {
public:
    virtual ~IDialog() = default;

    // A null or empty caption makes no button but keeps its index. Returns the new instance.
    virtual DialogInstance Open(const std::string& title, const std::string& message, const std::vector<std::string>& buttons) = 0;
    virtual void Close() = 0;
    // The instance of the latest Open; null once the dialog is closed.
    virtual DialogInstance CurrentInstance() const = 0;
    virtual bool IsOpen() const = 0;
    // The index of the button that closed the dialog last; -1 while none has.
    virtual int LastButtonIndexPressed() const = 0;
    // The closed-dialog event: raised when a button closes the dialog, with that button's index; a
    // Close by the game is no answer and raises nothing. Handlers may remove themselves and open the
    // dialog again while it is raised.
    virtual void SubscribeClosedEvent(const UserClosedDialogEventHandler& handler) = 0;
    virtual void UnsubscribeClosedEvent(const UserClosedDialogEventHandler& handler) = 0;

protected:
    IDialog() = default;
    IDialog(const IDialog&) = default;
    IDialog& operator=(const IDialog&) = default;
};

} // namespace Verrin::UI
