#pragma once
// A capsule collider: centre, radius, total height (caps included) and the local axis it runs along
// (0 = x, 1 = y, 2 = z). A height below twice the radius gives a sphere.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    Vector3 center() const noexcept { return _center; }
    void SetCenter(Vector3 value);
    float radius() const noexcept { return _radius; }
    void SetRadius(float value);
    float height() const noexcept { return _height; }
    void SetHeight(float value);
    int32_t direction() const noexcept { return _direction; }
    // ArgumentOutOfRangeException outside 0..2.
    void SetDirection(int32_t value);

protected:
    btCollisionShape* CreateShape(Vector3 lossyScale) const override;
    Vector3 shapeCenter() const override { return _center; }
    float ShapeVolume(Vector3 lossyScale) const override;

private:
    friend class Physics;
    Vector3 _center = Vector3::zero();
    float _radius = 0.5f;
    float _height = 2.0f;
    int32_t _direction = 1;
};

} // namespace Engine
