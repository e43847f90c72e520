/*
 * Connects two event sources of one hand: the grab handler's start and stop events, and the added
 * and removed events of entity components. OnEnable subscribes to both and OnDisable undoes it. In
 * between, OnStartGrab and OnStopGrab write components, and the component listeners call the
 * handler back. Comparing with the current components, with the object held and with
 * _forwardingGrab keeps the two directions from driving each other in a circle.
 */
#include "game/hands/GrabHandlerEntityWrapper.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/contracts/IGrabbable.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Interaction::Handlers::GrabEventHandler;
namespace Components = Verrin::Entities::Components;

namespace {
// The entity of the grabbable's scene object; false when it exposes none or the object has no entity.
bool TryGetGrabbableEntity(Verrin::Interaction::Interactables::IGrabbable& grabbable, Entity& entity) {
    // Cleared first, so a failed lookup does not leave the caller with an old entity.
    entity = Entity::Null;
    auto* withObject = dynamic_cast<Verrin::Interaction::Interactables::IGrabbableGameObject*>(&grabbable);
    Engine::SceneObject* object = withObject != nullptr ? withObject->GameObject() : nullptr;
    return object != nullptr && Verrin::Entities::TryGetEntity(*object, entity);
}
void RegisterCopy() {
    // The static's initialiser runs once per process, however many wrappers are constructed; the
    // comma expression only gives it a value to store.
    static const bool registered =
        (Engine::ComponentTypes::Register<GrabHandlerEntityWrapper>(&GrabHandlerEntityWrapper::CopyFields), true);
    (void)registered;
}

} // namespace

GrabHandlerEntityWrapper::GrabHandlerEntityWrapper() { RegisterCopy(); }

void GrabHandlerEntityWrapper::CopyFields(const GrabHandlerEntityWrapper&, GrabHandlerEntityWrapper&) {}

