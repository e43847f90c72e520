#pragma once
// The probe grid file, the contract between the bake and the game, and the packing of a probe for the
// lit shaders.
//
// The file, little-endian, no magic, version or padding: three int32 counts X, Y, Z, then X * Y * Z
// records of 140 bytes, x outermost and z innermost. A record: the 27 coefficients (red 0..8, green,
// blue) as float32, the distance to the floor, the wall ray's direction (3 floats), signed distance and
// surface normal (3 floats), directions in the volume's local frame. Positions are not stored: they
// follow from the grid index.
//
// Reading refuses a file before allocating when its counts are negative or promise more records than
// the bytes hold (FormatException), so a damaged or hostile header cannot ask for a huge grid; bytes
// after the last record are ignored. Coefficients keep their sign both ways: the L1 and L2 terms of real
// lighting are often negative, and dropping them would brighten the back of every lit object.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "packages/rendering/probes/BakedSceneProbe.h"

namespace Engine {
class MaterialPropertyBlock;
}

namespace Verrin::PrefabLighting {

// The frame a grid is read into: the world position of a grid point and how a local direction turns.
class IProbeGridSpace {
public:
    virtual Engine::Vector3 GridToWorldPosition(Engine::Vector3 gridPosition) const = 0;
    virtual Engine::Vector3 LocalToWorldDirection(Engine::Vector3 direction) const = 0;

protected:
    ~IProbeGridSpace() = default;
};

class SceneProbeUtility {
public:
    SceneProbeUtility() = delete;

    static constexpr std::size_t HeaderSize = 12;
    static constexpr std::size_t ProbeRecordSize = 140;

    // The file for `probes`, with the wall ray's direction and normal turned into `relativeTo`'s local
    // frame (rotation only).
    static std::string WriteToBinary(const BakedSceneProbeGrid& probes, const Engine::Transform& relativeTo);
    // Parses the file for the volume `relativeTo`: positions from its grid mapping, directions turned
    // into world space by it. FormatException for a header the bytes cannot hold or data that ends early.
    static BakedSceneProbeGrid ReadFromBinary(std::string_view bytes, const IProbeGridSpace& relativeTo);

    // Writes the seven ambient vectors of `sh` into `properties` (engine/render/AmbientProbe.h).
    static void SetSHCoefficients(const SphericalHarmonics& sh, Engine::MaterialPropertyBlock& properties);
};

} // namespace Verrin::PrefabLighting
