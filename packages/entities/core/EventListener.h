#pragma once
// One registration of a listener: what is called, its order, and an optional filter consulted first.
// The filter may be set or replaced after registration (listener contexts do so).
#include <cstdint>
#include <memory>
#include <utility>

#include "packages/entities/core/IEntityEventHandler.h"

namespace Verrin::Entities::Events {

template <class TEvent>
class EventListener {
public:
    EventListener(std::shared_ptr<IEntityEventHandler<TEvent>> eventHandler, int32_t order,
                  std::shared_ptr<IEntityEventFilter<TEvent>> filter = nullptr)
        : EventHandler(std::move(eventHandler)), Order(order), Filter(std::move(filter)) {}

    std::shared_ptr<IEntityEventHandler<TEvent>> EventHandler;
    int32_t Order;
    std::shared_ptr<IEntityEventFilter<TEvent>> Filter;

    // Listeners compare by order alone.
    int CompareTo(const EventListener& other) const noexcept {
        return Order < other.Order ? -1 : (Order > other.Order ? 1 : 0);
    }
};

} // namespace Verrin::Entities::Events
