#pragma once
// An oriented box of a tile with a grid of baked probes (lighting and wall and floor distances), read
// from its probe grid file on first use. While enabled it is registered with the scene volume system,
// which samples it for renderers and creatures.
//
// Grid mapping (local min = box centre - extents, size = 2 * extents): BoundsSize, the cells per axis,
// is ceil(size * multiplier); GridCellScale = size * multiplier / BoundsSize; grid point 0 is the min
// corner and grid point BoundsSize the max corner, through the object's transform.
//
// A grid holds one probe per cell corner, so it needs at least BoundsSize + 1 probes on every axis; a
// grid with fewer (or a box with no cell on some axis) is refused when it is read, with an error naming
// the volume, and the volume then has no probes, so every sampler skips it rather than read past the
// grid. A file that ends early throws FormatException from Probes and nothing is kept, so the next
// query reads again. Positions and directions are fixed in world space when the grid is read, and the
// world box when first asked: volumes are placed before they are sampled. Main thread only.
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/files/BinaryAsset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "packages/rendering/probes/SceneProbeUtility.h"

namespace WildWeave {

class SceneVolumeSystem;

class BakedSceneVolume : public Engine::SceneComponent,
                         public Engine::IInjectableComponent,
                         public Verrin::PrefabLighting::IProbeGridSpace {
public:
    BakedSceneVolume() = default;
    BakedSceneVolume(const BakedSceneVolume& other);
    ~BakedSceneVolume() override;

    // Optional: a scene without the volume system (no culling systems bound) keeps its volumes unregistered.
    void InjectMembers(Engine::DI::Injector& in) override;

    // The parsed grid; the shared empty grid when there is no data asset or the grid was refused.
    const Verrin::PrefabLighting::BakedSceneProbeGrid& Probes();
    // Forgets the parsed grid (and a refusal), so the next Probes reads again.
    void ClearCache() noexcept;

    Engine::BinaryAsset* TextAsset() const noexcept { return _data.Get(); }
    // Replaces the data asset; without one the parsed grid is forgotten.
    void SetDataAsset(Engine::BinaryAsset* asset);

    float ProbeDensityMultiplier() const noexcept { return _probeDensityMultiplier; }
    Engine::Vector3Int BoundsSize() const;
    Engine::Vector3 GridCellScale() const;
    // Centred on the local min corner, size * multiplier (the bake's).
    Engine::Bounds Bounds() const;
    Engine::Bounds WorldBounds();
    Engine::Vector3 GridToWorldPosition(Engine::Vector3 gridPosition) const override;
    Engine::Vector3 WorldToGridPosition(Engine::Vector3 worldPosition) const;
    Engine::Vector3 LocalToWorldDirection(Engine::Vector3 direction) const override;

    Engine::LayerMask FloorLayer() const noexcept { return _floorLayer; }
    Engine::LayerMask WallLayer() const noexcept { return _wallLayer; }

    // Serialised settings.
    float _probeDensityMultiplier = 1.0f;
    Engine::Handle<Engine::BinaryAsset> _data;
    Engine::LayerMask _floorLayer = Engine::LayerMask(8192);
    Engine::LayerMask _wallLayer = Engine::LayerMask(262272);
    Engine::Bounds _boundsVolume = Engine::Bounds(Engine::Vector3(0.0f, 0.5f, 0.0f), Engine::Vector3(1.0f, 1.0f, 1.0f));

    std::shared_ptr<SceneVolumeSystem> _sceneVolumeSystem;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool FitsItsBox(const Verrin::PrefabLighting::BakedSceneProbeGrid& grid) const;

    bool _isWorldBoundsCached = false;
    Engine::Bounds _cachedWorldBounds;
    std::optional<Verrin::PrefabLighting::BakedSceneProbeGrid> _probes;
    bool _registered = false;
};

} // namespace WildWeave
