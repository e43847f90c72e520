#pragma once
// One registration of a listener: what is called, its order, and an optional filter consulted first.
// The filter may be set or replaced after registration (listener contexts do so).
//
// EventListenerBase is what the type-erased listener store keeps: the order, the handler's identity
// (for removal by equality) and the function that runs the listener on an event given as a pointer.
#include <cstdint>
#include <memory>
#include <utility>

#include "packages/entities/core/dispatch/IEntityEventHandler.h"

namespace Verrin::Entities::Events {

class EventListenerBase {
public:
    using RunFunction = void (*)(EventListenerBase& listener, void* entityEvent, Entity targetEntity, Entity sourceEntity);

    EventListenerBase(RunFunction run, const IEntityEventHandler<void>* handler, int32_t order) noexcept
        : Order(order), Run(run), Handler(handler) {}
    // Virtual so that listeners of every event type share one shared_ptr control block.
    virtual ~EventListenerBase() = default;
    EventListenerBase(const EventListenerBase&) = delete;
    EventListenerBase& operator=(const EventListenerBase&) = delete;

    int32_t Order;
    RunFunction Run;
    // The handler, compared on removal; null only for a listener refused at registration.
    const IEntityEventHandler<void>* Handler;

    // Listeners compare by order alone.
    int CompareTo(const EventListenerBase& other) const noexcept {
        return Order < other.Order ? -1 : (Order > other.Order ? 1 : 0);
    }
};

template <class TEvent>
class EventListener : public EventListenerBase {
public:
    EventListener(std::shared_ptr<IEntityEventHandler<TEvent>> eventHandler, int32_t order,
                  std::shared_ptr<IEntityEventFilter<TEvent>> filter = nullptr)
        : EventListenerBase(&RunListener, eventHandler.get(), order), EventHandler(std::move(eventHandler)),
          Filter(std::move(filter)) {}

    std::shared_ptr<IEntityEventHandler<TEvent>> EventHandler;
    std::shared_ptr<IEntityEventFilter<TEvent>> Filter;

    // Runs the handler as the final type THandler, which it must be, without a virtual call.
    template <class THandler>
    void CallDirectly() noexcept {
        Run = &RunAs<THandler>;
    }

private:
    template <class THandler>
    static void RunAs(EventListenerBase& listener, void* entityEvent, Entity targetEntity, Entity sourceEntity) {
        EventListener& self = static_cast<EventListener&>(listener);
        TEvent& typed = *static_cast<TEvent*>(entityEvent);
        if (!self.Filter || self.Filter->IsValid(typed, targetEntity, sourceEntity))
            static_cast<THandler&>(*self.EventHandler).THandler::OnEntityEvent(typed, targetEntity, sourceEntity);
    }

    static void RunListener(EventListenerBase& listener, void* entityEvent, Entity targetEntity, Entity sourceEntity) {
        EventListener& self = static_cast<EventListener&>(listener);
        TEvent& typed = *static_cast<TEvent*>(entityEvent);
        if (!self.Filter || self.Filter->IsValid(typed, targetEntity, sourceEntity))
            self.EventHandler->OnEntityEvent(typed, targetEntity, sourceEntity);
    }
};

} // namespace Verrin::Entities::Events
