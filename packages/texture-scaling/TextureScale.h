#pragma once
// Resizes a texture in place with bilinear filtering. The rows are split over plain threads, as many as
// the device has processor cores (the caller scales the last share itself and then waits for the rest),
// not the job system. One scaling runs at a time: a second caller waits for the first to finish.
#include "engine/render/Texture2D.h"

namespace Verrin::TextureScaling {

class TextureScale {
public:
    // Resizes `tex` to newWidth x newHeight, its format kept, and uploads it. The source must be at least
    // 2 texels wide and high (the filter reads each texel's right and upper neighbour): ArgumentException
    // otherwise, ArgumentNullException without a texture, ArgumentOutOfRangeException for a new side
    // outside 1..16384; the texture is left as it was then.
    static void Bilinear(Engine::Texture2D* tex, int newWidth, int newHeight);
    // The same with the rows split as on a device with `processorCount` cores (at least 1).
    static void Bilinear(Engine::Texture2D* tex, int newWidth, int newHeight, int processorCount);

    // Threads the latest scaling started besides the caller's own.
    static int LastStartedThreads() noexcept;
};

} // namespace Verrin::TextureScaling
