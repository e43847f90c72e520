/*
 * Keeps a checked copy of a mesh's vertices and triangle indices and builds the Bullet shape from
 * it, either a convex hull or a static triangle mesh. SetMesh, ClearMesh and SetConvex change the
 * stored data and then call ShapeChanged; CreateShape works from what is stored when it is called,
 * with the scale baked into the points.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <memory>
#include <string>

#include <btBulletCollisionCommon.h>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {
btVector3 ToBtScaled(Vector3 v, Vector3 scale) { return {v.x * scale.x, v.y * scale.y, v.z * scale.z}; }

// A triangle-mesh shape that owns its triangles.
struct TriangleStore {
    std::unique_ptr<btTriangleMesh> triangles;
};
// Bullet's mesh shape keeps a bare pointer to its triangles and does not free them. TriangleStore
// is the first base, so the triangles exist before the shape's constructor reads them and outlive
// its destructor.
class OwningTriangleMeshShape final : private TriangleStore, public btBvhTriangleMeshShape {
public:
    explicit OwningTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : TriangleStore{std::move(mesh)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};
} // namespace

void MeshCollider::SetMesh(std::span<const Vector3> vertices, std::span<const int32_t> indices) {
    if (indices.size() % 3 != 0)
        throw ArgumentException("A mesh's index count must be a multiple of 3 (got " + std::to_string(indices.size()) + ").",
                                "indices");
    for (int32_t index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
            throw ArgumentException("Mesh index " + std::to_string(index) + " is outside the " +
                                        std::to_string(vertices.size()) + " vertices.",
                                    "indices");
    }
    for (const Vector3& v : vertices) {
        if (!IsFinite(v))
            throw ArgumentException("Mesh vertices must be finite.", "vertices");
    }
    // The checks all come before this point, so a throw leaves the previous mesh in place.
    _vertices.assign(vertices.begin(), vertices.end());
    _indices.assign(indices.begin(), indices.end());
    ShapeChanged();
}

void MeshCollider::ClearMesh() {
    _vertices.clear();
    _indices.clear();
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    if (value == _convex) return;
    _convex = value;
    ShapeChanged();
}

btCollisionShape* MeshCollider::CreateShape(Vector3 lossyScale) const {
    if (_vertices.empty()) return nullptr;
    if (_convex) {
        auto* hull = new btConvexHullShape();
        for (const Vector3& v : _vertices) hull->addPoint(ToBtScaled(v, lossyScale), false);
        // addPoint was told not to update the bounds, so they are computed once here, after the
        // last point.
        hull->recalcLocalAabb();
        hull->setMargin(0.001f);
        return hull;
    }
    if (_indices.empty()) return nullptr;
    auto mesh = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        mesh->addTriangle(ToBtScaled(_vertices[static_cast<std::size_t>(_indices[i])], lossyScale),
                          ToBtScaled(_vertices[static_cast<std::size_t>(_indices[i + 1])], lossyScale),
                          ToBtScaled(_vertices[static_cast<std::size_t>(_indices[i + 2])], lossyScale));
    }
    return new OwningTriangleMeshShape(std::move(mesh));
}

float MeshCollider::ShapeVolume(Vector3 lossyScale) const {
    if (_vertices.empty() || !_convex) return 0.0f;
    Vector3 lo = Vector3::Scale(_vertices[0], lossyScale), hi = lo;
    for (const Vector3& v : _vertices) {
        const Vector3 s = Vector3::Scale(v, lossyScale);
        lo = Vector3::Min(lo, s);
        hi = Vector3::Max(hi, s);
    }
    // The scaled bounding box stands for the volume, so a hull that does not fill its box counts
    // as larger than it is: points spanning 2 by 1 by 3 give 6.
    const Vector3 d = hi - lo;
    return d.x * d.y * d.z;
}

} // namespace Engine
