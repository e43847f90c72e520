/*
 * Builds, overwrites and samples a grid of colours held behind a shared pointer. The constructor
 * checks the dimensions against the texel count before it sets a member, and the other two methods
 * rely on that: once there is a pointer, the vector holds exactly width × height entries, so an
 * index made from clamped coordinates stays inside it.
 */
#include "engine/particles/ParticleSystemShapeTexture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"

namespace Engine {

ParticleSystemShapeTexture::ParticleSystemShapeTexture(int32_t width, int32_t height, std::vector<Color> texels) {
    if (width < 1 || height < 1)
        throw ArgumentOutOfRangeException(width < 1 ? "width" : "height", "A shape texture needs at least one texel each way (got " +
                                                                              std::to_string(width) + " x " + std::to_string(height) + ").");
    // Both sides are widened before the multiplication, so large dimensions do not overflow
    // int32_t.
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (texels.size() != expected)
        throw ArgumentException("A " + std::to_string(width) + " x " + std::to_string(height) + " shape texture needs " +
                                    std::to_string(expected) + " texels, not " + std::to_string(texels.size()) + ".",
                                "texels");
    _width = width;
    _height = height;
    _texels = std::make_shared<std::vector<Color>>(std::move(texels));
}

void ParticleSystemShapeTexture::SetPixels(std::span<const Color> texels) {
    if (!_texels) throw InvalidOperationException("There is no shape texture to write texels to.");
    if (texels.size() != _texels->size())
        throw ArgumentException("A " + std::to_string(_width) + " x " + std::to_string(_height) + " shape texture needs " +
                                    std::to_string(_texels->size()) + " texels, not " + std::to_string(texels.size()) + ".",
                                "texels");
    std::copy(texels.begin(), texels.end(), _texels->begin());
}

Color ParticleSystemShapeTexture::Sample(Vector2 uv) const noexcept {
    if (!_texels) return Color::clear();
    auto texel = [](float t, int32_t size) {
        // With 4 texels, t = 0.6 gives 2.4 and texel 2; t = 1 gives 4 and is clamped to texel 3.
        // Infinite or NaN input takes texel 0, since a NaN would pass through the clamp and has no
        // valid integer conversion.
        const float scaled = std::isfinite(t) ? std::floor(t * static_cast<float>(size)) : 0.0f;
        return static_cast<std::size_t>(std::clamp(scaled, 0.0f, static_cast<float>(size - 1)));
    };
    return (*_texels)[texel(uv.y, _height) * static_cast<std::size_t>(_width) + texel(uv.x, _width)];
}

} // namespace Engine
