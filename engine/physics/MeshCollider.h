#pragma once
// A mesh collider from vertex and triangle-index arrays (in the collider's local space). Non-convex, it
// is a static triangle mesh: it does not join a body's compound and adds no mass; on a body it follows
// the body's transform like a static collider (a dynamic body logs an error once). Convex, it is the
// convex hull of the vertices and behaves like the other shapes. Without a mesh it collides with nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    // ArgumentException when the index count is not a multiple of 3 or an index is outside the vertices.
    void SetMesh(std::span<const Vector3> vertices, std::span<const int32_t> indices);
    void ClearMesh();
    const std::vector<Vector3>& vertices() const noexcept { return _vertices; }
    const std::vector<int32_t>& indices() const noexcept { return _indices; }
    bool hasMesh() const noexcept { return !_vertices.empty(); }

    bool convex() const noexcept { return _convex; }
    void SetConvex(bool value);

protected:
    btCollisionShape* CreateShape(Vector3 lossyScale) const override;
    float ShapeVolume(Vector3 lossyScale) const override;
    bool joinsCompound() const override { return _convex; }

private:
    std::vector<Vector3> _vertices;
    std::vector<int32_t> _indices;
    bool _convex = false;
};

} // namespace Engine
