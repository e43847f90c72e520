#pragma once
// One renderer of the renderer culling system as its job reads and writes it: whether the system has it
// switched off, and the positions (in the zone list) of up to 16 zones it belongs to. A plain value, so
// that it lives in a native list.
#include <array>
#include <cstdint>

namespace WildWeave {

struct RendererState {
    static constexpr int MaxZoneCount = 16;

    bool WasCulled = false;
    uint8_t _zoneCount = 0;
    std::array<uint16_t, MaxZoneCount> _zoneIndices{};

    int ZoneCount() const noexcept { return _zoneCount; }
    uint16_t& GetZoneIndex(int i) noexcept { return _zoneIndices[static_cast<std::size_t>(i)]; }
    uint16_t GetZoneIndex(int i) const noexcept { return _zoneIndices[static_cast<std::size_t>(i)]; }

    // Appends without a duplicate check; false, and nothing stored, once 16 are there.
    bool AddZoneIndex(uint16_t index) noexcept {
        if (_zoneCount >= MaxZoneCount) return false;
        _zoneIndices[_zoneCount++] = index;
        return true;
    }
    // Takes out the first equal entry, moving the last one into its place; false when absent.
    bool RemoveZoneIndex(uint16_t index) noexcept {
        for (int i = 0; i < _zoneCount; ++i) {
            if (_zoneIndices[static_cast<std::size_t>(i)] != index) continue;
            --_zoneCount;
            _zoneIndices[static_cast<std::size_t>(i)] = _zoneIndices[_zoneCount];
            _zoneIndices[_zoneCount] = 0;
            return true;
        }
        return false;
    }
};

} // namespace WildWeave
