#pragma once
// The raw queries behind Physics and RaycastCommand. They read the world as it is (no sync), so the
// batched raycasts can run them on a worker thread while nothing changes the world.
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class PhysicsWorld;

namespace Detail {

struct QueryFilter {
    int32_t layerMask = -1;
    bool hitTriggers = true;
};

// Hits of one cast, nearest first (equal distances by instance id), one per collider.
void CastRay(PhysicsWorld& world, Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter,
             bool all, std::vector<RaycastHit>& out);
void CastSphere(PhysicsWorld& world, Vector3 origin, float radius, Vector3 direction, float maxDistance,
                QueryFilter filter, bool all, std::vector<RaycastHit>& out);

} // namespace Detail
} // namespace Engine
