#pragma once
// A render texture asset: its descriptor is kept (size, format, colour space, mips, samples), since
// nothing is drawn. A 2D texture has a volume depth of 1; a 3D one or an array is a stack of volumeDepth
// slices. Mips are generated automatically unless autoGenerateMips is off; then GenerateMips() is the
// caller's (counted for tests).
//
// Made with `new` and owned by nobody: release it with Object::Destroy or DestroyImmediate. Temporary
// textures come from a pool (GetTemporary) and go back with ReleaseTemporary, for a later request with
// the same descriptor to reuse. Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace Engine {

enum class RenderTextureFormat : int32_t { ARGB32 = 0, Depth = 1, ARGBHalf = 2, ARGBFloat = 11, RFloat = 14, RHalf = 15, R8 = 16 };
// Unknown, None and Any describe no texture a render texture can be made as.
enum class TextureDimension : int32_t { Unknown = -1, None = 0, Any = 1, Tex2D = 2, Tex3D = 3, Cube = 4, Tex2DArray = 5, CubeArray = 6 };

struct RenderTextureDescriptor {
    int width = 1;
    int height = 1;
    int volumeDepth = 1;
    RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
    int depthBufferBits = 0;     // 0, 16, 24 or 32
    int msaaSamples = 1;         // 1, 2, 4 or 8
    bool useMipMap = false;
    bool autoGenerateMips = true;
    int mipCount = -1;           // with mips: -1 is the full chain, else 1 .. the full chain
    bool sRGB = true;            // false: linear
    bool enableRandomWrite = false;
    TextureDimension dimension = TextureDimension::Tex2D;

    friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

class RenderTexture : public Object {
public:
    // Throws ArgumentOutOfRangeException for a width, height or volume depth below 1.
    RenderTexture(int width, int height, int volumeDepth = 1);
    // ArgumentOutOfRangeException for a size below 1, a 2D or cube texture deeper than 1, a cube array
    // whose depth is not a whole number of cubes (6 faces each), depth bits or samples not in their
    // lists, or a mip count outside the chain; ArgumentException for random writes with more than one
    // sample, a cube that is not square, or a dimension of Unknown, None or Any.
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    // Throws as the constructor would for `descriptor`.
    static void CheckDescriptor(const RenderTextureDescriptor& descriptor);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const noexcept { return _descriptor.width; }
    int height() const noexcept { return _descriptor.height; }
    int volumeDepth() const noexcept { return _descriptor.volumeDepth; }
    const RenderTextureDescriptor& descriptor() const noexcept { return _descriptor; }
    RenderTextureFormat format() const noexcept { return _descriptor.colorFormat; }
    bool sRGB() const noexcept { return _descriptor.sRGB; }
    // Levels in the texture: 1 without mips.
    int mipmapCount() const noexcept { return _mipmapCount; }
    bool isTemporary() const noexcept { return _temporary; }

    // Fills the mip chain from level 0. InvalidOperationException for a texture without mips or with
    // automatic generation.
    void GenerateMips();
    int64_t mipGenerations() const noexcept { return _mipGenerations; }

    // What the device holds at level 0, slice after slice, row by row from the bottom. Nothing draws
    // here, so only copies (CommandBuffer::CopyTexture) and tests write it; every texel reads (0, 0, 0, 0)
    // until then, and the store is made on the first write. ArgumentOutOfRangeException for a texel
    // outside the texture; ArgumentException unless SetPixels gets width x height x volumeDepth colours
    // (nothing changes then).
    Color GetPixel(int x, int y, int slice = 0) const;
    void SetPixels(std::span<const Color> colors);

    // The device texture: made at once by Create (true) and on first use; Release frees it and its
    // contents (the object stays, and Create makes it again, clear). A released texture cannot be read
    // back.
    bool Create() noexcept;
    bool IsCreated() const noexcept { return !_released; }
    void Release() noexcept;

    // The device texture's id: never 0, one per texture made.
    uintptr_t GetNativeTexturePtr() const noexcept { return _nativeId; }

    // The target drawing goes to (null: the screen), saved and restored around offscreen work.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

    // A pooled texture with this descriptor (a released one when there is one), checked as the
    // constructor checks.
    static RenderTexture* GetTemporary(const RenderTextureDescriptor& descriptor);
    static RenderTexture* GetTemporary(int width, int height, int depthBufferBits = 0,
                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    // Back to the pool. ArgumentException for a texture GetTemporary did not give or that is already back.
    static void ReleaseTemporary(RenderTexture* texture);
    // Whether `texture` is a temporary one given back and waiting in the pool.
    static bool IsInPool(const RenderTexture& texture) noexcept { return texture._inPool; }
    // Pooled textures waiting for reuse. For tests.
    static int32_t pooledTemporaryCount();

private:
    RenderTextureDescriptor _descriptor;
    int _mipmapCount = 1;
    bool _temporary = false;
    bool _inPool = false;
    int64_t _mipGenerations = 0;
    uintptr_t _nativeId;
    std::vector<Color> _texels; // empty until written
    bool _released = false;
};

} // namespace Engine
