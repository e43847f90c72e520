/*
 * Blends baked probe grids into ambient lighting for registered renderers and reads signed wall
 * and floor distances from the same grids. A pre-cull callback walks the renderer list, raises the
 * moved event and passes renderers due for lighting to UpdateSH, which gathers weighted probes
 * through CheckVolume and writes the blend into a property block. The distance queries instead
 * place the point with DistanceSample and interpolate one scalar from the eight corners of a cell.
 * Renderers and volumes are held by handle, not owned, so the walks resolve each handle and skip
 * objects that are gone.
 */
#include "game/dungeon/volumes/SceneVolumeSystem.h"

#include <cmath>

#include "engine/camera/GeometryUtility.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/DungeonCullingCamera.h"
#include "game/dungeon/DynamicDungeonRenderers.h"
#include "game/dungeon/OcclusionZoneManager.h"
#include "packages/rendering/probes/SceneProbeUtility.h"
#include "packages/common/math/VerrinMath.h"

namespace WildWeave {

using Verrin::PrefabLighting::BakedSceneProbeGrid;
using Verrin::PrefabLighting::SphericalHarmonics;

namespace {

// In metres. CheckVolume's weight falls by 0.5 per metre, the reciprocal of this reach, so the two
// have to change together.
constexpr float MaxSampleDistance = 2.0f;
constexpr float InsideOffset = 0.05f;

// One grid cell and the fractions within it (not clamped: past the last cell they extrapolate).
struct Cell {
    int x = 0, y = 0, z = 0;
    Engine::Vector3 f;
};

// With 2 cells, g = 2.0 floors to 2 and comes back as cell 1, so the far corner at index 2 is
// still a probe of a 3-probe axis.
int ClampCell(float g, int cells) {
    const float floored = std::floor(g);
    // NaN and values beyond the grid land on its first or last cell.
    if (!(floored >= 0.0f)) return 0;
    // Compared as floats before the cast, because converting a float that does not fit an int is
    // undefined.
    if (floored > static_cast<float>(cells - 1)) return cells - 1;
    return static_cast<int>(floored);
}

// Needs a grid with at least one more probe than cells on each axis, since the interpolators read
// index + 1.
Cell CellOf(BakedSceneVolume& volume, Engine::Vector3 samplePoint) {
    const Engine::Vector3 g = volume.WorldToGridPosition(samplePoint);
    const Engine::Vector3Int cells = volume.BoundsSize();
    Cell cell;
    cell.x = ClampCell(g.x, cells.x);
    cell.y = ClampCell(g.y, cells.y);
    cell.z = ClampCell(g.z, cells.z);
    // Taken from the clamped cell: with 2 cells, g = 2.3 gives cell 1 and fraction 1.3.
    cell.f = g - Engine::Vector3(static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z));
    return cell;
}

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Trilinear over the eight corner probes, per coefficient; corners c000, c100, c010, c110, c001, ...
void SHTrilinearInterpolation(const BakedSceneProbeGrid& grid, const Cell& c, SphericalHarmonics& output) {
    const auto& c000 = grid(c.x, c.y, c.z).SphericalHarmonics;
    const auto& c100 = grid(c.x + 1, c.y, c.z).SphericalHarmonics;
    const auto& c010 = grid(c.x, c.y + 1, c.z).SphericalHarmonics;
    const auto& c110 = grid(c.x + 1, c.y + 1, c.z).SphericalHarmonics;
    const auto& c001 = grid(c.x, c.y, c.z + 1).SphericalHarmonics;
    const auto& c101 = grid(c.x + 1, c.y, c.z + 1).SphericalHarmonics;
    const auto& c011 = grid(c.x, c.y + 1, c.z + 1).SphericalHarmonics;
    const auto& c111 = grid(c.x + 1, c.y + 1, c.z + 1).SphericalHarmonics;
    for (int i = 0; i < SphericalHarmonics::Count; ++i) {
        // Collapses x first, then y: a is the face at z, b the face at z + 1, and the last step
        // joins them along z.
        const float a = LerpUnclamped(LerpUnclamped(c000.Values[i], c100.Values[i], c.f.x), LerpUnclamped(c010.Values[i], c110.Values[i], c.f.x), c.f.y);
        const float b = LerpUnclamped(LerpUnclamped(c001.Values[i], c101.Values[i], c.f.x), LerpUnclamped(c011.Values[i], c111.Values[i], c.f.x), c.f.y);
        output.Values[i] = LerpUnclamped(a, b, c.f.z);
    }
}

// Read picks one float out of a probe, so wall and floor share a single corner order: x changes
// fastest, then y, then z, matching the order of the fractions.
template <class Read>
float ScalarTrilinear(const BakedSceneProbeGrid& grid, const Cell& c, Read read) {
    return Verrin::Common::VerrinMath::TrilinearInterpolation(
        read(grid(c.x, c.y, c.z)), read(grid(c.x + 1, c.y, c.z)), read(grid(c.x, c.y + 1, c.z)), read(grid(c.x + 1, c.y + 1, c.z)),
        read(grid(c.x, c.y, c.z + 1)), read(grid(c.x + 1, c.y, c.z + 1)), read(grid(c.x, c.y + 1, c.z + 1)),
        read(grid(c.x + 1, c.y + 1, c.z + 1)), c.f.x, c.f.y, c.f.z);
}

// Points within 1e-5 of each other give the zero vector instead of a direction made of rounding
// noise.
Engine::Vector3 UnitTowards(Engine::Vector3 from, Engine::Vector3 to) {
    const Engine::Vector3 d = to - from;
    return d.magnitude() <= 1e-5f ? Engine::Vector3() : d.normalized();
}

// With o = 3.05, 0.4 becomes 3.45 and -0.4 becomes -3.45. Plain addition would turn the negative
// reading positive.
float PushedAway(float v, float o) { return v >= 0.0f ? v + o : v - o; }

} // namespace

