#pragma once
// The level selector's events, raised on the selector's entity: the chosen level changed, the endless
// dungeon was chosen, and the selector was unlocked (its lever is pulled down).
namespace Verrin::WildWeave {

struct LevelChangedEvent {};
struct RandomLevelSelectedEvent {};
struct LevelSelectorUnlockedEvent {};

} // namespace Verrin::WildWeave
