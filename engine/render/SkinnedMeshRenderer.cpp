#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/scene/ComponentRemap.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"

namespace Engine {

SkinnedMeshRenderer::SkinnedMeshRenderer() {
    static const bool registered = (ComponentTypes::Register<SkinnedMeshRenderer>(), true);
    (void)registered;
}

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) {
    _mesh = mesh;
    _localBounds = mesh != nullptr ? mesh->bounds() : Bounds();
}

Matrix4x4 SkinnedMeshRenderer::boundsLocalToWorld() const {
    if (const Transform* root = _rootBone.Get()) return root->localToWorldMatrix();
    return Renderer::boundsLocalToWorld();
}

void SkinnedMeshRenderer::OnAfterClone(const ComponentRemap& remap) {
    for (Handle<Transform>& bone : _bones) bone = remap.Map(bone.Get());
    _rootBone = remap.Map(_rootBone.Get());
}

} // namespace Engine
