/*
 * Describes the handler's two gesture graphs and its cooldown to the engine's field tables,
 * pairing each name with the member it fills.
 */
#include "game/voice/when-scenario/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/voice/when-scenario/WhenScenarioVoiceEventHandler.h"

namespace Verrin::WildWeave::Voice {

void RegisterVoiceWhenScenarioFieldTables() {
    // The key marks this table as done, so calling the function again does not build it twice.
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.WhenScenario", [] {
        using Handler = WhenScenarioVoiceEventHandler;
        // The graphs are data assets, named by key.
        Engine::FieldTableBuilder<Handler>("Verrin.WildWeave.Voice.WhenScenarioVoiceEventHandler", "WildWeave")
            .Field("_snappingBehavior", &Handler::_snappingBehavior)
            .Field("_clappingBehavior", &Handler::_clappingBehavior)
            .Field("_cooldown", &Handler::_cooldown)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
