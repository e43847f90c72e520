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

// One hit as plain data: the collider is only named, never looked up, so batched casts may gather these
// on a worker.
struct RawHit {
    Collider* collider = nullptr;
    int32_t instanceId = 0;
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

// Hits of one cast, nearest first (equal distances by instance id), one per collider.
void CastRay(PhysicsWorld& world, Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter,
             bool all, std::vector<RawHit>& out);
void CastSphere(PhysicsWorld& world, Vector3 origin, float radius, Vector3 direction, float maxDistance,
                QueryFilter filter, bool all, std::vector<RawHit>& out);
// The same as results with handles, for the main thread.
void CastRay(PhysicsWorld& world, Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter,
             bool all, std::vector<RaycastHit>& out);
void CastSphere(PhysicsWorld& world, Vector3 origin, float radius, Vector3 direction, float maxDistance,
                QueryFilter filter, bool all, std::vector<RaycastHit>& out);

} // namespace Detail
} // namespace Engine
