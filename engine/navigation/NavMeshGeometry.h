#pragma once
// Plane geometry on x and z shared by the carving build and the obstacles.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine::NavMeshGeometry {

inline float CrossXZ(const Vector3& o, const Vector3& a, const Vector3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// The convex hull of the points on x and z, counter-clockwise seen from above (y of the results is 0).
inline std::vector<Vector3> ConvexHullXZ(std::vector<Vector3> points) {
    for (Vector3& p : points) p.y = 0.0f;
    std::sort(points.begin(), points.end(), [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    if (points.size() < 3) return points;
    std::vector<Vector3> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && CrossXZ(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && CrossXZ(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

// Distance on x and z from p to a hull made by ConvexHullXZ; 0 inside it.
inline float DistanceToHullXZ(const std::vector<Vector3>& hull, Vector3 p) {
    p.y = 0.0f;
    if (hull.empty()) return INFINITY;
    if (hull.size() == 1) return (hull[0] - p).magnitude();
    bool inside = hull.size() >= 3;
    float best = INFINITY;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Vector3 a = hull[i], b = hull[(i + 1) % hull.size()];
        if (CrossXZ(a, b, p) < 0.0f) inside = false;
        const Vector3 ab = b - a;
        const float len2 = ab.sqrMagnitude();
        const float t = len2 > 0.0f ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (a + ab * t - p).magnitude());
    }
    return inside ? 0.0f : best;
}

} // namespace Engine::NavMeshGeometry
