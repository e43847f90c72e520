/*
 * Keeps a capsule's dimensions and axis, and builds its Bullet shape and volume from them. Setters
 * call ShapeChanged only when the stored value differs; CreateShape and ShapeVolume both go
 * through ScaledCapsule, so they work from the same scaled radius and height.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/base/Exceptions.h"
#include "engine/physics/detail/CapsuleShape.h"

namespace Engine {

void CapsuleCollider::SetCenter(Vector3 value) {
    if (value.ExactlyEquals(_center)) return;
    _center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    // The sign is dropped before comparing, so -0.5 on a radius of 0.5 changes nothing.
    value = std::fabs(value);
    if (value == _radius) return;
    _radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    value = std::fabs(value);
    if (value == _height) return;
    _height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int32_t value) {
    // Checked before storing, so a throw leaves the collider unchanged.
    if (value < 0 || value > 2)
        throw ArgumentOutOfRangeException("value", "A capsule's direction is 0 (x), 1 (y) or 2 (z).");
    if (value == _direction) return;
    _direction = value;
    ShapeChanged();
}

btCollisionShape* CapsuleCollider::CreateShape(Vector3 lossyScale) const {
    float r, h;
    Detail::ScaledCapsule(_radius, _height, _direction, lossyScale, r, h);
    // Bullet's height excludes the caps: r 0.5 and h 2 leave 1.
    const float cylinder = h - 2.0f * r;
    switch (_direction) {
        case 0: return new btCapsuleShapeX(r, cylinder);
        case 2: return new btCapsuleShapeZ(r, cylinder);
        default: return new btCapsuleShape(r, cylinder);
    }
}

float CapsuleCollider::ShapeVolume(Vector3 lossyScale) const {
    float r, h;
    Detail::ScaledCapsule(_radius, _height, _direction, lossyScale, r, h);
    return Detail::CapsuleVolume(r, h);
}

} // namespace Engine
