#pragma once
// A renderer of a mesh deformed by bones. Its local box is kept on the renderer (assigning a mesh takes
// the mesh's bounds; SetLocalBounds overrides) and is in the space of the root bone, or of the renderer's
// own transform while there is no root bone. An instantiated copy refers to the same bone and root-bone
// transforms as its original.
//
// Blend-shape weights run from 0 (the shape not shown) to 100 (fully shown), one per shape of the shared
// mesh, 0 until set; values outside are clamped, so eases that overshoot stay within the shape. Assigning
// a different mesh puts every weight back to 0. A copy takes the weights with it.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace Engine {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer();
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) = default;

    Mesh* sharedMesh() const { return _mesh.Get(); }
    // Also sets the local box to the mesh's bounds (a zero box for null).
    void SetSharedMesh(Mesh* mesh);

    // Bones in bind order; entries whose transform was destroyed read as null.
    const std::vector<Handle<Transform>>& bones() const noexcept { return _bones; }
    void SetBones(std::vector<Handle<Transform>> bones) { _bones = std::move(bones); }
    Transform* rootBone() const { return _rootBone.Get(); }
    void SetRootBone(Transform* rootBone) { _rootBone = rootBone; }

    Bounds localBounds() const override { return _localBounds; }
    void SetLocalBounds(const Bounds& bounds) noexcept { _localBounds = bounds; }

    // Blend shapes of the shared mesh (0 without a mesh). An index outside 0..count-1 throws
    // ArgumentOutOfRangeException, a weight that is not finite ArgumentException; neither changes anything.
    static constexpr float MaxBlendShapeWeight = 100.0f;
    int blendShapeCount() const noexcept;
    float GetBlendShapeWeight(int shapeIndex) const;
    void SetBlendShapeWeight(int shapeIndex, float weight);

    bool updateWhenOffscreen() const noexcept { return _updateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool value) noexcept { _updateWhenOffscreen = value; }

    // The deformed vertices as the GPU holds them: stream 0 of the shared mesh's layout (nothing is
    // deformed here, so the mesh's own positions and normals), in a new buffer the caller releases.
    // Null without a mesh or vertices.
    ComputeBuffer* GetVertexBuffer() const;
    // How shaders may use that buffer (flags, as the mesh's).
    GraphicsBufferTarget vertexBufferTarget() const noexcept { return _vertexBufferTarget; }
    void SetVertexBufferTarget(GraphicsBufferTarget target) noexcept { _vertexBufferTarget = target; }

protected:
    Matrix4x4 boundsLocalToWorld() const override;
    // A clone's bones are the cloned tree's transforms, not the original's.
    void OnAfterClone(const ComponentRemap& remap) override;

private:
    void CheckShapeIndex(int shapeIndex) const;

    Handle<Mesh> _mesh;
    std::vector<float> _blendShapeWeights; // by shape index; shorter than the count while the rest are 0
    std::vector<Handle<Transform>> _bones;
    Handle<Transform> _rootBone;
    Bounds _localBounds;
    bool _updateWhenOffscreen = false;
    GraphicsBufferTarget _vertexBufferTarget = GraphicsBufferTarget::Vertex;
};

} // namespace Engine
