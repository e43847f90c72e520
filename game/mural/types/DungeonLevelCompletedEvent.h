#pragma once
// Raised when a mural level's piece is picked up. Equal when the mural and the level are.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "game/mural/types/MuralSO.h"

namespace Verrin::WildWeave {

struct DungeonLevelCompletedEvent {
    Engine::Handle<MuralSO> Mural;
    int32_t Level = 0;

    friend bool operator==(const DungeonLevelCompletedEvent& a, const DungeonLevelCompletedEvent& b) noexcept {
        return a.Mural.Get() == b.Mural.Get() && a.Level == b.Level;
    }
};

} // namespace Verrin::WildWeave

template <>
struct std::hash<Verrin::WildWeave::DungeonLevelCompletedEvent> {
    std::size_t operator()(const Verrin::WildWeave::DungeonLevelCompletedEvent& e) const noexcept {
        const std::size_t mural = std::hash<const void*>()(e.Mural.Get());
        return mural ^ (std::hash<int32_t>()(e.Level) + 0x9e3779b97f4a7c15ull + (mural << 6) + (mural >> 2));
    }
};
