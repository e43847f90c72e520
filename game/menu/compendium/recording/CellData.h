#pragma once
// What a cell of the recorded phrases' table carries as its user data: its place in the grid (set by
// GridNavigator::Setup) and what its binding registered on it, so that unbinding removes exactly that.
#include <string>
#include <variant>

#include "engine/base/Delegate.h"
#include "engine/uitk/UIEvents.h"
#include "game/menu/compendium/recording/GridNavigator.h"

namespace Verrin::Menu::Compendium {

// The three callbacks a text cell's binding registers on its field.
struct TextFieldListeners {
    Engine::Delegate<void(Engine::UIElements::ChangeEvent<std::string>&)> OnChange;
    Engine::Delegate<void(Engine::UIElements::FocusInEvent&)> OnFocus;
    Engine::Delegate<void(Engine::UIElements::FocusOutEvent&)> OnFocusOut;
};

struct CellData {
    GridNavigator::GridCoordinates Coords;
    // Nothing while unbound; a button cell's click action; a text cell's listeners.
    std::variant<std::monostate, Engine::Delegate<void()>, TextFieldListeners> UserLogic;
};

} // namespace Verrin::Menu::Compendium
