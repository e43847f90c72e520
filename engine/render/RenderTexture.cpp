/*
 * Models a render texture on the CPU: a checked descriptor, a mip count derived from it, and level
 * 0 texels that exist only once written. Construction runs the full descriptor check, so the other
 * methods rely on valid sizes. Temporaries circulate between callers and a pool: GetTemporary
 * takes a matching texture out or makes a new one, ReleaseTemporary puts it back, and the two
 * flags on the texture keep that exchange honest. The pool and the active target live in
 * EngineState and hold handles, so a texture destroyed elsewhere reads as null there.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"

namespace Engine {

namespace {

void RequirePositive(int value, const char* param) {
    if (value < 1) throw ArgumentOutOfRangeException(param, std::string("A render texture's ") + param + " must be at least 1.");
}

// Halves the larger side, rounding down, until it reaches 1: 300 x 200 goes 300, 150, 75, 37, 18,
// 9, 4, 2, 1, which is 9 levels.
int FullChain(int width, int height) {
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

// Checks sizes first, then the shape, then the buffer settings, and returns the number of levels.
// The later steps count on sizes of at least 1.
int CheckedMipCount(const RenderTextureDescriptor& d) {
    RequirePositive(d.width, "width");
    RequirePositive(d.height, "height");
    RequirePositive(d.volumeDepth, "volumeDepth");
    switch (d.dimension) {
    case TextureDimension::Tex2D:
        if (d.volumeDepth != 1) throw ArgumentOutOfRangeException("volumeDepth", "A 2D render texture has one slice.");
        break;
    case TextureDimension::Cube:
        if (d.volumeDepth != 1) throw ArgumentOutOfRangeException("volumeDepth", "A cube render texture has one slice.");
        if (d.width != d.height) throw ArgumentException("A cube render texture is square.", "width");
        break;
    case TextureDimension::CubeArray:
        // A depth of 0 was refused above, so the smallest depth that passes is 6; 12 holds two
        // cubes.
        if (d.volumeDepth % 6 != 0)
            throw ArgumentOutOfRangeException("volumeDepth", "A cube array holds 6 faces per cube.");
        if (d.width != d.height) throw ArgumentException("A cube render texture is square.", "width");
        break;
    case TextureDimension::Tex3D:
    case TextureDimension::Tex2DArray: break;
    default:
        throw ArgumentException("A render texture is 2D, 3D, a cube, a 2D array or a cube array.", "dimension");
    }
    if (d.depthBufferBits != 0 && d.depthBufferBits != 16 && d.depthBufferBits != 24 && d.depthBufferBits != 32)
        throw ArgumentOutOfRangeException("depthBufferBits", "Depth bits are 0, 16, 24 or 32.");
    if (d.msaaSamples != 1 && d.msaaSamples != 2 && d.msaaSamples != 4 && d.msaaSamples != 8)
        throw ArgumentOutOfRangeException("msaaSamples", "Samples are 1, 2, 4 or 8.");
    if (d.enableRandomWrite && d.msaaSamples > 1)
        throw ArgumentException("A render texture with random writes takes one sample.", "enableRandomWrite");
    // Without mips the descriptor's mipCount is not looked at, so no value there is an error.
    if (!d.useMipMap) return 1;
    // Depth adds no levels: a 3D texture of 4 x 4 x 64 has a full chain of 3.
    const int full = FullChain(d.width, d.height);
    if (d.mipCount == -1) return full;
    if (d.mipCount < 1 || d.mipCount > full)
        throw ArgumentOutOfRangeException("mipCount", "A mip count is -1 (the full chain) or 1.." + std::to_string(full) + ".");
    return d.mipCount;
}

struct RenderTargets {
    Handle<RenderTexture> active;
    std::vector<Handle<RenderTexture>> pool; // released temporaries
};

RenderTargets& T() { return EngineState::Get<RenderTargets>(TeardownRank::Services); }

// A depth below 1 leaves the dimension at 2D and is refused when the constructor checks the
// descriptor.
RenderTextureDescriptor Sized(int width, int height, int volumeDepth) {
    RenderTextureDescriptor d;
    d.width = width;
    d.height = height;
    d.volumeDepth = volumeDepth;
    // The size-only form stacks slices when asked to.
    if (volumeDepth > 1) d.dimension = TextureDimension::Tex3D;
    return d;
}

} // namespace

void RenderTexture::CheckDescriptor(const RenderTextureDescriptor& descriptor) { (void)CheckedMipCount(descriptor); }

RenderTexture::RenderTexture(int width, int height, int volumeDepth) : RenderTexture(Sized(width, height, volumeDepth)) {}

namespace {
// Adding 1 to the previous value makes the first id 1, keeping 0 unused. Relaxed order is enough
// because only uniqueness matters.
uintptr_t NextNativeId() {
    static std::atomic<uintptr_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
} // namespace

// The check runs while the members are initialised, ahead of the id, so a refused descriptor uses
// up no id.
RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor)
    : _descriptor(descriptor), _mipmapCount(CheckedMipCount(descriptor)), _nativeId(NextNativeId()) {}

bool RenderTexture::Create() noexcept {
    _released = false;
    return true;
}

void RenderTexture::Release() noexcept {
    _released = true;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<Color>().swap(_texels);
}

Color RenderTexture::GetPixel(int x, int y, int slice) const {
    if (x < 0 || x >= width() || y < 0 || y >= height() || slice < 0 || slice >= volumeDepth())
        throw ArgumentOutOfRangeException("x", "The texel (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                                   std::to_string(slice) + ") lies outside the render texture '" + name() + "'.");
    // The range check comes first, so a texel outside throws even when nothing has been written.
    if (_texels.empty()) return Color(0.0f, 0.0f, 0.0f, 0.0f);
    // In a 4 x 3 texture, texel (1, 2) of slice 1 is at (1 * 3 + 2) * 4 + 1 = 21. The cast on
    // slice makes the whole sum std::size_t, so large textures don't overflow int.
    return _texels[(static_cast<std::size_t>(slice) * height() + y) * width() + x];
}

void RenderTexture::SetPixels(std::span<const Color> colors) {
    const std::size_t count = static_cast<std::size_t>(width()) * height() * volumeDepth();
    if (colors.size() != count)
        throw ArgumentException("The render texture '" + name() + "' takes " + std::to_string(count) + " colours, not " +
                                    std::to_string(colors.size()) + ".",
                                "colors");
    for (const Color& c : colors)
        if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a))
            throw ArgumentException("A render texture's colours must be finite.", "colors");
    _texels.assign(colors.begin(), colors.end());
    // Writing also brings a released texture back, without a call to Create.
    _released = false;
}

void RenderTexture::GenerateMips() {
    if (!_descriptor.useMipMap) throw InvalidOperationException("The render texture '" + name() + "' has no mips.");
    if (_descriptor.autoGenerateMips)
        throw InvalidOperationException("The render texture '" + name() + "' generates its mips itself.");
    // Only the request is counted; no texels are computed for the lower levels.
    ++_mipGenerations;
}

RenderTexture* RenderTexture::active() { return T().active.Get(); }
void RenderTexture::SetActive(RenderTexture* texture) { T().active = Handle<RenderTexture>(texture); }

RenderTexture* RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    auto& pool = T().pool;
    // Handles of destroyed textures must go first, since the loop below dereferences each one it
    // compares.
    std::erase_if(pool, [](const Handle<RenderTexture>& h) { return h.IsNull(); });
    // Every descriptor field has to match: a mipCount of -1 and the equal explicit count are
    // different requests. A reused texture comes back with the texels and mip counter it was
    // returned with, so callers must not expect it to be clear.
    for (auto it = pool.begin(); it != pool.end(); ++it)
        if ((*it)->descriptor() == descriptor) {
            RenderTexture* texture = it->Get();
            pool.erase(it);
            texture->_inPool = false;
            return texture;
        }
    auto* texture = new RenderTexture(descriptor);
    texture->SetName("TempBuffer");
    texture->_temporary = true;
    return texture;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBufferBits, RenderTextureFormat format) {
    RenderTextureDescriptor d;
    d.width = width;
    d.height = height;
    d.depthBufferBits = depthBufferBits;
    d.colorFormat = format;
    return GetTemporary(d);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    // Taking the same texture back twice would list it twice, and two later requests would then
    // share it.
    if (texture == nullptr || !texture->_temporary || texture->_inPool)
        throw ArgumentException("Only a temporary render texture in use goes back to the pool.", "temp");
    texture->_inPool = true;
    T().pool.emplace_back(texture);
}

int32_t RenderTexture::pooledTemporaryCount() {
    auto& pool = T().pool;
    // Destroyed textures are dropped first so that they are not counted.
    std::erase_if(pool, [](const Handle<RenderTexture>& h) { return h.IsNull(); });
    return static_cast<int32_t>(pool.size());
}

} // namespace Engine
