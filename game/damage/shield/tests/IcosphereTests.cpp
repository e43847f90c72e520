/*
 * Checks the icosphere's construction both through CreateIcosphere and by running the two jobs by
 * hand on small arrays. The expected numbers come from the shape itself: each level turns a
 * triangle into four and adds one vertex per edge. Calling Execute directly lets the tests see
 * exceptions and exact indices, while the calls through CreateIcosphere also cover scheduling and
 * waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "game/damage/shield/CreateIcosahedronJob.h"
#include "game/damage/shield/IcosphereData.h"
#include "game/damage/shield/ShieldParticlesEffect.h"
#include "game/damage/shield/SubdivideIcosphereJob.h"

namespace Verrin::WildWeave::Damage {
namespace {

using Engine::Vector3;

class Icosphere : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoToStderr(false); }
    // One test switches the job system to inline mode. Resetting it after each test keeps that
    // from reaching the next one.
    void TearDown() override { Engine::JobSystem::SetInlineForTests(false); }
};

// The jobs run on the job system's worker threads here.
using IcosphereThreaded = Icosphere;

TEST_F(IcosphereThreaded, EachLevelHasTheVerticesAndKeepsTheTrianglesOfEveryLevel) {
    struct Row {
        int32_t iterations, vertices, triangles;
    };
    // The triangle column adds up all levels: 3 levels give 20 + 80 + 320 = 420. The vertex column
    // counts only distinct points, 10 x 16 + 2 = 162 for the same row.
    for (const Row& row : {Row{1, 12, 20}, Row{2, 42, 100}, Row{3, 162, 420}, Row{4, 642, 1700}, Row{5, 2562, 6820},
                           Row{6, 10242, 27300}, Row{7, 40962, 109220}}) {
        SCOPED_TRACE(row.iterations);
        const ShieldParticlesEffect::IcosphereCapacities capacities = ShieldParticlesEffect::Capacities(row.iterations);
        EXPECT_EQ(capacities.Vertices, row.vertices);
        EXPECT_EQ(capacities.Triangles, row.triangles);
        std::vector<Vector3> directions;
        ShieldParticlesEffect::CreateIcosphere(row.iterations, directions);
        // Every vertex made is a distinct unit direction: the keys tell neighbours apart at every level.
        ASSERT_EQ(static_cast<int32_t>(directions.size()), row.vertices);
        // Tuples supply the ordering that std::set needs. The comparison is exact, so this catches
        // a vertex stored twice, while the size check above catches two neighbours merged under
        // one key.
        std::set<std::tuple<float, float, float>> distinct;
        for (const Vector3& d : directions) {
            EXPECT_NEAR(d.magnitude(), 1.0f, 1e-5f);
            distinct.emplace(d.x, d.y, d.z);
        }
        EXPECT_EQ(static_cast<int32_t>(distinct.size()), row.vertices);
    }
}

TEST_F(Icosphere, LevelsOutsideTheRangeAreRefused) {
    std::vector<Vector3> directions;
    EXPECT_THROW(ShieldParticlesEffect::CreateIcosphere(0, directions), Engine::ArgumentOutOfRangeException);
    // The first level count above the range is 8. Capacities, by contrast, does not throw below 1
    // but returns zeros.
    EXPECT_THROW(ShieldParticlesEffect::CreateIcosphere(ShieldParticlesEffect::MaxIcosphereIterations + 1, directions),
                 Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(ShieldParticlesEffect::Capacities(0).Vertices, 0);
}

TEST_F(Icosphere, TheBaseJobLaysOutTheIcosahedronAndTheSubdivisionSplitsEachTriangleIntoFour) {
    // 42 and 100 are exactly the capacities for 2 levels, so the subdivision below has to fill
    // both arrays to the last slot without running over.
    std::vector<Vector3> vertices(42);
    std::vector<IcosphereTriangle> triangles(100);
    IcosphereVertexIndices map;
    CreateIcosahedronJob icosahedron{vertices, &map, triangles};
    icosahedron.Execute();
    EXPECT_EQ(icosahedron._vertexCount, 12);
    EXPECT_EQ(icosahedron._triangleCount, 20);
    // The golden ratio: an icosahedron's corners are (0, ±1, ±phi) and its cyclic permutations,
    // here scaled to unit length.
    const float phi = 1.618034f;
    EXPECT_EQ(vertices[0], Vector3(-1, phi, 0).normalized());
    EXPECT_EQ(vertices[11], Vector3(-phi, 0, 1).normalized());
    EXPECT_EQ(triangles[0], (IcosphereTriangle{0, 11, 5}));
    EXPECT_EQ(triangles[19], (IcosphereTriangle{9, 8, 1}));
    EXPECT_EQ(map.size(), 12u);
    // The map leads from a position's key back to its index, which is how the second job
    // recognises existing vertices.
    EXPECT_EQ(map.at(IcosphereVertexKey::Of(vertices[7])), 7);

    SubdivideIcosphereJob subdivide{vertices, &map, triangles, 12, 20, 1};
    subdivide.Execute();
    EXPECT_EQ(subdivide._vertexCount, 42); // one new vertex per edge: 30
    EXPECT_EQ(subdivide._triangleCount, 100);
    // Triangle (0, 11, 5): the midpoints of 0-11, 11-5 and 5-0 are the first three made.
    EXPECT_EQ(vertices[12], ((vertices[0] + vertices[11]) * 0.5f).normalized());
    // The new vertices are 12 for 0-11, 13 for 11-5 and 14 for 5-0. Each corner triangle is the
    // corner, the midpoint of the edge leaving it and the midpoint of the edge arriving, and the
    // fourth joins the three midpoints.
    EXPECT_EQ(triangles[20], (IcosphereTriangle{0, 12, 14}));
    EXPECT_EQ(triangles[21], (IcosphereTriangle{11, 13, 12}));
    EXPECT_EQ(triangles[22], (IcosphereTriangle{5, 14, 13}));
    EXPECT_EQ(triangles[23], (IcosphereTriangle{12, 13, 14}));
    // Triangle (0, 5, 1) shares the edge 5-0 with the first: its midpoint is found again, not made.
    EXPECT_EQ(triangles[24].a, 0);
    // With 14 reused for 0-5, the edge 5-1 makes vertex 15 and 1-0 makes 16. So triangle 24 is (0,
    // 14, 16) and triangle 25 is (5, 15, 14).
    EXPECT_EQ(triangles[24].c, 16);
    EXPECT_EQ(triangles[25].c, 14);
}

TEST_F(Icosphere, KeysRoundHalvesToEven) {
    // Scaled by 100, 12.5 goes to the even 12 and 13.5 to the even 14, while 99.4 simply rounds
    // down. Negative zero must give the same key as zero.
    EXPECT_EQ(IcosphereVertexKey::Of({0.125f, -0.125f, 0.994f}), (IcosphereVertexKey{12, -12, 99}));
    EXPECT_EQ(IcosphereVertexKey::Of({0.135f, 0.0f, -0.0f}), (IcosphereVertexKey{14, 0, 0}));
}

TEST_F(Icosphere, ArraysTooSmallForTheLevelsFailTheJobWithoutWritingPastThem) {
    // Room for the icosahedron and nothing more. The level would need 100 triangle slots, so the
    // subdivision throws before it makes its first midpoint.
    std::vector<Vector3> vertices(12);
    std::vector<IcosphereTriangle> triangles(20);
    IcosphereVertexIndices map;
    CreateIcosahedronJob icosahedron{vertices, &map, triangles};
    icosahedron.Execute();
    SubdivideIcosphereJob subdivide{vertices, &map, triangles, 12, 20, 1};
    EXPECT_THROW(subdivide.Execute(), Engine::InvalidOperationException);
    // One slot short of the 12 corners, so the base job must refuse as well.
    CreateIcosahedronJob tooSmall{std::span<Vector3>(vertices.data(), 11), &map, triangles};
    EXPECT_THROW(tooSmall.Execute(), Engine::InvalidOperationException);
}

TEST_F(Icosphere, TheTwoJobsRunOneAfterTheOtherAndTheCallWaitsForBoth) {
    // Inline: job work happens only on a thread that completes a handle, here inside the call.
    Engine::JobSystem::SetInlineForTests(true);
    std::vector<Vector3> directions;
    // If the call returned without completing its handle, the jobs would not have run in this mode
    // and the size would not be 162.
    ShieldParticlesEffect::CreateIcosphere(3, directions);
    EXPECT_EQ(directions.size(), 162u);
}

} // namespace
} // namespace Verrin::WildWeave::Damage
