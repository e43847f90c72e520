/*
 * Turns grabs and a configurable list of entity events into EntityStartedGazingEvents on this
 * component's own entity, where BonewickGazeBehavior listens for them. Both sources pass the same
 * cooldown check and end in Gaze, which sends the event and sets the next allowed time, so a
 * glance from one also holds back the other. OnEnable builds and subscribes a handler for each
 * usable entry, and OnDisable removes the same handlers.
 */
#include "game/skull/gaze/GazeReactions.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/skull/gaze/EntityStartedGazingEvent.h"
#include "packages/ai/senses/PointsOfInterest.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

using Verrin::Entities::BoxedValue;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Events::EntityEventsNonGeneric;

// The copied handler would still call the original component with the original entry, so the clone
// starts without one.
std::shared_ptr<EventToTriggerGaze> GazeAtTarget::Clone() const {
    auto copy = std::make_shared<GazeAtTarget>(*this);
    copy->EventHandler = nullptr;
    return copy;
}

std::shared_ptr<EventToTriggerGaze> GazeAtSource::Clone() const {
    auto copy = std::make_shared<GazeAtSource>(*this);
    copy->EventHandler = nullptr;
    return copy;
}

GazeReactions::GazeReactions() {
    static const bool registered = (Engine::ComponentTypes::Register<GazeReactions>(&GazeReactions::CopyFields), true);
    (void)registered;
}

void GazeReactions::CopyFields(const GazeReactions& from, GazeReactions& to) {
    to._gazeCooldown = from._gazeCooldown;
    // Each copy listens with entries of its own.
    to._eventsToTriggerGazes.clear();
    // Sharing the pointers would let one component's OnEnable overwrite the handler another needs
    // to unsubscribe. Null entries stay null, which keeps the list positions.
    for (const std::shared_ptr<EventToTriggerGaze>& entry : from._eventsToTriggerGazes)
        to._eventsToTriggerGazes.push_back(entry != nullptr ? entry->Clone() : nullptr);
}

void GazeReactions::OnEnable() {
    if (_subscribed || _entity.IsNull()) return;
    _subscribed = true;
    for (const std::shared_ptr<EventToTriggerGaze>& entry : _eventsToTriggerGazes) {
        if (entry == nullptr) continue;
        // Skipped entries get no handler here, and OnDisable passes over entries that have none.
        if (entry->EntityEvent.Type().IsNull()) {
            Engine::Log::Warning("GazeReactions has an entry without an event type (" + entry->EntityEvent.SerializedTypeName() +
                                     "); it never glances.",
                                 this);
            continue;
        }
        // The lambda keeps a raw pointer, so the list must hold on to its entries while they are
        // subscribed.
        const EventToTriggerGaze* watched = entry.get();
        // Keyed by the entry, so each entry's listener is its own and removal finds exactly it.
        entry->EventHandler = EventToTriggerGaze::EventHandlerDelegate::FromLambda(
            watched, [this, watched](BoxedValue&, Entity target, Entity source) { OnListedEvent(*watched, target, source); });
        EntityEventsNonGeneric::SubscribeToPre(entry->EntityEvent.Type(), entry->EventHandler);
    }
    EntityEvents::SubscribeTo<&GazeReactions::OnGrabbingAdded>(this, 0);
    EntityEvents::SubscribeTo<&GazeReactions::OnGrabbingRemoved>(this, 0);
}

void GazeReactions::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    for (const std::shared_ptr<EventToTriggerGaze>& entry : _eventsToTriggerGazes) {
        if (entry == nullptr || !entry->EventHandler) continue;
        EntityEventsNonGeneric::UnsubscribeFromPre(entry->EntityEvent.Type(), entry->EventHandler);
        // Cleared after the removal, which needs the stored handler; the next OnEnable builds a
        // new one.
        entry->EventHandler = nullptr;
    }
    EntityEvents::UnsubscribeFrom<&GazeReactions::OnGrabbingAdded>(this);
    EntityEvents::UnsubscribeFrom<&GazeReactions::OnGrabbingRemoved>(this);
}

void GazeReactions::OnGrabbingAdded(GrabbingAdded& added) { OnGrabChanged(added.Component().Grabbed); }

void GazeReactions::OnGrabbingRemoved(GrabbingRemoved& removed) { OnGrabChanged(removed.Component.Grabbed); }

bool GazeReactions::CooldownAllows() const { return Engine::Time::time() >= _timeOfNextAllowedGaze; }

// The cooldown runs from the start of the glance, not its end, and is spent even if the listener
// ignores the event. At time 10, with a range of 3 to 5 and a draw of 0.5, the next glance is
// allowed at 14.
void GazeReactions::Gaze(Entity target, float duration) {
    _entity.Event(EntityStartedGazingEvent(target, duration)).Invoke();
    _timeOfNextAllowedGaze = Engine::Time::time() + _gazeCooldown.min + (_gazeCooldown.max - _gazeCooldown.min) * _random.NextFloat();
}

// Serves both the start and the end of a grab. The skull's own grab is left out, as it would be
// told to look at itself.
void GazeReactions::OnGrabChanged(Entity grabbed) {
    if (grabbed == _entity || !CooldownAllows()) return;
    Gaze(grabbed, GrabGazeDuration);
}

void GazeReactions::OnListedEvent(const EventToTriggerGaze& entry, Entity target, Entity source) {
    if (target == _entity || !CooldownAllows()) return;
    const Entity looked = entry.SetGazeTarget(target, source);
    // A null entity skips the child search but still goes to Gaze: the behavior ignores the event,
    // while the cooldown starts all the same.
    Gaze(looked.IsNull() ? looked : Verrin::AI::MostInterestingChildOrSelf(looked), entry.GetGazeDuration());
}

} // namespace WildWeave
