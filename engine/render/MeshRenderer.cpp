/*
 * Reads the box from the MeshFilter at each call and keeps no copy, so a swapped mesh or
 * recalculated bounds take effect at once.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine {

MeshRenderer::MeshRenderer() {
    static const bool registered = (ComponentTypes::Register<MeshRenderer>(), true);
    (void)registered;
}

Bounds MeshRenderer::localBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
    return mesh != nullptr ? mesh->bounds() : Bounds();
}

} // namespace Engine
