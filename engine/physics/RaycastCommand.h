#pragma once
// A batch of raycasts run as a job. Command i writes its hits, nearest first, to results[i * maxHits ..
// i * maxHits + maxHits - 1]; slots it does not fill get an empty hit (collider() null), so the first
// empty slot ends that command's hits.
//
// The whole batch runs in one job (the broadphase walk is not reentrant); minCommandsPerJob is checked
// but does not split it. The physics world completes a pending batch before it changes anything (a step,
// a query, an added or moved collider), so the buffers must stay alive until the handle completes.
#include <cstdint>
#include <span>

#include "engine/core/Jobs.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

struct RaycastCommand {
    Vector3 from;
    Vector3 direction;
    float distance = Mathf::Infinity;
    int32_t layerMask = -5; // Physics::DefaultRaycastLayers
    QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal;

    RaycastCommand() = default;
    RaycastCommand(Vector3 from_, Vector3 direction_, float distance_ = Mathf::Infinity, int32_t layerMask_ = -5,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal)
        : from(from_), direction(direction_), distance(distance_), layerMask(layerMask_),
          queryTriggerInteraction(triggers) {}

    // Main thread only (checked); the job reads no object table: each hit takes its collider's slot and
    // generation from the collider when the batch is scheduled.
    // ArgumentOutOfRangeException for minCommandsPerJob or maxHits below 1; ArgumentException when
    // results holds fewer than commands.size() * maxHits entries. A command with a zero direction hits
    // nothing.
    static JobHandle ScheduleBatch(std::span<const RaycastCommand> commands, std::span<RaycastHit> results,
                                   int32_t minCommandsPerJob, int32_t maxHits = 1, JobHandle dependsOn = {});
    // Runs the batch on the calling thread at once (no job).
    static void RunBatch(std::span<const RaycastCommand> commands, std::span<RaycastHit> results,
                         int32_t maxHits = 1);
};

} // namespace Engine
