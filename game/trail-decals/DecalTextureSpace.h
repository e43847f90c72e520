#pragma once
// The projection the decal drawers draw a mesh with: its texture space, 0..1 by 0..1, near -1, far 100,
// so the decal shaders place each mark by the mesh's UVs.
#include "engine/camera/CommandBuffer.h"
#include "engine/math/Matrix4x4.h"

namespace Verrin::WildWeave {

inline void SetDecalTextureSpace(Engine::CommandBuffer& commandBuffer) {
    commandBuffer.SetViewProjectionMatrices(Engine::Matrix4x4::identity(), Engine::Matrix4x4::Ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f));
}

} // namespace Verrin::WildWeave
