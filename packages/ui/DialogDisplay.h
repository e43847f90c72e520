#pragma once
// The dialog display of the game, headless for now: it is open from Open until Close; nothing presses
// its buttons yet, so LastButtonIndexPressed stays -1.
#include <string>
#include <vector>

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

private:
    bool _isOpen = false;
    int _lastButtonIndexPressed = -1;
};

} // namespace Verrin::UI
