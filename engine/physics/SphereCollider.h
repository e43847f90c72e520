#pragma once
// A sphere collider. The radius is scaled by the largest absolute component of the lossy scale.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vector3 center() const noexcept { return _center; }
    void SetCenter(Vector3 value);
    float radius() const noexcept { return _radius; }
    // Negative values are taken as their absolute value.
    void SetRadius(float value);

protected:
    btCollisionShape* CreateShape(Vector3 lossyScale) const override;
    Vector3 shapeCenter() const override { return _center; }
    float ShapeVolume(Vector3 lossyScale) const override;

private:
    Vector3 _center = Vector3::zero();
    float _radius = 0.5f;
};

} // namespace Engine
