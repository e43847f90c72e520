#pragma once
// Lights the generated dungeon's renderers from the baked probe grids of its volumes and answers
// creatures' wall and floor distances from the same grids. A plain service bound once per dungeon scene.
//
// Sampling a point blends every usable volume within 2 m of it: inside a box the weight is 1, falling
// linearly to 0 at 2 m; a point outside a box is sampled 5 cm inside it, on the line towards the box's
// closest point; the cell is clamped to the grid and the fractions are not (a point past the last cell
// extrapolates). A volume weighing 0 or less (exactly 2 m away) does not count, so a point that only
// such volumes reach has no sample: the renderer keeps the lighting it had rather than go black.
//
// Distances walk every registered volume with probes: the ray from the point towards a box's centre
// enters it at t (0 inside), the grid is sampled 5 cm past the entry, and the value is pushed away from
// zero by t + 0.05; the value of smallest magnitude wins. No usable volume gives 3.4028235e38 (and false
// for the floor). Volumes are visited in the order they were added.
//
// Every operation shares class-wide scratch probes, so everything here is main-thread only.
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/dungeon/volumes/BakedSceneVolume.h"
#include "packages/rendering/probes/SphericalHarmonics.h"

namespace WildWeave {

class SceneVolumeSystem {
public:
    static constexpr float NoDistance = std::numeric_limits<float>::max();

    SceneVolumeSystem();
    virtual ~SceneVolumeSystem();
    SceneVolumeSystem(const SceneVolumeSystem&) = delete;
    SceneVolumeSystem& operator=(const SceneVolumeSystem&) = delete;

    // Adding twice keeps one entry; an added volume is active when ShouldIncludeVolume says so.
    void AddVolume(BakedSceneVolume& volume);
    void RemoveVolume(BakedSceneVolume& volume);
    // Whether the volume is near a culling camera: its tile is at most one step from a camera's tile, or
    // it lies in no tile of the active dungeon.
    static bool ShouldIncludeVolume(BakedSceneVolume& volume);

    // The blended probe at `position` over every volume (allVolumes) or the active ones. False, with
    // `output` undefined, when no volume contributed with a positive weight.
    bool TryGetInterpolatedSH(Engine::Vector3 position, Verrin::PrefabLighting::SphericalHarmonics& output, bool allVolumes);

    // The signed distance to the nearest wall (negative inside geometry).
    float GetWallDistance(Engine::Vector3 position);
    bool TryGetFloorDistance(Engine::Vector3 position, float& floorDistance);
    // Both in one walk; the floor value is not pushed by the ray's length.
    void GetWallAndFloorDistance(Engine::Vector3 position, float& minWallDistance, float& minFloorDistance);

    int32_t VolumeCount() const noexcept { return static_cast<int32_t>(_volumes.size()); }
    int32_t ActiveVolumeCount() const noexcept { return static_cast<int32_t>(_activeVolumes.size()); }
    bool IsActive(const BakedSceneVolume& volume) const;

private:
    struct Sample;
    bool CheckVolume(BakedSceneVolume& volume, Engine::Vector3 position, float& weightSum);
    // Where the grid of `volume` is read for `position` and how far the reading is pushed; false when the
    // entry lies beyond `skipBeyond`.
    static bool DistanceSample(BakedSceneVolume& volume, Engine::Vector3 position, float skipBeyond, Sample& sample);
    static float InterpolateWall(const Verrin::PrefabLighting::BakedSceneProbeGrid& grid, const Sample& sample);
    static float InterpolateFloor(const Verrin::PrefabLighting::BakedSceneProbeGrid& grid, const Sample& sample);
    void RebuildActiveVolumes();

    std::vector<Engine::Handle<BakedSceneVolume>> _volumes;
    std::unordered_set<uint64_t> _volumeKeys;
    std::vector<Engine::Handle<BakedSceneVolume>> _activeVolumes;
    Verrin::PrefabLighting::SphericalHarmonics _nominator;
};

} // namespace WildWeave
