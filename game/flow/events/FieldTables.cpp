/*
 * Describes the scene-transition types to the engine's field tables, so that their members can be
 * reached by name. Scene events come first, each through a helper that also makes the type usable
 * as a boxed value. Then come the event-to-scene pair, the transition manager that holds a list of
 * such pairs, and the dungeon level selector. The whole group runs once, inside a named guard.
 */
#include "game/flow/events/FieldTables.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/FieldTable.h"
#include "game/flow/events/LoadDungeonLevelSelector.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/events/SceneTransitionManager.h"
#include "game/flow/events/ThraneScene.h"
#include "game/save/SceneProgression.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/types/TypeReferenceCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/input/haptics/BaseHapticActionSO.h"

namespace Verrin::WildWeave {

namespace {

// A scene event as a value of boxed lists; skipped when its dispatch registration named it already.
template <class T>
void RegisterSceneEventTable(const std::string& name) {
    // This check works per type, while the guard in RegisterFlowEventsFieldTables covers the
    // group. If LoadTowerSceneEvent is already known, its call returns without adding a table or a
    // boxed type, and the remaining events still register.
    if (Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<T>())) return;
    // The prefix is added here, so callers pass the bare name: "LoadTowerSceneEvent" becomes
    // "Verrin.WildWeave.LoadTowerSceneEvent".
    Engine::FieldTableBuilder<T>("Verrin.WildWeave." + name, "WildWeave").Register();
    Entities::BoxedValueTypes::Register<T>();
}

} // namespace

void RegisterFlowEventsFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Flow.Events", [] {
        using Engine::FieldTableBuilder;
        // The name is passed by hand beside the type, and nothing checks that the two agree. A new
        // scene event needs its own line here unless it is registered elsewhere.
        RegisterSceneEventTable<LoadTowerSceneEvent>("LoadTowerSceneEvent");
        RegisterSceneEventTable<LoadCourtyardSceneEvent>("LoadCourtyardSceneEvent");
        RegisterSceneEventTable<LoadCourtyardMuralSceneEvent>("LoadCourtyardMuralSceneEvent");
        RegisterSceneEventTable<LoadCourtyardZoneSceneEvent>("LoadCourtyardZoneSceneEvent");
        RegisterSceneEventTable<LoadTrainStopSceneEvent>("LoadTrainStopSceneEvent");
        RegisterSceneEventTable<LoadElevatedSceneEvent>("LoadElevatedSceneEvent");
        RegisterSceneEventTable<LoadHallwaySceneEvent>("LoadHallwaySceneEvent");
        RegisterSceneEventTable<LoadRuzuDivavuzSceneEvent>("LoadRuzuDivavuzSceneEvent");
        RegisterSceneEventTable<LoadRuinsSceneEvent>("LoadRuinsSceneEvent");
        RegisterSceneEventTable<LoadTheCellSceneEvent>("LoadTheCellSceneEvent");
        RegisterSceneEventTable<LoadPassthroughSceneEvent>("LoadPassthroughSceneEvent");
        RegisterSceneEventTable<LoadDungeonSceneEvent>("LoadDungeonSceneEvent");
        RegisterSceneEventTable<LoadRandomDungeonSceneEvent>("LoadRandomDungeonSceneEvent");

        using Pair = SceneTransitionManager::SceneEventPair;
        using Save::SceneProgression;
        // The strings are independent of the C++ identifiers: renaming a member or an enumerator
        // leaves its registered name as it was. The two enum lists are not interchangeable:
        // TrainStop and RitualCircle, for example, are listed for ScenesToUnlock but not for
        // ThraneScene. A new enumerator has to be added to its list by hand to get a name here.
        FieldTableBuilder<Pair>("Verrin.WildWeave.SceneTransitionManager.SceneEventPair", "WildWeave")
            .Field("EventType", &Pair::EventType)
            .Field("SceneName", &Pair::SceneName)
            .Field("ScenesToUnlock", &Pair::ScenesToUnlock,
                   Engine::Codecs::Enum<SceneProgression>(
                       {{"None", SceneProgression::None}, {"Tower", SceneProgression::Tower},
                        {"TrainStop", SceneProgression::TrainStop}, {"Courtyard", SceneProgression::Courtyard},
                        {"RitualCircle", SceneProgression::RitualCircle},
                        {"ObserverFortress", SceneProgression::ObserverFortress},
                        {"InfinityFortress", SceneProgression::InfinityFortress},
                        {"Elevated", SceneProgression::Elevated}, {"Hallway", SceneProgression::Hallway},
                        {"RuzuDivavuz", SceneProgression::RuzuDivavuz}, {"Ruins", SceneProgression::Ruins},
                        {"TheCell", SceneProgression::TheCell}, {"Passthrough", SceneProgression::Passthrough},
                        {"All", SceneProgression::All}, {"TeleportScenes", SceneProgression::TeleportScenes},
                        {"Fortress", SceneProgression::Fortress}}))
            .Field("ThraneScene", &Pair::ThraneScene,
                   Engine::Codecs::Enum<ThraneScene>(
                       {{"Tower", ThraneScene::Tower}, {"Courtyard", ThraneScene::Courtyard},
                        {"ObserverFortress", ThraneScene::ObserverFortress},
                        {"InfinityFortress", ThraneScene::InfinityFortress}, {"Elevated", ThraneScene::Elevated},
                        {"Hallway", ThraneScene::Hallway}, {"RuzuDivavuz", ThraneScene::RuzuDivavuz},
                        {"Ruins", ThraneScene::Ruins}, {"TheCell", ThraneScene::TheCell},
                        {"Passthrough", ThraneScene::Passthrough}}))
            .Register();
        // The pair list is read through a lambda that returns a copy, so changing the result does
        // not touch the manager; writing goes through SetSceneEventPairs. Its codec is built from
        // the Pair struct described just above. The effect, haptics and audio members are bound
        // directly, with no setter in between.
        FieldTableBuilder<SceneTransitionManager>("Verrin.WildWeave.SceneTransitionManager", "WildWeave")
            .Field("_sceneEventPairs", [](const SceneTransitionManager& m) { return m._sceneEventPairs; },
                   &SceneTransitionManager::SetSceneEventPairs, Engine::Codecs::List(Engine::Codecs::Struct<Pair>()))
            .Field("_teleportEffect", &SceneTransitionManager::_teleportEffect)
            .Field("_postTeleportEffect", &SceneTransitionManager::_postTeleportEffect)
            .Field("_teleportHaptics", &SceneTransitionManager::_teleportHaptics)
            .Field("_teleportOutAudioEffect", &SceneTransitionManager::_teleportOutAudioEffect)
            .Field("_teleportInAudioEffect", &SceneTransitionManager::_teleportInAudioEffect)
            .Register();
        // The delay is read from the member but written through SetDelay, so whatever the setter
        // does also applies to values coming from the table. The mural has a setter and no getter,
        // so the table can assign it but not read it back.
        FieldTableBuilder<LoadDungeonLevelSelector>("Verrin.WildWeave.LoadDungeonLevelSelector", "WildWeave")
            .Field("_delay", [](const LoadDungeonLevelSelector& s) { return s._delay; }, &LoadDungeonLevelSelector::SetDelay)
            .SetOnly("_mural", &LoadDungeonLevelSelector::SetMural)
            .Register();
    });
}

} // namespace Verrin::WildWeave
