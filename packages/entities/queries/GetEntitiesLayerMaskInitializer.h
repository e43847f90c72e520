#pragma once
// The start-up step (after the first scene has loaded) that gives the volume queries the game's entity
// layers: EntityLayerMask 0x2211C0 (layers 6, 7, 8, 12, 17 and 21) and UserEntityLayerMask 0x201000
// (layers 12 and 21). Registered by the game's start-up code, not by itself.
#include <cstdint>

namespace Verrin::Entities::Query {

struct GetEntitiesLayerMaskInitializer {
    static constexpr int32_t EntityLayerMask = 0x2211C0;
    static constexpr int32_t UserEntityLayerMask = 0x201000;

    static void OnInitialize() noexcept;
};

} // namespace Verrin::Entities::Query
