#pragma once
// Asks the gesture-magic behaviours to clear the magic particles they show.
namespace WildWeave {

struct ClearMagicEvent {};

} // namespace WildWeave
