// The crypt's shipped probe grids are what the bake below writes: run with WW_WRITE_PROBE_GRIDS=1 to
// write them again after changing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/volumes/BakedSceneVolume.h"
#include "packages/rendering/probes/SceneProbeUtility.h"

namespace ShippedGridTests {

using Engine::Vector3;
using Verrin::PrefabLighting::BakedSceneProbeGrid;

namespace {

class ShippedGridTest : public EngineTesting::EngineFixture {};

// The start room's volume, as its template sets it: inside the walls (inner faces at x, z = +-4.8),
// from the floor (y = 0) to the ceiling (y = 4), half a probe cell per metre.
void SetUpStartRoomVolume(WildWeave::BakedSceneVolume& volume) {
    volume._boundsVolume = Engine::Bounds(Vector3(0, 2, 0), Vector3(9.6f, 4, 9.6f));
    volume._probeDensityMultiplier = 0.5f;
}

// A still, candle-warm room: even ambient light, a little less from above (negative y and z-squared
// terms), walls the nearest of the four inner faces, the floor straight below.
BakedSceneProbeGrid BakeStartRoom(WildWeave::BakedSceneVolume& volume) {
    const Engine::Vector3Int cells = volume.BoundsSize();
    BakedSceneProbeGrid grid(Engine::Vector3Int(cells.x + 1, cells.y + 1, cells.z + 1));
    const float ambient[3] = {0.30f, 0.22f, 0.16f};
    for (int i = 0; i <= cells.x; ++i)
        for (int j = 0; j <= cells.y; ++j)
            for (int k = 0; k <= cells.z; ++k) {
                auto& probe = grid(i, j, k);
                const Vector3 p = volume.GridToWorldPosition(Vector3(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)));
                for (int c = 0; c < 3; ++c) {
                    probe.SphericalHarmonics(c, 0) = ambient[c];
                    probe.SphericalHarmonics(c, 1) = -0.2f * ambient[c];
                    probe.SphericalHarmonics(c, 6) = -0.05f * ambient[c];
                }
                const float toX = 4.8f - std::fabs(p.x), toZ = 4.8f - std::fabs(p.z);
                auto& ray = probe.SignedDistance.WallDistanceRay;
                ray.Distance = std::min(toX, toZ);
                ray.Direction = toX <= toZ ? Vector3(p.x < 0 ? -1.0f : 1.0f, 0, 0) : Vector3(0, 0, p.z < 0 ? -1.0f : 1.0f);
                ray.SurfaceNormal = ray.Direction * -1.0f;
                probe.SignedDistance.DistanceToFloor = p.y;
            }
    return grid;
}

} // namespace

TEST_F(ShippedGridTest, TheStartRoomsGridIsTheBakeOfItsVolume) {
    Engine::SceneObject* room = Engine::SceneObject::Create("Start Room");
    auto* volume = room->AddComponent<WildWeave::BakedSceneVolume>();
    SetUpStartRoomVolume(*volume);
    const std::string baked = Verrin::PrefabLighting::SceneProbeUtility::WriteToBinary(BakeStartRoom(*volume), room->transform());
    const std::filesystem::path file = std::filesystem::path(WW_DUNGEON_DATA_DIR) / "crypt-start-room-probes.probegrid";
    if (const char* write = std::getenv("WW_WRITE_PROBE_GRIDS"); write != nullptr && std::string(write) == "1") {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(baked.data(), static_cast<std::streamsize>(baked.size()));
    }
    std::ifstream in(file, std::ios::binary);
    const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(shipped.size(), 12u + 6u * 3u * 6u * 140u);
    EXPECT_TRUE(shipped == baked) << "run with WW_WRITE_PROBE_GRIDS=1 to write " << file;
}

} // namespace ShippedGridTests
