#include "game/agents/ragdoll/DeathHooks.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Agents {

using Entities::Entity;
using Entities::Events::EntityEventListenerDelegateExtensions;

namespace {

void Raise(EntityCallback& callback, Entity source, const Engine::Object* context) {
    callback.InvokeGuarded([context](const std::exception& e) { Engine::Log::Exception(e, context); }, source);
}

} // namespace

OnDamaged::OnDamaged() {
    static const bool registered = (Engine::ComponentTypes::Register<OnDamaged>(&OnDamaged::CopyFields), true);
    (void)registered;
}

OnDamaged::~OnDamaged() { OnDisable(); }

void OnDamaged::CopyFields(const OnDamaged&, OnDamaged&) {}

void OnDamaged::OnEnable() {
    Entity entity;
    if (!_subscribed.IsNull() || !Entities::TryGetEntity(sceneObject(), entity)) return;
    _subscribed = entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&OnDamaged::OnEvent>(_subscribed, this, Order);
}

void OnDamaged::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&OnDamaged::OnEvent>(_subscribed, this);
    _subscribed = Entity::Null;
}

void OnDamaged::OnEvent(::WildWeave::EntityDamagedEvent&, Entity, Entity source) { Raise(_event, source, this); }

OnDeath::OnDeath() {
    static const bool registered = (Engine::ComponentTypes::Register<OnDeath>(&OnDeath::CopyFields), true);
    (void)registered;
}

OnDeath::~OnDeath() { OnDisable(); }

void OnDeath::CopyFields(const OnDeath&, OnDeath&) {}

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

void OnDeath::OnEvent(::WildWeave::EntityKilledEvent&, Entity, Entity source) {
    Raise(_event, source, this);
    Raise(_lateEvent, source, this);
}

} // namespace Verrin::WildWeave::Agents
