#pragma once
// On the menu's context entity exactly while the menu counts as open: added at the end of the open
// sequence, removed at the end of the close sequence. Readers watch its added and removed events.
namespace Verrin::Menu {

struct MenuOpenComponent {};

} // namespace Verrin::Menu
