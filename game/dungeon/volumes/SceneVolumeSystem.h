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
// Lighting, just before each culling camera culls (the culling system's BeforeCullEvent): a static
// renderer is lit once from every volume, on the first cull after it was added, and then dropped from
// the walk; a dynamic one is lit from every volume when first seen, and afterwards, from the active
// volumes only, whenever it moved 1 mm or more, is in the camera's frustum and not hidden from it. Each
// first sighting and move raises DynamicRendererMovedEvent, so the zone providers can re-assign the
// renderer. Lighting writes the seven ambient vectors into the renderer's property block and switches
// it to custom-provided probes; removing a renderer switches it back to blended probes.
//
// The active volumes are those of tiles at most one step from a culling camera's tile (and those in
// no tile), decided when a volume is added and whenever a culling camera changes tile.
//
// Every operation shares class-wide scratch probes, so everything here is main-thread only.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/dungeon/Tile.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "game/dungeon/culling/RendererCullingSystem.h"
#include "game/dungeon/volumes/BakedSceneVolume.h"
#include "packages/rendering/probes/SphericalHarmonics.h"

namespace WildWeave {

// Engine objects compared by their instance ids, which are never reused.
template <class T>
struct FastVanticComparer {
    std::size_t operator()(const Engine::Handle<T>& h) const noexcept { return std::hash<uint64_t>()(h.IdentityKey()); }
    bool operator()(const Engine::Handle<T>& a, const Engine::Handle<T>& b) const noexcept { return a.IdentityKey() == b.IdentityKey(); }
};

class SceneVolumeSystem : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using DynamicRendererMovedHandler = Engine::Delegate<void(Engine::Renderer&, Engine::Vector3)>;
    // Raised with the renderer and its bounds' centre when it is first seen or found moved: the one
    // notification of game/dungeon/DynamicDungeonRenderers.h, which the zone providers hear.
    static Engine::CallbackList<void(Engine::Renderer&, Engine::Vector3)>& DynamicRendererMovedEvent();

    static constexpr float NoDistance = std::numeric_limits<float>::max();

    SceneVolumeSystem();
    virtual ~SceneVolumeSystem();
    SceneVolumeSystem(const SceneVolumeSystem&) = delete;
    SceneVolumeSystem& operator=(const SceneVolumeSystem&) = delete;

    void InjectMembers(Engine::DI::Injector& in);
    // Subscribes to the culling system's pre-cull and to the culling cameras' tile changes.
    void Initialize() override;
    void Dispose() override;
    std::shared_ptr<WildWeave::RendererCullingSystem> RendererCullingSystem() const { return _rendererCullingSystem; }
    void SetRendererCullingSystem(std::shared_ptr<WildWeave::RendererCullingSystem> system) { _rendererCullingSystem = std::move(system); }

    // Ignores null and a renderer added already; registers it with the culling system too.
    void AddRenderer(Engine::Renderer* renderer, bool isStatic);
    // When still registered here: unregisters it from the culling system and restores blended probes.
    void RemoveRenderer(Engine::Renderer* renderer, bool isStatic);
    // Forgets the renderer here only; whether it was registered.
    bool InternalRemoveRenderer(Engine::Renderer* renderer, bool isStatic);
    int32_t RendererCount() const noexcept { return static_cast<int32_t>(_renderersList.size()); }

    // The pass run before `camera` culls.
    void OnCameraBeforeCull(Engine::Camera& camera);
    void UpdateRenderers(Engine::Camera& camera);
    // Decides the active volumes again.
    void OnCameraChangedTileEvent(Engine::Camera* camera, Engine::Tile* tile);

    // Adding twice keeps one entry; an added volume is active when ShouldIncludeVolume says so.
    void AddVolume(BakedSceneVolume& volume);
    void RemoveVolume(BakedSceneVolume& volume);
    // Whether the volume is near a culling camera: its tile is at most one step from a camera's tile
    // (DungeonCullingCamera::TilesContainingCamera), or it lies in no tile of the active dungeon.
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
    void UpdateSH(Engine::Renderer& renderer, Engine::Vector3 position, bool allVolumes);

    std::shared_ptr<WildWeave::RendererCullingSystem> _rendererCullingSystem;
    Engine::Subscription _beforeCull;
    Engine::Subscription _changedTile;
    std::unordered_set<uint64_t> _renderers;
    std::vector<std::pair<Engine::Handle<Engine::Renderer>, bool>> _renderersList;
    std::unordered_map<Engine::Handle<Engine::Renderer>, Engine::Vector3, FastVanticComparer<Engine::Renderer>,
                       FastVanticComparer<Engine::Renderer>>
        _prevPositions;
    Engine::MaterialPropertyBlock _propertyBlock;
    std::array<Engine::Plane, 6> _planes{};

    std::vector<Engine::Handle<BakedSceneVolume>> _volumes;
    std::unordered_set<uint64_t> _volumeKeys;
    std::vector<Engine::Handle<BakedSceneVolume>> _activeVolumes;
    Verrin::PrefabLighting::SphericalHarmonics _nominator;
};

} // namespace WildWeave
