#pragma once
// Raised on the null entity when a mural's completed level rises in the level-progression record.
#include <cstdint>

namespace Verrin::WildWeave {

struct NewDungeonLevelCompletedEvent {
    int32_t MuralID = 0;
    int32_t Level = 0;
};

} // namespace Verrin::WildWeave
