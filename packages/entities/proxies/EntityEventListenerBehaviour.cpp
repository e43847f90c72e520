/*
 * Bridges one event type to a list of actions: enabling subscribes a handler and a filter with the
 * non-generic dispatcher, and the handler invokes the list when the filter finds that the event's
 * target is this component's entity. Subscribing stores the type and order used, and unsubscribing
 * works from that stored pair, not from the editable fields. A Null stored type means nothing is
 * registered, so enabling, disabling and the destructor can call Unsubscribe in any state.
 */
#include "packages/entities/proxies/EntityEventListenerBehaviour.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"

namespace Verrin::Entities::Events {

namespace {

void RegisterCopy() {
    static const bool registered = [] {
        Engine::ComponentTypes::Register<EntityEventListenerBehaviour>();
        return true;
    }();
    (void)registered;
}

} // namespace

using Handler = EntityEventsNonGeneric::NonGenericEntityEventHandler;
using Filter = EntityEventsNonGeneric::NonGenericEntityEventFilter;

EntityEventListenerBehaviour::EntityEventListenerBehaviour(Engine::TypeId eventType, Order order)
    : _eventType(eventType), _order(order) {
    RegisterCopy();
}

EntityEventListenerBehaviour::EntityEventListenerBehaviour(const EntityEventListenerBehaviour& other)
    : WiredComponent(other), _eventType(other._eventType), _order(other._order) {
    // The actions go one by one into the copy's own list. The subscription record is not copied,
    // so the copy starts unregistered and subscribes when it is enabled itself.
    for (const Engine::Action& action : *other._event.Items()) _event.Add(action);
}

EntityEventListenerBehaviour::~EntityEventListenerBehaviour() { Unsubscribe(); }

void EntityEventListenerBehaviour::OnEnable() {
    Unsubscribe();
    const Engine::TypeId type = _eventType.Type();
    if (type.IsNull()) {
        Engine::Log::Error("EntityEventListenerBehaviour on '" + sceneObject().name() +
                               "' has no event type set; it listens to nothing.",
                           this);
        return;
    }
    const Handler handler = Handler::From<&EntityEventListenerBehaviour::OnEntityEvent>(this);
    const Filter filter = Filter::From<&EntityEventListenerBehaviour::IsValid>(this);
    if (_order == Order::BeforeNormalListeners)
        EntityEventsNonGeneric::SubscribeToPre(type, handler, filter);
    else
        EntityEventsNonGeneric::SubscribeToPost(type, handler, filter);
    // Written only after the subscribe call has returned: if that throws, the record stays Null
    // and Unsubscribe has nothing to remove.
    _subscribedType = type;
    _subscribedOrder = _order;
}

void EntityEventListenerBehaviour::OnDisable() { Unsubscribe(); }

void EntityEventListenerBehaviour::Unsubscribe() noexcept {
    if (_subscribedType.IsNull()) return;
    const Engine::TypeId type = _subscribedType;
    // Cleared before the removal, so a removal that throws is logged once and not tried again by
    // the destructor.
    _subscribedType = {};
    try {
        const Handler handler = Handler::From<&EntityEventListenerBehaviour::OnEntityEvent>(this);
        if (_subscribedOrder == Order::BeforeNormalListeners)
            EntityEventsNonGeneric::UnsubscribeFromPre(type, handler);
        else
            EntityEventsNonGeneric::UnsubscribeFromPost(type, handler);
    } catch (...) {
        Engine::Log::Exception(std::current_exception(), this);
    }
}

void EntityEventListenerBehaviour::OnEntityEvent(BoxedValue&, ::Verrin::Entities::Entity, ::Verrin::Entities::Entity) {
    _event.Invoke();
}

bool EntityEventListenerBehaviour::IsValid(const BoxedValue&, ::Verrin::Entities::Entity targetEntity,
                                           ::Verrin::Entities::Entity) {
    return targetEntity == _entity;
}

} // namespace Verrin::Entities::Events
