/*
 * Turns the scene's open dialog into terminal text, and a typed answer into a press of one of its
 * buttons. Poll and Press each look the dialog up afresh, so no pointer to it is kept between
 * calls. The numbers Poll prints are positions in Buttons(), the same positions Press takes. Press
 * leaves _shown alone, so the next Poll reports whatever the press led to.
 */
#include "apps/wild-weave/composition/TerminalDialog.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/runtime/GameRuntime.h"
#include "packages/ui/dialog/DialogDisplay.h"
#include "packages/ui/IDialog.h"

namespace WildWeave {

namespace {

// The scene's dialog display, when the scene has one.
Verrin::UI::DialogDisplay* SceneDialog() {
    Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer();
    if (scene == nullptr) return nullptr;
    const std::shared_ptr<Verrin::UI::IDialog> dialog = scene->TryResolve<Verrin::UI::IDialog>();
    // The cast gives null both for no dialog and for an IDialog of another class. The raw pointer
    // outlives the local shared_ptr, so callers use it at once and don't store it.
    return dynamic_cast<Verrin::UI::DialogDisplay*>(dialog.get());
}

std::string Lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks alone ends here, since the length below needs a last character to count from.
    // "  1 " has its first and last at 2, which gives length 1.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The index `answer` names among `buttons`; -1 for none.
int ButtonNamed(const std::string& answer, const std::vector<std::string>& buttons) {
    if (!answer.empty() && std::ranges::all_of(answer, [](unsigned char c) { return std::isdigit(c) != 0; })) {
        // Six digits fit an int, so stoi can't throw for a longer number. With the captions
        // {"Yes", "", "No"}, "2" gives 2, while "1" and "3" give -1.
        if (answer.size() > 6) return -1;
        const int index = std::stoi(answer);
        // An empty caption keeps its index but shows no button.
        return index < static_cast<int>(buttons.size()) && !buttons[static_cast<std::size_t>(index)].empty() ? index : -1;
    }
    // Of two buttons with the same label the first wins; the other can still be pressed by its
    // number.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (!buttons[i].empty() && Lowered(Trimmed(buttons[i])) == Lowered(answer)) return static_cast<int>(i);
    return -1;
}

} // namespace

std::optional<std::string> TerminalDialog::Poll() {
    const Verrin::UI::DialogDisplay* dialog = SceneDialog();
    if (dialog == nullptr || !dialog->IsOpen()) {
        _shown.clear();
        return std::nullopt;
    }
    std::string text = "the game asks \"" + dialog->Title() + "\": " + dialog->Message();
    if (dialog->Buttons().empty()) text += "\n  (no buttons: the game closes it)";
    for (std::size_t i = 0; i < dialog->Buttons().size(); ++i)
        if (!dialog->Buttons()[i].empty())
            text += "\n  type \"press " + std::to_string(i) + "\" for \"" + dialog->Buttons()[i] + "\"";
    // The whole text is compared, so a changed title, message or caption is each enough to report
    // the dialog again.
    if (text == _shown) return std::nullopt;
    _shown = text;
    return text;
}

std::string TerminalDialog::Press(const std::string& answer) {
    Verrin::UI::DialogDisplay* dialog = SceneDialog();
    if (dialog == nullptr || !dialog->IsOpen()) return "no dialog is open";
    const std::string wanted = Trimmed(answer);
    const int index = ButtonNamed(wanted, dialog->Buttons());
    if (index < 0) {
        // This case must come first: size() is unsigned, and size() - 1 of an empty list would
        // wrap to a huge number.
        if (dialog->Buttons().empty()) return "the dialog \"" + dialog->Title() + "\" has no buttons";
        return "the dialog \"" + dialog->Title() + "\" has no button \"" + wanted + "\": press 0 to " +
               std::to_string(dialog->Buttons().size() - 1) + ", or a button's label";
    }
    // The label and title are copied before the press, because whoever hears it may close the
    // dialog or change its text.
    const std::string label = dialog->Buttons()[static_cast<std::size_t>(index)];
    const std::string title = dialog->Title();
    dialog->PressButton(index);
    return "pressed \"" + label + "\" in \"" + title + "\"";
}

} // namespace WildWeave
