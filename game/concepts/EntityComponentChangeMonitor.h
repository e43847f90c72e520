#pragma once
// Remembers, for every entity, the current value of a component of type T and the value before its
// last change, as T's component-changed event announces them, while at least one user monitors T.
// The first start implements the change listener (During band, order -1000, any entity), so it runs
// before ordinary listeners of the event and sees the value they will see, and gives every entity that
// has T (enabled) a record of its current value without a previous one; the last stop removes the
// listener and every record. A stop without a start changes nothing.
//
// A During listener of the change that runs before the monitor (a lower order) reads as "current" the
// value before the change it is handling. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/EngineState.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

template <class T>
class EntityComponentChangeMonitor {
public:
    EntityComponentChangeMonitor() = delete;

    static constexpr int32_t ListenerOrder = -1000;

    // The record kept on a monitored entity.
    struct Components {
        // Absent until the second value is seen.
        std::optional<T> PreviousComponent;
        T CurrentComponent{};

        Components() = default;
        explicit Components(const T& currentComponent) : CurrentComponent(currentComponent) {}
        Components(const T& previousComponent, const T& currentComponent)
            : PreviousComponent(previousComponent), CurrentComponent(currentComponent) {}
    };

    static void StartMonitoring() {
        if (ListenerCountRef()++ != 0) return;
        Verrin::Entities::Events::EntityEvents::Implement<ChangedEvent>(Listener(), ListenerOrder);
        using Registry = Verrin::Entities::Components::EntityComponentsRegistry<T>;
        std::vector<Verrin::Entities::Entity> entities;
        for (Verrin::Entities::Entity entity : Registry::GetEntities()) entities.push_back(entity);
        for (Verrin::Entities::Entity entity : entities) entity.Set(Components(entity.Get<T>()));
    }
    static void StopMonitoring() {
        if (ListenerCountRef() == 0) return;
        if (--ListenerCountRef() != 0) return;
        Verrin::Entities::Events::EntityEvents::Unimplement<ChangedEvent>(Listener());
        Verrin::Entities::Components::EntityComponentsRegistry<Components>::RemoveAll();
    }
    static int32_t Listeners() noexcept { return ListenerCountRef(); }
    static bool IsMonitoring() noexcept { return ListenerCountRef() > 0; }

    static bool TryGetPreviousComponentValue(Verrin::Entities::Entity entity, T& previousComponent) {
        bool exists = false;
        const Components& record = entity.TryGetByRef<Components>(exists);
        if (!exists || !record.PreviousComponent) {
            previousComponent = T{};
            return false;
        }
        previousComponent = *record.PreviousComponent;
        return true;
    }
    static bool TryGetCurrentComponentValue(Verrin::Entities::Entity entity, T& currentComponent) {
        bool exists = false;
        const Components& record = entity.TryGetByRef<Components>(exists);
        if (!exists) {
            currentComponent = T{};
            return false;
        }
        currentComponent = record.CurrentComponent;
        return true;
    }

private:
    using ChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<T>;
    using Handler = Engine::Delegate<void(ChangedEvent&, Verrin::Entities::Entity)>;

    static Handler Listener() { return Handler::From(&OnChanged); }
    static void OnChanged(ChangedEvent& changed, Verrin::Entities::Entity entity) {
        if (entity.IsNull()) return;
        bool exists = false;
        Components& record = entity.TryGetByRef<Components>(exists);
        if (exists) {
            record.PreviousComponent = record.CurrentComponent;
            record.CurrentComponent = changed.Component;
            return;
        }
        entity.Set(Components(changed.Component));
    }

    // Held by the engine's state, one per monitored component type.
    struct ListenerCount {
        int32_t value = 0;
    };
    static int32_t& ListenerCountRef() {
        return Engine::EngineState::Get<ListenerCount>(Engine::TeardownRank::LiveObjects).value;
    }
};

struct EntityComponentChangeMonitorExtensions {
    template <class T>
    static bool TryGetPrevious(Verrin::Entities::Entity entity, T& previousComponent) {
        return EntityComponentChangeMonitor<T>::TryGetPreviousComponentValue(entity, previousComponent);
    }
    template <class T>
    static bool TryGetCurrent(Verrin::Entities::Entity entity, T& currentComponent) {
        return EntityComponentChangeMonitor<T>::TryGetCurrentComponentValue(entity, currentComponent);
    }
};

} // namespace WildWeave
