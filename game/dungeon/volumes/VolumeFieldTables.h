#pragma once
// The field tables of the scene volumes: "WildWeave.BakedSceneVolume" (`_probeDensityMultiplier`,
// `_data`, a binary data asset by id, `_floorLayer`, `_wallLayer`, and the box as `boundsCenter` and
// `boundsSize`, in the component's local space), "WildWeave.DynamicDungeonRenderer" (`_isStatic`) and
// "WildWeave.TestSignedDistance" (`_sampleCount`, `_mode` by name). Guarded: every caller may call it;
// the first call registers.
namespace WildWeave {

void RegisterSceneVolumeFieldTables();

} // namespace WildWeave
