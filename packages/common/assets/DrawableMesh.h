#pragma once
// A mesh and the material to draw it with (editor data). Handles: either reads null once destroyed.
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Verrin::Common {

struct DrawableMesh {
    Engine::Handle<Engine::Mesh> Mesh;
    Engine::Handle<Engine::Material> Material;

    // Both are there.
    bool IsValid() const { return Mesh.Get() != nullptr && Material.Get() != nullptr; }
};

} // namespace Verrin::Common
