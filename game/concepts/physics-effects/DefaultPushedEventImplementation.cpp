/*
 * Turns a pushed event into a force on the target's physics body. Enabling registers OnPushed for
 * the event and disabling takes it out again, with _listening keeping the two in step so that a
 * repeated call of either does nothing.
 */
#include "game/concepts/physics-effects/DefaultPushedEventImplementation.h"

#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEvents;

// Inside a destructor the call resolves to this class's own OnDisable; the flag makes it do
// nothing when the component was already disabled.
DefaultPushedEventImplementation::~DefaultPushedEventImplementation() { OnDisable(); }

void DefaultPushedEventImplementation::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::Implement<&DefaultPushedEventImplementation::OnPushed>(this, 0);
}

void DefaultPushedEventImplementation::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&DefaultPushedEventImplementation::OnPushed>(this);
}

void DefaultPushedEventImplementation::OnPushed(EntityPushedEvent& pushed, Verrin::Entities::Entity target) {
    Verrin::Common::PhysicsBody body;
    if (!Verrin::Entities::Components::TryGetPhysicsBody(target, body)) return;
    if (pushed.SourcePosition.has_value())
        body.AddForceAtPosition(pushed.Force, *pushed.SourcePosition, pushed.ForceMode);
    else
        body.AddForce(pushed.Force, pushed.ForceMode);
    EntityEvents::ConsumeEvent();
}

} // namespace WildWeave
