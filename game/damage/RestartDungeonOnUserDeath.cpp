/*
 * Turns the end of the death transition into a RestartDungeonLevelEvent, raised on the null entity
 * because it concerns no particular one. The subscription lasts from OnEnable to OnDisable, so a
 * disabled component starts no restart.
 */
#include "game/damage/RestartDungeonOnUserDeath.h"

#include "game/dungeon/RestartDungeonLevelEvent.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::Damage {

using ::Verrin::Entities::Events::EntityEvents;

void RestartDungeonOnUserDeath::OnEnable() {
    EntityEvents::SubscribeTo<&RestartDungeonOnUserDeath::OnTransitionFinished>(this, 0);
}

void RestartDungeonOnUserDeath::OnDisable() {
    EntityEvents::UnsubscribeFrom<&RestartDungeonOnUserDeath::OnTransitionFinished>(this);
}

void RestartDungeonOnUserDeath::OnTransitionFinished(UserDeathTransitionFinishedEvent&) {
    ::Verrin::Entities::Entity::Null.Event(::WildWeave::RestartDungeonLevelEvent{}).Invoke();
}

} // namespace Verrin::WildWeave::Damage
