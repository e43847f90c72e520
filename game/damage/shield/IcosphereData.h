#pragma once
// What the two icosphere jobs share: triangles as vertex numbers, and the key under which a vertex is
// found again (each coordinate x 100, rounded to the nearest integer, halves to even), so that the
// midpoint of an edge two triangles share becomes one vertex.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/math/Vector3.h"

namespace Verrin::WildWeave::Damage {

struct IcosphereTriangle {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;

    friend bool operator==(const IcosphereTriangle&, const IcosphereTriangle&) = default;
};

struct IcosphereVertexKey {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    // std::nearbyint rounds halves to even in the default rounding mode.
    static IcosphereVertexKey Of(Engine::Vector3 v) {
        return {static_cast<int32_t>(std::nearbyint(v.x * 100.0f)), static_cast<int32_t>(std::nearbyint(v.y * 100.0f)),
                static_cast<int32_t>(std::nearbyint(v.z * 100.0f))};
    }
    friend bool operator==(const IcosphereVertexKey&, const IcosphereVertexKey&) = default;
};

struct IcosphereVertexKeyHash {
    std::size_t operator()(const IcosphereVertexKey& key) const noexcept {
        // Each coordinate lies in -100..100.
        const auto u = [](int32_t v) { return static_cast<std::size_t>(static_cast<uint32_t>(v + 128)); };
        return (u(key.x) << 16) ^ (u(key.y) << 8) ^ u(key.z);
    }
};

using IcosphereVertexIndices = std::unordered_map<IcosphereVertexKey, int32_t, IcosphereVertexKeyHash>;

} // namespace Verrin::WildWeave::Damage
