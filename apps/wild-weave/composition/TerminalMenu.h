#pragma once
// The menu as the runner's terminal and scripts drive it: a typed word presses a button of the
// runner's gamepad for one frame, as a player with a pad would, so the press goes through the game's
// own input (the menu button, the "UI" map's navigation, submit, cancel and tabs):
//   menu         start (the menu button)      up, down, left, right   the d-pad
//   submit       south                        back                    east
//   next tab     right shoulder               previous tab            left shoulder
// The gamepad is the one the composition added, else one of the runner's own, connected before the
// game boots so that the game starts knowing a pad (and focuses for it). Main thread only.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Gamepad;
}

namespace WildWeave {

class TerminalMenu {
public:
    // Whether `line` is one of the words above (ignoring case and blanks around and between words).
    static bool IsMenuWord(std::string_view line);

    // Connects the runner's gamepad unless one is connected.
    static void ConnectGamepad();

    // Presses the word's button, let go before the next frame but one; an empty answer when pressed,
    // else why not (not a menu word).
    std::string Press(std::string_view word);

    // Before each frame: lets go of the button pressed for the frame before.
    void BeforeFrame();

    // Whether the menu takes a word: the game has run its first frame, and what the last press asked
    // has played out (its button let go, a frame run since, no opening or closing of the menu under
    // way: they take a fade).
    bool Settled() const;

    // The menu's visible tree, with its focused element marked, when it changed since the last call
    // (opened, another sub-menu, the focus moved, a label changed) or "the menu is closed" once it
    // closed; nullopt while nothing changed.
    std::optional<std::string> Poll();

private:
    static Engine::Gamepad& Pad();

    enum class Phase { None, Down, Released };
    Phase _press = Phase::None;
    int _button = -1;
    std::string _shown; // the tree last printed; empty while the menu is closed
};

} // namespace WildWeave
