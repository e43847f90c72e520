#pragma once
// Remembers, for every entity, when it last lost a component of type T (game and real time) and the
// value it lost, while at least one user monitors T: users start monitoring when they are enabled and
// stop when they are disabled, and the first start and the last stop subscribe and unsubscribe the
// removal listener (After band, order 0, any entity). Records already made stay on their entities after
// the last stop. A stop without a start changes nothing, so a stray stop never switches the monitor off
// for the users that still need it.
//
// GetTimeSinceEntityHad<T>(entity) answers in seconds of game time (scaled time since start-up): 0
// while the entity has T now, positive infinity when it has neither T nor a record, otherwise the time
// since the last removal seen while monitoring. The real-time form does the same with unscaled time.
// Main thread only.
#include <cstdint>
#include <limits>

#include "engine/base/Delegate.h"
#include "engine/core/EngineState.h"
#include "engine/scene/Time.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

template <class T>
class EntityComponentRemoveMonitor {
public:
    EntityComponentRemoveMonitor() = delete;

    // The record kept on an entity that lost T while monitored.
    struct LastTimestamp {
        // Game time in seconds at the removal.
        double Timestamp = 0.0;
        // Unscaled time since start-up in seconds at the removal.
        double RealTimestamp = 0.0;
        // The value that was removed.
        T Component{};
    };

    static void StartMonitoring() {
        if (ListenerCountRef()++ == 0)
            Verrin::Entities::Events::EntityEvents::SubscribeTo<RemovedEvent>(Listener(), 0);
    }
    static void StopMonitoring() {
        if (ListenerCountRef() == 0) return;
        if (--ListenerCountRef() == 0) Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<RemovedEvent>(Listener());
    }
    static int32_t Listeners() noexcept { return ListenerCountRef(); }

    static float GetTimeSinceEntityHadComponent(Verrin::Entities::Entity entity, T& component) {
        return Since(entity, component, Engine::Time::timeAsDouble(), &LastTimestamp::Timestamp);
    }
    static float GetTimeSinceEntityHadComponent(Verrin::Entities::Entity entity) {
        T ignored{};
        return GetTimeSinceEntityHadComponent(entity, ignored);
    }
    static float GetRealTimeSinceEntityHadComponent(Verrin::Entities::Entity entity, T& component) {
        return Since(entity, component, Engine::Time::realtimeSinceStartupAsDouble(), &LastTimestamp::RealTimestamp);
    }
    static float GetRealTimeSinceEntityHadComponent(Verrin::Entities::Entity entity) {
        T ignored{};
        return GetRealTimeSinceEntityHadComponent(entity, ignored);
    }
    // True with 0 while the entity has T, true with the game time since the removal when it has a
    // record, false with 0 when it has neither.
    static bool TryGetTimeSinceEntityHadComponent(Verrin::Entities::Entity entity, float& time) {
        time = 0.0f;
        if (entity.Has<T>()) return true;
        LastTimestamp record;
        if (!entity.TryGet<LastTimestamp>(record)) return false;
        time = static_cast<float>(Engine::Time::timeAsDouble() - record.Timestamp);
        return true;
    }

private:
    using RemovedEvent = Verrin::Entities::Events::EntityComponentRemovedEvent<T>;
    using Handler = Engine::Delegate<void(RemovedEvent&, Verrin::Entities::Entity)>;

    static float Since(Verrin::Entities::Entity entity, T& component, double now, double LastTimestamp::*stamp) {
        if (entity.TryGet<T>(component)) return 0.0f;
        LastTimestamp record;
        if (!entity.TryGet<LastTimestamp>(record)) {
            component = T{};
            return std::numeric_limits<float>::infinity();
        }
        component = record.Component;
        return static_cast<float>(now - record.*stamp);
    }

    static Handler Listener() { return Handler::From(&OnRemoved); }
    static void OnRemoved(RemovedEvent& removed, Verrin::Entities::Entity entity) {
        if (entity.IsNull()) return;
        LastTimestamp& record = entity.GetOrAdd<LastTimestamp>();
        record.Timestamp = Engine::Time::timeAsDouble();
        record.RealTimestamp = Engine::Time::realtimeSinceStartupAsDouble();
        record.Component = removed.Component;
    }

    // Held by the engine's state, one per monitored component type.
    struct ListenerCount {
        int32_t value = 0;
    };
    static int32_t& ListenerCountRef() {
        return Engine::EngineState::Get<ListenerCount>(Engine::TeardownRank::LiveObjects).value;
    }
};

struct EntityComponentRemoveMonitorExtensions {
    template <class T>
    static float GetTimeSinceEntityHad(Verrin::Entities::Entity entity) {
        return EntityComponentRemoveMonitor<T>::GetTimeSinceEntityHadComponent(entity);
    }
    template <class T>
    static float GetTimeSinceEntityHad(Verrin::Entities::Entity entity, T& component) {
        return EntityComponentRemoveMonitor<T>::GetTimeSinceEntityHadComponent(entity, component);
    }
    template <class T>
    static bool TryGetTimeSinceEntityHad(Verrin::Entities::Entity entity, float& time) {
        return EntityComponentRemoveMonitor<T>::TryGetTimeSinceEntityHadComponent(entity, time);
    }
};

} // namespace WildWeave
