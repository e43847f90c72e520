#pragma once
// Raised globally (no target) to open the main menu when it is closed and close it when it is open.
namespace Verrin::Menu {

struct ToggleMenuEvent {};

} // namespace Verrin::Menu
