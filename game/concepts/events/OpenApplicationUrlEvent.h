#pragma once
// Asks for a web address to be opened outside the game (a menu's link, a store page).
#include <string>

namespace WildWeave {

struct OpenApplicationUrlEvent {
    std::string Url;
};

} // namespace WildWeave
