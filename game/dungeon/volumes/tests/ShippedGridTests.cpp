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

// A crypt tile's volume, as its template sets it: inside the walls, from the floor to the ceiling, half
// a probe cell per metre; the inner wall faces at x = +-halfX and z = +-halfZ, the floor's height at z.
struct TileVolume {
    const char* file;
    Vector3 center, size;
    float halfX, halfZ;
    float (*floor)(float z);
};

float FlatFloor(float) { return 0.0f; }
// The ramp rises 2 m between z = -4 and z = 4.
float RampFloor(float z) { return std::clamp((z + 4.0f) * 0.25f, 0.0f, 2.0f); }

const TileVolume Tiles[] = {
    {"crypt-start-room-probes", {0, 2, 0}, {9.6f, 4, 9.6f}, 4.8f, 4.8f, &FlatFloor},
    {"crypt-end-room-probes", {0, 2, 0}, {9.6f, 4, 9.6f}, 4.8f, 4.8f, &FlatFloor},
    {"crypt-room-probes", {0, 2, 0}, {11.6f, 4, 11.6f}, 5.8f, 5.8f, &FlatFloor},
    {"crypt-junction-probes", {0, 2, 0}, {7.6f, 4, 7.6f}, 3.8f, 3.8f, &FlatFloor},
    {"crypt-corridor-probes", {0, 2, 0}, {3.6f, 4, 9.6f}, 1.8f, 4.8f, &FlatFloor},
    {"crypt-corner-probes", {0, 2, 0}, {5.6f, 4, 5.6f}, 2.8f, 2.8f, &FlatFloor},
    {"crypt-dead-end-probes", {0, 2, 0}, {5.6f, 4, 5.6f}, 2.8f, 2.8f, &FlatFloor},
    {"crypt-ramp-probes", {0, 3, 0}, {3.6f, 6, 11.6f}, 1.8f, 5.8f, &RampFloor},
};

// A still, candle-warm room: even ambient light, a little less from above (negative y and z-squared
// terms), walls the nearest of the four inner faces, the floor straight below.
BakedSceneProbeGrid Bake(WildWeave::BakedSceneVolume& volume, const TileVolume& tile) {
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
                const float toX = tile.halfX - std::fabs(p.x), toZ = tile.halfZ - std::fabs(p.z);
                auto& ray = probe.SignedDistance.WallDistanceRay;
                ray.Distance = std::min(toX, toZ);
                ray.Direction = toX <= toZ ? Vector3(p.x < 0 ? -1.0f : 1.0f, 0, 0) : Vector3(0, 0, p.z < 0 ? -1.0f : 1.0f);
                ray.SurfaceNormal = ray.Direction * -1.0f;
                probe.SignedDistance.DistanceToFloor = p.y - tile.floor(p.z);
            }
    return grid;
}

} // namespace

TEST_F(ShippedGridTest, EachCryptTilesGridIsTheBakeOfItsVolume) {
    for (const TileVolume& tile : Tiles) {
        Engine::SceneObject* room = Engine::SceneObject::Create(tile.file);
        auto* volume = room->AddComponent<WildWeave::BakedSceneVolume>();
        volume->_boundsVolume = Engine::Bounds(tile.center, tile.size);
        volume->_probeDensityMultiplier = 0.5f;
        const std::string baked = Verrin::PrefabLighting::SceneProbeUtility::WriteToBinary(Bake(*volume, tile), room->transform());
        const std::filesystem::path file = std::filesystem::path(WW_DUNGEON_DATA_DIR) / (std::string(tile.file) + ".probegrid");
        if (const char* write = std::getenv("WW_WRITE_PROBE_GRIDS"); write != nullptr && std::string(write) == "1") {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(baked.data(), static_cast<std::streamsize>(baked.size()));
        }
        std::ifstream in(file, std::ios::binary);
        const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const Engine::Vector3Int cells = volume->BoundsSize();
        EXPECT_EQ(shipped.size(), 12u + static_cast<std::size_t>((cells.x + 1) * (cells.y + 1) * (cells.z + 1)) * 140u) << tile.file;
        EXPECT_TRUE(shipped == baked) << "run with WW_WRITE_PROBE_GRIDS=1 to write " << file;
    }
}

} // namespace ShippedGridTests
