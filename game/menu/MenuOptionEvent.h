#pragma once
// Raised globally (no target) to open or close the main menu or to reset the scene.
#include <cstdint>

namespace Verrin::Menu {

struct MenuOptionEvent {
    enum class MenuOption : int32_t { Open = 0, Close = 1, ResetScene = 2 };

    MenuOption Option = MenuOption::Open;
};

} // namespace Verrin::Menu
