#pragma once
// A point-penetration query: whether a world point lies inside a collider, and how to get it out.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Collider;
class SphereCollider;
} // namespace Engine

namespace Verrin::Common {

class PhysicsUtil {
public:
    // Tests a tiny probe sphere at `point` against the collider at its transform's current pose. When
    // they overlap: true, with the direction that moves the point out and the distance to go. The probe
    // ("Temp Sphere Collider", a trigger of radius 0.0001 that survives scene loads) is made on first use,
    // made again after anything destroyed it, and never moved: the pose goes into the query only.
    static bool ComputePenetration(Engine::Vector3 point, const Engine::Collider& collider, Engine::Vector3& direction,
                                   float& distance);

private:
};

} // namespace Verrin::Common
