/*
 * Reduces a collider to two end points and a radius, computed from its local sizes with no
 * transform applied. FromCollider tries the collider types in turn: capsules and spheres are read
 * directly, while boxes and mesh bounds go through AlongLargest, which works on half-sizes.
 */
#include "game/realtime-lights/CapsuleShapes.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace Verrin::Rendering::CapsuleShapes {

int LargestAxis(Engine::Vector3 size) {
    int axis = 0;
    if (size.y > size[axis]) axis = 1;
    if (size.z > size[axis]) axis = 2;
    return axis;
}

Engine::Vector3 UnitAxis(int axis) {
    Engine::Vector3 v;
    v[std::clamp(axis, 0, 2)] = 1.0f;
    return v;
}

std::optional<Engine::Bounds> MeshBounds(const Engine::Collider& collider) {
    const auto* mesh = dynamic_cast<const Engine::MeshCollider*>(&collider);
    if (mesh == nullptr || !mesh->hasMesh()) return std::nullopt;
    // Starting from the first vertex rather than from a box at the origin keeps the origin out of
    // the result when the mesh lies away from it.
    Engine::Bounds bounds(mesh->vertices().front(), Engine::Vector3());
    for (const Engine::Vector3& v : mesh->vertices()) bounds.Encapsulate(v);
    return bounds;
}

namespace {

// Along the largest of the half-sizes, the larger of the other two as radius.
LocalCapsule AlongLargest(Engine::Vector3 center, Engine::Vector3 extents) {
    const int axis = LargestAxis(extents);
    const float radius = std::max(extents[(axis + 1) % 3], extents[(axis + 2) % 3]);
    Engine::Vector3 offset;
    // The end spheres reach one radius past their centres, so half-sizes (0.5, 2, 1) give radius 1
    // and an offset of 1 along y, touching the box at 2. A cube gives offset 0 and both ends meet.
    offset[axis] = extents[axis] - radius;
    return {center + offset, center - offset, radius};
}

} // namespace

std::optional<LocalCapsule> FromCollider(const Engine::Collider& collider) {
    if (const auto* capsule = dynamic_cast<const Engine::CapsuleCollider*>(&collider)) {
        const Engine::Vector3 a = UnitAxis(capsule->direction());
        // The height counts both caps: height 2 and radius 0.5 leave 1 between the centres, so h
        // is 0.5.
        const float h = (capsule->height() - 2.0f * capsule->radius()) / 2.0f;
        return LocalCapsule{capsule->center() + a * h, capsule->center() - a * h, capsule->radius()};
    }
    if (const auto* sphere = dynamic_cast<const Engine::SphereCollider*>(&collider))
        return LocalCapsule{sphere->center(), sphere->center(), sphere->radius()};
    if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(&collider))
        return AlongLargest(box->center(), box->size() * 0.5f);
    if (const std::optional<Engine::Bounds> bounds = MeshBounds(collider)) return AlongLargest(bounds->center(), bounds->extents());
    return std::nullopt;
}

} // namespace Verrin::Rendering::CapsuleShapes
