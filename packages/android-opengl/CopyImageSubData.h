#pragma once
// A copy of width × height × depth texels from a level and offset of one render texture to a level and
// offset of another. Fifteen int arguments, signature "(IIIIIIIIIIIIIII)V": the source's native texture
// name (narrowed to 32 bits) and target, its level and x, y, z, the destination's name, target, level and
// x, y, z, then width, height and depth. Names and targets are read when the arguments are made (main
// thread); a destroyed texture passes name 0 and target 2D. A dimension without an OpenGL ES target is an
// ArgumentOutOfRangeException then (AndroidOpenGL::GetTextureTargetEnumValue).
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/render/RenderTexture.h"
#include "packages/android-opengl/IGLCommand.h"

namespace Verrin::Rendering {

class CopyImageSubData final : public IGLCommand {
public:
    static constexpr const char* Name = "CopyImageSubData";

    CopyImageSubData(Engine::RenderTexture* src, int32_t srcMipLevel, int32_t srcX, int32_t srcY, int32_t srcZ,
                     Engine::RenderTexture* dst, int32_t dstMipLevel, int32_t dstX, int32_t dstY, int32_t dstZ,
                     int32_t srcWidth, int32_t srcHeight, int32_t srcDepth) noexcept
        : _src(src), _srcMipLevel(srcMipLevel), _srcX(srcX), _srcY(srcY), _srcZ(srcZ), _dst(dst), _dstMipLevel(dstMipLevel),
          _dstX(dstX), _dstY(dstY), _dstZ(dstZ), _srcWidth(srcWidth), _srcHeight(srcHeight), _srcDepth(srcDepth) {}

    std::vector<Engine::jvalue> CreateArgumentArray() const override;
    std::string MethodSignature() const override { return "(IIIIIIIIIIIIIII)V"; }

private:
    Engine::Handle<Engine::RenderTexture> _src;
    int32_t _srcMipLevel, _srcX, _srcY, _srcZ;
    Engine::Handle<Engine::RenderTexture> _dst;
    int32_t _dstMipLevel, _dstX, _dstY, _dstZ, _srcWidth, _srcHeight, _srcDepth;
};

} // namespace Verrin::Rendering
