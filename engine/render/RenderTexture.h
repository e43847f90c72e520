#pragma once
// A render texture asset: only its size is kept, since nothing is drawn. A 2D texture has a volume
// depth of 1; a 3D one is a stack of volumeDepth slices.
//
// Made with `new` and owned by nobody: release it with Object::Destroy or DestroyImmediate.
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class RenderTexture : public Object {
public:
    // Throws ArgumentOutOfRangeException for a width, height or volume depth below 1.
    RenderTexture(int width, int height, int volumeDepth = 1);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const noexcept { return _width; }
    int height() const noexcept { return _height; }
    int volumeDepth() const noexcept { return _volumeDepth; }

private:
    int _width;
    int _height;
    int _volumeDepth;
};

} // namespace Engine
