/*
 * Turns a box of a tile into a probe grid that can be sampled, and registers it with the scene
 * volume system while it is enabled. Probes parses the data asset on demand, checks the result
 * against the cell counts from BoundsSize and keeps it. The two position mappings share
 * GridCellScale, which makes them inverses of each other. The parsed grid and the world box are
 * cached separately: ClearCache drops the grid and leaves the box alone.
 */
#include "game/dungeon/volumes/BakedSceneVolume.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"

namespace WildWeave {

namespace {
// One grid for all volumes without data, so Probes can return a reference without caching
// anything; an asset assigned later is still read.
const Verrin::PrefabLighting::BakedSceneProbeGrid& EmptyArray() {
    static const Verrin::PrefabLighting::BakedSceneProbeGrid empty;
    return empty;
}
} // namespace

// Copies the settings only. The injected system, the registration flag and both caches start
// afresh, so a copy registers itself and works out its grid and world box from its own transform.
BakedSceneVolume::BakedSceneVolume(const BakedSceneVolume& other)
    : Engine::SceneComponent(other),
      Engine::IInjectableComponent(other),
      _probeDensityMultiplier(other._probeDensityMultiplier),
      _data(other._data),
      _floorLayer(other._floorLayer),
      _wallLayer(other._wallLayer),
      _boundsVolume(other._boundsVolume) {}

// Also freed without its disable callback (an engine reset): the system must not keep it.
BakedSceneVolume::~BakedSceneVolume() { OnDisable(); }

void BakedSceneVolume::InjectMembers(Engine::DI::Injector& in) { in.Optional(_sceneVolumeSystem); }

void BakedSceneVolume::OnEnable() {
    // The flag keeps a repeated enable from adding the volume twice.
    if (_sceneVolumeSystem == nullptr || _registered) return;
    _registered = true;
    _sceneVolumeSystem->AddVolume(*this);
}

void BakedSceneVolume::OnDisable() {
    // Makes the call harmless when nothing was registered, as when the destructor runs after a
    // normal disable.
    if (!_registered) return;
    _registered = false;
    if (_sceneVolumeSystem != nullptr) _sceneVolumeSystem->RemoveVolume(*this);
}

const Verrin::PrefabLighting::BakedSceneProbeGrid& BakedSceneVolume::Probes() {
    if (_probes) return *_probes;
    const Engine::BinaryAsset* data = _data.Get();
    if (data == nullptr) return EmptyArray();
    Verrin::PrefabLighting::BakedSceneProbeGrid grid = Verrin::PrefabLighting::SceneProbeUtility::ReadFromBinary(data->bytes(), *this);
    // A grid too small for its box would send the samplers past its last probe.
    if (!FitsItsBox(grid)) grid = Verrin::PrefabLighting::BakedSceneProbeGrid();
    // A refused grid is kept too, as an empty one, so its error is logged once and not on every
    // query.
    _probes = std::move(grid);
    return *_probes;
}

bool BakedSceneVolume::FitsItsBox(const Verrin::PrefabLighting::BakedSceneProbeGrid& grid) const {
    // An empty grid passes without an error, since there is nothing in it to sample.
    if (grid.IsEmpty()) return true;
    const Engine::Vector3Int cells = BoundsSize();
    const Engine::Vector3Int size = grid.Size();
    bool fits = true;
    // Probes sit on the cell corners: an axis of 5 cells needs 6 probes, and more are accepted.
    for (int d = 0; d < 3; ++d) fits = fits && cells[d] >= 1 && size[d] >= cells[d] + 1;
    if (fits) return true;
    Engine::Log::Error("The probe grid '" + (_data ? _data->name() : std::string()) + "' of the volume '" + sceneObject().name() +
                           "' has " + std::to_string(size.x) + " x " + std::to_string(size.y) + " x " + std::to_string(size.z) +
                           " probes, but its box of " + std::to_string(cells.x) + " x " + std::to_string(cells.y) + " x " +
                           std::to_string(cells.z) +
                           " cells needs one more than its cells on every axis: the volume is skipped.",
                       this);
    return false;
}

void BakedSceneVolume::ClearCache() noexcept { _probes.reset(); }

void BakedSceneVolume::SetDataAsset(Engine::BinaryAsset* asset) {
    _data = asset;
    if (asset == nullptr) ClearCache();
}

// Rounds up so that the cells cover the whole box: a side of 2.3 with a multiplier of 2 gives 4.6,
// hence 5 cells.
Engine::Vector3Int BakedSceneVolume::BoundsSize() const {
    const Engine::Vector3 scaled = _boundsVolume.size() * _probeDensityMultiplier;
    return {static_cast<int>(std::ceil(scaled.x)), static_cast<int>(std::ceil(scaled.y)), static_cast<int>(std::ceil(scaled.z))};
}

// How much of a full cell each one really spans: 4.6 / 5 = 0.92 in the example above. It needs at
// least one cell on every axis, as it divides by their number.
Engine::Vector3 BakedSceneVolume::GridCellScale() const {
    const Engine::Vector3 scaled = _boundsVolume.size() * _probeDensityMultiplier;
    const Engine::Vector3Int cells = BoundsSize();
    return {scaled.x / static_cast<float>(cells.x), scaled.y / static_cast<float>(cells.y), scaled.z / static_cast<float>(cells.z)};
}

Engine::Bounds BakedSceneVolume::Bounds() const {
    return Engine::Bounds(_boundsVolume.min(), _boundsVolume.size() * _probeDensityMultiplier);
}

Engine::Bounds BakedSceneVolume::WorldBounds() {
    if (!_isWorldBoundsCached) {
        const Engine::Transform& t = transform();
        const Engine::Vector3 a = t.TransformPoint(_boundsVolume.min());
        const Engine::Vector3 b = t.TransformPoint(_boundsVolume.max());
        // The object's rotation can swap which corner is the smaller on an axis, so the two are
        // sorted again before they form the box.
        _cachedWorldBounds.SetMinMax(Engine::Vector3::Min(a, b), Engine::Vector3::Max(a, b));
        _isWorldBoundsCached = true;
    }
    return _cachedWorldBounds;
}

Engine::Vector3 BakedSceneVolume::GridToWorldPosition(Engine::Vector3 g) const {
    // For the side of 2.3, grid point 5 lies 5 * 0.92 / 2 = 2.3 from the min corner, which is
    // exactly the max corner.
    const Engine::Vector3 local = _boundsVolume.min() + Engine::Vector3::Scale(g, GridCellScale()) / _probeDensityMultiplier;
    return transform().TransformPoint(local);
}

// Runs the mapping backwards: 2.3 * 2 / 0.92 = 5. The result is not clamped, so a point outside
// the box gives coordinates below 0 or above BoundsSize.
Engine::Vector3 BakedSceneVolume::WorldToGridPosition(Engine::Vector3 w) const {
    const Engine::Vector3 local = transform().InverseTransformPoint(w) - _boundsVolume.min();
    const Engine::Vector3 scale = GridCellScale();
    const Engine::Vector3 scaled = local * _probeDensityMultiplier;
    return {scaled.x / scale.x, scaled.y / scale.y, scaled.z / scale.z};
}

Engine::Vector3 BakedSceneVolume::LocalToWorldDirection(Engine::Vector3 direction) const {
    return transform().TransformDirection(direction);
}

} // namespace WildWeave
