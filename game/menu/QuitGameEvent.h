#pragma once
// Raised (no data, on no particular entity) by the menu's quit button; the game's shell quits on it.
namespace Verrin::Menu {

struct QuitGameEvent {};

} // namespace Verrin::Menu
