#pragma once
// A ray: an origin and a direction kept at unit length (zero when the given direction is
// at most 1e-5 long).
#include <cstdio>
#include <string>

#include "engine/math/Vector3.h"

namespace Engine {

class Ray {
public:
    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : _origin(origin), _direction(direction.normalized()) {}

    constexpr Vector3 origin() const { return _origin; }
    void SetOrigin(Vector3 origin) { _origin = origin; }
    constexpr Vector3 direction() const { return _direction; }
    void SetDirection(Vector3 direction) { _direction = direction.normalized(); }

    constexpr Vector3 GetPoint(float distance) const { return _origin + _direction * distance; }

    std::string ToString() const { return "Origin: " + _origin.ToString() + ", Dir: " + _direction.ToString(); }

private:
    Vector3 _origin;
    Vector3 _direction;
};

} // namespace Engine
