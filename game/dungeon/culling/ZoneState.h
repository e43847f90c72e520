#pragma once
// One zone of the renderer culling system as its job reads it: the zone, the provider that made it
// (source 0..7) and one hidden bit per camera index.
#include <cstdint>

#include "game/dungeon/culling/ZoneID.h"

namespace WildWeave {

struct ZoneState {
    ZoneID ID;
    uint8_t SourceIndex = 0;
    uint8_t _cameraCullFlags = 0;

    // Hidden from the camera with that index (0..7).
    bool operator[](int cameraIndex) const noexcept { return (_cameraCullFlags >> cameraIndex & 1u) != 0; }
    void SetCulled(int cameraIndex, bool culled) noexcept {
        const auto bit = static_cast<uint8_t>(1u << cameraIndex);
        _cameraCullFlags = culled ? static_cast<uint8_t>(_cameraCullFlags | bit) : static_cast<uint8_t>(_cameraCullFlags & ~bit);
    }
};

} // namespace WildWeave
