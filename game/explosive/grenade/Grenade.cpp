/*
 * Runs a grenade from its pin to its explosion. Creation finds the sibling components, enabling
 * subscribes to the entity's death, the ticker and the grab attribute, and disabling undoes
 * exactly what was subscribed. Pulling the pin starts the ticker, whose ticks play the sound and
 * flash and whose end leads to Explode; the entity's death leads there directly. Events, sounds
 * and the blast all run other code, so the methods that go on afterwards hold copies or handles
 * instead of relying on their members.
 */
#include "game/explosive/grenade/Grenade.h"

#include "engine/base/Delegate.h"
#include "engine/di/Injector.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/damage/health/EntityHealthBehavior.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/explosive/grenade/GrenadeEvents.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/events/EntityTransformHierarchyChangedEvent.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Interaction::Attributes::GrabInteractEventHandler;
using Verrin::Interaction::Attributes::IGrabInteractAttribute;
using Verrin::WildWeave::Explosive::ExplosiveTicker;

namespace {
void RegisterGrenadeCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<Grenade>(&Grenade::CopyFields), true);
    (void)registered;
}
} // namespace

Grenade::Grenade() { RegisterGrenadeCopy(); }

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
Grenade::~Grenade() {
    // Named with its class because virtual calls no longer reach derived kinds here: their parts
    // are already gone. A kind with subscriptions of its own has to release them in its own
    // destructor.
    Grenade::OnDisable();
}

void Grenade::CopyFields(const Grenade& from, Grenade& to) {
    to._pinCollider = from._pinCollider;
    to._tickSound = from._tickSound;
    to._startTickOnStart = from._startTickOnStart;
    to._objectsToUnParent = from._objectsToUnParent;
    to._startColor = from._startColor;
    // The despawner is taken over as it is and not remapped in OnAfterClone, since it is a shared
    // service and not part of the copied object.
    to._objectDespawner = from._objectDespawner;
}

void Grenade::OnAfterClone(const Engine::ComponentRemap& remap) {
    // Until remapped, these handles still name the original's objects, and the copy would detach
    // and despawn the other grenade's parts when it explodes.
    _pinCollider = remap.Map(_pinCollider.Get());
    for (Engine::Handle<Engine::Transform>& transform : _objectsToUnParent) transform = remap.Map(transform.Get());
}

void Grenade::InjectMembers(Engine::DI::Injector& in) { in(_objectDespawner); }

void Grenade::OnSpawned(bool) {
    Verrin::Entities::Spawning::SpawnVelocityComponent spawnVelocity;
    // Without an entity or a spawn velocity the body keeps the velocity it has; it is not reset to
    // zero.
    if (_entity.IsNull() || !_entity.TryGet(spawnVelocity)) return;
    if (Engine::RigidBody* body = _rigidbody.Get()) body->SetVelocity(spawnVelocity.Velocity);
}

void Grenade::OnEntityEvent(EntityKilledEvent&, Entity, Entity) { Explode(); }

void Grenade::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    // The wiring has to be done before OnEnable, which subscribes only to what Run has found.
    Run();
}

void Grenade::Run() {
    Engine::SceneObject& object = sceneObject();
    // Each of these may be missing on a given object. The handle is then empty, and the code that
    // uses it checks before acting.
    _explosiveTicker = object.GetComponent<ExplosiveTicker>();
    _explosiveElement = object.GetComponent<Verrin::WildWeave::Explosive::ExplosiveElement>();
    _deconstruct = object.GetComponent<DeconstructOnDeath>();
    _rigidbody = object.GetComponent<Engine::RigidBody>();
    Entity entity;
    Verrin::Entities::TryGetEntity(object, entity);
    // The lookup's result is not tested: when no entity is found, the local's default value is
    // stored, and the IsNull checks elsewhere cover that case.
    _entity = entity;
    _collider = object.GetComponent<Engine::Collider>();
    _grabbable = object.GetComponent<Verrin::Interaction::Interactables::Grabbable>();
    _grabInteractAttribute = object.GetComponent<IGrabInteractAttribute>();
    _light = object.GetComponent<Engine::Light>();
}

