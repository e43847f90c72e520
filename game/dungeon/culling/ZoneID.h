#pragma once
// A culling zone of the renderers' culling system; 0 names no zone. Text form "Zone {id}".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace WildWeave {

struct ZoneID {
    uint16_t ID = 0;

    bool IsValid() const noexcept { return ID != 0; }
    std::string ToString() const { return "Zone " + std::to_string(ID); }
    friend bool operator==(ZoneID a, ZoneID b) noexcept { return a.ID == b.ID; }
};

} // namespace WildWeave

template <>
struct std::hash<WildWeave::ZoneID> {
    std::size_t operator()(WildWeave::ZoneID id) const noexcept { return std::hash<uint16_t>()(id.ID); }
};
