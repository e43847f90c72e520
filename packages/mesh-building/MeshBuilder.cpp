/*
 * Stores triangle indices in threes and fills a fresh mesh from the gathered lists, which stay as
 * they were for further building.
 */
#include "packages/mesh-building/MeshBuilder.h"

#include <memory>

namespace Verrin::MeshBuilding {

void MeshBuilder::AddTriangle(int index0, int index1, int index2) {
    m_Indices.push_back(index0);
    m_Indices.push_back(index1);
    m_Indices.push_back(index2);
}

Engine::Mesh* MeshBuilder::CreateMesh() const {
    // Held here until release, so an exception from a setter does not leak it.
    auto mesh = std::make_unique<Engine::Mesh>();
    mesh->SetVertices(m_Vertices);
    mesh->SetTriangles(m_Indices);
    if (m_Normals.size() == m_Vertices.size()) mesh->SetNormals(m_Normals);
    if (m_UVs.size() == m_Vertices.size()) mesh->SetUV(m_UVs);
    mesh->RecalculateBounds();
    return mesh.release();
}

} // namespace Verrin::MeshBuilding
