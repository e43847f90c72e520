/*
 * Keeps a texture's texels as one byte array and converts them to and from colours by format.
 * Reinitialize sets the size, format and array together, and the rest of the code relies on the
 * array holding exactly width x height texels. Pixel access checks its input and then goes through
 * Store and Load, which hold the layout of each format. GetPixelBilinear also uses Load, after
 * WrapIndex has brought its indices into range.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {
// Clamps before scaling so the result fits a byte. 0.5 becomes 127.5, is stored as 128 and reads
// back as about 0.502. SetPixel and SetPixels reject non-finite channels before they get here.
uint8_t ToByte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
float FromByte(uint8_t value) { return static_cast<float>(value) / 255.0f; }
bool Finite(Color c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a); }
} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Object("Texture2D"), _width(1), _height(1), _format(format) {
    // The 1 x 1 size above is only a placeholder; the checks and the allocation happen here.
    Reinitialize(width, height, format, mipChain);
}

int Texture2D::BytesPerTexel(TextureFormat format) noexcept {
    switch (format) {
    case TextureFormat::Alpha8: return 1;
    case TextureFormat::RGBA32: return 4;
    case TextureFormat::RFloat: return 4;
    case TextureFormat::RGBAFloat: return 16;
    }
    return 4;
}

void Texture2D::Reinitialize(int width, int height) { Reinitialize(width, height, _format, _mipCount > 1); }

void Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    // All arguments are checked before any member changes, so a rejected call leaves the texture
    // as it was.
    if (width < 1 || width > kMaxSize) throw ArgumentOutOfRangeException("width", "A texture's width must be 1 to 16384 texels.");
    if (height < 1 || height > kMaxSize)
        throw ArgumentOutOfRangeException("height", "A texture's height must be 1 to 16384 texels.");
    // An enum class can be cast from any int, so the value is compared with the four declared
    // formats.
    const int f = static_cast<int>(format);
    if (f != 1 && f != 4 && f != 18 && f != 20) throw ArgumentException("Unknown texture format.", "format");
    _width = width;
    _height = height;
    _format = format;
    _mipCount = 1;
    if (mipChain) {
        // Counts one level per halving of the longer side: 256 x 64 gives 9 and 5 x 5 gives 3 (5,
        // 2, 1). Only the count is kept; the array below holds the full-size level alone.
        int side = std::max(width, height);
        while (side > 1) {
            side /= 2;
            ++_mipCount;
        }
    }
    // The cast makes the whole product std::size_t. The largest RGBAFloat texture needs 16384 x
    // 16384 x 16 = 2^32 bytes, too many for an int.
    _texels.assign(static_cast<std::size_t>(width) * height * BytesPerTexel(), 0);
}

void Texture2D::LoadRawTextureData(std::span<const uint8_t> data) {
    if (data.size() != _texels.size())
        throw ArgumentException("Raw texture data must hold " + std::to_string(_texels.size()) + " bytes, not " +
                                    std::to_string(data.size()) + ".",
                                "data");
    std::copy(data.begin(), data.end(), _texels.begin());
}

void Texture2D::SetMipMapBias(float bias) {
    if (!std::isfinite(bias)) throw ArgumentException("A mip bias must be finite.", "value");
    _mipMapBias = bias;
}

void Texture2D::CheckTexel(int x, int y) const {
    if (x < 0 || x >= _width || y < 0 || y >= _height)
        throw ArgumentOutOfRangeException("x", "Texel (" + std::to_string(x) + ", " + std::to_string(y) +
                                                   ") is outside the texture of " + std::to_string(_width) + " x " +
                                                   std::to_string(_height) + ".");
}

// Does no range check; callers must pass a texel index inside the array.
void Texture2D::Store(std::size_t texel, Color color) {
    uint8_t* p = _texels.data() + texel * BytesPerTexel();
    if (IsFloat()) {
        const float v[4] = {color.r, color.g, color.b, color.a};
        // Copies 4 bytes for RFloat, so only red is stored, and 16 for RGBAFloat. memcpy avoids
        // treating the byte array as floats.
        std::memcpy(p, v, static_cast<std::size_t>(BytesPerTexel()));
        return;
    }
    if (_format == TextureFormat::Alpha8) {
        p[0] = ToByte(color.a);
        return;
    }
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

Color Texture2D::Load(std::size_t texel) const {
    const uint8_t* p = _texels.data() + texel * BytesPerTexel();
    if (_format == TextureFormat::RFloat) {
        float r;
        std::memcpy(&r, p, sizeof r);
        return Color(r, 0.0f, 0.0f, 1.0f);
    }
    if (_format == TextureFormat::RGBAFloat) {
        float v[4];
        std::memcpy(v, p, sizeof v);
        return Color(v[0], v[1], v[2], v[3]);
    }
    if (_format == TextureFormat::Alpha8) return Color(1.0f, 1.0f, 1.0f, FromByte(p[0]));
    return Color(FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), FromByte(p[3]));
}

void Texture2D::SetPixel(int x, int y, Color color) {
    CheckTexel(x, y);
    if (!Finite(color)) throw ArgumentException("A texel's colour must have finite channels.", "color");
    // Rows follow one another, so in a texture 4 wide texel (1, 2) has index 9.
    Store(static_cast<std::size_t>(y) * _width + x, color);
}

Color Texture2D::GetPixel(int x, int y) const {
    CheckTexel(x, y);
    return Load(static_cast<std::size_t>(y) * _width + x);
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    if (colors.size() != static_cast<std::size_t>(_width) * _height)
        throw ArgumentException("SetPixels needs exactly width x height colours.", "colors");
    // Every colour is checked before the first is stored, so a bad one leaves no half-written
    // texture.
    for (const Color& c : colors)
        if (!Finite(c)) throw ArgumentException("A texel's colour must have finite channels.", "colors");
    for (std::size_t i = 0; i < colors.size(); ++i) Store(i, colors[i]);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> colors(static_cast<std::size_t>(_width) * _height);
    for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = Load(i);
    return colors;
}

int Texture2D::WrapIndex(int i, int size) const {
    if (_wrapMode == TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
    // The remainder takes the sign of the dividend, so negatives are shifted up: with size 4, -1
    // becomes 3 and 5 becomes 1.
    const int m = i % size;
    return m < 0 ? m + size : m;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!std::isfinite(u) || !std::isfinite(v)) throw ArgumentException("Texture coordinates must be finite.", "u");
    // Texel centres sit at (i + 0.5) / size.
    const float x = u * _width - 0.5f;
    const float y = v * _height - 0.5f;
    if (_filterMode == FilterMode::Point) {
        // Adding 0.5 undoes the centre shift, leaving the texel that contains the point: u = 0.3
        // across 4 texels gives 1.2, so texel 1. u = 1 gives index 4, which wraps to 0 or clamps
        // to 3.
        const int xi = WrapIndex(static_cast<int>(std::floor(x + 0.5f)), _width);
        const int yi = WrapIndex(static_cast<int>(std::floor(y + 0.5f)), _height);
        return Load(static_cast<std::size_t>(yi) * _width + xi);
    }
    // Trilinear takes this path as well. floor is needed because x can be negative: u = 0 gives x
    // = -0.5, so x0 = -1 and fx = 0.5. Under Repeat that mixes the last and first columns equally;
    // under Clamp both are the first column.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0;
    const float fy = y - y0;
    auto at = [&](int xi, int yi) {
        return Load(static_cast<std::size_t>(WrapIndex(yi, _height)) * _width + WrapIndex(xi, _width));
    };
    // Blends along x in the two rows, then along y between the results.
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), fx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return Color::LerpUnclamped(bottom, top, fy);
}

} // namespace Engine
