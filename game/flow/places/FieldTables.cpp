#include "game/flow/places/FieldTables.h"

#include <vector>

#include "engine/scene/data/FieldTable.h"
#include "game/concepts/features/FeatureType.h"
#include "game/courtyard/WellFunctionality.h"
#include "game/flow/places/CourtyardUserSpawn.h"
#include "game/flow/places/DynamicUserSpawnPoint.h"
#include "game/flow/places/EditorActionCodec.h"
#include "game/flow/places/TriggerTheWellMan.h"
#include "game/user/UserSpawnPoint.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/BoxedValueCodec.h"

namespace Verrin::WildWeave {

void RegisterFlowPlacesFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Flow.Places", [] {
        using Engine::FieldTableBuilder;
        using Arrival = CourtyardUserSpawn;
        const auto editorEvent = [] { return Engine::Codecs::List(EditorActionCodec()); };
        FieldTableBuilder<Arrival::SceneTransitionObject>("Verrin.WildWeave.CourtyardUserSpawn.SceneTransitionObject", "WildWeave")
            .Field("LastScene", &Arrival::SceneTransitionObject::LastScene)
            .Field("LoadInEvent", &Arrival::SceneTransitionObject::LoadInEvent, editorEvent())
            .Register();
        FieldTableBuilder<Arrival::EventSpawnPointLoader>("Verrin.WildWeave.CourtyardUserSpawn.EventSpawnPointLoader", "WildWeave")
            .Field("SceneEvent", &Arrival::EventSpawnPointLoader::SceneEvent)
            .Field("LoadEvent", &Arrival::EventSpawnPointLoader::LoadEvent, editorEvent())
            .Register();
        FieldTableBuilder<Arrival>("Verrin.WildWeave.CourtyardUserSpawn", "WildWeave")
            .Field("_defaultSpawnPoint", &Arrival::_defaultSpawnPoint)
            .Field("_muralSpawnPoint", &Arrival::_muralSpawnPoint)
            .Field("_dynamicSpawnPoint", &Arrival::_dynamicSpawnPoint)
            .Field("_sceneTransitions", &Arrival::_sceneTransitions,
                   Engine::Codecs::List(Engine::Codecs::Struct<Arrival::SceneTransitionObject>()))
            .Field("_courtyardSpawnPointLoaders", &Arrival::_courtyardSpawnPointLoaders,
                   Engine::Codecs::List(Engine::Codecs::Struct<Arrival::EventSpawnPointLoader>()))
            .Register();
        FieldTableBuilder<DynamicUserSpawnPoint>("Verrin.WildWeave.DynamicUserSpawnPoint", "WildWeave").Register();
        FieldTableBuilder<TriggerTheWellMan>("Verrin.WildWeave.TriggerTheWellMan", "WildWeave")
            .Field("_audioAssetsManInTheWell", &TriggerTheWellMan::_audioAssetsManInTheWell)
            .Field("_wellFunctionality", &TriggerTheWellMan::_wellFunctionality)
            .Field("_delayStartClip", &TriggerTheWellMan::_delayStartClip)
            .Field("_bucketObject", &TriggerTheWellMan::_bucketObject)
            .Field("_boneIdentifier", &TriggerTheWellMan::_boneIdentifier)
            .Field("_featureType", &TriggerTheWellMan::_featureType)
            .Register();
    });
}

} // namespace Verrin::WildWeave