// Where one query lands in one volume. The offset is what PushedAway adds, while entry lets
// GetWallAndFloorDistance test wall and floor separately.
struct SceneVolumeSystem::Sample {
    Engine::Vector3 point;
    float offset = 0.0f;
    // The ray's entry distance (0 inside the box or on a miss).
    float entry = 0.0f;
    Cell cell;
};

SceneVolumeSystem::SceneVolumeSystem() {
    _volumes.reserve(128);
    _activeVolumes.reserve(128);
}

// The subscribed delegates are bound to this object, so they must be released before it goes,
// whether or not Dispose was called earlier.
SceneVolumeSystem::~SceneVolumeSystem() { Dispose(); }

Engine::CallbackList<void(Engine::Renderer&, Engine::Vector3)>& SceneVolumeSystem::DynamicRendererMovedEvent() {
    return WildWeave::DynamicRendererMovedEvent();
}

void SceneVolumeSystem::InjectMembers(Engine::DI::Injector& in) { in(_rendererCullingSystem); }

// Call after injection: the pre-cull subscription is made only if the culling system is present by
// now. Without one, lighting runs only when UpdateRenderers is called directly.
void SceneVolumeSystem::Initialize() {
    _propertyBlock.Clear();
    if (_rendererCullingSystem != nullptr)
        _beforeCull = _rendererCullingSystem->BeforeCullEvent().Subscribe(
            Engine::Delegate<void(Engine::Camera&)>::From<&SceneVolumeSystem::OnCameraBeforeCull>(this));
    _changedTile = DungeonCullingCamera::CameraChangedTileEvent().Subscribe(
        Engine::Delegate<void(Engine::Camera*, Engine::Tile*)>::From<&SceneVolumeSystem::OnCameraChangedTileEvent>(this));
}

// Stops the callbacks only; the registered renderers and volumes stay in their lists.
void SceneVolumeSystem::Dispose() {
    _beforeCull.Reset();
    _changedTile.Reset();
}

