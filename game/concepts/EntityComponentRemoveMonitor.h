#pragma once
// Remembers, for every entity, when it last lost a component of type T, while at least one user
// monitors T: users start monitoring when they are enabled and stop when they are disabled, and the
// first start and the last stop subscribe and unsubscribe the removal listener (After band, order 0,
// any entity). Records already made stay on their entities after the last stop.
//
// GetTimeSinceEntityHad<T>(entity) answers in seconds of game time (scaled time since start-up): 0
// while the entity has T now, positive infinity when it has neither T nor a record, otherwise the time
// since the last removal seen while monitoring. Main thread only.
#include <cstdint>
#include <limits>

#include "engine/base/Delegate.h"
#include "engine/scene/Time.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/EntityComponentEvents.h"
#include "packages/entities/core/EntityComponentExtensions.h"
#include "packages/entities/core/EntityEvents.h"

namespace WildWeave {

template <class T>
class EntityComponentRemoveMonitor {
public:
    EntityComponentRemoveMonitor() = delete;

    // The record kept on an entity that lost T while monitored.
    struct LastTimestamp {
        // Game time in seconds at the removal.
        double Timestamp = 0.0;
    };

    static void StartMonitoring() {
        if (_listeners++ == 0)
            Verrin::Entities::Events::EntityEvents::SubscribeTo<RemovedEvent>(Listener(), 0);
    }
    // A stop without a start changes nothing.
    static void StopMonitoring() {
        if (_listeners == 0) return;
        if (--_listeners == 0) Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<RemovedEvent>(Listener());
    }
    static int32_t Listeners() noexcept { return _listeners; }

    static float GetTimeSinceEntityHadComponent(Verrin::Entities::Entity entity) {
        if (entity.Has<T>()) return 0.0f;
        LastTimestamp record;
        if (!entity.TryGet<LastTimestamp>(record)) return std::numeric_limits<float>::infinity();
        return static_cast<float>(Engine::Time::timeAsDouble() - record.Timestamp);
    }

private:
    using RemovedEvent = Verrin::Entities::Events::EntityComponentRemovedEvent<T>;
    using Handler = Engine::Delegate<void(RemovedEvent&, Verrin::Entities::Entity)>;

    static Handler Listener() { return Handler::From(&OnRemoved); }
    static void OnRemoved(RemovedEvent&, Verrin::Entities::Entity entity) {
        if (entity.IsNull()) return;
        entity.GetOrAdd<LastTimestamp>().Timestamp = Engine::Time::timeAsDouble();
    }

    inline static int32_t _listeners = 0;
};

struct EntityComponentRemoveMonitorExtensions {
    template <class T>
    static float GetTimeSinceEntityHad(Verrin::Entities::Entity entity) {
        return EntityComponentRemoveMonitor<T>::GetTimeSinceEntityHadComponent(entity);
    }
};

} // namespace WildWeave
