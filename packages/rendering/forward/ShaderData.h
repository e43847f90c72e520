#pragma once
// The GPU buffers the light setups upload into, made on first use and grown on demand: a getter returns
// its buffer while it holds at least the asked-for count, else releases it and makes one of exactly that
// count. Never shrunk. One instance, made lazily; main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/ComputeBuffer.h"

namespace Verrin::ForwardRendering {

class ShaderData {
public:
    static ShaderData& instance();

    // ArgumentOutOfRangeException, as the compute buffer's own, for a size below 1.
    Engine::ComputeBuffer* GetLightDataBuffer(int size);
    Engine::ComputeBuffer* GetLightIndicesBuffer(int size);
    Engine::ComputeBuffer* GetShadowCastersBuffer(int count);
    Engine::ComputeBuffer* GetAdditionalLightShadowParamsStructuredBuffer(int size);
    Engine::ComputeBuffer* GetAdditionalLightShadowSliceMatricesStructuredBuffer(int size);

    // Releases the five buffers (an empty slot is skipped) and forgets them.
    void Dispose();

    // `buffer` when it holds at least `size` elements of T, else a new buffer of exactly `size` (the old
    // one released), stored back into `buffer`.
    template <class T>
    static Engine::ComputeBuffer* GetOrUpdateBuffer(Engine::Handle<Engine::ComputeBuffer>& buffer, int size) {
        Engine::ComputeBuffer* current = buffer.Get();
        if (current != nullptr && current->count() >= size) return current;
        if (current != nullptr) current->Release();
        auto* made = new Engine::ComputeBuffer(size, static_cast<int>(sizeof(T)));
        buffer = Engine::Handle<Engine::ComputeBuffer>(made);
        return made;
    }

private:
    static void DisposeBuffer(Engine::Handle<Engine::ComputeBuffer>& buffer);

    Engine::Handle<Engine::ComputeBuffer> _lightDataBuffer;
    Engine::Handle<Engine::ComputeBuffer> _lightIndicesBuffer;
    Engine::Handle<Engine::ComputeBuffer> _shadowCastersBuffer;
    Engine::Handle<Engine::ComputeBuffer> _additionalLightShadowParamsBuffer;
    Engine::Handle<Engine::ComputeBuffer> _additionalLightShadowSliceMatricesBuffer;
};

} // namespace Verrin::ForwardRendering
