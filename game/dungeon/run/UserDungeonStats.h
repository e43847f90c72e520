#pragma once
// The user's damage and kill tally over one dungeon: while enabled it hears, in the After band at order
// 0 and only for targets with an EnemyComponent, every kill and damage; those whose source is or was
// caused by the user count. The first change of the active dungeon after enabling (with no dungeon live
// yet) only arms it; every later change logs "=== USER DUNGEON STATS ===", "Inflicted {0} damage",
// "Killed {0} enemies" and "=============" and starts over. Main thread only.
#include <cstdint>

#include "engine/dungeon/Dungeon.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class UserDungeonStats final : public Engine::SceneComponent {
public:
    UserDungeonStats();
    static void CopyFields(const UserDungeonStats&, UserDungeonStats&) {}

    float TotalDamageInflicted() const noexcept { return _totalDamageInflicted; }
    int32_t EntitiesKilled() const noexcept { return _entitiesKilled; }
    bool HasStarted() const noexcept { return _hasStarted; }
    void ResetStats() noexcept;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKilled(EntityKilledEvent& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnDamaged(EntityDamagedEvent& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnActiveDungeonChanged(Engine::Dungeon* dungeon);

    float _totalDamageInflicted = 0.0f;
    int32_t _entitiesKilled = 0;
    bool _hasStarted = false;
    bool _listening = false;
};

} // namespace WildWeave
