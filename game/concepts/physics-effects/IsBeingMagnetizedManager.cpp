/*
 * Switches an object's collision damage to the user off and on as the magnetized marker comes and
 * goes. Both event handlers end in SetDoNotRunCode and differ just in the value they pass; the
 * manager itself remembers no entities.
 */
#include "game/concepts/physics-effects/IsBeingMagnetizedManager.h"

#include <vector>

#include "game/damage/UserCollisionDamage.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Damage::UserCollisionDamage;

IsBeingMagnetizedManager::~IsBeingMagnetizedManager() { OnDisable(); }

void IsBeingMagnetizedManager::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&IsBeingMagnetizedManager::OnAdded>(this, 0);
    EntityEvents::SubscribeTo<&IsBeingMagnetizedManager::OnRemoved>(this, 0);
}

void IsBeingMagnetizedManager::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&IsBeingMagnetizedManager::OnAdded>(this);
    EntityEvents::UnsubscribeFrom<&IsBeingMagnetizedManager::OnRemoved>(this);
}

void IsBeingMagnetizedManager::OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<IsBeingMagnetizedComponent>&,
                                       Entity entity) {
    SetDoNotRunCode(entity, true);
}

void IsBeingMagnetizedManager::OnRemoved(
    Verrin::Entities::Events::EntityComponentRemovedEvent<IsBeingMagnetizedComponent>&, Entity entity) {
    SetDoNotRunCode(entity, false);
}

// The components are looked up anew on each call, so no pointer is kept between the two events to
// a component that may be destroyed in the meantime. With no UserCollisionDamage found, the loop
// does nothing.
void IsBeingMagnetizedManager::SetDoNotRunCode(Entity entity, bool value) {
    std::vector<UserCollisionDamage*> damages; // frame-local
    // The last argument takes in inactive objects, so a part that is activated while magnetized is
    // already switched off.
    Verrin::Entities::Components::GetVanticComponentsInChildren(entity, damages, true);
    for (UserCollisionDamage* damage : damages) damage->SetDONotRunCode(value);
}

} // namespace WildWeave
