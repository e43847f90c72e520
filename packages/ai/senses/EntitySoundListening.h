#pragma once
// Carries every emitted sound to the listeners in its range: on each EntityEmittedSoundEvent (after
// band, order 0) the listening entities (EntitySoundListenerComponent, both enabled) are placed at
// their centres of mass (the origin without one), a parallel job finds those within the range
// (distance² ≤ range², so the boundary is in), and each gets EntityHeardSoundEvent from the emitter, in
// the job's order. Distance, not walls, decides: a sound behind a wall is heard. An emitter without an
// enabled centre of mass reaches no one. Both job lists come from the short-lived job allocator and are
// freed before the handler returns. The job is the only work off the main thread.
#include <cstdint>

#include "engine/core/NativeList.h"
#include "engine/math/Vector3.h"
#include "packages/ai/EntityEmittedSoundEvent.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::AI {

class EntitySoundListening {
public:
    EntitySoundListening() = delete;

    struct EntityPosition {
        Verrin::Entities::Entity Entity;
        Engine::Vector3 Position;
    };
    struct Collision {
        int32_t ListenerIndex = 0;
        float Distance = 0.0f;
        Engine::Vector3 SoundToListenerDirection;
    };

    // Per listener index: appends a collision when the listener is within SoundRadius of the sound.
    struct DistanceCheckJob {
        Engine::NativeList<EntityPosition> Listeners;
        EntityPosition Sound;
        float SoundRadius = 0.0f;
        Engine::NativeList<Collision>::ParallelWriter Collisions;

        void Execute(int32_t index) const;
    };

    // Load-time hook (after the first scene load): subscribes the propagation for the whole run; running
    // it again leaves one subscription.
    static void OnInitialize();
    static void OnEntityEmittedSoundEvent(EntityEmittedSoundEvent& soundEvent, Verrin::Entities::Entity target,
                                          Verrin::Entities::Entity source);
};

} // namespace Verrin::AI
