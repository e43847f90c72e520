/*
 * Keeps four editor strings and hands them out through IDisclaimerDialog, doing no work when it
 * opens or closes. SetContent or CopyFields fills the strings, and the getters return copies of
 * them.
 */
#pragma once
// A plain first-run notice: a title, a message and one button that closes it.
#include <string>
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "game/flow/first-run/IDisclaimerDialog.h"

namespace Verrin::WildWeave::FirstRun {

class SimpleDisclaimerDialog : public Engine::SceneComponent, public IDisclaimerDialog {
public:
    SimpleDisclaimerDialog();
    static void CopyFields(const SimpleDisclaimerDialog& from, SimpleDisclaimerDialog& to);

    // Editor data.
    void SetContent(std::string saveIdentifier, std::string title, std::string message, std::string closeButton) {
        _saveIdentifier = std::move(saveIdentifier);
        _title = std::move(title);
        _message = std::move(message);
        _closeButton = std::move(closeButton);
    }

    std::string SaveIdentifier() const override { return _saveIdentifier; }
    // Closing this notice starts nothing that a caller would have to wait for.
    bool Busy() const override { return false; }
    void GetTextContent(std::string& title, std::string& message, std::vector<std::string>& buttons) override {
        title = _title;
        message = _message;
        // Replaces whatever the list held, so there is exactly one button, even if its text is
        // empty.
        buttons = {_closeButton};
    }
    void OnOpen() override {}
    void OnClose(int) override {}

private:
    std::string _saveIdentifier;
    std::string _title;
    std::string _message;
    std::string _closeButton;
};

} // namespace Verrin::WildWeave::FirstRun
