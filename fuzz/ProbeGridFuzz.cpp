// The baked probe grid files of the scene volumes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "packages/rendering/probes/SceneProbeUtility.h"

namespace {

// Grid points one unit apart from the origin, directions as stored.
class UnitSpace final : public Verrin::PrefabLighting::IProbeGridSpace {
public:
    Engine::Vector3 GridToWorldPosition(Engine::Vector3 g) const override { return g; }
    Engine::Vector3 LocalToWorldDirection(Engine::Vector3 d) const override { return d; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using Verrin::PrefabLighting::SceneProbeUtility;
    Fuzz::QuietLogs();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const Verrin::PrefabLighting::BakedSceneProbeGrid grid = SceneProbeUtility::ReadFromBinary(bytes, UnitSpace());
        // A grid that is read fits the bytes it came from, one record per probe.
        const Engine::Vector3Int counts = grid.Size();
        const auto probes = static_cast<std::size_t>(counts.x) * static_cast<std::size_t>(counts.y) * static_cast<std::size_t>(counts.z);
        if (grid.Count() != probes || SceneProbeUtility::HeaderSize + probes * SceneProbeUtility::ProbeRecordSize > size) std::abort();
    } catch (const Engine::FormatException&) {
    }
    return 0;
}
