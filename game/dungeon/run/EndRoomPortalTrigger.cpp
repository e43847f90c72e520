/*
 * Turns a stay in the portal into one UserEnteredEndRoomPortalEvent. Entering starts a delayed
 * call, leaving cancels it, and Fire raises the event. Two flags steer this: _hasEntered marks a
 * running wait, and _eventTriggered closes the trigger for good.
 */
#include "game/dungeon/run/EndRoomPortalTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/dungeon/UserEnteredEndRoomPortalEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

EndRoomPortalTrigger::EndRoomPortalTrigger() {
    static const bool registered =
        (Engine::ComponentTypes::Register<EndRoomPortalTrigger>(&EndRoomPortalTrigger::CopyFields), true);
    (void)registered;
}

void EndRoomPortalTrigger::CopyFields(const EndRoomPortalTrigger& from, EndRoomPortalTrigger& to) {
    to._layerMask = from._layerMask;
    to._particleSystem = from._particleSystem;
    to._requiredDurationToTrigger = from._requiredDurationToTrigger;
}

bool EndRoomPortalTrigger::Counts(const Engine::Collider& other) const {
    return _layerMask.Contains(other.sceneObject().layer());
}

void EndRoomPortalTrigger::OnTriggerEnter(Engine::Collider& other) {
    // A second matching collider doesn't restart the wait already running.
    if (!Counts(other) || _hasEntered || _eventTriggered) return;
    _hasEntered = true;
    // The delay runs on unscaled time, so slowing or pausing the game's time scale doesn't stretch
    // it.
    _delayedInvoke = Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [this] { Fire(); }),
                                                                  _requiredDurationToTrigger);
}

void EndRoomPortalTrigger::OnTriggerExit(Engine::Collider& other) {
    if (!Counts(other) || !_hasEntered || _eventTriggered) return;
    // Time isn't carried over: with a required 3 seconds, leaving after 2 means the next entry
    // waits the full 3.
    _delayedInvoke.Cancel();
    _hasEntered = false;
    SetEmission(true);
}

void EndRoomPortalTrigger::Fire() {
    if (_eventTriggered) return;
    // Set before the event is raised, so a handler that leads back here can't raise it twice.
    _eventTriggered = true;
    SetEmission(false);
    Verrin::Entities::Events::EntityEvents::Invoke(UserEnteredEndRoomPortalEvent{});
}

void EndRoomPortalTrigger::SetEmission(bool on) {
    if (Engine::ParticleSystem* particles = _particleSystem.Get()) particles->emission().enabled = on;
}

} // namespace WildWeave
