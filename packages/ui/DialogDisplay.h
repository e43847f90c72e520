#pragma once
// The dialog display of the game, headless for now: it is open from Open until Close or until the
// player presses one of its buttons (PressButton), which closes it with that button's index and then
// raises the closed-dialog event.
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"

#include "engine/scene/SceneComponent.h"
#include "packages/ui/IDialog.h"

namespace Verrin::UI {

class DialogDisplay : public Engine::SceneComponent, public IDialog {
public:
    DialogDisplay();
    // Copies start closed.
    static void CopyFields(const DialogDisplay& from, DialogDisplay& to);

    void Open(const std::string& title, const std::string& message, const std::vector<std::string>& buttons) override;
    void Close() override { _isOpen = false; }
    bool IsOpen() const override { return _isOpen; }
    int LastButtonIndexPressed() const override { return _lastButtonIndexPressed; }
    void SubscribeClosedEvent(const DialogClosedEventHandler& handler) override { _closedEvent.Add(handler); }
    void UnsubscribeClosedEvent(const DialogClosedEventHandler& handler) override { _closedEvent.Remove(handler); }

    // The player presses a button of the open dialog. A closed dialog throws InvalidOperationException;
    // an index outside the buttons shown throws ArgumentOutOfRangeException; neither changes anything.
    void PressButton(int buttonIndex);
    const std::string& Title() const noexcept { return _title; }
    const std::string& Message() const noexcept { return _message; }
    const std::vector<std::string>& Buttons() const noexcept { return _buttons; }

private:
    bool _isOpen = false;
    int _lastButtonIndexPressed = -1;
    std::string _title;
    std::string _message;
    std::vector<std::string> _buttons;
    Engine::CallbackList<void(int)> _closedEvent;
};

} // namespace Verrin::UI
