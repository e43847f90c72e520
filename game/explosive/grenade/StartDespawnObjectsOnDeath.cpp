/*
 * Turns the death of an entity into a delayed shrink and destruction of a list of objects. Run
 * finds the entity, OnEnable listens on it, and the death event copies the settings into a timer.
 * From there the work goes on in free functions and lambdas that hold handles, so neither
 * disabling nor destroying this component cancels it.
 */
#include "game/explosive/grenade/StartDespawnObjectsOnDeath.h"

#include "engine/base/Delegate.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
void RegisterStartDespawnObjectsOnDeathCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<StartDespawnObjectsOnDeath>(
                                        &StartDespawnObjectsOnDeath::CopyFields),
                                    true);
    (void)registered;
}

// Each object gets its own tween and its own completion step. With a delay of 5 and an ease of
// 0.5, a death at 0 s shrinks the objects from 5.0 s to 5.5 s and destroys them at about 6.0 s.
void Despawn(const std::vector<Engine::Handle<Engine::SceneObject>>& objects, float easeDuration) {
    for (const Engine::Handle<Engine::SceneObject>& handle : objects) {
        Engine::SceneObject* object = handle.Get();
        if (object == nullptr) continue;
        Engine::Tweens::Scale(object->transform(), StartDespawnObjectsOnDeath::DespawnedScale, easeDuration)
            .SetEase(Engine::Ease::InBack)
            .OnComplete(Engine::Action::FromLambda(nullptr, [handle, easeDuration] {
                // Looked up again, since the object may have been destroyed by something else
                // while it shrank.
                if (Engine::SceneObject* shrunk = handle.Get()) Engine::Object::Destroy(shrunk, easeDuration);
            }));
    }
}
} // namespace

StartDespawnObjectsOnDeath::StartDespawnObjectsOnDeath() { RegisterStartDespawnObjectsOnDeathCopy(); }

// In a destructor this call resolves to this class's own OnDisable. It does nothing if the
// component was already disabled, because the subscription is null by then.
StartDespawnObjectsOnDeath::~StartDespawnObjectsOnDeath() { OnDisable(); }

void StartDespawnObjectsOnDeath::CopyFields(const StartDespawnObjectsOnDeath& from, StartDespawnObjectsOnDeath& to) {
    to._delay = from._delay;
    to._easeDuration = from._easeDuration;
    to._gameObjectsToDespawn = from._gameObjectsToDespawn;
}

void StartDespawnObjectsOnDeath::OnAfterClone(const Engine::ComponentRemap& remap) {
    // The remap is asked for the object's transform, and the clone's object is reached through it.
    // Empty entries stay empty.
    for (Engine::Handle<Engine::SceneObject>& handle : _gameObjectsToDespawn)
        if (Engine::SceneObject* original = handle.Get()) handle = &remap.Map(&original->transform())->sceneObject();
}

void StartDespawnObjectsOnDeath::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    // Must come before OnEnable, which does not subscribe while _entity is null.
    Run();
}

void StartDespawnObjectsOnDeath::Run() {
    Entity entity;
    // The result is not tested here; OnEnable checks the entity instead.
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
}

void StartDespawnObjectsOnDeath::OnEnable() {
    if (_entity.IsNull() || !_subscribedEntity.IsNull()) return;
    // The entity listened on is kept apart from _entity, so that OnDisable unsubscribes from the
    // same one even if Run has stored another since.
    _subscribedEntity = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&StartDespawnObjectsOnDeath::OnEntityEvent>(_subscribedEntity,
                                                                                                   this, 0);
}

void StartDespawnObjectsOnDeath::OnDisable() {
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&StartDespawnObjectsOnDeath::OnEntityEvent>(
        _subscribedEntity, this);
    _subscribedEntity = Entity::Null;
}

void StartDespawnObjectsOnDeath::OnEntityEvent(EntityKilledEvent&, Entity, Entity) {
    // The objects are held by handle: the timer outlives this component when it goes first.
    const std::vector<Engine::Handle<Engine::SceneObject>> objects = _gameObjectsToDespawn;
    // List, duration and delay are fixed at the moment of death; later changes to the component do
    // not reach the timer.
    const float easeDuration = _easeDuration;
    Verrin::Common::DelayedInvoke::DelayScaled(
        Engine::Action::FromLambda(nullptr, [objects, easeDuration] { Despawn(objects, easeDuration); }), _delay);
}

} // namespace WildWeave
