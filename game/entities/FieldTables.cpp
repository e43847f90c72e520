/*
 * Puts both types in the field tables under one guard key, so repeated calls register once. The
 * spawner gets a table without fields, as its audio spawner arrives by injection; HandComponent is
 * also made known as a boxed value and as an entity component.
 */
#include "game/entities/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/entities/AudioEntitySpawner.h"
#include "game/entities/HandEntity.h"
#include "packages/common/types/HandCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace WildWeave {

void RegisterEntitiesFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Entities", [] {
        Engine::FieldTableBuilder<AudioEntitySpawner>("WildWeave.AudioEntitySpawner", "WildWeave").Register();
        Engine::FieldTableBuilder<HandComponent>("WildWeave.HandComponent", "WildWeave")
            .Field("_hand", &HandComponent::Hand,
                   [](HandComponent& component, Verrin::Common::Hand hand) { component = HandComponent(hand); })
            .Register();
        Verrin::Entities::BoxedValueTypes::Register<HandComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<HandComponent>::RegisterType();
    });
}

} // namespace WildWeave
