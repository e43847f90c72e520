#pragma once
// The modal dialog: a title, a message and a row of buttons (possibly none) shown to the player, until
// a button or the game closes it. A component on its own display object, bound as the game's one
// dialog service.
#include <string>
#include <vector>

namespace Verrin::UI {

class IDialog {
public:
    virtual ~IDialog() = default;

    virtual void Open(const std::string& title, const std::string& message, const std::vector<std::string>& buttons) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The index of the button that closed the dialog last; -1 while none has.
    virtual int LastButtonIndexPressed() const = 0;

protected:
    IDialog() = default;
    IDialog(const IDialog&) = default;
    IDialog& operator=(const IDialog&) = default;
};

} // namespace Verrin::UI
