/*
 * Hands out the compute buffers for light data, indices, casters and shadow parameters from one
 * shared instance. Each getter passes its own slot and element type to GetOrUpdateBuffer, which
 * may replace the buffer, so callers should fetch the pointer again instead of keeping it.
 */
#include "packages/rendering/forward/ShaderData.h"

#include <cstdint>

#include "engine/core/EngineState.h"
#include "packages/rendering/forward/CapsuleShadowCaster.h"
#include "packages/rendering/forward/ShaderInput.h"

namespace Verrin::ForwardRendering {

ShaderData& ShaderData::instance() { return Engine::EngineState::Get<ShaderData>(Engine::TeardownRank::LiveObjects); }

Engine::ComputeBuffer* ShaderData::GetLightDataBuffer(int size) {
    return GetOrUpdateBuffer<ShaderLibrary::ShaderInput::LightData>(_lightDataBuffer, size);
}
// The element type sets the stride of a new buffer; the reuse test compares counts only, so a slot
// must stay with one type.
Engine::ComputeBuffer* ShaderData::GetLightIndicesBuffer(int size) { return GetOrUpdateBuffer<int32_t>(_lightIndicesBuffer, size); }
Engine::ComputeBuffer* ShaderData::GetShadowCastersBuffer(int count) {
    return GetOrUpdateBuffer<CapsuleShadowCaster>(_shadowCastersBuffer, count);
}
Engine::ComputeBuffer* ShaderData::GetAdditionalLightShadowParamsStructuredBuffer(int size) {
    return GetOrUpdateBuffer<Engine::Vector4>(_additionalLightShadowParamsBuffer, size);
}
Engine::ComputeBuffer* ShaderData::GetAdditionalLightShadowSliceMatricesStructuredBuffer(int size) {
    return GetOrUpdateBuffer<Engine::Matrix4x4>(_additionalLightShadowSliceMatricesBuffer, size);
}

// Clearing the handle makes the next getter create a new buffer, and a repeated call does nothing.
void ShaderData::DisposeBuffer(Engine::Handle<Engine::ComputeBuffer>& buffer) {
    if (Engine::ComputeBuffer* current = buffer.Get()) current->Release();
    buffer = {};
}

void ShaderData::Dispose() {
    DisposeBuffer(_lightDataBuffer);
    DisposeBuffer(_lightIndicesBuffer);
    DisposeBuffer(_shadowCastersBuffer);
    DisposeBuffer(_additionalLightShadowParamsBuffer);
    DisposeBuffer(_additionalLightShadowSliceMatricesBuffer);
}

} // namespace Verrin::ForwardRendering
