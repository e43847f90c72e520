/*
 * Ties the stored names of the gnome's fields to its members and makes the target mark known in
 * three places: as a table, as a boxed value type and in the entity components registry. All of
 * this runs inside one RegisterOnce block under a single key, so a step added for either type
 * belongs inside that block.
 */
#include "game/agents/gnome/GardenGnomeFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/gnome/GardenGnome.h"
#include "game/agents/gnome/GnomeComponents.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome {

void RegisterGardenGnomeFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.SecondaryAgents.GardenGnome", [] {
        using G = GardenGnome;
        // Each string is the stored name and stands apart from the member beside it, so a member
        // can be renamed as long as its string stays unchanged.
        Engine::FieldTableBuilder<G>("Verrin.WildWeave.Agents.SecondaryAgents.GardenGnome.Code.GardenGnome", "Verrin.WildWeave")
            .Field("_shyness", &G::_shyness)
            .Field("_wanderRadius", &G::_wanderRadius)
            .Field("_wanderCooldown", &G::_wanderCooldown)
            .Field("_chanceForPitterPatter", &G::_chanceForPitterPatter)
            .Field("_durationToIncreaseConfidenceRange", &G::_durationToIncreaseConfidenceRange)
            .Field("_pitterPatterAudio", &G::_pitterPatterAudio)
            .Field("_skinnedMeshRenderer", &G::_skinnedMeshRenderer)
            .Register();
        // A target is marked in an entity's component list.
        Engine::FieldTableBuilder<GnomeTargetComponent>("Verrin.WildWeave.Agents.SecondaryAgents.GardenGnome.Code.GnomeTargetComponent",
                                                        "Verrin.WildWeave")
            .Register();
        // The mark has no fields, so its table carries just a name.
        Entities::BoxedValueTypes::Register<GnomeTargetComponent>();
        Entities::Components::EntityComponentsRegistry<GnomeTargetComponent>::RegisterType();
    });
}

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome
