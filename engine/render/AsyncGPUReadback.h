#pragma once
// Reading a texture back from the device without waiting for it. A request, made on the main thread,
// takes one mip level of a texture (a Texture2D or a RenderTexture) as the device holds it at that point
// of the frame: level 0 is the texels, each further level the average of the 2 x 2 texels under it, down
// to the 1 x 1 average. Its result arrives on the main thread in the next frame, at the start of the
// frame after the time update: the request reads done() from then on and its callback runs, requests in
// the order they were made. Several may be in flight; a request made while results are handed out
// arrives a frame later again.
//
// On a device that cannot read back (supported() false) a request arrives as done with an error. A
// callback tied to an owner object is skipped once the owner is gone; the request is still done.
// Exceptions escaping a callback are logged with the owner as context and the others still run.
//
// Bad input changes nothing: ArgumentNullException for no texture (a destroyed one reads null),
// ArgumentException for an object that is not a texture, a render texture that was released
// (RenderTexture::Release) or a temporary one already given back to the pool, ArgumentOutOfRangeException for a mip level the texture lacks. Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace Engine {

class AsyncGPUReadbackRequest {
public:
    // A request that was never made: done, with an error.
    AsyncGPUReadbackRequest();

    bool done() const noexcept;
    bool hasError() const noexcept;
    // The level's size in texels, and its layers (a render texture's slices; 1 for a 2D texture).
    int width() const noexcept;
    int height() const noexcept;
    int layerCount() const noexcept;
    int mipIndex() const noexcept;
    // The texels of one layer, row by row from the bottom. InvalidOperationException before the result
    // has arrived or when it has an error; ArgumentOutOfRangeException for a layer outside the result.
    std::span<const Color> GetData(int layer = 0) const;

    // The engine's side of a request, shared by its copies.
    struct Result;
    explicit AsyncGPUReadbackRequest(std::shared_ptr<Result> result) : _result(std::move(result)) {}

private:
    std::shared_ptr<Result> _result;
};

class AsyncGPUReadback {
public:
    using Callback = Delegate<void(const AsyncGPUReadbackRequest&)>;

    // Whether the device reads textures back (true unless a test says otherwise).
    static bool supported();
    static void SetSupported(bool value);

    // Reads level `mipIndex` of `texture`; `callback` (may be null) runs when the result arrives, unless
    // `owner` was given and is gone by then.
    static AsyncGPUReadbackRequest Request(const Object* texture, int mipIndex = 0, Callback callback = {},
                                           const Object* owner = nullptr);
    // Requests made and not yet arrived. For tests.
    static int32_t pendingCount();
};

} // namespace Engine