void Grenade::Start() {
    Engine::Collider* collider = _collider.Get();
    Engine::Collider* pinCollider = _pinCollider.Get();
    if (collider != nullptr && pinCollider != nullptr) Engine::Physics::IgnoreCollision(collider, pinCollider, true);
    // Goes through the virtual slot, so a kind that overrides PinPulled gets its own version here
    // too.
    if (_startTickOnStart) PinPulled();
}

void Grenade::OnEnable() {
    // Each of the three sources has its own remembered subscription. A missing one does not hold
    // back the others, and enabling twice adds no second listener.
    if (!_entity.IsNull() && _subscribedEntity.IsNull()) {
        _subscribedEntity = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&Grenade::OnKilled>(_subscribedEntity, this, 0);
    }
    if (ExplosiveTicker* ticker = _explosiveTicker.Get(); ticker != nullptr && _subscribedTicker.Get() == nullptr) {
        _subscribedTicker = ticker;
        // The delegates bind private forwarders that call the virtual hooks, so derived kinds are
        // reached without subscribing themselves. OnDisable must build the same delegates for
        // Remove to match them.
        ticker->TickRemaining.Add(Engine::Delegate<void(float, float)>::From<&Grenade::OnTickRemaining>(this));
        ticker->Tick.Add(Engine::Action::From<&Grenade::OnTick>(this));
        ticker->TickEndAfterDelay.Add(Engine::Action::From<&Grenade::OnTickEndAfterDelay>(this));
    }
    if (IGrabInteractAttribute* attribute = _grabInteractAttribute.Get();
        attribute != nullptr && _subscribedAttribute.Get() == nullptr) {
        _subscribedAttribute = _grabInteractAttribute;
        attribute->SubscribeStartInteractEvent(GrabInteractEventHandler::From<&Grenade::OnStartInteract>(this));
        attribute->SubscribeStopInteractEvent(GrabInteractEventHandler::From<&Grenade::OnStopInteract>(this));
    }
}

void Grenade::OnDisable() {
    if (!_subscribedEntity.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&Grenade::OnKilled>(_subscribedEntity, this);
        _subscribedEntity = Entity::Null;
    }
    // Works on the ticker that was subscribed to, not the current one. If it has been destroyed
    // there is nothing to remove, and only the reference is cleared.
    if (ExplosiveTicker* ticker = _subscribedTicker.Get()) {
        ticker->TickRemaining.Remove(Engine::Delegate<void(float, float)>::From<&Grenade::OnTickRemaining>(this));
        ticker->Tick.Remove(Engine::Action::From<&Grenade::OnTick>(this));
        ticker->TickEndAfterDelay.Remove(Engine::Action::From<&Grenade::OnTickEndAfterDelay>(this));
    }
    _subscribedTicker = nullptr;
    if (IGrabInteractAttribute* attribute = _subscribedAttribute.Get()) {
        attribute->UnsubscribeStartInteractEvent(GrabInteractEventHandler::From<&Grenade::OnStartInteract>(this));
        attribute->UnsubscribeStopInteractEvent(GrabInteractEventHandler::From<&Grenade::OnStopInteract>(this));
    }
    _subscribedAttribute = nullptr;
    // This subscription is made by PinPulled and not by OnEnable, so a grenade that is disabled
    // and enabled again does not listen for lifts until its pin is pulled again.
    UnlistenHover();
}

void Grenade::UnlistenHover() {
    if (!_listensToHover) return;
    // Lowered along with the subscription, so a later PinPulled can subscribe afresh.
    _listensToHover = false;
    EntityEvents::UnsubscribeFrom<&Grenade::OnTelekinesisHover>(this);
}

void Grenade::ExplosiveTickerOnTickRemaining(float, float) {}

void Grenade::PinPulled() {
    if (ExplosiveTicker* ticker = _explosiveTicker.Get()) ticker->StartTicking();
    // A pin pulled twice (by hand and by the input) listens once.
    if (!_listensToHover) {
        _listensToHover = true;
        EntityEvents::SubscribeTo<&Grenade::OnTelekinesisHover>(this, 0);
    }
    // A local copy, because listeners to the first event may change or destroy this grenade before
    // the second is raised.
    const Entity entity = _entity;
    if (entity.IsNull()) return;
    entity.Event(Verrin::Entities::Events::EntityTransformHierarchyChangedEvent{}).Invoke();
    entity.Event(GrenadePinPulledEvent{}).Invoke();
}

