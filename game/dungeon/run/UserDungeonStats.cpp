/*
 * Sums damage and kills from filtered entity events, and uses changes of the active dungeon as the
 * boundary between one report and the next. Enabling connects all three handlers and disabling
 * removes them, with a flag keeping the two balanced.
 */
#include "game/dungeon/run/UserDungeonStats.h"

#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "game/concepts/components/EnemyComponent.h"
#include "game/dungeon/ActiveDungeon.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventFilters.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Events::FilterToEntitiesWithComponent;

UserDungeonStats::UserDungeonStats() {
    static const bool registered = (Engine::ComponentTypes::Register<UserDungeonStats>(&UserDungeonStats::CopyFields), true);
    (void)registered;
}

void UserDungeonStats::ResetStats() noexcept {
    _totalDamageInflicted = 0.0f;
    _entitiesKilled = 0;
}

void UserDungeonStats::OnEnable() {
    // Read again at each enabling, ahead of the guard: with a dungeon already loaded, the very
    // next change reports instead of arming. The totals are not cleared here.
    _hasStarted = ActiveDungeon::IsLoaded();
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&UserDungeonStats::OnKilled>(this, 0,
                                                           std::make_shared<FilterToEntitiesWithComponent<EntityKilledEvent, EnemyComponent>>());
    EntityEvents::SubscribeTo<&UserDungeonStats::OnDamaged>(
        this, 0, std::make_shared<FilterToEntitiesWithComponent<EntityDamagedEvent, EnemyComponent>>());
    ActiveDungeon::OnActiveDungeonChanged().Add(Engine::Delegate<void(Engine::Dungeon*)>::From<&UserDungeonStats::OnActiveDungeonChanged>(this));
}

void UserDungeonStats::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&UserDungeonStats::OnKilled>(this);
    EntityEvents::UnsubscribeFrom<&UserDungeonStats::OnDamaged>(this);
    // The delegate is built anew from the same method and object, which is what identifies the one
    // added in OnEnable.
    ActiveDungeon::OnActiveDungeonChanged().Remove(
        Engine::Delegate<void(Engine::Dungeon*)>::From<&UserDungeonStats::OnActiveDungeonChanged>(this));
}

void UserDungeonStats::OnKilled(EntityKilledEvent&, Entity, Entity source) {
    if (source.IsOrIsCausedByUser()) ++_entitiesKilled;
}

void UserDungeonStats::OnDamaged(EntityDamagedEvent& entityEvent, Entity, Entity source) {
    if (source.IsOrIsCausedByUser()) _totalDamageInflicted += entityEvent.InflictedDamage.Amount();
}

void UserDungeonStats::OnActiveDungeonChanged(Engine::Dungeon*) {
    // Arming leaves the totals alone, so hits counted before the first change appear in the first
    // report.
    if (!_hasStarted) {
        _hasStarted = true;
        return;
    }
    // Default stream formatting writes 2.5 as "2.5", where std::to_string would give "2.500000".
    std::ostringstream damage;
    damage << _totalDamageInflicted;
    Engine::Log::Info("=== USER DUNGEON STATS ===", this);
    Engine::Log::Info("Inflicted " + damage.str() + " damage", this);
    Engine::Log::Info("Killed " + std::to_string(_entitiesKilled) + " enemies", this);
    Engine::Log::Info("=============", this);
    ResetStats();
}

} // namespace WildWeave
