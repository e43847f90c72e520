#pragma once
// The scene tables of the dungeon run managers, the portal, the end room's piece, the tally, the
// platform multipliers and the ambience players (stored names "WildWeave.<class>"). A random run's
// flow creator is written as the level configuration writes it (DungeonConfigurationReaders.h).
namespace WildWeave {

void RegisterDungeonRunManagersFieldTables();

} // namespace WildWeave
