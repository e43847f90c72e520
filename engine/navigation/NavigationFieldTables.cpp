/*
 * Ties the stored field names of the agent, obstacle and surface components to their getters and
 * setters, so that scene and template files can refer to them by name. One guarded call registers
 * the three tables. Values go in through the components' public setters and so meet the same
 * checks and side effects as values set from code. The surface holds its build settings as one
 * struct, and a pair of adapters presents each member as a field of its own.
 */
#include "engine/navigation/NavigationFieldTables.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

namespace {

// One member of the surface's build settings, read and written through the settings as a whole.
template <class V>
auto SettingGetter(V NavMeshBuildSettings::*member) {
    // Captures the member pointer by value, so the lambda stays valid after this function returns.
    return [member](const NavMeshSurface& s) { return s.buildSettings().*member; };
}
template <class V>
auto SettingSetter(V NavMeshBuildSettings::*member) {
    return [member](NavMeshSurface& s, V value) {
        // The surface takes its settings only as a whole, so the current ones are copied first to
        // keep the other members: setting agentRadius and then tileSize leaves both in place.
        NavMeshBuildSettings settings = s.buildSettings();
        settings.*member = value;
        s.SetBuildSettings(settings);
    };
}

void RegisterAgent() {
    using A = NavMeshAgent;
    // The strings are data in stored files: a method can be renamed freely, but a changed string
    // no longer matches files written with the old one.
    FieldTableBuilder<A>("Engine.NavMeshAgent")
        .Field("speed", &A::speed, &A::SetSpeed)
        .Field("acceleration", &A::acceleration, &A::SetAcceleration)
        .Field("angularSpeed", &A::angularSpeed, &A::SetAngularSpeed)
        .Field("stoppingDistance", &A::stoppingDistance, &A::SetStoppingDistance)
        .Field("autoBraking", &A::autoBraking, &A::SetAutoBraking)
        .Field("updateRotation", &A::updateRotation, &A::SetUpdateRotation)
        .Field("areaMask", &A::areaMask, &A::SetAreaMask)
        .Field("radius", &A::radius, &A::SetRadius)
        .Field("updatePosition", &A::updatePosition, &A::SetUpdatePosition)
        .Register();
}

void RegisterObstacle() {
    using O = NavMeshObstacle;
    // The enum codec maps names to values, so a new shape needs an entry here as well. Radius and
    // height have no fields of their own because they are kept in size.
    FieldTableBuilder<O>("Engine.NavMeshObstacle")
        .Field("shape", &O::shape, &O::SetShape,
               Codecs::Enum<NavMeshObstacleShape>({{"Capsule", NavMeshObstacleShape::Capsule}, {"Box", NavMeshObstacleShape::Box}}))
        .Field("center", &O::center, &O::SetCenter)
        .Field("size", &O::size, &O::SetSize)
        .Field("carving", &O::carving, &O::SetCarving)
        .Register();
}

void RegisterSurface() {
    using S = NavMeshSurface;
    // The surface keeps its layer mask as a plain int32_t; the two lambdas wrap and unwrap it so
    // that the field has the type LayerMask.
    FieldTableBuilder<S>("Engine.NavMeshSurface")
        .Field("collectObjects", &S::collectObjects, &S::SetCollectObjects,
               Codecs::Enum<NavMeshCollectObjects>({{"All", NavMeshCollectObjects::All}, {"Children", NavMeshCollectObjects::Children}}))
        .Field("layerMask", [](const S& s) { return LayerMask(s.layerMask()); },
               [](S& s, LayerMask mask) { s.SetLayerMask(mask.value); })
        .Field("useGeometry", &S::useGeometry, &S::SetUseGeometry,
               Codecs::Enum<NavMeshCollectGeometry>({{"RenderMeshes", NavMeshCollectGeometry::RenderMeshes},
                                                     {"PhysicsColliders", NavMeshCollectGeometry::PhysicsColliders}}))
        .Field("defaultArea", &S::defaultArea, &S::SetDefaultArea)
        .Field("agentRadius", SettingGetter(&NavMeshBuildSettings::agentRadius), SettingSetter(&NavMeshBuildSettings::agentRadius))
        .Field("agentHeight", SettingGetter(&NavMeshBuildSettings::agentHeight), SettingSetter(&NavMeshBuildSettings::agentHeight))
        .Field("agentSlope", SettingGetter(&NavMeshBuildSettings::agentSlope), SettingSetter(&NavMeshBuildSettings::agentSlope))
        .Field("agentClimb", SettingGetter(&NavMeshBuildSettings::agentClimb), SettingSetter(&NavMeshBuildSettings::agentClimb))
        .Field("voxelSize", SettingGetter(&NavMeshBuildSettings::voxelSize), SettingSetter(&NavMeshBuildSettings::voxelSize))
        .Field("minRegionArea", SettingGetter(&NavMeshBuildSettings::minRegionArea),
               SettingSetter(&NavMeshBuildSettings::minRegionArea))
        .Field("tileSize", SettingGetter(&NavMeshBuildSettings::tileSize), SettingSetter(&NavMeshBuildSettings::tileSize))
        .Register();
}

} // namespace

void RegisterNavigationFieldTables() {
    // One key covers the three tables, so a further component of this group has to be registered
    // inside the lambda.
    FieldTables::RegisterOnce("Engine.Navigation", [] {
        RegisterAgent();
        RegisterObstacle();
        RegisterSurface();
    });
}

} // namespace Engine
