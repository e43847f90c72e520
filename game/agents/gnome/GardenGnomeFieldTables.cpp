#include "game/agents/gnome/GardenGnomeFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/gnome/GardenGnome.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome {

void RegisterGardenGnomeFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.SecondaryAgents.GardenGnome", [] {
        using G = GardenGnome;
        Engine::FieldTableBuilder<G>("Verrin.WildWeave.Agents.SecondaryAgents.GardenGnome.Code.GardenGnome", "Verrin.WildWeave")
            .Field("_shyness", &G::_shyness)
            .Field("_wanderRadius", &G::_wanderRadius)
            .Field("_wanderCooldown", &G::_wanderCooldown)
            .Field("_chanceForPitterPatter", &G::_chanceForPitterPatter)
            .Field("_durationToIncreaseConfidenceRange", &G::_durationToIncreaseConfidenceRange)
            .Field("_pitterPatterAudio", &G::_pitterPatterAudio)
            .Field("_skinnedMeshRenderer", &G::_skinnedMeshRenderer)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome
