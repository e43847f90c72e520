/*
 * Registers the stored fields of HealingWater under its type name, once per key, after the
 * tower-service tables that its trigger relies on.
 */
#include "game/damage/healing-water/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/damage/healing-water/HealingWater.h"
#include "game/tower-services/FieldTables.h"

namespace Verrin::WildWeave::Damage {

// Being a friend of HealingWater lets the lambda take pointers to its private members, so this
// name and namespace must match the friend declaration.
void RegisterHealingWaterFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Damage.HealingWater", [] {
        // The pool's trigger forwards its contacts through a broadcaster.
        ::WildWeave::TowerServices::RegisterTowerServicesFieldTables();
        using H = HealingWater;
        Engine::FieldTableBuilder<H>("Verrin.WildWeave.Damage.HealingWater", "WildWeave")
            .Field("_healthPerSecond", &H::_healthPerSecond)
            .Field("_objectToDisable", &H::_objectToDisable)
            .Field("_waterPlaneReference", &H::_waterPlaneReference)
            .Field("_waterPlaneColor", &H::_waterPlaneColor)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Damage
