#pragma once
// The lines the runner prints for a generated dungeon: "dungeon: N tiles", then each tile in the
// dungeon's order ("tile I: NAME at X, Z", main path or branch), each followed by what the spawners
// placed in it ("  placed NAME at X, Y, Z" under its volume or marker). Positions in metres to two
// decimals, so the same seed gives the same lines. Main thread only.
#include <string>
#include <vector>

#include "engine/dungeon/Dungeon.h"

namespace WildWeave {

std::vector<std::string> DescribeDungeon(const Engine::Dungeon& dungeon);

} // namespace WildWeave
