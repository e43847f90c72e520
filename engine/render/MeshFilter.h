#pragma once
// Holds the mesh a MeshRenderer on the same object shows. mesh() swaps the shared mesh for a copy of its
// own ("<name> Instance") the first time it is asked, so that edits stay with this object; the filter
// owns the copies it made and destroys them with itself. Instantiated copies refer to the same mesh.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

class MeshFilter : public Component {
public:
    MeshFilter();
    MeshFilter(const MeshFilter& other);
    ~MeshFilter() override;

    // Null when none is assigned or it was destroyed.
    Mesh* sharedMesh() const { return _mesh.Get(); }
    void SetSharedMesh(Mesh* mesh) { _mesh = mesh; }
    // This filter's own copy of the shared mesh (an empty mesh when there is none), made now if needed.
    Mesh* mesh();
    void SetMesh(Mesh* mesh) { SetSharedMesh(mesh); }

private:
    Handle<Mesh> _mesh;
    std::vector<Handle<Mesh>> _ownedInstances;
};

} // namespace Engine
