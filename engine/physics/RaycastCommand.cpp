#include "engine/physics/RaycastCommand.h"

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsInternals.h"
#include "engine/physics/detail/PhysicsQueries.h"

namespace Engine {

namespace {

void Validate(std::span<const RaycastCommand> commands, std::span<RaycastHit> results, int32_t maxHits) {
    if (maxHits < 1) throw ArgumentOutOfRangeException("maxHits", "maxHits must be at least 1.");
    if (results.size() < commands.size() * static_cast<std::size_t>(maxHits))
        throw ArgumentException("The results buffer holds " + std::to_string(results.size()) + " hits; " +
                                    std::to_string(commands.size()) + " commands with " + std::to_string(maxHits) +
                                    " hits each need " +
                                    std::to_string(commands.size() * static_cast<std::size_t>(maxHits)) + ".",
                                "results");
}

// Runs without syncing: the caller synced the world on the main thread and nothing changes it until the
// job completes, so the hit colliders live and their handle fields hold still. The casts gather plain
// hits (sorted and deduplicated by collider) and the results take each collider's slot and generation
// from the collider itself: nothing here reads the object table, which the main thread may be growing.
void Run(PhysicsWorld& world, std::span<const RaycastCommand> commands, std::span<RaycastHit> results, int32_t maxHits,
         bool hitTriggersByDefault) {
    std::vector<Detail::RawHit> hits;
    const auto stride = static_cast<std::size_t>(maxHits);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const RaycastCommand& c = commands[i];
        Detail::QueryFilter filter;
        filter.layerMask = c.layerMask;
        filter.hitTriggers = c.queryTriggerInteraction == QueryTriggerInteraction::Collide ||
                             (c.queryTriggerInteraction == QueryTriggerInteraction::UseGlobal && hitTriggersByDefault);
        Detail::CastRay(world, c.from, c.direction, c.distance, filter, maxHits > 1, hits);
        for (std::size_t k = 0; k < stride; ++k) {
            RaycastHit& out = results[i * stride + k];
            out = RaycastHit{};
            if (k >= hits.size()) continue;
            out.point = hits[k].point;
            out.normal = hits[k].normal;
            out.distance = hits[k].distance;
            out.SetCollider(hits[k].collider);
        }
    }
}

} // namespace

JobHandle RaycastCommand::ScheduleBatch(std::span<const RaycastCommand> commands, std::span<RaycastHit> results,
                                        int32_t minCommandsPerJob, int32_t maxHits, JobHandle dependsOn) {
    if (minCommandsPerJob < 1)
        throw ArgumentOutOfRangeException("minCommandsPerJob", "minCommandsPerJob must be at least 1.");
    Validate(commands, results, maxHits);
    MainThread::Assert("RaycastCommand::ScheduleBatch");
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.Sync();
    const bool triggers = Detail::PhysicsSettings::Get().queriesHitTriggers;
    // Sync completed earlier batches: one runs at a time, as the broadphase's ray walk keeps shared scratch
    // state.
    JobHandle handle = JobSystem::Schedule(
        [&world, commands, results, maxHits, triggers] { Run(world, commands, results, maxHits, triggers); },
        dependsOn);
    world.AddQueryJob(handle);
    return handle;
}

void RaycastCommand::RunBatch(std::span<const RaycastCommand> commands, std::span<RaycastHit> results, int32_t maxHits) {
    Validate(commands, results, maxHits);
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.Sync();
    Run(world, commands, results, maxHits, Detail::PhysicsSettings::Get().queriesHitTriggers);
}

} // namespace Engine

