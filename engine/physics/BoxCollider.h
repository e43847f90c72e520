#pragma once
// A box collider: centre and size in the collider's local space.
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 center() const noexcept { return _center; }
    void SetCenter(Vector3 value);
    Vector3 size() const noexcept { return _size; }
    // Negative components are taken as their absolute value.
    void SetSize(Vector3 value);

protected:
    btCollisionShape* CreateShape(Vector3 lossyScale) const override;
    Vector3 shapeCenter() const override { return _center; }
    float ShapeVolume(Vector3 lossyScale) const override;

private:
    Vector3 _center = Vector3::zero();
    Vector3 _size = Vector3::one();
};

} // namespace Engine
