/*
 * Keeps a sphere's centre and radius, and builds the Bullet shape and volume from them for a given
 * scale; the setters call ShapeChanged only when the stored value differs.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace Engine {

namespace {
float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
} // namespace

void SphereCollider::SetCenter(Vector3 value) {
    if (value.ExactlyEquals(_center)) return;
    _center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    // The sign goes before the comparison, so setting -0.5 over 0.5 counts as no change.
    value = std::fabs(value);
    if (value == _radius) return;
    _radius = value;
    ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(Vector3 lossyScale) const {
    return new btSphereShape(_radius * MaxAbs(lossyScale));
}

float SphereCollider::ShapeVolume(Vector3 lossyScale) const {
    const float r = _radius * MaxAbs(lossyScale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

} // namespace Engine