void GrabHandlerEntityWrapper::OnEnable() {
    _subscribedHandler = _grabHandler;
    _subscribedEntity = _handEntity;
    if (_subscribedHandler != nullptr) {
        _subscribedHandler->SubscribeStartGrabEvent(GrabEventHandler::From<&GrabHandlerEntityWrapper::OnStartGrab>(this));
        _subscribedHandler->SubscribeStopGrabEvent(GrabEventHandler::From<&GrabHandlerEntityWrapper::OnStopGrab>(this));
    }
    EntityEventListenerDelegateExtensions::SubscribeTo<&GrabHandlerEntityWrapper::OnGrabbingAdded>(_subscribedEntity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&GrabHandlerEntityWrapper::OnGrabbingRemoved>(_subscribedEntity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&GrabHandlerEntityWrapper::OnDisableAdded>(_subscribedEntity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&GrabHandlerEntityWrapper::OnDisableRemoved>(_subscribedEntity, this, 0);
    // IsGrabbed sits on the grabbed object, which is not known in advance, so these two listen on
    // every entity and filter by grabber, while the four above are tied to the hand.
    EntityEvents::SubscribeTo<&GrabHandlerEntityWrapper::OnGrabbedAdded>(this, 0);
    EntityEvents::SubscribeTo<&GrabHandlerEntityWrapper::OnGrabbedRemoved>(this, 0);
    _subscribed = true;
}

void GrabHandlerEntityWrapper::OnDisable() {
    // Makes a disable without a preceding enable do nothing.
    if (!_subscribed) return;
    _subscribed = false;
    if (_subscribedHandler != nullptr) {
        _subscribedHandler->UnsubscribeStartGrabEvent(GrabEventHandler::From<&GrabHandlerEntityWrapper::OnStartGrab>(this));
        _subscribedHandler->UnsubscribeStopGrabEvent(GrabEventHandler::From<&GrabHandlerEntityWrapper::OnStopGrab>(this));
        _subscribedHandler.Reset();
    }
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GrabHandlerEntityWrapper::OnGrabbingAdded>(_subscribedEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GrabHandlerEntityWrapper::OnGrabbingRemoved>(_subscribedEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GrabHandlerEntityWrapper::OnDisableAdded>(_subscribedEntity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&GrabHandlerEntityWrapper::OnDisableRemoved>(_subscribedEntity, this);
    EntityEvents::UnsubscribeFrom<&GrabHandlerEntityWrapper::OnGrabbedAdded>(this);
    EntityEvents::UnsubscribeFrom<&GrabHandlerEntityWrapper::OnGrabbedRemoved>(this);
}

void GrabHandlerEntityWrapper::OnStartGrab(IGrabHandler&, IGrabbable& grabbable) {
    Entity objectEntity;
    if (!TryGetGrabbableEntity(grabbable, objectEntity)) return;
    IsGrabbing grabbing;
    // Suppose other code adds IsGrabbing for a cup to the hand. The handler is made to grab, and
    // its start event arrives here: IsGrabbing already matches and is left alone, and only the
    // cup's IsGrabbed is added. The event from that addition stops in ForwardStartGrab.
    if (!_handEntity.TryGet(grabbing) || grabbing.Grabbed != objectEntity)
        _handEntity.AddOrReplace(IsGrabbing(objectEntity));
    IsGrabbed grabbed;
    if (!objectEntity.TryGet(grabbed) || grabbed.Grabber != _handEntity)
        objectEntity.AddOrReplace(IsGrabbed(_handEntity));
}

void GrabHandlerEntityWrapper::OnStopGrab(IGrabHandler&, IGrabbable& grabbable) {
    // The hand's side is removed even when the object has no entity to clean up.
    _handEntity.Remove<IsGrabbing>();
    Entity objectEntity;
    if (TryGetGrabbableEntity(grabbable, objectEntity)) objectEntity.Remove<IsGrabbed>();
}

void GrabHandlerEntityWrapper::OnGrabbingAdded(Added<IsGrabbing>& e) {
    IGrabbable* grabbable = nullptr;
    // An entity without a grabbable is ignored, and the handler keeps what it holds.
    if (_grabHandler != nullptr && Components::TryGetVanticComponent(e.Component().Grabbed, grabbable))
        ForwardStartGrab(*grabbable);
}

void GrabHandlerEntityWrapper::OnGrabbingRemoved(Removed<IsGrabbing>&) {
    // Asks the handler first, so a removal that follows the handler's own release does not stop it
    // again.
    if (_grabHandler != nullptr && _grabHandler->IsGrabbing()) _grabHandler->ForceStopGrab();
}

void GrabHandlerEntityWrapper::OnGrabbedAdded(Added<IsGrabbed>& e, Entity target) {
    // Grabs by other hands arrive here too and are dropped.
    if (_grabHandler == nullptr || e.Component().Grabber != _handEntity) return;
    IGrabbable* grabbable = nullptr;
    if (Components::TryGetVanticComponent(target, grabbable)) ForwardStartGrab(*grabbable);
}

void GrabHandlerEntityWrapper::OnGrabbedRemoved(Removed<IsGrabbed>& e, Entity target) {
    if (_grabHandler == nullptr || e.Component.Grabber != _handEntity) return;
    IGrabbable* grabbable = nullptr;
    // If the hand has moved from a cup to a lamp, a late removal on the cup must not make it let
    // go of the lamp.
    if (Components::TryGetVanticComponent(target, grabbable) && grabbable == _grabHandler->Grabbed())
        _grabHandler->ForceStopGrab();
}

void GrabHandlerEntityWrapper::ForwardStartGrab(IGrabbable& grabbable) {
    if (_forwardingGrab || _grabHandler->Grabbed() == &grabbable) return;
    // The destructor clears the flag even if ForceStartGrab throws; a flag left set would block
    // all later forwarded grabs.
    struct Forwarding {
        bool& flag;
        explicit Forwarding(bool& f) : flag(f) { flag = true; }
        ~Forwarding() { flag = false; }
    } forwarding(_forwardingGrab);
    _grabHandler->ForceStartGrab(grabbable);
}

void GrabHandlerEntityWrapper::OnDisableAdded(Added<DisableGrabbing>&) {
    if (_grabHandler != nullptr) _grabHandler->SetIsEnabled(false);
}

void GrabHandlerEntityWrapper::OnDisableRemoved(Removed<DisableGrabbing>&) {
    if (_grabHandler != nullptr) _grabHandler->SetIsEnabled(true);
}

} // namespace WildWeave
