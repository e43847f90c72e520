#pragma once
// The texels a particle shape reads where it starts particles: width × height colours, row by row from
// the bottom (v = 0) up. The engine has no texture assets yet; this is the part of one that the shape
// module samples. Copies are the same texture, as references to one texture asset would be: they share
// the texels, and SetPixels changes them for every copy (a shape holding one starts its next particles by
// the new texels). A default one is no texture. Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

class ParticleSystemShapeTexture {
public:
    ParticleSystemShapeTexture() = default;
    // ArgumentOutOfRangeException for a width or height below 1; ArgumentException when `texels` does
    // not hold width × height colours.
    ParticleSystemShapeTexture(int32_t width, int32_t height, std::vector<Color> texels);

    explicit operator bool() const noexcept { return _texels != nullptr; }
    int32_t width() const noexcept { return _width; }
    int32_t height() const noexcept { return _height; }
    std::span<const Color> GetPixels() const noexcept {
        return _texels ? std::span<const Color>(*_texels) : std::span<const Color>();
    }
    // Writes all the texels at once, in place. ArgumentException when `texels` does not hold
    // width × height colours; InvalidOperationException for no texture. Allocates nothing.
    void SetPixels(std::span<const Color> texels);
    // The texel nearest to uv, clamped to the edges; clear for no texture.
    Color Sample(Vector2 uv) const noexcept;

private:
    int32_t _width = 0;
    int32_t _height = 0;
    std::shared_ptr<std::vector<Color>> _texels;
};

} // namespace Engine
