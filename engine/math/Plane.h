#pragma once
// An infinite plane: points p with Dot(normal, p) + distance == 0; the normal is kept at
// unit length and points to the plane's positive side.
#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Plane {
public:
    constexpr Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint) { SetNormalAndPosition(inNormal, inPoint); }
    Plane(Vector3 inNormal, float d) : _normal(inNormal.normalized()), _distance(d) {}
    Plane(Vector3 a, Vector3 b, Vector3 c) { Set3Points(a, b, c); }

    constexpr Vector3 normal() const { return _normal; }
    void SetNormal(Vector3 normal) { _normal = normal.normalized(); }
    constexpr float distance() const { return _distance; }
    void SetDistance(float distance) { _distance = distance; }

    void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) {
        _normal = inNormal.normalized();
        _distance = -Vector3::Dot(_normal, inPoint);
    }
    // Normal by the left-hand rule: clockwise a, b, c seen from the front face it.
    void Set3Points(Vector3 a, Vector3 b, Vector3 c) {
        _normal = Vector3::Cross(b - a, c - a).normalized();
        _distance = -Vector3::Dot(_normal, a);
    }
    void Flip() {
        _normal = -_normal;
        _distance = -_distance;
    }
    Plane flipped() const {
        Plane p = *this;
        p.Flip();
        return p;
    }
    void Translate(Vector3 translation) { _distance += Vector3::Dot(_normal, translation); }

    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(_normal, point) + _distance; }
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr bool SameSide(Vector3 a, Vector3 b) const {
        const float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const { return point - _normal * GetDistanceToPoint(point); }

    // True when the ray hits the plane ahead of its origin. enter is the distance along
    // the ray (negative when the plane is behind, 0 when the ray runs parallel).
    bool Raycast(const Ray& ray, float& enter) const {
        const float vdot = Vector3::Dot(ray.direction(), _normal);
        const float ndot = -Vector3::Dot(ray.origin(), _normal) - _distance;
        if (Mathf::Approximately(vdot, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }

    std::string ToString() const {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.2f", _distance);
        return "(normal:" + _normal.ToString() + ", distance:" + buf + ")";
    }

private:
    Vector3 _normal;
    float _distance = 0.0f;
};

} // namespace Engine
