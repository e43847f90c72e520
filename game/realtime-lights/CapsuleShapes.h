#pragma once
// The capsule that stands for a collider's shape, in the collider's local space: the centres of its two
// end spheres and its radius. Spheres give coinciding ends; capsules keep their axis; boxes and meshes
// (on their bounds) run along their largest size (ties to the lower axis) with the larger of the other
// two half-sizes as radius. Other colliders (and a mesh collider without a mesh) have none.
#include <optional>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Collider;
}

namespace Verrin::Rendering::CapsuleShapes {

struct LocalCapsule {
    Engine::Vector3 start;
    Engine::Vector3 end;
    float radius = 0.0f;
};

// The axis of the largest component, x before y before z on ties.
int LargestAxis(Engine::Vector3 size);
Engine::Vector3 UnitAxis(int axis);
std::optional<LocalCapsule> FromCollider(const Engine::Collider& collider);
// The local box of a mesh collider's vertices (none without vertices).
std::optional<Engine::Bounds> MeshBounds(const Engine::Collider& collider);

} // namespace Verrin::Rendering::CapsuleShapes
