#pragma once
// Raised by the dungeon when a mural level has been generated and starts.
#include <cstdint>

#include "engine/core/Handle.h"
#include "game/mural/types/MuralSO.h"

namespace Verrin::WildWeave {

struct DungeonLevelStartedEvent {
    Engine::Handle<MuralSO> Mural;
    int32_t Level = 0;
};

} // namespace Verrin::WildWeave
