#pragma once
// Frustum planes and the box test that culling code runs per camera. Planes face inward, in the order
// left, right, bottom, top, near, far; a box is kept when no plane has it wholly on its back side, so a
// box that merely straddles a corner region outside may still pass (the usual conservative test).
#include <span>

#include "engine/camera/Camera.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace Engine {

class GeometryUtility {
public:
    // The six planes of a world-to-clip matrix (projection * view, clip depth -1..1) into `planes`.
    // ArgumentException for a matrix that is not finite or gives a degenerate plane; `planes` is then
    // left as it was.
    static void CalculateFrustumPlanes(const Matrix4x4& worldToProjection, std::span<Plane, 6> planes);
    // The camera's planes, from its projection and its world-to-camera matrix.
    static void CalculateFrustumPlanes(const Camera& camera, std::span<Plane, 6> planes);
    // True when the box is inside or crosses the planes' volume.
    static bool TestPlanesAABB(std::span<const Plane, 6> planes, const Bounds& bounds) noexcept;
};

} // namespace Engine
