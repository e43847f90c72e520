#pragma once
// Re-raises every event of one type as an event of another type, on the same target and from the same
// source unless a callback changes them:
//
//   EntityEventForwarding::Register<HitEvent, DamageEvent>(ForwardedEventHandler<HitEvent, DamageEvent>::From(&ToDamage));
//
// The forwarded event starts default-valued; the callback (when one is stored) may change the incoming
// event, the target, the source and the forwarded event. The forwarded event goes through the invoke
// builder, so it is raised once the outermost dispatch has ended. One callback slot per pair of types:
// Register replaces the stored callback and adds one more forwarding listener (After band, order 0),
// so registering twice forwards twice; Unregister clears the slot and removes every one of them.
// Main thread only.
#include "engine/base/Delegate.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/events/EntityEventExtensions.h"
#include "packages/entities/core/dispatch/EntityEventListenerDelegate.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Entities::Events {

// The return value is not used: the forwarded event is what the callback leaves in forwardedEvent.
template <class TOriginalEvent, class TForwardedEvent>
using ForwardedEventHandler = Engine::Delegate<TForwardedEvent(TOriginalEvent& originalEvent, Entity& targetEntity,
                                                               Entity& sourceEntity, TForwardedEvent& forwardedEvent)>;

class EntityEventForwarding {
public:
    EntityEventForwarding() = delete;

    template <class TOriginalEvent, class TForwardedEvent>
    struct Forwarding {
        inline static ForwardedEventHandler<TOriginalEvent, TForwardedEvent> _eventHandler;

        static void OnEntityEvent(TOriginalEvent& originalEvent, Entity targetEntity, Entity sourceEntity) {
            TForwardedEvent forwardedEvent{};
            // Copied first: the callback may register or unregister the pair while it runs.
            const ForwardedEventHandler<TOriginalEvent, TForwardedEvent> handler = _eventHandler;
            if (handler) (void)handler(originalEvent, targetEntity, sourceEntity, forwardedEvent);
            EntityEventExtensions::Invoke(targetEntity, forwardedEvent, sourceEntity);
        }

        static typename EntityEventListenerDelegateFull<TOriginalEvent>::EntityEventHandler Listener() {
            return EntityEventListenerDelegateFull<TOriginalEvent>::EntityEventHandler::From(&OnEntityEvent);
        }
    };

    template <class TOriginalEvent, class TForwardedEvent>
    static void Register(ForwardedEventHandler<TOriginalEvent, TForwardedEvent> eventHandler = nullptr) {
        using Pair = Forwarding<TOriginalEvent, TForwardedEvent>;
        Pair::_eventHandler = eventHandler;
        EntityEvents::SubscribeTo<TOriginalEvent>(Pair::Listener(), 0);
    }

    template <class TOriginalEvent, class TForwardedEvent>
    static void Unregister() {
        using Pair = Forwarding<TOriginalEvent, TForwardedEvent>;
        Pair::_eventHandler = nullptr;
        EntityEvents::UnsubscribeFrom<TOriginalEvent>(Pair::Listener());
    }
};

} // namespace Verrin::Entities::Events
