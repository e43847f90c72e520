#pragma once
// The contracts of a listener and of a filter. A handler receives the caller's event by reference and
// may change it; later listeners and the caller see the change. A filter sees the event read-only.
//
// Handlers compare by identity unless they say otherwise: the callback adapters are equal when they
// are of the same kind and wrap equal callbacks, so removal with a freshly made adapter finds the
// registered one.
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Events {

template <class TEvent = void>
class IEntityEventHandler;

// The marker shared by all handlers.
template <>
class IEntityEventHandler<void> {
public:
    virtual ~IEntityEventHandler() = default;
    virtual bool Equals(const IEntityEventHandler& other) const noexcept { return this == &other; }
};

template <class TEvent>
class IEntityEventHandler : public IEntityEventHandler<void> {
public:
    virtual void OnEntityEvent(TEvent& entityEvent, Entity targetEntity, Entity sourceEntity) = 0;
};

// Handler equality: the same object, or objects whose own equality says equal.
inline bool HandlersEqual(const IEntityEventHandler<void>& a, const IEntityEventHandler<void>& b) noexcept {
    return &a == &b || a.Equals(b);
}

template <class TEvent>
class IEntityEventFilter {
public:
    virtual ~IEntityEventFilter() = default;
    virtual bool IsValid(const TEvent& entityEvent, Entity targetEntity, Entity sourceEntity) = 0;
};

} // namespace Verrin::Entities::Events