void SceneVolumeSystem::AddRenderer(Engine::Renderer* renderer, bool isStatic) {
    if (renderer == nullptr) return;
    const Engine::Handle<Engine::Renderer> handle(renderer);
    // The set rejects duplicates without scanning the list. A second add returns here, so it
    // neither changes the stored isStatic nor registers with the culling system again.
    if (!_renderers.insert(handle.IdentityKey()).second) return;
    _renderersList.emplace_back(handle, isStatic);
    if (_rendererCullingSystem != nullptr) _rendererCullingSystem->AddRenderer(renderer);
}

void SceneVolumeSystem::RemoveRenderer(Engine::Renderer* renderer, bool isStatic) {
    // A static renderer that has had its one lighting pass is no longer registered, so the call
    // ends here and its custom probes stay in place.
    if (!InternalRemoveRenderer(renderer, isStatic)) return;
    if (_rendererCullingSystem != nullptr) _rendererCullingSystem->RemoveRenderer(renderer);
    renderer->SetLightProbeUsage(Engine::LightProbeUsage::BlendProbes);
}

bool SceneVolumeSystem::InternalRemoveRenderer(Engine::Renderer* renderer, bool isStatic) {
    if (renderer == nullptr) return false;
    const Engine::Handle<Engine::Renderer> handle(renderer);
    if (_renderers.erase(handle.IdentityKey()) == 0) return false;
    for (std::size_t i = 0; i < _renderersList.size(); ++i)
        if (_renderersList[i].first.IdentityKey() == handle.IdentityKey() && _renderersList[i].second == isStatic) {
            // Fills the gap with the last entry, so nothing shifts but order is lost.
            // UpdateRenderers counts on this when it stays on the same index after a removal.
            _renderersList[i] = _renderersList.back();
            _renderersList.pop_back();
            break;
        }
    return true;
}

void SceneVolumeSystem::OnCameraBeforeCull(Engine::Camera& camera) { UpdateRenderers(camera); }

void SceneVolumeSystem::UpdateRenderers(Engine::Camera& camera) {
    // Occlusion zones alone are reason enough to walk, as they depend on the moved event. With
    // neither, static entries stay queued and dynamic ones stay unseen until a volume or zone
    // appears.
    if (_volumes.empty() && OcclusionZoneManager::ZoneCount() == 0) return;
    Engine::GeometryUtility::CalculateFrustumPlanes(camera, _planes);
    auto& moved = DynamicRendererMovedEvent();
    for (std::size_t i = 0; i < _renderersList.size();) {
        // Copies the entry instead of referring to it: a subscriber to the moved event may add or
        // remove renderers and so reallocate or reorder the list.
        const auto [handle, isStatic] = _renderersList[i];
        Engine::Renderer* renderer = handle.Get();
        if (renderer == nullptr) {
            // Gone without its disable: forget it here; the culling system drops it on its own.
            _renderers.erase(handle.IdentityKey());
            _renderersList[i] = _renderersList.back();
            _renderersList.pop_back();
            continue;
        }
        const Engine::Bounds bounds = renderer->bounds();
        const Engine::Vector3 c = bounds.center();
        if (isStatic) {
            moved.Invoke(*renderer, c);
            // The subscriber may have destroyed the renderer, so the handle is resolved again. In
            // that case the entry stays, and the next look at this index clears it as gone.
            if ((renderer = handle.Get()) != nullptr) {
                UpdateSH(*renderer, c, true);
                // Dropped even when UpdateSH found no sample: a static renderer gets one attempt.
                InternalRemoveRenderer(renderer, true);
            }
            // The last entry moved into this slot: look at it next.
            continue;
        }
        const auto previous = _prevPositions.find(handle);
        if (previous != _prevPositions.end()) {
            // The limit is squared: a 0.5 mm step gives 2.5e-7 and is skipped, a 20 mm step gives
            // 4e-4 and passes. Skipping leaves the stored centre alone, so tiny steps add up, and
            // a renderer that moved out of view is noticed once its bounds meet the frustum again.
            if ((c - previous->second).sqrMagnitude() < 1.0000001e-6f || !Engine::GeometryUtility::TestPlanesAABB(_planes, bounds)) {
                ++i;
                continue;
            }
            previous->second = c;
            moved.Invoke(*renderer, c);
            if ((renderer = handle.Get()) != nullptr &&
                (_rendererCullingSystem == nullptr || !_rendererCullingSystem->GetRendererIsCulledByCamera(camera, renderer)))
                UpdateSH(*renderer, c, false);
        } else {
            // The first sighting skips the frustum and culling tests and uses every volume, so a
            // renderer far from the camera does not wait for its first lighting.
            moved.Invoke(*renderer, c);
            if ((renderer = handle.Get()) != nullptr) UpdateSH(*renderer, c, true);
            _prevPositions[handle] = c;
        }
        ++i;
    }
}

