#include "engine/render/RenderTexture.h"

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {
int RequirePositive(int value, const char* param) {
    if (value < 1) throw ArgumentOutOfRangeException(param, std::string("A render texture's ") + param + " must be at least 1.");
    return value;
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int volumeDepth)
    : _width(RequirePositive(width, "width")),
      _height(RequirePositive(height, "height")),
      _volumeDepth(RequirePositive(volumeDepth, "volumeDepth")) {}

} // namespace Engine
