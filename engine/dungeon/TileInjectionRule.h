#pragma once
// An injection rule of a flow: one tile drawn from its tile set takes the place of an ordinary tile at a
// depth in its ranges. On the main path it takes a tile of a line (never a node's) whose normalised path
// depth lies in normalizedPathDepth; on a branch, a tile whose branch hangs at such a depth and whose
// normalised branch depth lies in normalizedBranchDepth. The main path is tried first when both are
// allowed. A required rule that finds no place fails the attempt; any other is left out.
#include "engine/core/Handle.h"
#include "engine/dungeon/IntRange.h"
#include "engine/dungeon/TileSet.h"

namespace Engine {

struct TileInjectionRule {
    Handle<TileSet> tileSet;
    FloatRange normalizedPathDepth{0.0f, 1.0f};
    FloatRange normalizedBranchDepth{0.0f, 1.0f};
    bool isRequired = false;
    bool canAppearOnMainPath = true;
    bool canAppearOnBranchPath = false;
};

} // namespace Engine
