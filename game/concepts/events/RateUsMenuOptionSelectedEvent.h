#pragma once
// Raised on the null entity when the player picks the menu's option to rate the game.
namespace WildWeave {

struct RateUsMenuOptionSelectedEvent {};

} // namespace WildWeave
