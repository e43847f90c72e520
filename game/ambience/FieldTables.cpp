/*
 * Makes the ambience types known to the engine and the entity package in a single pass. The two
 * marker structs go into three places: the field tables, the boxed value types and the entity
 * component registry. The five scene components get a field table only. Where fields are listed
 * they are private, so their classes declare this function a friend.
 */
#include "game/ambience/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/ambience/AmbianceAudioSources.h"
#include "game/ambience/AmbianceZone.h"
#include "game/ambience/AmbianceZoneManager.h"
#include "game/ambience/AmbienceComponents.h"
#include "game/ambience/ReverbZone.h"
#include "game/ambience/ReverbZoneManager.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace WildWeave {

void RegisterAmbienceFieldTables() {
    // The whole body sits in the lambda, so calling the function again does not register the types
    // twice.
    Engine::FieldTables::RegisterOnce("WildWeave.Ambience", [] {
        using Engine::FieldTableBuilder;
        // The markers are empty structs, so their tables carry a name and no fields. A new marker
        // needs the same three registrations as these two.
        FieldTableBuilder<AmbianceZoneComponent>("WildWeave.AmbianceZoneComponent", "WildWeave").Register();
        FieldTableBuilder<ReverbZoneComponent>("WildWeave.ReverbZoneComponent", "WildWeave").Register();
        Verrin::Entities::BoxedValueTypes::Register<AmbianceZoneComponent>();
        Verrin::Entities::BoxedValueTypes::Register<ReverbZoneComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<AmbianceZoneComponent>::RegisterType();
        Verrin::Entities::Components::EntityComponentsRegistry<ReverbZoneComponent>::RegisterType();

        // Only editor data is listed; _entity, _subscribed and _listening are set by Awake and
        // OnEnable. The quoted names do not follow a rename of the member by themselves.
        FieldTableBuilder<AmbianceZone>("WildWeave.AmbianceZone", "WildWeave")
            .Field("_snapshot", &AmbianceZone::_snapshot)
            .Field("_snapShotTransitionTime", &AmbianceZone::_snapShotTransitionTime)
            .Register();
        // _prevClosest is left out: it is run-time state and starts as a default entity.
        FieldTableBuilder<AmbianceZoneManager>("WildWeave.AmbianceZoneManager", "WildWeave")
            .Field("_maxDistance", &AmbianceZoneManager::_maxDistance)
            .Field("_fallbackSnapshot", &AmbianceZoneManager::_fallbackSnapshot)
            .Field("_snapshotTransitionTimer", &AmbianceZoneManager::_snapshotTransitionTimer)
            .Register();
        // The settings and radii are the engine's reverb-zone component's, on the same object.
        FieldTableBuilder<ReverbZone>("WildWeave.ReverbZone", "WildWeave").Register();
        // _userInfo is injected and the fade state belongs to the running scene, so the mixer
        // group is the only field.
        FieldTableBuilder<ReverbZoneManager>("WildWeave.ReverbZoneManager", "WildWeave")
            .Field("_masterAudioMixerGroup", &ReverbZoneManager::_masterAudioMixerGroup)
            .Register();
        FieldTableBuilder<AmbianceAudioSources>("WildWeave.AmbianceAudioSources", "WildWeave").Register();
    });
}

} // namespace WildWeave
