#pragma once
// Gathers a mesh's vertices, normals, texture coordinates and triangle indices, then makes the mesh.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Verrin::MeshBuilding {

class MeshBuilder {
public:
    std::vector<Engine::Vector3>& Vertices() noexcept { return m_Vertices; }
    std::vector<Engine::Vector3>& Normals() noexcept { return m_Normals; }
    std::vector<Engine::Vector2>& UVs() noexcept { return m_UVs; }
    const std::vector<int>& Indices() const noexcept { return m_Indices; }

    void AddTriangle(int index0, int index1, int index2);

    // A new mesh (the caller owns it) with the vertices and triangles; normals and texture coordinates
    // only when there is one per vertex. Its bounds are recomputed. Indices past the vertices are
    // refused by the mesh (ArgumentException).
    Engine::Mesh* CreateMesh() const;

private:
    std::vector<Engine::Vector3> m_Vertices;
    std::vector<Engine::Vector3> m_Normals;
    std::vector<Engine::Vector2> m_UVs;
    std::vector<int> m_Indices;
};

} // namespace Verrin::MeshBuilding
