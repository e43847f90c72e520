/*
 * Relays an entity's damage and kill events to callbacks. OnEnable finds the entity of the hook's
 * scene object and subscribes OnEvent to it; OnDisable unsubscribes from that same entity.
 * _subscribed links the two: it holds the entity and, by being null, says that no subscription
 * exists.
 */
#include "game/agents/ragdoll/DeathHooks.h"

#include <exception>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Agents {

using Entities::Entity;
using Entities::Events::EntityEventListenerDelegateExtensions;

namespace {

// An exception from a callback is logged with the hook as context instead of escaping into the
// event dispatch.
void Raise(EntityCallback& callback, Entity source, const Engine::Object* context) {
    callback.InvokeGuarded([context](const std::exception& e) { Engine::Log::Exception(e, context); }, source);
}

} // namespace

OnDamaged::OnDamaged() {
    static const bool registered = (Engine::ComponentTypes::Register<OnDamaged>(&OnDamaged::CopyFields), true);
    (void)registered;
}

// The subscription holds a raw this pointer, so it must end with the object. After an earlier
// OnDisable this call does nothing.
OnDamaged::~OnDamaged() { OnDisable(); }

// Callbacks added by code and the subscription stay with the original.
void OnDamaged::CopyFields(const OnDamaged& from, OnDamaged& to) { to._storedEvent = from._storedEvent; }

void OnDamaged::OnEnable() {
    Entity entity;
    // A second enable without a disable must not subscribe twice, or each event would arrive
    // twice.
    if (!_subscribed.IsNull() || !Entities::TryGetEntity(sceneObject(), entity)) return;
    _subscribed = entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&OnDamaged::OnEvent>(_subscribed, this, Order);
}

void OnDamaged::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&OnDamaged::OnEvent>(_subscribed, this);
    _subscribed = Entity::Null;
}

void OnDamaged::OnEvent(::WildWeave::EntityDamagedEvent&, Entity, Entity source) {
    Raise(_event, source, this);
    _storedEvent.Invoke();
}

OnDeath::OnDeath() {
    static const bool registered = (Engine::ComponentTypes::Register<OnDeath>(&OnDeath::CopyFields), true);
    (void)registered;
}

OnDeath::~OnDeath() { OnDisable(); }

void OnDeath::CopyFields(const OnDeath& from, OnDeath& to) {
    to._storedEvent = from._storedEvent;
    to._storedLateEvent = from._storedLateEvent;
}

void OnDeath::OnEnable() {
    Entity entity;
    if (!_subscribed.IsNull() || !Entities::TryGetEntity(sceneObject(), entity)) return;
    _subscribed = entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&OnDeath::OnEvent>(_subscribed, this, Order);
}

void OnDeath::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&OnDeath::OnEvent>(_subscribed, this);
    _subscribed = Entity::Null;
}

// The handle lives on the stack, so it can still be asked after the hook is gone. If the stored
// Event destroys the hook, the second check returns and neither late list runs.
void OnDeath::OnEvent(::WildWeave::EntityKilledEvent&, Entity, Entity source) {
    // A call may destroy this hook (a ragdoll that removes the creature): check before each step.
    const Engine::Handle<OnDeath> self(this);
    Raise(_event, source, this);
    if (self.Get() == nullptr) return;
    _storedEvent.Invoke();
    if (self.Get() == nullptr) return;
    Raise(_lateEvent, source, this);
    if (self.Get() == nullptr) return;
    _storedLateEvent.Invoke();
}

} // namespace Verrin::WildWeave::Agents
