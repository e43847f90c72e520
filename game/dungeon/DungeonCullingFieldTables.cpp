/*
 * Describes the culling components to the field table system, pairing each stored key with the
 * getter and setter that read and write it. The whole set is entered under a single name through
 * RegisterOnce, so a table added inside the lambda shares that guard.
 */
#include "game/dungeon/DungeonCullingFieldTables.h"

#include "engine/math/Bounds.h"
#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/DungeonCullingCamera.h"
#include "game/dungeon/DungeonCullingManager.h"
#include "game/dungeon/EventWhenFarFromUsersTile.h"
#include "game/dungeon/OcclusionDoorway.h"
#include "game/dungeon/OcclusionZone.h"
#include "game/dungeon/OcclusionZoneCamera.h"
#include "game/dungeon/culling/CullingCamera.h"
#include "game/dungeon/culling/CullingSystemsInstaller.h"

namespace WildWeave {

void RegisterDungeonCullingFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.DungeonCulling", [] {
        using Engine::FieldTableBuilder;
        // A table without fields still enters the component under its type name; the same holds
        // for the other entries below that go straight to Register.
        FieldTableBuilder<CullingSystemsInstaller>("WildWeave.CullingSystemsInstaller").Register();
        FieldTableBuilder<CullingCamera>("WildWeave.CullingCamera").Register();
        FieldTableBuilder<DungeonCullingCamera>("WildWeave.DungeonCullingCamera").Register();
        FieldTableBuilder<DungeonCullingManager>("WildWeave.DungeonCullingManager").Register();
        FieldTableBuilder<EventWhenFarFromUsersTile>("WildWeave.EventWhenFarFromUsersTile")
            .Field("_maxPathDistance", &EventWhenFarFromUsersTile::maxPathDistance, &EventWhenFarFromUsersTile::SetMaxPathDistance)
            .Register();
        // A box as its centre and size; other targets may have entered it already.
        if (Engine::FieldTables::Find<Engine::Bounds>() == nullptr)
            FieldTableBuilder<Engine::Bounds>("Engine.Bounds")
                .Field("center", &Engine::Bounds::center, &Engine::Bounds::SetCenter)
                .Field("size", &Engine::Bounds::size, &Engine::Bounds::SetSize)
                .Register();
        // The box is handled as a nested struct of type Engine::Bounds, whose own table is entered
        // above, ahead of this one that refers to it. The key strings are independent of the C++
        // names: an accessor can be renamed freely, but changing a key stops existing data from
        // matching it.
        FieldTableBuilder<OcclusionZone>("WildWeave.OcclusionZone")
            .Field("_bounds", &OcclusionZone::localBounds, &OcclusionZone::SetLocalBounds, Engine::Codecs::Struct<Engine::Bounds>())
            .Field("_includedRenderers", &OcclusionZone::IncludedRenderers, &OcclusionZone::SetIncludedRenderers)
            .Field("_occludedZones", &OcclusionZone::OccludedZonesList, &OcclusionZone::SetOccludedZones)
            .Field("_occludedDoorways", &OcclusionZone::OccludedDoorwaysList, &OcclusionZone::SetOccludedDoorways)
            .Register();
        // Uses the same two keys as the zone table, bound to the doorway's own accessors.
        FieldTableBuilder<OcclusionDoorway>("WildWeave.OcclusionDoorway")
            .Field("_occludedZones", &OcclusionDoorway::OccludedZonesList, &OcclusionDoorway::SetOccludedZones)
            .Field("_occludedDoorways", &OcclusionDoorway::OccludedDoorwaysList, &OcclusionDoorway::SetOccludedDoorways)
            .Register();
        FieldTableBuilder<OcclusionZoneCamera>("WildWeave.OcclusionZoneCamera").Register();
    });
}

} // namespace WildWeave
