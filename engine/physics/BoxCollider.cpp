/*
 * Keeps a box's centre and size, reports real changes through ShapeChanged, and derives both the
 * Bullet shape and the volume from the scaled size.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

namespace Engine {

namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
} // namespace

void BoxCollider::SetCenter(Vector3 value) {
    if (value.ExactlyEquals(_center)) return;
    _center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    value = Abs(value);
    if (value.ExactlyEquals(_size)) return;
    _size = value;
    ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(Vector3 lossyScale) const {
    // Bullet takes half extents: size (2, 1, 1) at scale (-3, 1, 1) gives (3, 0.5, 0.5).
    const Vector3 half = Vector3::Scale(_size, Abs(lossyScale)) * 0.5f;
    return new btBoxShape(btVector3(half.x, half.y, half.z));
}

float BoxCollider::ShapeVolume(Vector3 lossyScale) const {
    const Vector3 s = Vector3::Scale(_size, Abs(lossyScale));
    return s.x * s.y * s.z;
}

} // namespace Engine
