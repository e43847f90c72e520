#pragma once
// The game's dialog (the one IDialog of the scene, a DialogDisplay) as the runner's terminal shows it:
// what an open dialog asks, and a typed answer pressed as the player would press its button, through
// DialogDisplay::PressButton, so whoever opened the dialog hears the answer as from the dialog itself.
// Main thread only.
#include <optional>
#include <string>

namespace WildWeave {

class TerminalDialog {
public:
    // The title, message and numbered buttons of the dialog when it opened or changed since the last
    // call; nullopt while nothing changed or no dialog is open (a dialog closed and opened again with
    // the same text counts as changed only once it was seen closed).
    std::optional<std::string> Poll();

    // Presses the button of the open dialog that `answer` names, by its number or its label (ignoring
    // case). Answers what happened, in one line: the button pressed, or why nothing was (no dialog, no
    // such button); a bad answer changes nothing.
    static std::string Press(const std::string& answer);

private:
    std::string _shown; // the dialog last described; empty while none is open
};

} // namespace WildWeave
