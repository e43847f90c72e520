/*
 * Turns one emitted sound into a separate event for each listener in range. The handler runs in
 * three steps: it gathers positions on the calling thread, lets DistanceCheckJob test them in
 * parallel, then waits and raises the events itself. The two lists link the steps, since a
 * collision holds only an index into the positions list. OnInitialize has to run before any sound
 * gets here.
 */
#include "packages/ai/senses/EntitySoundListening.h"

#include <cmath>

#include "engine/core/Jobs.h"
#include "packages/ai/senses/EntityHeardSoundEvent.h"
#include "packages/ai/senses/EntitySoundListenerComponent.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEventListenerDelegate.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/queries/GetEntities.h"

namespace Verrin::AI {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::CenterOfMassComponent;

void EntitySoundListening::DistanceCheckJob::Execute(int32_t index) const {
    const EntityPosition& listener = Listeners[index];
    const Vector3 offset = listener.Position - Sound.Position;
    const float squared = offset.sqrMagnitude();
    // Squared lengths are compared so that the root is taken only for listeners in range. An
    // offset of (3, 0, 4) with radius 5 gives 25 > 25, which is false, so it counts, with distance
    // 5 and direction (0.6, 0, 0.8).
    if (squared > SoundRadius * SoundRadius) return;
    const float distance = std::sqrt(squared);
    // An emitter that also listens sits at distance 0; it gets the zero vector instead of a
    // division by zero.
    const Vector3 direction = distance > 0.0f ? offset / distance : Vector3::zero();
    // Parallel writers cannot grow the list. Each index adds at most one entry, so a capacity
    // equal to the number of positions is enough.
    Collisions.AddNoResize(Collision{index, distance, direction});
}

void EntitySoundListening::OnInitialize() {
    using Full = Verrin::Entities::Events::EntityEventListenerDelegateFull<EntityEmittedSoundEvent>::EntityEventHandler;
    using Verrin::Entities::Events::EntityEvents;
    EntityEvents::UnsubscribeFrom<EntityEmittedSoundEvent>(Full::From(&OnEntityEmittedSoundEvent));
    EntityEvents::SubscribeTo<EntityEmittedSoundEvent>(Full::From(&OnEntityEmittedSoundEvent), 0);
}

void EntitySoundListening::OnEntityEmittedSoundEvent(EntityEmittedSoundEvent& soundEvent, Entity /*target*/,
                                                     Entity source) {
    CenterOfMassComponent soundCentre;
    if (source.IsNull() || !source.TryGet(soundCentre)) return;

    auto listeners = Verrin::Entities::Query::GetEntities::WithComponent<EntitySoundListenerComponent>();
    const int32_t count = listeners.Count();
    if (count == 0) return;

    Engine::NativeList<EntityPosition> positions(count, Engine::Allocator::TempJob);
    for (const Entity listener : listeners) {
        // Skipped entities leave no gap, so an index into positions is not an index into the query
        // result.
        if (!listener.IsComponentEnabled<EntitySoundListenerComponent>()) continue;
        CenterOfMassComponent centre;
        const Vector3 position = listener.TryGet(centre) ? centre.Position() : Vector3::zero();
        positions.Add(EntityPosition{listener, position});
    }
    Engine::NativeList<Collision> collisions(positions.Length(), Engine::Allocator::TempJob);
    const DistanceCheckJob job{positions, EntityPosition{source, soundCentre.Position()}, soundEvent.Range,
                               collisions.AsParallelWriter()};
    // Complete() blocks until every index is done; only then may collisions be read or either list
    // be disposed.
    Engine::JobSystem::ScheduleParallelFor(positions.Length(), 1, [job](int32_t index) { job.Execute(index); }, {},
                                           {positions, collisions})
        .Complete();

    // The heard events may raise further sounds; the lists are read before any listener runs.
    for (const Collision& collision : collisions.AsSpan()) {
        const Entity listener = positions[collision.ListenerIndex].Entity;
        listener
            .Event(EntityHeardSoundEvent(collision.Distance, soundEvent.Loudness, soundEvent.Range,
                                         collision.SoundToListenerDirection, soundEvent.Direction,
                                         soundEvent.Directionality))
            .From(source)
            .Invoke();
    }
    collisions.Dispose();
    positions.Dispose();
}

} // namespace Verrin::AI