void Grenade::OnTelekinesisHover(Verrin::Entities::Events::EntityComponentAddedEvent<TelekinesisHoverComponent>&,
                                 Entity target, Entity) {
    // The subscription hears every entity's lift: only this grenade's own arms its health.
    if (target.IsNull() || target != _entity) return;
    if (auto* health = sceneObject().GetComponent<EntityHealthBehavior>()) health->SetEnabled(true);
}

void Grenade::ExplosiveTickerOnTick() {
    const Engine::Handle<Grenade> self(this);
    if (Verrin::Audio::AudioAsset* audio = _tickSound.Get())
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(transform().position()).SpawnedBy(_entity);
    // Spawning the sound can run code that destroys the grenade; the light is a member and may be
    // read only if the grenade is still there.
    if (self.Get() == nullptr) return;
    Engine::Light* light = _light.Get();
    if (light == nullptr) return;
    // Ends a flash still running from the previous tick, so that two tweens never drive the same
    // light. A flash lasts 0.1 up plus 0.1 down, 0.2 seconds in all, so with ticks 0.15 apart the
    // second cuts the first off halfway through its fade.
    Engine::TweenManager::Kill(light);
    Engine::Sequence flash = Engine::Tweens::CreateSequence();
    flash.Append(Engine::Tweens::LightIntensity(*light, FlashIntensity, FlashHalfDuration).SetEase(Engine::Ease::OutQuad));
    flash.Append(Engine::Tweens::LightIntensity(*light, 0.0f, FlashHalfDuration).SetEase(Engine::Ease::OutQuad));
    // Ties the whole sequence to the light, which is how the Kill above finds it on the next tick.
    flash.SetTarget(light);
}

void Grenade::ExplosiveTickerOnTickEndAfterDelay() { Explode(); }

void Grenade::Explode() {
    // HasExploded is true from here on, while the shell and the blast are still to come. The flag
    // is only a record: it does not turn a second call away.
    _hasExploded = true;
    // The shell and the blast run other code: what the later steps need is read first, and this
    // grenade is read again after each.
    const Engine::Handle<Grenade> self(this);
    const Entity entity = _entity;
    const std::vector<Engine::Handle<Engine::Transform>> toUnParent = _objectsToUnParent;
    const Engine::Ref<Verrin::WildWeave::TESSERA::DungeonObjectDespawner> despawner = _objectDespawner;
    const Engine::Handle<Verrin::WildWeave::Explosive::ExplosiveElement> element = _explosiveElement;
    // The shell goes first, so the loose parts are already active when the explosive element
    // fires.
    if (DeconstructOnDeath* deconstruct = _deconstruct.Get()) deconstruct->Ragdoll();
    if (auto* explosive = element.Get()) explosive->TriggerExplode(entity);
    for (const Engine::Handle<Engine::Transform>& handle : toUnParent) {
        Engine::Transform* transform = handle.Get();
        if (transform == nullptr) continue;
        // Detached before the grenade is destroyed, since children go with their parent. A child
        // listed here outlives the grenade and is left to the despawner.
        transform->SetParent(nullptr);
        if (auto* objectDespawner = despawner.Get()) objectDespawner->MarkForDespawn(&transform->sceneObject());
    }
    // When the blast has already destroyed the grenade the handle is empty, and there is nothing
    // left to destroy.
    if (Grenade* grenade = self.Get()) Engine::Object::Destroy(&grenade->sceneObject());
}

void Grenade::OnStartInteract(IGrabInteractAttribute&) {
    // Only announces the input on the entity; PinPulled is not called from here, so the fuse
    // starts only if a listener to this event acts on it.
    if (!_entity.IsNull()) _entity.Event(SimulateGrenadePinPullEvent{}).Invoke();
}

// Letting go switches off the attribute that sent the event, so the interact input works during
// one hold only unless something enables it again.
void Grenade::OnStopInteract(IGrabInteractAttribute& sender) { sender.SetIsEnabled(false); }

} // namespace WildWeave