void SceneVolumeSystem::UpdateSH(Engine::Renderer& renderer, Engine::Vector3 position, bool allVolumes) {
    static SphericalHarmonics tempInterpolated;
    if (!TryGetInterpolatedSH(position, tempInterpolated, allVolumes)) return;
    // Reads the current block first, because setting a block replaces the whole of it and would
    // lose properties written by others.
    renderer.GetPropertyBlock(_propertyBlock);
    Verrin::PrefabLighting::SceneProbeUtility::SetSHCoefficients(tempInterpolated, _propertyBlock);
    renderer.SetPropertyBlock(_propertyBlock);
    renderer.SetLightProbeUsage(Engine::LightProbeUsage::CustomProvided);
}

void SceneVolumeSystem::AddVolume(BakedSceneVolume& volume) {
    const Engine::Handle<BakedSceneVolume> handle(&volume);
    if (!_volumeKeys.insert(handle.IdentityKey()).second) return;
    _volumes.push_back(handle);
    if (ShouldIncludeVolume(volume)) _activeVolumes.push_back(handle);
}

void SceneVolumeSystem::RemoveVolume(BakedSceneVolume& volume) {
    const Engine::Handle<BakedSceneVolume> handle(&volume);
    if (_volumeKeys.erase(handle.IdentityKey()) == 0) return;
    for (auto it = _volumes.begin(); it != _volumes.end(); ++it)
        if (it->IdentityKey() == handle.IdentityKey()) {
            // Erased in order, because the distance walks keep the first of two equal magnitudes.
            // The active list only feeds a weighted sum, so the cheaper swap is enough there.
            _volumes.erase(it);
            break;
        }
    for (std::size_t i = 0; i < _activeVolumes.size(); ++i)
        if (_activeVolumes[i].IdentityKey() == handle.IdentityKey()) {
            _activeVolumes[i] = _activeVolumes.back();
            _activeVolumes.pop_back();
            break;
        }
}

bool SceneVolumeSystem::IsActive(const BakedSceneVolume& volume) const {
    // The cast only serves to build a handle for its key; the volume is not modified.
    const Engine::Handle<BakedSceneVolume> handle(const_cast<BakedSceneVolume*>(&volume));
    for (const auto& active : _activeVolumes)
        if (active.IdentityKey() == handle.IdentityKey()) return true;
    return false;
}

bool SceneVolumeSystem::ShouldIncludeVolume(BakedSceneVolume& volume) {
    Engine::Tile* tile = nullptr;
    // The tile is looked up by the centre of the world box, so a volume spanning several tiles
    // belongs to one of them.
    if (!ActiveDungeon::TryGetTileContaining(volume.WorldBounds().center(), &volume, tile) || tile == nullptr) return true;
    for (const DungeonCullingCamera::CameraTile& entry : DungeonCullingCamera::TilesContainingCamera()) {
        const int32_t distance = DungeonCullingCamera::CalculateDistanceBetweenTiles(tile, entry.tile.Get());
        // Negative distances are ruled out explicitly, as they would otherwise pass the upper
        // limit. If no camera is in a tile, the loop does not run and a volume with a tile stays
        // inactive.
        if (distance >= 0 && distance <= 1) return true;
    }
    return false;
}

