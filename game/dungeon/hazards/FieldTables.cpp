/*
 * Ties the stored names of three trap components to their members, one table per component. The
 * tower services' tables are registered first, then the traps' own under a single key.
 */
#include "game/dungeon/hazards/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/hazards/FallingObstacleTrap.h"
#include "game/dungeon/hazards/GargoyleTrap.h"
#include "game/dungeon/hazards/Lighthound_Turret.h"
#include "game/tower-services/FieldTables.h"
#include "packages/common/assets/PrefabCodec.h"

namespace TESSERA::Code::Snippets {

void RegisterHazardFieldTables() {
    // The traps' triggers forward their contacts through a broadcaster.
    ::WildWeave::TowerServices::RegisterTowerServicesFieldTables();
    // The key guards only this lambda; the tower services call above it is made each time.
    Engine::FieldTables::RegisterOnce("TESSERA.Code.Snippets", [] {
        using Engine::FieldTableBuilder;
        using F = FallingObstacleTrap;
        // _audioSpawner is left out because injection fills it, and _ObstacleGoal and _HasFallen
        // because they are set during play. OnFall is listed by name as a method, besides the
        // direct call from the tween.
        FieldTableBuilder<F>("TESSERA.Code.Snippets.FallingObstacleTrap", "TESSERA")
            .Field("_ObstacleParticles", &F::_ObstacleParticles)
            .Field("_Obstacle", &F::_Obstacle)
            .Field("_layerMask", &F::_layerMask)
            .Field("_thumpClip", &F::_thumpClip)
            .Method("OnFall", &F::OnFall)
            .Register();
        using G = GargoyleTrap;
        // Only the editor data is listed; _currentTarget and _hasFired are set when the trap is
        // triggered.
        FieldTableBuilder<G>("TESSERA.Code.Snippets.GargoyleTrap", "TESSERA")
            .Field("_Projectile", &G::_Projectile)
            .Field("_ProjectileForce", &G::_ProjectileForce)
            .Field("_layerMask", &G::_layerMask)
            .Register();
        using T = Lighthound_Turret;
        FieldTableBuilder<T>("TESSERA.Code.Snippets.Lighthound_Turret", "TESSERA")
            .Field("_DirectionObject", &T::_DirectionObject)
            .Field("_PointLight", &T::_PointLight)
            .Field("_layerMask", &T::_layerMask)
            .Field("_distanceFromHit", &T::_distanceFromHit)
            .Register();
    });
}

} // namespace TESSERA::Code::Snippets
