#pragma once
// Many small eyes over a skinned mesh: one procedural instanced draw of an eye mesh whose shader places
// each instance on a vertex of the skinned mesh, read straight from the renderer's skinned vertex buffer.
//
// On waking it fills its property block: "_VertexCount" (the shared mesh's vertices), 32 random
// directions inside the unit sphere (w 0) as "_RandomDirections", and, when the mesh has vertex
// colours, "_VertexColorOffset", "_VertexStride" and the colour stream as "_VertexColorBuffer" (kept
// until the component goes); the shared mesh's vertex buffers are marked raw-readable. While enabled,
// the renderer's output buffer is marked raw-readable too, a new "_RandomSeed" is drawn, and the
// component takes part in the engine's once-per-frame before-render step: when IsVisible, EyeCount > 0
// and the renderer is visible, it binds the current skinned vertex buffer as "_VertexBuffer", sets
// "_ScaleRange" (the eye scale range times half the root bone's lossy scale length), "_EyeCount" and
// "_Matrix" (the root bone's position and rotation at unit scale), draws ceil(EyeCount) instances
// within the renderer's bounds (shadows cast and received, layer 0, every camera, blended probes), and
// releases the buffer at once. Main thread only.
#include "engine/core/Handle.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Range.h"

namespace Verrin::WildWeave::Rendering {

class MeshEyesEffect : public Engine::SceneComponent {
    friend void RegisterEyeOverlaysFieldTables();

public:
    static constexpr int kRandomDirectionCount = 32;

    MeshEyesEffect();

    // A fraction counts as one more eye; 0 or less draws none.
    float EyeCount = 0.0f;
    bool IsVisible = true;

    // Editor data, set before the component wakes.
    void SetEyeMesh(Engine::Mesh* mesh) { _eyeMesh = mesh; }
    void SetEyeMaterial(Engine::Material* material) { _eyeMaterial = material; }
    void SetRenderer(Engine::SkinnedMeshRenderer* renderer) { _renderer = renderer; }
    void SetEyeScaleRange(Common::Range range) noexcept { _eyeScaleRange = range; }

    const Engine::MaterialPropertyBlock& PropertyBlock() const noexcept { return _propertyBlock; }
    // The skinned buffer bound for the current draw; null between draws.
    Engine::ComputeBuffer* HeldVertexBuffer() const { return _skinnedVertexBuffer.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnBeforeRender();
    void ReleaseHeldBuffer();

    Engine::Handle<Engine::Mesh> _eyeMesh;
    Engine::Handle<Engine::Material> _eyeMaterial;
    Engine::Handle<Engine::SkinnedMeshRenderer> _renderer;
    Common::Range _eyeScaleRange{0.006f, 0.01f};

    Engine::MaterialPropertyBlock _propertyBlock;
    Engine::Handle<Engine::ComputeBuffer> _skinnedVertexBuffer;
    Engine::Handle<Engine::ComputeBuffer> _vertexColorBuffer;
    bool _joined = false;
};

} // namespace Verrin::WildWeave::Rendering