// The arguments are ignored because the active set covers all culling cameras together, so it is
// rebuilt from scratch.
void SceneVolumeSystem::OnCameraChangedTileEvent(Engine::Camera*, Engine::Tile*) { RebuildActiveVolumes(); }

void SceneVolumeSystem::RebuildActiveVolumes() {
    _activeVolumes.clear();
    for (const auto& handle : _volumes)
        if (BakedSceneVolume* volume = handle.Get(); volume != nullptr && ShouldIncludeVolume(*volume)) _activeVolumes.push_back(handle);
}

bool SceneVolumeSystem::TryGetInterpolatedSH(Engine::Vector3 position, SphericalHarmonics& output, bool allVolumes) {
    _nominator.Clear();
    // Starts just above zero so the divisor below is not zero, yet is far too small to shift a
    // real weight.
    float weightSum = Engine::Mathf::Epsilon;
    bool any = false;
    const std::vector<Engine::Handle<BakedSceneVolume>>& volumes = allVolumes ? _volumes : _activeVolumes;
    // CheckVolume stands left of the || so that it still runs, and adds its share, once any is
    // true.
    for (std::size_t i = 0; i < volumes.size(); ++i)
        if (BakedSceneVolume* volume = volumes[i].Get()) any = CheckVolume(*volume, position, weightSum) || any;
    // Red 1 at weight 1 and red 4 at weight 0.5 sum to 3, and 3 / 1.5 gives 2.
    SphericalHarmonics::Multiply(_nominator, 1.0f / weightSum, output);
    return any;
}

// Adds to _nominator and weightSum together or to neither, which keeps their quotient a weighted
// average. The caller clears both first.
bool SceneVolumeSystem::CheckVolume(BakedSceneVolume& volume, Engine::Vector3 p, float& weightSum) {
    const BakedSceneProbeGrid& grid = volume.Probes();
    if (grid.IsEmpty()) return false;
    const Engine::Bounds b = volume.WorldBounds();
    const float d = std::sqrt(b.SqrDistance(p));
    if (d > MaxSampleDistance) return false;
    const float w = 1.0f - 0.5f * d;
    // Exactly 2 m away weighs nothing: it would "succeed" with an all-black probe.
    if (!(w > 0.0f)) return false;
    Engine::Vector3 s = p;
    if (d > 0.0f) {
        const Engine::Vector3 u = UnitTowards(p, b.ClosestPoint(p));
        float t = 0.0f;
        // For a box face at x = 1 and a point at x = 2, t is 1 and the sample lands at x = 0.95.
        // If rounding makes the ray miss, the point itself is used and the clamped cell
        // extrapolates.
        if (b.IntersectRay(Engine::Ray(p, u), t) && t > 0.0f) s = p + u * (t + InsideOffset);
    }
    // Scratch shared by every instance: all of this is main-thread code.
    static SphericalHarmonics tempProbe;
    SHTrilinearInterpolation(grid, CellOf(volume, s), tempProbe);
    // Output and input are the same object here and in the sum below, so both operations have to
    // work coefficient by coefficient.
    SphericalHarmonics::Multiply(tempProbe, w, tempProbe);
    SphericalHarmonics::Add(_nominator, tempProbe, _nominator);
    weightSum += w;
    return true;
}

bool SceneVolumeSystem::DistanceSample(BakedSceneVolume& volume, Engine::Vector3 position, float skipBeyond, Sample& sample) {
    const Engine::Bounds b = volume.WorldBounds();
    // Aims at the centre, not at the closest point as CheckVolume does, so t can exceed the
    // shortest distance to the box. There is no 2 m limit either.
    const Engine::Vector3 u = UnitTowards(position, b.center());
    float t = 0.0f;
    sample.point = position;
    sample.offset = 0.0f;
    sample.entry = 0.0f;
    if (b.IntersectRay(Engine::Ray(position, u), t) && t > 0.0f) {
        // The pushed reading would be at least t in magnitude, so it could not beat the best so
        // far. The cell is left unset, so callers must not read the sample after false.
        if (t > skipBeyond) return false;
        sample.offset = t + InsideOffset;
        sample.entry = t;
        sample.point = position + u * sample.offset;
    }
    sample.cell = CellOf(volume, sample.point);
    return true;
}

