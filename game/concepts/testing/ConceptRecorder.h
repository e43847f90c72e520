#pragma once
// A recorder of one entity event type on every entity, in the band and order chosen, for the tests of
// the concepts, the clamping and the damage; it drops its listener when it goes.
#include <cstdint>
#include <vector>

#include "engine/base/Delegate.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave::Testing {

template <class TEvent>
class EntityEventRecorder {
public:
    struct Entry {
        TEvent Event;
        Verrin::Entities::Entity Target;
        Verrin::Entities::Entity Source;
    };
    using Handler = Engine::Delegate<void(TEvent&, Verrin::Entities::Entity, Verrin::Entities::Entity)>;

    explicit EntityEventRecorder(int32_t order = 0) {
        Verrin::Entities::Events::EntityEvents::SubscribeTo<TEvent>(Listener(), order);
    }
    ~EntityEventRecorder() { Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<TEvent>(Listener()); }
    EntityEventRecorder(const EntityEventRecorder&) = delete;
    EntityEventRecorder& operator=(const EntityEventRecorder&) = delete;

    std::size_t Count() const noexcept { return Entries.size(); }
    // The entries of one target.
    std::vector<TEvent> On(Verrin::Entities::Entity target) const {
        std::vector<TEvent> events;
        for (const Entry& entry : Entries)
            if (entry.Target == target) events.push_back(entry.Event);
        return events;
    }

    std::vector<Entry> Entries;

private:
    Handler Listener() {
        return Handler::FromLambda(this, [this](TEvent& e, Verrin::Entities::Entity target, Verrin::Entities::Entity source) {
            Entries.push_back({e, target, source});
        });
    }
};

} // namespace WildWeave::Testing
