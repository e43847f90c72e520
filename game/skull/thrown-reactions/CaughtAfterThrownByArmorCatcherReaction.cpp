/*
 * Remembers when the armor catcher let go of the skull and speaks if the user is the next to grab
 * it, soon enough. OnReleasedByArmour stores a flag and a time; OnGrabbed reads both and clears
 * the flag, so one release gives at most one line. The two handlers are subscribed and dropped
 * together, with _subscribed as the guard.
 */
#include "game/skull/thrown-reactions/CaughtAfterThrownByArmorCatcherReaction.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/skull/reactions/ReactionLine.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

CaughtAfterThrownByArmorCatcherReaction::CaughtAfterThrownByArmorCatcherReaction() {
    static const bool registered = (Engine::ComponentTypes::Register<CaughtAfterThrownByArmorCatcherReaction>(
                                        &CaughtAfterThrownByArmorCatcherReaction::CopyFields),
                                    true);
    (void)registered;
}

// Only the two settings are copied; a throw being remembered stays with its own component.
void CaughtAfterThrownByArmorCatcherReaction::CopyFields(const CaughtAfterThrownByArmorCatcherReaction& from,
                                                         CaughtAfterThrownByArmorCatcherReaction& to) {
    to._maxAllowedElapsedTimeSinceThrow = from._maxAllowedElapsedTimeSinceThrow;
    to._caughtAfterArmorCatchThrowReaction = from._caughtAfterArmorCatchThrowReaction;
}

void CaughtAfterThrownByArmorCatcherReaction::OnEnable() {
    if (!_subscribed.IsNull() || _entity.IsNull()) return;
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&CaughtAfterThrownByArmorCatcherReaction::OnGrabbed>(_entity, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&CaughtAfterThrownByArmorCatcherReaction::OnReleasedByArmour>(_entity, this, 0);
}

void CaughtAfterThrownByArmorCatcherReaction::OnDisable() {
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&CaughtAfterThrownByArmorCatcherReaction::OnGrabbed>(_subscribed, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&CaughtAfterThrownByArmorCatcherReaction::OnReleasedByArmour>(_subscribed, this);
    _subscribed = Entity::Null;
}

void CaughtAfterThrownByArmorCatcherReaction::OnReleasedByArmour(
    Verrin::Entities::Events::EntityComponentRemovedEvent<GrabbedByArmorCatcherComponent>&) {
    // A further release before any grab simply restarts the time limit.
    _wasThrownByArmorCatcher = true;
    _timeWhenThrownByArmorCatcher = Engine::Time::time();
}

void CaughtAfterThrownByArmorCatcherReaction::OnGrabbed(Verrin::Entities::Events::EntityComponentAddedEvent<IsGrabbedComponent>&) {
    IsGrabbedComponent grabbed;
    // The grabber is read from the entity's component, not from the event. It is tested for null
    // before being asked whether it belongs to the user.
    const bool byUser = _entity.TryGet(grabbed, true) && !grabbed.Grabber.IsNull() && grabbed.Grabber.IsPartOfUser();
    // With the default of 3 seconds and a throw at 10, a grab at 12.9 gets the line and one at 13
    // does not.
    if (_wasThrownByArmorCatcher && byUser && Engine::Time::time() < _timeWhenThrownByArmorCatcher + _maxAllowedElapsedTimeSinceThrow) {
        ReactionLine::Options options;
        options.uninterruptible = true;
        ReactionLine::Say(_entity, _caughtAfterArmorCatchThrowReaction.Get(), options);
    }
    // Stands outside the condition so that a grab by something else also uses up the throw: if
    // another grabber takes the skull at 11 and the user at 12, nothing is said.
    _wasThrownByArmorCatcher = false;
}

} // namespace WildWeave
