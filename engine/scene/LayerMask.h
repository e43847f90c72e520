#pragma once
// The 32 layers of scene objects and masks over them. Layer names are project settings: layer 0 is
// "Default", the game names the others at start-up.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
    static constexpr int LayerCount = 32;

    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t v) : value(v) {}
    constexpr operator int32_t() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < LayerCount && (value & (1 << layer)) != 0; }

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are skipped.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    // Throws ArgumentOutOfRangeException for a layer outside 0..31.
    static void SetLayerName(int layer, std::string name);
    static void ResetNames();
};

} // namespace Engine
