#pragma once
// Shows one entity event type on one entity as a plain engine event that designers bind actions to:
// while enabled it watches every event of the chosen type whose target is the entity of the proxy on
// its own scene object, and raises OnEvent() for each, before the typed listeners
// (BeforeNormalListeners) or after all of them (AfterNormalListeners; then not for a consumed event).
// The event's content and source play no part.
//
// The entity is wired from the proxy when the component is created. The event type and the order take
// effect the next time the component is enabled. Main thread only.
#include <cstdint>

#include "engine/core/CallbackList.h"
#include "engine/base/TypeId.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/types/TypeReference.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Events {

// The kind of type a listener behaviour chooses: an entity event type.
struct EntityEventTypeKind;

class EntityEventListenerBehaviour : public Common::WiredComponent<EntityEventListenerBehaviour> {
public:
    static constexpr const char* AddComponentMenu = "Verrin/Entity Event Listener";

    enum class Order : int32_t {
        BeforeNormalListeners = 0,
        AfterNormalListeners = 1,
    };

    static constexpr auto Wiring() {
        return Common::WireFields(Common::GetComponentAttribute(&EntityEventListenerBehaviour::_entity));
    }

    explicit EntityEventListenerBehaviour(Engine::TypeId eventType = {}, Order order = Order::BeforeNormalListeners);
    // For instantiation: the event type, the order and the bound actions are copied.
    EntityEventListenerBehaviour(const EntityEventListenerBehaviour& other);
    ~EntityEventListenerBehaviour() override;

    Engine::ActionList& OnEvent() noexcept { return _event; }

    const Common::TypeReference<EntityEventTypeKind>& eventType() const noexcept { return _eventType; }
    void SetEventType(Engine::TypeId eventType) { _eventType.SetType(eventType); }
    Order order() const noexcept { return _order; }
    void SetOrder(Order order) noexcept { _order = order; }
    ::Verrin::Entities::Entity entity() const noexcept { return _entity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEntityEvent(BoxedValue& entityEvent, ::Verrin::Entities::Entity targetEntity,
                       ::Verrin::Entities::Entity sourceEntity);
    bool IsValid(const BoxedValue& entityEvent, ::Verrin::Entities::Entity targetEntity,
                 ::Verrin::Entities::Entity sourceEntity);
    void Unsubscribe() noexcept;

    Common::TypeReference<EntityEventTypeKind> _eventType;
    Order _order = Order::BeforeNormalListeners;
    Engine::ActionList _event;
    ::Verrin::Entities::Entity _entity;

    // What OnEnable registered, so that OnDisable removes exactly that.
    Engine::TypeId _subscribedType;
    Order _subscribedOrder = Order::BeforeNormalListeners;
};

} // namespace Verrin::Entities::Events
