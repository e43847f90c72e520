/*
 * Turns a stored copy request into its JNI argument list. CreateArgumentArray resolves both
 * texture handles once, and the two helpers map each resulting pointer, null included, to a name
 * and a target.
 */
#include "packages/android-opengl/CopyImageSubData.h"

#include "packages/android-opengl/AndroidOpenGL.h"
#include "packages/android-opengl/J.h"

namespace Verrin::Rendering {

namespace {

int32_t TextureName(const Engine::RenderTexture* texture) {
    return texture == nullptr ? 0 : static_cast<int32_t>(texture->GetNativeTexturePtr());
}

int32_t Target(const Engine::RenderTexture* texture) {
    return texture == nullptr ? AndroidOpenGL::GetTextureTargetEnumValue(Engine::TextureDimension::Tex2D)
                              : AndroidOpenGL::GetTextureTargetEnumValue(*texture);
}

} // namespace

std::vector<Engine::jvalue> CopyImageSubData::CreateArgumentArray() const {
    const Engine::RenderTexture* src = _src.Get();
    const Engine::RenderTexture* dst = _dst.Get();
    // The order must match the Java parameters: among fifteen ints the signature can't catch a
    // swap, so a misplaced value would silently reach the wrong parameter.
    return {J::Value(TextureName(src)), J::Value(Target(src)), J::Value(_srcMipLevel), J::Value(_srcX),
            J::Value(_srcY),            J::Value(_srcZ),       J::Value(TextureName(dst)), J::Value(Target(dst)),
            J::Value(_dstMipLevel),     J::Value(_dstX),       J::Value(_dstY),           J::Value(_dstZ),
            J::Value(_srcWidth),        J::Value(_srcHeight),  J::Value(_srcDepth)};
}

} // namespace Verrin::Rendering
