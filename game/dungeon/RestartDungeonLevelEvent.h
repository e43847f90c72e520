#pragma once
// Asks the dungeon run managers to load their current level again, without a teleport effect.
namespace WildWeave {

struct RestartDungeonLevelEvent {};

} // namespace WildWeave
