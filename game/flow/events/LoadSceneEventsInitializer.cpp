/*
 * Fills the SceneEventTypes list that SceneTransitionManager consults when a scene event arrives.
 * An event whose type is not on that list is logged as an error and loads nothing, so a new
 * destination needs a line here as well as a row in the manager's table.
 */
#include "game/flow/events/LoadSceneEventsInitializer.h"

#include "engine/scene/RuntimeInitialize.h"
#include "game/flow/events/SceneEventTypes.h"
#include "game/flow/events/SceneEvents.h"

namespace Verrin::WildWeave {

void LoadSceneEventsInitializer::OnInitialize() {
    // The string completes the registered name, here "Verrin.WildWeave.LoadTowerSceneEvent", by
    // which tables stored as data refer to the type; changing it would cut off tables that use the
    // old name. If the type is already in the type registry, that name stays and the string has no
    // effect.
    SceneEventTypes::Register<LoadTowerSceneEvent>("LoadTowerSceneEvent");
    SceneEventTypes::Register<LoadCourtyardSceneEvent>("LoadCourtyardSceneEvent");
    SceneEventTypes::Register<LoadDungeonSceneEvent>("LoadDungeonSceneEvent");
    SceneEventTypes::Register<LoadRandomDungeonSceneEvent>("LoadRandomDungeonSceneEvent");
    SceneEventTypes::Register<LoadFinalLevelEncounterSceneEvent>("LoadFinalLevelEncounterSceneEvent");
    SceneEventTypes::Register<LoadCourtyardMuralSceneEvent>("LoadCourtyardMuralSceneEvent");
    SceneEventTypes::Register<LoadTrainStopSceneEvent>("LoadTrainStopSceneEvent");
    SceneEventTypes::Register<LoadDungeonVoiceSceneEvent>("LoadDungeonVoiceSceneEvent");
    SceneEventTypes::Register<LoadCourtyardZoneSceneEvent>("LoadCourtyardZoneSceneEvent");
    SceneEventTypes::Register<LoadPassthroughSceneEvent>("LoadPassthroughSceneEvent");
    SceneEventTypes::Register<LoadHallwaySceneEvent>("LoadHallwaySceneEvent");
    SceneEventTypes::Register<LoadElevatedSceneEvent>("LoadElevatedSceneEvent");
    SceneEventTypes::Register<LoadRuzuDivavuzSceneEvent>("LoadRuzuDivavuzSceneEvent");
    SceneEventTypes::Register<LoadRuinsSceneEvent>("LoadRuinsSceneEvent");
    SceneEventTypes::Register<LoadTheCellSceneEvent>("LoadTheCellSceneEvent");
}

void LoadSceneEventsInitializer::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "LoadSceneEventsInitializer.OnInitialize",
                                        &LoadSceneEventsInitializer::OnInitialize);
}

} // namespace Verrin::WildWeave
