/*
 * Maps layer numbers to names and builds bit masks from names, all through one static table that
 * starts with only layer 0 named.
 */
#include "engine/scene/LayerMask.h"

#include <array>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {
std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names = [] {
        std::array<std::string, LayerMask::LayerCount> n{};
        n[0] = "Default";
        return n;
    }();
    return names;
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    // If two layers share a name, the lower number wins.
    for (int i = 0; i < LayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // Unknown names add no bit. Layers 0 and 3 give 1 | 8 = 9; the unsigned 1 lets layer 31
        // use the top bit.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount) throw ArgumentOutOfRangeException("layer", "Layers are numbered 0..31.");
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() {
    auto& names = Names();
    names.fill({});
    names[0] = "Default";
}

} // namespace Engine
