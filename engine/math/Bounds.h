/*
 * Keeps a box as centre and half size and derives the corners on demand. Changes made through
 * corners go through SetMinMax, which turns them back into centre and extents. The queries compare
 * corners axis by axis, and the ray test narrows an interval of distances over the three axes.
 */
#pragma once
// Axis-aligned box stored as centre and extents (half the size).
#include <cmath>
#include <string>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Bounds {
public:
    constexpr Bounds() = default;
    // Takes the full size, as SetSize does, while SetExtents takes the half size.
    constexpr Bounds(Vector3 center, Vector3 size) : _center(center), _extents(size * 0.5f) {}

    constexpr Vector3 center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    constexpr Vector3 extents() const { return _extents; }
    void SetExtents(Vector3 extents) { _extents = extents; }
    constexpr Vector3 size() const { return _extents * 2.0f; }
    void SetSize(Vector3 size) { _extents = size * 0.5f; }
    constexpr Vector3 min() const { return _center - _extents; }
    // Moves one corner and keeps the opposite one, so both centre and size change.
    void SetMin(Vector3 value) { SetMinMax(value, max()); }
    constexpr Vector3 max() const { return _center + _extents; }
    void SetMax(Vector3 value) { SetMinMax(min(), value); }
    // Corners 0 and 4 on an axis give extents 2 and centre 0 + 2 = 2. The arguments hide the
    // methods of the same names here. No ordering is enforced: a min above max gives negative
    // extents.
    void SetMinMax(Vector3 min, Vector3 max) {
        _extents = (max - min) * 0.5f;
        _center = min + _extents;
    }

    // Both new corners are worked out from the old box before SetMinMax stores anything. The box
    // can grow or stay, not shrink.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& bounds) {
        // The two opposite corners are enough, because they hold the lowest and highest value on
        // every axis.
        Encapsulate(bounds.min());
        Encapsulate(bounds.max());
    }
    // Grows the size (not the extents) by amount on every axis.
    void Expand(float amount) { _extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(Vector3 amount) { _extents += amount * 0.5f; }

    // Faces count as inside.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& b) const {
        const Vector3 alo = min(), ahi = max(), blo = b.min(), bhi = b.max();
        // The boxes are apart as soon as their ranges miss each other on one axis, so all three
        // must overlap.
        return alo.x <= bhi.x && ahi.x >= blo.x && alo.y <= bhi.y && ahi.y >= blo.y && alo.z <= bhi.z &&
               ahi.z >= blo.z;
    }
    // The point itself when inside, else the nearest point on the surface.
    constexpr Vector3 ClosestPoint(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
    }
    // Zero for a point inside or on a face, since the closest point is then the point itself.
    constexpr float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    bool IntersectRay(const Ray& ray) const {
        float distance;
        return IntersectRay(ray, distance);
    }
    // distance is where the ray enters the box, 0 when it starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const {
        const Vector3 o = ray.origin(), d = ray.direction(), lo = min(), hi = max();
        // Starting at 0 limits the test to what lies ahead of the origin and yields 0 for a start
        // inside.
        double tmin = 0.0, tmax = INFINITY;
        for (int i = 0; i < 3; ++i) {
            // Parallel to this pair of faces: there is no crossing to divide for, and the ray
            // misses unless its origin lies between them.
            if (d[i] == 0.0f) {
                if (o[i] < lo[i] || o[i] > hi[i]) {
                    distance = 0.0f;
                    return false;
                }
                continue;
            }
            double t1 = (double(lo[i]) - o[i]) / d[i];
            double t2 = (double(hi[i]) - o[i]) / d[i];
            // A negative direction reaches the high face first; the swap makes t1 the entry again.
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::fmax(tmin, t1);
            tmax = std::fmin(tmax, t2);
            // For a box from -1 to 1, a ray along +x from x = -3 has the interval 2 to 4 and
            // enters at 2. From x = 3 it is -4 to -2, which ends before 0, so it misses.
            if (tmin > tmax) {
                distance = 0.0f;
                return false;
            }
        }
        distance = static_cast<float>(tmin);
        return true;
    }

    friend bool operator==(const Bounds& a, const Bounds& b) { return a._center == b._center && a._extents == b._extents; }

    std::string ToString() const { return "Center: " + _center.ToString() + ", Extents: " + _extents.ToString(); }

private:
    Vector3 _center;
    Vector3 _extents;
};

} // namespace Engine
