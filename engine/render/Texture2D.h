#pragma once
// A texture asset with pixels in memory. Nothing samples it on a GPU; the pixels, format and sampling
// settings are state for the game and for tests, and GetPixelBilinear samples as the sampler would.
// Made with `new` and owned by nobody: release it with Object::Destroy or DestroyImmediate.
//
// Alpha8 keeps one byte per texel (alpha; the colour channels read as white); RGBA32 keeps four bytes.
// Their values are stored as bytes (0..1 rounded to 1/255, clamped). RFloat keeps one 32-bit float (red;
// green and blue read 0, alpha 1) and RGBAFloat four, unclamped. SetPixel changes the texels a reader
// sees at once; Apply counts uploads, as the game's "done writing" step.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace Engine {

enum class TextureFormat { Alpha8 = 1, RGBA32 = 4, RFloat = 18, RGBAFloat = 20 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture2D : public Object {
public:
    static constexpr int kMaxSize = 16384;

    // ArgumentOutOfRangeException for a side outside 1..16384.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const noexcept { return _width; }
    int height() const noexcept { return _height; }
    TextureFormat format() const noexcept { return _format; }
    // 1 without a mip chain; otherwise one per halving down to 1 x 1.
    int mipmapCount() const noexcept { return _mipCount; }

    TextureWrapMode wrapMode() const noexcept { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode) noexcept { _wrapMode = mode; }
    FilterMode filterMode() const noexcept { return _filterMode; }
    void SetFilterMode(FilterMode mode) noexcept { _filterMode = mode; }

    // ArgumentOutOfRangeException for a texel outside the texture; ArgumentException for a colour with a
    // channel that is not finite.
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    // Every texel, row by row from the bottom; ArgumentException unless there are width x height colours.
    void SetPixels(std::span<const Color> colors);
    // Every texel as GetPixel reads it, row by row from the bottom.
    std::vector<Color> GetPixels() const;
    // At texture coordinates (0..1 across the texture), with the wrap and filter modes.
    Color GetPixelBilinear(float u, float v) const;

    // The texels as stored, row by row from the bottom, bytes per texel as the format says (floats in
    // the machine's byte order).
    std::span<const uint8_t> GetRawTextureData() const noexcept { return _texels; }
    // Replaces every texel with `data`, laid out as GetRawTextureData gives it. ArgumentException unless
    // it holds exactly width x height texels of the format; nothing changes then.
    void LoadRawTextureData(std::span<const uint8_t> data);
    static int BytesPerTexel(TextureFormat format) noexcept;

    // A new size (and format), every texel cleared to 0; checked as the constructor checks.
    void Reinitialize(int width, int height);
    void Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    // Added to the mip level a sampler picks (negative: sharper). ArgumentException when not finite.
    float mipMapBias() const noexcept { return _mipMapBias; }
    void SetMipMapBias(float bias);

    void Apply(bool updateMipmaps = true) noexcept {
        (void)updateMipmaps;
        ++_applies;
    }
    int64_t applyCount() const noexcept { return _applies; }

private:
    int BytesPerTexel() const noexcept { return BytesPerTexel(_format); }
    bool IsFloat() const noexcept { return _format == TextureFormat::RFloat || _format == TextureFormat::RGBAFloat; }
    void CheckTexel(int x, int y) const;
    void Store(std::size_t texel, Color color);
    Color Load(std::size_t texel) const;
    int WrapIndex(int i, int size) const;

    int _width;
    int _height;
    TextureFormat _format;
    int _mipCount = 1;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    FilterMode _filterMode = FilterMode::Bilinear;
    float _mipMapBias = 0.0f;
    std::vector<uint8_t> _texels;
    int64_t _applies = 0;
};

} // namespace Engine
