#pragma once
// A culling zone of the renderers' culling system; 0 names no zone.
#include <cstdint>

namespace WildWeave {

struct ZoneID {
    uint16_t ID = 0;

    bool IsValid() const noexcept { return ID != 0; }
    friend bool operator==(ZoneID a, ZoneID b) noexcept { return a.ID == b.ID; }
};

} // namespace WildWeave
