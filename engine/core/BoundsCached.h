#pragma once
// A box with its centre, extents, min and max worked out once, for box tests in hot loops (the bounds
// octree's users keep their boxes in this form). Made from a Bounds, and turned back into one.
//
// Equality: operator== (and Equals of another BoundsCached) compares centre and extents exactly;
// Equals(Bounds) allows squared differences of centre and of extents below 1e-10 each. GetHashCode
// follows the exact equality.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

class BoundsCached {
public:
    BoundsCached() = default;
    BoundsCached(const Bounds& bounds) { SetBounds(bounds); } // NOLINT: converts like the box it caches

    void SetBounds(const Bounds& bounds) {
        _bounds = bounds;
        _center = bounds.center();
        _extents = bounds.extents();
        _min = _center - _extents;
        _max = _center + _extents;
    }

    Vector3 center() const noexcept { return _center; }
    Vector3 extents() const noexcept { return _extents; }
    Vector3 min() const noexcept { return _min; }
    Vector3 max() const noexcept { return _max; }
    Vector3 size() const noexcept { return _extents * 2.0f; }
    const Bounds& bounds() const noexcept { return _bounds; }
    operator Bounds() const noexcept { return _bounds; } // NOLINT: the box it was made from

    // Faces count as inside.
    bool Contains(Vector3 p) const noexcept {
        return p.x >= _min.x && p.x <= _max.x && p.y >= _min.y && p.y <= _max.y && p.z >= _min.z && p.z <= _max.z;
    }
    // Boxes that touch intersect.
    bool Intersects(const BoundsCached& other) const noexcept {
        return _min.x <= other._max.x && _max.x >= other._min.x && _min.y <= other._max.y && _max.y >= other._min.y &&
               _min.z <= other._max.z && _max.z >= other._min.z;
    }
    bool IntersectRay(const Ray& ray) const { return _bounds.IntersectRay(ray); }
    bool IntersectRay(const Ray& ray, float& distance) const { return _bounds.IntersectRay(ray, distance); }

    bool Equals(const BoundsCached& other) const noexcept { return *this == other; }
    bool Equals(const Bounds& other) const noexcept {
        return (_center - other.center()).sqrMagnitude() < 1e-10f && (_extents - other.extents()).sqrMagnitude() < 1e-10f;
    }
    friend bool operator==(const BoundsCached& a, const BoundsCached& b) noexcept {
        return Same(a._center, b._center) && Same(a._extents, b._extents);
    }

    // (hash(centre) * 397) ^ hash(extents); a vector's hash is h(x) ^ (h(y) << 2) ^ (h(z) >> 2) over the
    // bit patterns of its floats (both zeros alike).
    int32_t GetHashCode() const noexcept {
        return static_cast<int32_t>(static_cast<uint32_t>(VectorHash(_center)) * 397u) ^ VectorHash(_extents);
    }

private:
    // Vector3's operator== is approximate; this is not.
    static bool Same(Vector3 a, Vector3 b) noexcept { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static int32_t FloatHash(float f) noexcept { return f == 0.0f ? 0 : std::bit_cast<int32_t>(f); }
    static int32_t VectorHash(Vector3 v) noexcept {
        return FloatHash(v.x) ^ static_cast<int32_t>(static_cast<uint32_t>(FloatHash(v.y)) << 2) ^ (FloatHash(v.z) >> 2);
    }

    Bounds _bounds;
    Vector3 _center, _extents, _min, _max;
};

} // namespace Engine

template <>
struct std::hash<Engine::BoundsCached> {
    std::size_t operator()(const Engine::BoundsCached& b) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(b.GetHashCode()));
    }
};
