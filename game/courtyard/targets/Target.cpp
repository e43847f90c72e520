/*
 * Both ways a target can end, a collision that counts and a finished shrink, lead to one
 * TargetHitEvent raised on the target's own entity with that entity's hash code as id. Enabling
 * records the scale and dampings to return to and subscribes to spawner and grab events; disabling
 * undoes the subscriptions. OnSpawned reopens the target for settings, and OnInitialize then
 * accepts one event and closes it again. The accepted settings steer Update's facing and the
 * shrink tween, while the grab handlers pause the facing.
 */
#include "game/courtyard/targets/Target.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/courtyard/armor-catcher/ArmorCatcherComponents.h"
#include "game/courtyard/darts/DartEvents.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Interaction::Interactables::GrabEventHandler;

Target::Target() {
    // The function-local static makes the registration run once, at the first construction,
    // however many targets follow.
    static const bool registered = (Engine::ComponentTypes::Register<Target>(&Target::CopyFields), true);
    (void)registered;
}

// Only the three settings are copied. Wired handles, subscriptions and run state belong to each
// object and must not be shared between copies.
void Target::CopyFields(const Target& from, Target& to) {
    to._triggerVelocity = from._triggerVelocity;
    to._ExplodeEffect = from._ExplodeEffect;
    to._hitAudio = from._hitAudio;
}

Entity Target::OwnEntity() {
    // A pooled copy is bound to a new entity at each spawn.
    Entity entity;
    // A failed lookup leaves _entity as it was, so the last known entity is the fallback.
    if (Verrin::Entities::TryGetEntity(sceneObject(), entity)) _entity = entity;
    return _entity;
}

// Does the same lookup as OwnEntity, but being const it leaves the cached _entity alone.
int32_t Target::Id() const {
    Entity entity;
    if (!Verrin::Entities::TryGetEntity(sceneObject(), entity)) entity = _entity;
    return entity.GetHashCode();
}

void Target::OnEnable() {
    _startScale = transform().localScale();
    // OnGrabStopped restores these values after a hold has zeroed them.
    if (const Engine::RigidBody* body = _rigidbody.Get()) {
        _drag = body->drag();
        _angularDrag = body->angularDrag();
    }
    if (!_subscribed) {
        _subscribed = true;
        EntityEvents::SubscribeTo<&Target::OnInitialize>(this, 0);
    }
    Verrin::Interaction::Interactables::Grabbable* grabbable = _grabbable.Get();
    // The grabbable subscribed to is remembered apart from the wired one, so OnDisable
    // unsubscribes from that same object and a repeated enable adds no second pair of handlers.
    if (grabbable != nullptr && _subscribedGrabbable.Get() == nullptr) {
        _subscribedGrabbable = grabbable;
        grabbable->SubscribeStartGrabEvent(GrabEventHandler::From<&Target::OnGrabStarted>(this));
        grabbable->SubscribeStopGrabEvent(GrabEventHandler::From<&Target::OnGrabStopped>(this));
    }
}

void Target::OnDisable() {
    if (_subscribed) {
        _subscribed = false;
        EntityEvents::UnsubscribeFrom<&Target::OnInitialize>(this);
    }
    if (Verrin::Interaction::Interactables::Grabbable* grabbable = _subscribedGrabbable.Get()) {
        grabbable->UnsubscribeStartGrabEvent(GrabEventHandler::From<&Target::OnGrabStarted>(this));
        grabbable->UnsubscribeStopGrabEvent(GrabEventHandler::From<&Target::OnGrabStopped>(this));
    }
    _subscribedGrabbable = Engine::Handle<Verrin::Interaction::Interactables::Grabbable>();
}

void Target::OnSpawned(bool firstSpawn) {
    _initialized = false;
    // Only a reused copy can have been shrunk by an earlier run.
    if (!firstSpawn) transform().SetLocalScale(_startScale);
}

