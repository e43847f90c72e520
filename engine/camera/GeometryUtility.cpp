#include "engine/camera/GeometryUtility.h"

#include <array>
#include <cmath>

#include "engine/base/Exceptions.h"

namespace Engine {

void GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m, std::span<Plane, 6> planes) {
    // Each plane is the last row plus or minus one of the first three (clip-space -w <= x, y, z <= w).
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const std::array<Vector4, 6> rows{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Vector4& r = rows[i];
        const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        if (!std::isfinite(length) || !std::isfinite(r.w) || length <= 1e-12f)
            throw ArgumentException("The matrix does not give a frustum.", "worldToProjectionMatrix");
        out[i] = Plane(Vector3(r.x / length, r.y / length, r.z / length), r.w / length);
    }
    for (std::size_t i = 0; i < out.size(); ++i) planes[i] = out[i];
}

void GeometryUtility::CalculateFrustumPlanes(const Camera& camera, std::span<Plane, 6> planes) {
    CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix(), planes);
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane, 6> planes, const Bounds& bounds) noexcept {
    const Vector3 c = bounds.center(), e = bounds.extents();
    for (const Plane& p : planes) {
        const Vector3 n = p.normal();
        // The box corner furthest along the normal: if even it lies behind, the whole box does.
        const float reach = std::abs(n.x) * e.x + std::abs(n.y) * e.y + std::abs(n.z) * e.z;
        if (p.GetDistanceToPoint(c) + reach < 0.0f) return false;
    }
    return true;
}

} // namespace Engine
