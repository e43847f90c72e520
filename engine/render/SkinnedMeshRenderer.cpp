/*
 * Holds the mesh, bones, local bounds and blend-shape weights of a skinned renderer. The mesh
 * decides how many weights are valid, so weight access first checks the index against the current
 * mesh, and SetSharedMesh drops weights made for another one.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"

namespace Engine {

SkinnedMeshRenderer::SkinnedMeshRenderer() {
    // The static runs the registration once, on the first construction; the comma expression only
    // supplies a value to initialise it with.
    static const bool registered = (ComponentTypes::Register<SkinnedMeshRenderer>(), true);
    (void)registered;
}

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) {
    // Must compare before _mesh is overwritten. Assigning the same mesh again keeps the weights
    // but still replaces the local box.
    if (mesh != _mesh.Get()) _blendShapeWeights.clear();
    _mesh = mesh;
    _localBounds = mesh != nullptr ? mesh->bounds() : Bounds();
}

int SkinnedMeshRenderer::blendShapeCount() const noexcept {
    const Mesh* mesh = _mesh.Get();
    return mesh != nullptr ? mesh->blendShapeCount() : 0;
}

void SkinnedMeshRenderer::CheckShapeIndex(int shapeIndex) const {
    if (shapeIndex < 0 || shapeIndex >= blendShapeCount())
        throw ArgumentOutOfRangeException("shapeIndex", "Blend shape index " + std::to_string(shapeIndex) +
                                                            " is out of range (the renderer on '" + sceneObject().name() +
                                                            "' has " + std::to_string(blendShapeCount()) + ").");
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int shapeIndex) const {
    CheckShapeIndex(shapeIndex);
    const auto index = static_cast<std::size_t>(shapeIndex);
    return index < _blendShapeWeights.size() ? _blendShapeWeights[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int shapeIndex, float weight) {
    CheckShapeIndex(shapeIndex);
    // Checked before the resize, so a rejected weight leaves the list as it was.
    if (!std::isfinite(weight))
        throw ArgumentException("A blend shape weight must be a finite number (0 to 100).", "weight");
    const auto index = static_cast<std::size_t>(shapeIndex);
    // Grows only as far as needed: setting shape 3 first makes four entries, the earlier three 0.
    if (_blendShapeWeights.size() <= index) _blendShapeWeights.resize(index + 1, 0.0f);
    _blendShapeWeights[index] = Mathf::Clamp(weight, 0.0f, MaxBlendShapeWeight);
}

Matrix4x4 SkinnedMeshRenderer::boundsLocalToWorld() const {
    // A destroyed root bone reads as null, so the box falls back to the renderer's own space.
    if (const Transform* root = _rootBone.Get()) return root->localToWorldMatrix();
    return Renderer::boundsLocalToWorld();
}

void SkinnedMeshRenderer::OnAfterClone(const ComponentRemap& remap) {
    // Slots are overwritten in place, which keeps the bones in bind order.
    for (Handle<Transform>& bone : _bones) bone = remap.Map(bone.Get());
    _rootBone = remap.Map(_rootBone.Get());
}

ComputeBuffer* SkinnedMeshRenderer::GetVertexBuffer() const {
    const Mesh* mesh = sharedMesh();
    if (mesh == nullptr || mesh->vertexCount() == 0) return nullptr;
    return mesh->GetVertexBuffer(0);
}

} // namespace Engine
