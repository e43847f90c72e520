#pragma once
// One baked probe in memory: its world position (worked out from its grid index when the grid is read),
// its lighting and its signed-distance record (the floor straight below, the ray to the nearest wall).
// Plain values, so a grid is one contiguous array.
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "packages/rendering/probes/SphericalHarmonics.h"

namespace Verrin::PrefabLighting {

struct SignedDistanceRay {
    // Unit direction from the probe towards the nearest wall.
    Engine::Vector3 Direction;
    // Signed distance to that wall: its magnitude is the distance, its sign survives interpolation
    // (negative inside geometry).
    float Distance = 0.0f;
    Engine::Vector3 SurfaceNormal;

    Engine::Vector3 DirectionWithDistance() const noexcept { return Direction * std::fabs(Distance); }
};

struct SignedDistanceProbeData {
    float DistanceToFloor = 0.0f;
    SignedDistanceRay WallDistanceRay;
};

struct BakedSceneProbe {
    Engine::Vector3 Position;
    ::Verrin::PrefabLighting::SphericalHarmonics SphericalHarmonics;
    SignedDistanceProbeData SignedDistance;

    BakedSceneProbe() = default;
    BakedSceneProbe(Engine::Vector3 position, const ::Verrin::PrefabLighting::SphericalHarmonics& sh) : Position(position), SphericalHarmonics(sh) {}

    Engine::Vector3 GetClosestWallPoint() const noexcept {
        return Position + SignedDistance.WallDistanceRay.DirectionWithDistance();
    }
    Engine::Vector3 GetClosestFloorPoint() const noexcept {
        return Position + Engine::Vector3(0.0f, -1.0f, 0.0f) * SignedDistance.DistanceToFloor;
    }
    // The floor point when the floor is nearer than the wall (a plain signed comparison), else the wall point.
    Engine::Vector3 GetClosestPoint() const noexcept {
        return SignedDistance.DistanceToFloor < SignedDistance.WallDistanceRay.Distance ? GetClosestFloorPoint()
                                                                                         : GetClosestWallPoint();
    }
};

// A grid of probes indexed [x, y, z], z innermost in memory as in the probe grid file.
class BakedSceneProbeGrid {
public:
    BakedSceneProbeGrid() = default;
    // Every count at least 0 (negative ones are taken as 0).
    explicit BakedSceneProbeGrid(Engine::Vector3Int size);

    Engine::Vector3Int Size() const noexcept { return _size; }
    int GetLength(int dimension) const noexcept { return _size[dimension]; }
    bool IsEmpty() const noexcept { return _probes.empty(); }
    std::size_t Count() const noexcept { return _probes.size(); }

    // No bounds check: callers index within Size().
    BakedSceneProbe& operator()(int x, int y, int z) noexcept { return _probes[Index(x, y, z)]; }
    const BakedSceneProbe& operator()(int x, int y, int z) const noexcept { return _probes[Index(x, y, z)]; }

private:
    std::size_t Index(int x, int y, int z) const noexcept {
        return (static_cast<std::size_t>(x) * static_cast<std::size_t>(_size.y) + static_cast<std::size_t>(y)) *
                   static_cast<std::size_t>(_size.z) +
               static_cast<std::size_t>(z);
    }
    Engine::Vector3Int _size;
    std::vector<BakedSceneProbe> _probes;
};

} // namespace Verrin::PrefabLighting
