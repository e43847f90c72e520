/*
 * Turns a probe grid into a byte string and back, and packs one probe's lighting into a property
 * block. The writer and the reader visit the probes in the same nested order and handle a record's
 * fields in the same sequence; no field is tagged, so a change to one side needs the same change
 * in the other and in ProbeRecordSize. Wall directions leave through the inverse transform and
 * return through the target volume's own, which lets a grid baked in one place be read into
 * another.
 */
#include "packages/rendering/probes/SceneProbeUtility.h"

#include <cstdint>

#include "engine/base/Exceptions.h"
#include "engine/files/BinaryData.h"
#include "engine/render/AmbientProbe.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "packages/rendering/probes/BinarySerializationExtensions.h"

namespace Verrin::PrefabLighting {

BakedSceneProbeGrid::BakedSceneProbeGrid(Engine::Vector3Int size)
    : _size(size.x < 0 ? 0 : size.x, size.y < 0 ? 0 : size.y, size.z < 0 ? 0 : size.z) {
    // The factors are widened before multiplying, so the product is not formed in int. One zero
    // count leaves no probes, though Size() still reports the other two.
    _probes.resize(static_cast<std::size_t>(_size.x) * static_cast<std::size_t>(_size.y) * static_cast<std::size_t>(_size.z));
}

std::string SceneProbeUtility::WriteToBinary(const BakedSceneProbeGrid& probes, const Engine::Transform& relativeTo) {
    Engine::BinaryWriter writer;
    const Engine::Vector3Int size = probes.Size();
    writer.Reserve(HeaderSize + probes.Count() * ProbeRecordSize);
    for (int d = 0; d < 3; ++d) writer.WriteInt32(size[d]);
    // The counts are already written, so an empty grid is a 12-byte file; leaving here also skips
    // long loops over rows that hold nothing.
    if (probes.IsEmpty()) return writer.Take();
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j)
            for (int k = 0; k < size.z; ++k) {
                const BakedSceneProbe& probe = probes(i, j, k);
                // 27 * 4 + 4 + 12 + 4 + 12 = 140 bytes per probe, which must stay equal to
                // ProbeRecordSize.
                writer.WriteSingles(probe.SphericalHarmonics.Values);
                writer.WriteSingle(probe.SignedDistance.DistanceToFloor);
                const SignedDistanceRay& ray = probe.SignedDistance.WallDistanceRay;
                BinarySerializationExtensions::Write(writer, relativeTo.InverseTransformDirection(ray.Direction));
                // The distance is stored as it is: the transform is applied to the directions, not
                // to lengths.
                writer.WriteSingle(ray.Distance);
                BinarySerializationExtensions::Write(writer, relativeTo.InverseTransformDirection(ray.SurfaceNormal));
            }
    return writer.Take();
}

BakedSceneProbeGrid SceneProbeUtility::ReadFromBinary(std::string_view bytes, const IProbeGridSpace& relativeTo) {
    Engine::BinaryReader reader(bytes);
    Engine::Vector3Int size;
    for (int d = 0; d < 3; ++d) {
        size[d] = reader.ReadInt32("the probe grid's counts");
        if (size[d] < 0)
            throw Engine::FormatException("The probe grid's count " + std::to_string(d) + " is negative (" +
                                          std::to_string(size[d]) + ").");
    }
    // Checked before allocating, one factor at a time so the product never overflows.
    const uint64_t records = reader.Remaining() / ProbeRecordSize;
    bool fits = true;
    // With a zero count there are no records to fit, and a zero product would become the divisor
    // of the next round.
    if (size.x != 0 && size.y != 0 && size.z != 0) {
        uint64_t product = 1;
        for (int d = 0; d < 3 && fits; ++d) {
            const auto factor = static_cast<uint64_t>(size[d]);
            // Same test as product * factor <= records: for 1 x 2 x 3 with 5 records, 1 <= 5 and 2
            // <= 5 pass, then 3 <= 5 / 2 = 2 fails. The loop stops at the first failure, so the
            // divisor is never 0.
            fits = factor <= records / product;
            product *= factor;
        }
    }
    if (!fits)
        throw Engine::FormatException("The probe grid announces " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                                      " x " + std::to_string(size.z) + " probes of " + std::to_string(ProbeRecordSize) +
                                      " bytes, but only " + std::to_string(reader.Remaining()) + " bytes follow.");
    BakedSceneProbeGrid grid(size);
    // A zero count empties the grid whatever the others say: no walk over the empty rows.
    if (grid.IsEmpty()) return grid;
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j)
            for (int k = 0; k < size.z; ++k) {
                BakedSceneProbe& probe = grid(i, j, k);
                probe.SphericalHarmonics.Clear();
                reader.ReadSingles(probe.SphericalHarmonics.Values, "a probe's coefficients");
                probe.Position = relativeTo.GridToWorldPosition(Engine::Vector3(static_cast<float>(i), static_cast<float>(j),
                                                                                static_cast<float>(k)));
                probe.SignedDistance.DistanceToFloor = reader.ReadSingle("a probe's floor distance");
                SignedDistanceRay& ray = probe.SignedDistance.WallDistanceRay;
                ray.Direction = relativeTo.LocalToWorldDirection(BinarySerializationExtensions::ReadVector3(reader, "a probe's wall direction"));
                ray.Distance = reader.ReadSingle("a probe's wall distance");
                ray.SurfaceNormal = relativeTo.LocalToWorldDirection(BinarySerializationExtensions::ReadVector3(reader, "a probe's wall normal"));
            }
    return grid;
}

void SceneProbeUtility::SetSHCoefficients(const SphericalHarmonics& sh, Engine::MaterialPropertyBlock& properties) {
    Engine::AmbientProbe::SetVectors(sh.ToL2(), properties);
}

} // namespace Verrin::PrefabLighting
