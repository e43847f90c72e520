#pragma once
// "open the menu", "close the menu", "restart": the menu command, with its option preset in the event
// mapping.
#include "game/menu/MenuOptionEvent.h"
#include "game/voice/IVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

struct MenuVoiceEvent : IVoiceEvent {
    ::Verrin::Menu::MenuOptionEvent::MenuOption Option = ::Verrin::Menu::MenuOptionEvent::MenuOption::Open;
};

} // namespace Verrin::WildWeave::Voice
