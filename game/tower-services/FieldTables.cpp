/*
 * Binds the stored name "_target" to TriggerBroadcaster's getter and setter, so the handle itself
 * stays private.
 */
#include "game/tower-services/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/tower-services/TriggerBroadcaster.h"

namespace WildWeave::TowerServices {

void RegisterTowerServicesFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.TowerServices", [] {
        // These strings identify the type in stored data, independently of the C++ names.
        Engine::FieldTableBuilder<TriggerBroadcaster>("WildWeave.TowerServices.TriggerBroadcaster", "WildWeave")
            .Field("_target", &TriggerBroadcaster::Target, &TriggerBroadcaster::SetTarget)
            .Register();
    });
}

} // namespace WildWeave::TowerServices
