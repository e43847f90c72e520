/*
 * Forwards grabbed-component events to the artificial grab handler of the entity doing the
 * grabbing. The subscriptions go through EntityEvents rather than one chosen entity, so each
 * handler receives the affected entity as target and looks up what it needs from there. No state
 * is kept between the two events: the grabber is read from the component in the event each time.
 */
#include "game/hands/GrabUnGrabArtificialGrabManager.h"

#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/artificial/ArtificialGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEvents;
using Verrin::Interaction::Handlers::ArtificialGrabHandler;
using Verrin::Interaction::Interactables::IGrabbable;
namespace Components = Verrin::Entities::Components;

void GrabUnGrabArtificialGrabManager::OnEnable() {
    EntityEvents::SubscribeTo<&GrabUnGrabArtificialGrabManager::OnAdded>(this, 0);
    EntityEvents::SubscribeTo<&GrabUnGrabArtificialGrabManager::OnRemoved>(this, 0);
}

void GrabUnGrabArtificialGrabManager::OnDisable() {
    EntityEvents::UnsubscribeFrom<&GrabUnGrabArtificialGrabManager::OnAdded>(this);
    EntityEvents::UnsubscribeFrom<&GrabUnGrabArtificialGrabManager::OnRemoved>(this);
}

// Here target is the grabbed object, and the component names its grabber. Both lookups must
// succeed before anything is changed, so a grabber without an ArtificialGrabHandler is skipped.
void GrabUnGrabArtificialGrabManager::OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<Grabbed>& e,
                                              Verrin::Entities::Entity target) {
    IGrabbable* grabbable = nullptr;
    ArtificialGrabHandler* handler = nullptr;
    if (!Components::TryGetVanticComponent(target, grabbable)) return;
    if (!Components::TryGetVanticComponent(e.Component().Grabber, handler)) return;
    handler->ForceStartGrab(*grabbable);
    handler->SetKinematicMovement(true);
}

// Mirrors OnAdded with the same two lookups, so a grab that was skipped there for lack of a
// handler is normally skipped here too.
void GrabUnGrabArtificialGrabManager::OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<Grabbed>& e,
                                                Verrin::Entities::Entity target) {
    IGrabbable* grabbable = nullptr;
    ArtificialGrabHandler* handler = nullptr;
    if (!Components::TryGetVanticComponent(target, grabbable)) return;
    if (!Components::TryGetVanticComponent(e.Component.Grabber, handler)) return;
    handler->ForceStopGrab();
    handler->SetKinematicMovement(false);
}

} // namespace WildWeave
