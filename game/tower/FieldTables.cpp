/*
 * Registers the tower's scene components and the cauldron's entity mark under one key, so that
 * repeated calls do the work once.
 */
#include "game/tower/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/tower/GameManager.h"
#include "game/tower/Pot.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace WildWeave {

void RegisterTowerFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Tower", [] {
        Engine::FieldTableBuilder<GameManager>("WildWeave.GameManager", "WildWeave").Register();
        Engine::FieldTableBuilder<Pot>("WildWeave.Pot", "WildWeave").Field("REF_WaterTrigger", &Pot::REF_WaterTrigger).Register();
        Engine::FieldTableBuilder<PotComponent>("WildWeave.PotComponent", "WildWeave").Register();
        // PotComponent lives on an entity, not on a scene object, so it also needs the boxed value
        // and entity component registries, which the two scene components do without.
        Verrin::Entities::BoxedValueTypes::Register<PotComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<PotComponent>::RegisterType();
    });
}

} // namespace WildWeave
