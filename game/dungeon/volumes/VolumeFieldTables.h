#pragma once
// The field tables of the scene volumes: "WildWeave.BakedSceneVolume" (`_probeDensityMultiplier`,
// `_data`, a binary data asset by id, `_floorLayer`, `_wallLayer`, and the box as `boundsCenter` and
// `boundsSize`, in the component's local space) and "WildWeave.DynamicDungeonRenderer" (`_isStatic`). Guarded: every caller may call it; the first call
// registers.
namespace WildWeave {

void RegisterSceneVolumeFieldTables();

} // namespace WildWeave