void Target::OnInitialize(InitializeTargetEvent& event, Entity spawner) {
    // Every spawner raises this globally: only the first one from the spawner that made this target
    // counts, so another spawner's run neither restarts the shrink nor changes the facing.
    if (_initialized) return;
    Verrin::Entities::Components::SpawnedByComponent spawnedBy;
    // A target with no recorded spawner, or a null one, takes the first event from anybody.
    if (OwnEntity().TryGet(spawnedBy) && !spawnedBy.Entity.IsNull() && spawnedBy.Entity != spawner) return;
    // Set before the untimed return, so that an untimed target also refuses a later timed event.
    _initialized = true;
    _rotateWithPlayer = event.RotateWithPlayer;
    if (!event.IsTimed) return;
    // With a DespawnTimer of 0.5 the shrink runs from 0.5 s to 0.9 s, and the miss is reported at
    // its end. InBack first swells slightly past the start scale before it shrinks.
    Engine::Tweens::Scale(transform(), ShrunkScale, ShrinkDuration)
        .SetEase(Engine::Ease::InBack)
        .SetDelay(event.DespawnTimer)
        .OnComplete(Engine::Action::From<&Target::OnShrunk>(this));
}

void Target::OnShrunk() {
    const Entity entity = OwnEntity();
    entity.Event(TargetHitEvent(false, entity.GetHashCode())).Invoke();
}

void Target::Update() {
    if (_hasBeenGrabbed || !_rotateWithPlayer || _userInfo == nullptr || _userInfo->Head() == nullptr) return;
    const Engine::Vector3 toHead = _userInfo->Head()->Transform().position() - transform().position();
    // The limit is on the squared length, so it means 0.00001 units: closer than that there is no
    // usable direction to look along. Height counts too, so the target tilts toward the head.
    if (toHead.sqrMagnitude() > 1e-10f) transform().SetRotation(Engine::Quaternion::LookRotation(toHead));
}

void Target::OnGrabStarted(Verrin::Interaction::Interactables::IGrabbable&, Verrin::Interaction::Handlers::IGrabHandler&) {
    _hasBeenGrabbed = true;
    if (Engine::RigidBody* body = _rigidbody.Get()) {
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.0f);
    }
}

void Target::OnGrabStopped(Verrin::Interaction::Interactables::IGrabbable&, Verrin::Interaction::Handlers::IGrabHandler&) {
    _hasBeenGrabbed = false;
    if (Engine::RigidBody* body = _rigidbody.Get()) {
        body->SetDrag(_drag);
        body->SetAngularDrag(_angularDrag);
    }
}

void Target::OnCollisionEnter(const Engine::Collision& collision) {
    if (!sceneObject().activeInHierarchy()) return;
    Entity other;
    if (!Verrin::Entities::TryGetEntity(collision, other)) return;
    Verrin::Entities::Components::VelocityComponent velocity;
    // The component only has to be present; its value is not read, as the speed comes from the
    // contact.
    if (!other.TryGet(velocity)) return;
    // A bolt or dart whose component is disabled is treated like any other object and must reach
    // _triggerVelocity.
    const bool projectile = (other.Has<CrossbowBoltComponent>() && other.IsComponentEnabled<CrossbowBoltComponent>()) ||
                            (other.Has<DartEntityComponent>() && other.IsComponentEnabled<DartEntityComponent>());
    // The speed it came in at: after the contact the other body has already bounced off.
    if (!projectile && collision.relativeVelocity().magnitude() < _triggerVelocity) return;
    const Entity self = OwnEntity();
    // Position and effects come before the report, because listeners run on the report and the
    // spawner removes a hit target.
    const Engine::Vector3 at = transform().position();
    if (_ExplodeEffect) Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_ExplodeEffect).WithPosition(at).SpawnedBy(self);
    if (Verrin::Audio::AudioAsset* audio = _hitAudio.Get()) AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(at).SpawnedBy(self);
    if (projectile) other.Destroy();
    self.Event(TargetHitEvent(true, self.GetHashCode())).Invoke();
}

} // namespace WildWeave
