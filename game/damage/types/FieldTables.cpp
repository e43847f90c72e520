/*
 * Makes the two damage components known to the engine under string names, so that files can fill
 * them. Each passes through three registries in turn: its field table, the boxed value types and
 * the component registry.
 */
#include "game/damage/types/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace WildWeave {

void RegisterDamageTypesFieldTables() {
    // The key makes a repeated call harmless: the lambda runs for the first one only.
    Engine::FieldTables::RegisterOnce("WildWeave.Damage.Types", [] {
        // The health as stored: a list may start an entity below full health; 0..1 is the designer's care.
        Engine::FieldTableBuilder<HealthComponent>("WildWeave.HealthComponent", "WildWeave")
            .Field("_current", &HealthComponent::_current)
            .Register();
        // These strings must match the data files; renaming the C++ member alone leaves them
        // readable.
        Engine::FieldTableBuilder<DamageResistanceComponent>("WildWeave.DamageResistanceComponent", "WildWeave")
            .Field("Resistance", &DamageResistanceComponent::Resistance)
            .Register();
        Verrin::Entities::BoxedValueTypes::Register<HealthComponent>();
        Verrin::Entities::BoxedValueTypes::Register<DamageResistanceComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<HealthComponent>::RegisterType();
        Verrin::Entities::Components::EntityComponentsRegistry<DamageResistanceComponent>::RegisterType();
    });
}

} // namespace WildWeave
