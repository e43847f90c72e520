/*
 * Describes the stored fields of three volume components by name, so that scene data can be
 * matched to their members. All three tables are built inside one RegisterOnce callback under a
 * single key, so they are registered together and a repeated call adds nothing.
 */
#include "game/dungeon/volumes/VolumeFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/volumes/BakedSceneVolume.h"
#include "game/dungeon/volumes/DynamicDungeonRenderer.h"
#include "game/dungeon/volumes/TestSignedDistance.h"

namespace WildWeave {

void RegisterSceneVolumeFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.SceneVolumes", [] {
        // The strings are the keys used in the data, so renaming a member must not change them.
        // The box has no single field: accessor pairs present its centre and size separately.
        Engine::FieldTableBuilder<BakedSceneVolume>("WildWeave.BakedSceneVolume", "WildWeave")
            .Field("_probeDensityMultiplier", &BakedSceneVolume::_probeDensityMultiplier)
            .Field("_data", &BakedSceneVolume::_data)
            .Field("_floorLayer", &BakedSceneVolume::_floorLayer)
            .Field("_wallLayer", &BakedSceneVolume::_wallLayer)
            .Field(
                "boundsCenter", [](const BakedSceneVolume& v) { return v._boundsVolume.center(); },
                [](BakedSceneVolume& v, Engine::Vector3 center) { v._boundsVolume.SetCenter(center); })
            .Field(
                "boundsSize", [](const BakedSceneVolume& v) { return v._boundsVolume.size(); },
                [](BakedSceneVolume& v, Engine::Vector3 size) { v._boundsVolume.SetSize(size); })
            .Register();
        Engine::FieldTableBuilder<DynamicDungeonRenderer>("WildWeave.DynamicDungeonRenderer", "WildWeave")
            .Field("_isStatic", &DynamicDungeonRenderer::_isStatic)
            .Register();
        using Mode = TestSignedDistance::Mode;
        // The mode is stored by name, so a new enumerator also needs an entry in this list.
        Engine::FieldTableBuilder<TestSignedDistance>("WildWeave.TestSignedDistance", "WildWeave")
            .Field("_sampleCount", &TestSignedDistance::_sampleCount)
            .Field("_mode", &TestSignedDistance::_mode,
                   Engine::Codecs::Enum<Mode>({{"Walls", Mode::Walls}, {"Floor", Mode::Floor}, {"WallsAndFloor", Mode::WallsAndFloor}}))
            .Register();
    });
}

} // namespace WildWeave
