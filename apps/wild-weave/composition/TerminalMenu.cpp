/*
 * Plays menu words as gamepad presses and reports the menu's visible tree as text. Press puts a
 * button down, BeforeFrame moves that press through its phases once per frame, and Settled tells
 * the caller when the next word may follow. Poll stands apart from the presses: it compares the
 * tree with the one last printed, so it also reports changes the terminal did not cause.
 */
#include "apps/wild-weave/composition/TerminalMenu.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/UIDocument.h"
#include "engine/uitk/UIDump.h"
#include "engine/uitk/VisualElement.h"
#include "game/menu/traversal/MenuHandler.h"

namespace WildWeave {

namespace {

struct MenuWord {
    const char* text;
    Engine::GamepadButton button;
};

// Find compares these texts with a normalised line, so they must be lower case with single blanks,
// or they would never match. Two words may share a button, as "previous tab" and "prev tab" do.
constexpr std::array<MenuWord, 10> MenuWords{{
    {"menu", Engine::GamepadButton::Start},
    {"up", Engine::GamepadButton::DpadUp},
    {"down", Engine::GamepadButton::DpadDown},
    {"left", Engine::GamepadButton::DpadLeft},
    {"right", Engine::GamepadButton::DpadRight},
    {"submit", Engine::GamepadButton::South},
    {"back", Engine::GamepadButton::East},
    {"next tab", Engine::GamepadButton::RightShoulder},
    {"previous tab", Engine::GamepadButton::LeftShoulder},
    {"prev tab", Engine::GamepadButton::LeftShoulder},
}};

constexpr const char* RunnerGamepad = "Runner Gamepad";

// Lower case, single blanks between words, none around them.
std::string Normalise(std::string_view line) {
    std::string out;
    bool blank = false;
    for (const char c : line) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A blank is only remembered here and written before the next character, so blanks at
            // either end vanish: "  Next   TAB " becomes "next tab".
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The whole line must match, not a part of it. The pointer leads into the constant table, so it
// stays valid for the whole run.
const MenuWord* Find(std::string_view line) {
    const std::string word = Normalise(line);
    const auto it = std::ranges::find_if(MenuWords, [&](const MenuWord& w) { return word == w.text; });
    return it == MenuWords.end() ? nullptr : &*it;
}

Verrin::Menu::MenuHandler* Handler() { return Engine::SceneManager::FindObjectOfType<Verrin::Menu::MenuHandler>(); }

} // namespace

bool TerminalMenu::IsMenuWord(std::string_view line) { return Find(line) != nullptr; }

// Called for its side effect: Pad() adds the device when there is none.
void TerminalMenu::ConnectGamepad() { Pad(); }

Engine::Gamepad& TerminalMenu::Pad() {
    if (Engine::Gamepad* pad = Engine::Gamepad::current()) return *pad;
    return Engine::InputSystem::AddDevice<Engine::Gamepad>(RunnerGamepad);
}

std::string TerminalMenu::Press(std::string_view word) {
    const MenuWord* found = Find(word);
    if (found == nullptr) return "\"" + std::string(word) + "\" is no menu word";
    BeforeFrame(); // a press still held is let go first
    _button = static_cast<int>(found->button);
    // Press belongs between BeforeFrame and the frame itself, so that one frame runs with the
    // button down.
    Pad().SetButton(found->button, true);
    _press = Phase::Down;
    return {};
}

// A press takes two calls to end. Pressed before frame 5, the button is held during 5, let go
// before 6, and the phase returns to None before 7, once the game has run a frame with it up.
void TerminalMenu::BeforeFrame() {
    if (_press == Phase::Down) {
        Pad().SetButton(static_cast<Engine::GamepadButton>(_button), false);
        _press = Phase::Released;
    } else if (_press == Phase::Released) {
        _press = Phase::None;
    }
}

bool TerminalMenu::Settled() const {
    // Before the game's first frame its menu has not started (nor taken the pad's focus).
    if (_press != Phase::None || Engine::Time::frameCount() == 0) return false;
    const Verrin::Menu::MenuHandler* handler = Handler();
    // A scene without a menu counts as settled, so a caller waiting for it is not held up forever.
    return handler == nullptr || !handler->IsInTransition();
}

std::optional<std::string> TerminalMenu::Poll() {
    // The tree stays empty without a handler, document or root, and when the root is hidden; all
    // of these count as closed.
    std::string tree;
    if (Verrin::Menu::MenuHandler* handler = Handler()) {
        auto* document = handler->GetComponent<Engine::UIElements::UIDocument>();
        Engine::UIElements::VisualElement* root = document != nullptr ? document->rootVisualElement() : nullptr;
        if (root != nullptr && root->IsDisplayedInHierarchy()) {
            document->panel()->Layout();
            tree = Engine::UIElements::UIDump::Dump(*root);
        }
    }
    // _shown starts empty, so a menu that has not been shown yet is not announced as closed.
    if (tree == _shown) return std::nullopt;
    // Noted before the move, after which the content of `tree` can't be relied on.
    const bool closed = tree.empty();
    _shown = std::move(tree);
    if (closed) return std::string("the menu is closed");
    return "the menu shows:\n" + _shown;
}

} // namespace WildWeave