float SceneVolumeSystem::InterpolateWall(const BakedSceneProbeGrid& grid, const Sample& sample) {
    return ScalarTrilinear(grid, sample.cell, [](const Verrin::PrefabLighting::BakedSceneProbe& probe) {
        return probe.SignedDistance.WallDistanceRay.Distance;
    });
}

float SceneVolumeSystem::InterpolateFloor(const BakedSceneProbeGrid& grid, const Sample& sample) {
    return ScalarTrilinear(grid, sample.cell,
                           [](const Verrin::PrefabLighting::BakedSceneProbe& probe) { return probe.SignedDistance.DistanceToFloor; });
}

float SceneVolumeSystem::GetWallDistance(Engine::Vector3 position) {
    float best = NoDistance;
    for (std::size_t i = 0; i < _volumes.size(); ++i) {
        BakedSceneVolume* volume = _volumes[i].Get();
        if (volume == nullptr) continue;
        const BakedSceneProbeGrid& grid = volume->Probes();
        Sample sample;
        if (grid.IsEmpty() || !DistanceSample(*volume, position, std::fabs(best), sample)) continue;
        const float v = PushedAway(InterpolateWall(grid, sample), sample.offset);
        // Compares magnitudes but keeps the sign: -0.3 beats 0.5, while -5 does not, as it would
        // under a plain minimum.
        if (std::fabs(v) < std::fabs(best)) best = v;
    }
    return best;
}

bool SceneVolumeSystem::TryGetFloorDistance(Engine::Vector3 position, float& floorDistance) {
    floorDistance = NoDistance;
    bool any = false;
    for (std::size_t i = 0; i < _volumes.size(); ++i) {
        BakedSceneVolume* volume = _volumes[i].Get();
        if (volume == nullptr) continue;
        const BakedSceneProbeGrid& grid = volume->Probes();
        Sample sample;
        if (grid.IsEmpty() || !DistanceSample(*volume, position, std::fabs(floorDistance), sample)) continue;
        // Set even if the reading does not win. The limit starts at NoDistance, so the first
        // volume with probes is not skipped and false means there was none.
        any = true;
        const float v = PushedAway(InterpolateFloor(grid, sample), sample.offset);
        if (std::fabs(v) < std::fabs(floorDistance)) floorDistance = v;
    }
    return any;
}

void SceneVolumeSystem::GetWallAndFloorDistance(Engine::Vector3 position, float& minWallDistance, float& minFloorDistance) {
    minWallDistance = NoDistance;
    minFloorDistance = NoDistance;
    for (std::size_t i = 0; i < _volumes.size(); ++i) {
        BakedSceneVolume* volume = _volumes[i].Get();
        if (volume == nullptr) continue;
        const BakedSceneProbeGrid& grid = volume->Probes();
        Sample sample;
        // Uses the larger limit, so a volume is skipped only when its entry lies beyond both. With
        // wall 0.5 and floor 3, an entry at 2 m is sampled, but only the floor is read.
        const float skipBeyond = std::fmax(std::fabs(minWallDistance), std::fabs(minFloorDistance));
        if (grid.IsEmpty() || !DistanceSample(*volume, position, skipBeyond, sample)) continue;
        if (sample.entry <= std::fabs(minWallDistance)) {
            const float wall = PushedAway(InterpolateWall(grid, sample), sample.offset);
            if (std::fabs(wall) < std::fabs(minWallDistance)) minWallDistance = wall;
        }
        if (sample.entry <= std::fabs(minFloorDistance)) {
            // Read without the push: 3 m outside a box, a grid floor value of 2 stays 2 here,
            // while TryGetFloorDistance reports 5.05.
            const float floor = InterpolateFloor(grid, sample);
            if (std::fabs(floor) < std::fabs(minFloorDistance)) minFloorDistance = floor;
        }
    }
}

} // namespace WildWeave
