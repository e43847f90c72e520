#pragma once
// Shows the mesh of the MeshFilter on its object. Its local box is that mesh's bounds; without a filter
// or mesh it is a zero box at the object's origin.
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer();
    MeshRenderer(const MeshRenderer& other) = default;

    Bounds localBounds() const override;
};

} // namespace Engine
