/*
 * Checks the probe types and the grid file from both ends: coefficient indexing and arithmetic,
 * shader packing, closest points, and grids written to bytes and read back. The round-trip tests
 * fill a small grid with values that differ by index and sign, write it relative to one scene
 * object's transform and read it through a TransformSpace over the same or another transform. The
 * last test builds headers by hand, because the writer cannot produce counts that disagree with
 * its records.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/files/BinaryData.h"
#include "engine/math/Quaternion.h"
#include "engine/render/AmbientProbe.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "packages/rendering/probes/SceneProbeUtility.h"

namespace ProbeGridTests {

using Engine::Vector3;
using Engine::Vector3Int;
using Verrin::PrefabLighting::BakedSceneProbe;
using Verrin::PrefabLighting::BakedSceneProbeGrid;
using Verrin::PrefabLighting::SceneProbeUtility;
using Verrin::PrefabLighting::SphericalHarmonics;

namespace {

// A unit grid spacing from a transform: grid point g lies at TransformPoint(g).
class TransformSpace final : public Verrin::PrefabLighting::IProbeGridSpace {
public:
    explicit TransformSpace(const Engine::Transform& transform) : _transform(transform) {}
    Vector3 GridToWorldPosition(Vector3 g) const override { return _transform.TransformPoint(g); }
    Vector3 LocalToWorldDirection(Vector3 d) const override { return _transform.TransformDirection(d); }

private:
    // Held by reference, so the transform must outlive this object and later changes to it show in
    // the results.
    const Engine::Transform& _transform;
};

// For values that went through a transform or float arithmetic, where exact equality would be too
// strict.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// A 2 x 3 x 2 grid with three properties the tests lean on: neighbours along an axis differ, so a
// swapped axis shows; signs alternate between coefficients; and the wall distance is negative at k
// = 1.
BakedSceneProbeGrid SampleGrid() {
    BakedSceneProbeGrid grid(Vector3Int(2, 3, 2));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 2; ++k) {
                BakedSceneProbe& probe = grid(i, j, k);
                // At probe (0, 0, 0), coefficient 1 is -0.01 and coefficient 2 is 0.02; a step
                // along an axis raises each magnitude by 0.01.
                for (int c = 0; c < SphericalHarmonics::Count; ++c)
                    probe.SphericalHarmonics[c] = (c % 2 == 0 ? 1.0f : -1.0f) * 0.01f * static_cast<float>(c + i + j + k);
                probe.SignedDistance.DistanceToFloor = 0.5f * static_cast<float>(j);
                probe.SignedDistance.WallDistanceRay.Direction = Vector3(1, 0, 0);
                probe.SignedDistance.WallDistanceRay.Distance = k == 0 ? 1.25f : -0.75f;
                probe.SignedDistance.WallDistanceRay.SurfaceNormal = Vector3(0, 0, -1);
            }
    return grid;
}

class ProbeGridTest : public EngineTesting::EngineFixture {};

} // namespace

TEST(SphericalHarmonicsTest, IndexesChannelMajorAndRefusesIndicesOutsideTheArray) {
    SphericalHarmonics sh;
    // 2 * 9 + 4 = 22, the flat index read on the next line.
    sh(2, 4) = 3.0f;
    EXPECT_EQ(sh[22], 3.0f);
    // The two values just outside the range, one on each side.
    for (int bad : {-1, 27}) {
        try {
            (void)sh[bad];
            // Reached only when the index was accepted without a throw.
            ADD_FAILURE() << bad;
        } catch (const Engine::IndexOutOfRangeException& e) {
            EXPECT_STREQ(e.what(), "Invalid index!");
        }
    }
    // Channel 3 gives flat index 27, so the check on the flat index catches it.
    EXPECT_THROW((void)sh(3, 0), Engine::IndexOutOfRangeException);

    // Convert copies the engine's probe coefficient by coefficient; the operations may write in place.
    Engine::SphericalHarmonicsL2 l2;
    l2.coefficients[1][7] = 0.5f;
    SphericalHarmonics converted;
    SphericalHarmonics::Convert(l2, converted);
    EXPECT_EQ(converted(1, 7), 0.5f);
    EXPECT_EQ(converted.ToL2(), l2);
    // Output is also an input in these three calls. Flat index 16 goes 0.5, 1.0, 3.0 and stays
    // 3.0, since sh is 0 there; index 22 stays 0 until sh's 3.0 is subtracted, giving -3.0.
    SphericalHarmonics::Add(converted, converted, converted);
    SphericalHarmonics::Multiply(converted, 3.0f, converted);
    SphericalHarmonics::Subtract(converted, sh, converted);
    EXPECT_EQ(converted(1, 7), 3.0f);
    EXPECT_EQ(converted[22], -3.0f);
    converted.Clear();
    EXPECT_EQ(converted, SphericalHarmonics());
}

TEST(SphericalHarmonicsTest, PacksTheSevenAmbientVectorsSoTheShaderEvaluatesTheProbe) {
    SphericalHarmonics sh;
    // Runs from -1.0 to about 1.6, so the packing is tried with negative and positive
    // coefficients, no two alike.
    for (int i = 0; i < SphericalHarmonics::Count; ++i) sh[i] = 0.1f * static_cast<float>(i) - 1.0f;
    Engine::MaterialPropertyBlock block;
    SceneProbeUtility::SetSHCoefficients(sh, block);
    const auto& ids = Engine::AmbientProbe::ShaderIds();
    // Red linear: (sh[r,3], sh[r,1], sh[r,2], sh[r,0] - sh[r,6]); green quadratic: (4, 5, 3 * 6, 7); final: the 8s.
    EXPECT_EQ(block.GetVector(ids[0]), Engine::Vector4(sh(0, 3), sh(0, 1), sh(0, 2), sh(0, 0) - sh(0, 6)));
    // Coefficient 6 weighs 3z² - 1: the 3 goes into the z slot here, and the -1 is the subtraction
    // from the constant in the linear vector above.
    EXPECT_EQ(block.GetVector(ids[4]), Engine::Vector4(sh(1, 4), sh(1, 5), 3.0f * sh(1, 6), sh(1, 7)));
    EXPECT_EQ(block.GetVector(ids[6]), Engine::Vector4(sh(0, 8), sh(1, 8), sh(2, 8), 1.0f));
    std::array<Engine::Vector4, 7> packed;
    for (std::size_t i = 0; i < 7; ++i) packed[i] = block.GetVector(ids[i]);
    // Three components of different size and mixed sign, so that swapped axes or a lost sign would
    // change the result.
    const Vector3 n = Vector3(0.3f, 0.8f, -0.5f).normalized();
    const Engine::Color lit = Engine::AmbientProbe::Evaluate(packed, n);
    // The unpacked polynomial is the reference: packing rearranges the terms and must not change
    // the colour beyond rounding.
    const Engine::Color expected = sh.ToL2().Evaluate(n);
    EXPECT_NEAR(lit.r, expected.r, 1e-4f);
    EXPECT_NEAR(lit.b, expected.b, 1e-4f);
}

TEST(BakedSceneProbeTest, TheClosestPointIsTheFloorWhenItIsNearerThanTheWall) {
    BakedSceneProbe probe(Vector3(1, 2, 3), SphericalHarmonics());
    probe.SignedDistance.DistanceToFloor = 0.5f;
    probe.SignedDistance.WallDistanceRay.Direction = Vector3(0, 0, 1);
    probe.SignedDistance.WallDistanceRay.Distance = 2.0f;
    // 0.5 < 2.0 picks the floor, straight down from y = 2 to 1.5.
    ExpectNear(probe.GetClosestPoint(), Vector3(1, 1.5f, 3));
    probe.SignedDistance.WallDistanceRay.Distance = 0.3f;
    // 0.5 < 0.3 is false, so the wall wins: z = 3 + 0.3.
    ExpectNear(probe.GetClosestPoint(), Vector3(1, 2, 3.3f));
    // The wall point goes by the magnitude, whatever the sign.
    probe.SignedDistance.WallDistanceRay.Distance = -0.3f;
    ExpectNear(probe.GetClosestWallPoint(), Vector3(1, 2, 3.3f));
}

TEST_F(ProbeGridTest, AGridWrittenAndReadBackKeepsEveryValueWithItsSign) {
    Engine::SceneObject* volume = Engine::SceneObject::Create("Volume");
    // A pure translation: it must show in the positions read back and leave the directions alone.
    volume->transform().SetPosition(Vector3(10, 0, -4));
    const BakedSceneProbeGrid written = SampleGrid();
    const std::string bytes = SceneProbeUtility::WriteToBinary(written, volume->transform());
    // 12 + 12 * 140 = 1692 bytes; the first 12 is the header, the second the number of probes.
    ASSERT_EQ(bytes.size(), SceneProbeUtility::HeaderSize + 12 * SceneProbeUtility::ProbeRecordSize);

    // The temporary space lasts until the end of this statement, which covers the whole read.
    const BakedSceneProbeGrid read = SceneProbeUtility::ReadFromBinary(bytes, TransformSpace(volume->transform()));
    ASSERT_EQ(read.Size(), Vector3Int(2, 3, 2));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 2; ++k) {
                const BakedSceneProbe& a = written(i, j, k);
                const BakedSceneProbe& b = read(i, j, k);
                // Coefficients and distances are compared exactly because they pass through as
                // float32 untouched; directions and positions go through a transform and get a
                // tolerance.
                EXPECT_EQ(b.SphericalHarmonics, a.SphericalHarmonics) << "negative L1 and L2 terms are kept";
                EXPECT_EQ(b.SignedDistance.DistanceToFloor, a.SignedDistance.DistanceToFloor);
                ExpectNear(b.SignedDistance.WallDistanceRay.Direction, a.SignedDistance.WallDistanceRay.Direction);
                EXPECT_EQ(b.SignedDistance.WallDistanceRay.Distance, a.SignedDistance.WallDistanceRay.Distance);
                ExpectNear(b.SignedDistance.WallDistanceRay.SurfaceNormal, a.SignedDistance.WallDistanceRay.SurfaceNormal);
                // Grid point (1, 2, 1) comes back at (11, 2, -3).
                ExpectNear(b.Position, Vector3(10.0f + static_cast<float>(i), static_cast<float>(j), -4.0f + static_cast<float>(k)));
            }
    // A coefficient of -0.2 is stored as -0.2.
    Engine::BinaryReader reader(bytes);
    // Steps over 16 bytes: the three counts and the first coefficient, which is as wide as an
    // int32. The next four bytes are coefficient 1 of probe (0, 0, 0).
    for (int skip = 0; skip < 4; ++skip) (void)reader.ReadInt32("skip");
    EXPECT_FLOAT_EQ(reader.ReadSingle("sh[1]"), -0.01f);
}

TEST_F(ProbeGridTest, ReadUnderAVolumeTurnedAQuarterAboutUpTurnsEveryDirection) {
    Engine::SceneObject* baked = Engine::SceneObject::Create("Baked");
    const std::string bytes = SceneProbeUtility::WriteToBinary(SampleGrid(), baked->transform());
    Engine::SceneObject* placed = Engine::SceneObject::Create("Placed");
    // A quarter turn about y takes +x to -z and -z to -x, which are the two results expected
    // below.
    placed->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    const BakedSceneProbeGrid read = SceneProbeUtility::ReadFromBinary(bytes, TransformSpace(placed->transform()));
    ExpectNear(read(0, 0, 0).SignedDistance.WallDistanceRay.Direction, Vector3(0, 0, -1));
    ExpectNear(read(1, 2, 1).SignedDistance.WallDistanceRay.SurfaceNormal, Vector3(-1, 0, 0));
}

TEST_F(ProbeGridTest, HeadersTheBytesCannotHoldAreRefusedBeforeAnythingIsAllocated) {
    Engine::SceneObject* volume = Engine::SceneObject::Create("Volume");
    const TransformSpace space(volume->transform());
    // Builds a file whose counts and number of zero-filled records are chosen separately, so the
    // two can be made to disagree.
    auto header = [](int32_t x, int32_t y, int32_t z, std::size_t records) {
        Engine::BinaryWriter writer;
        writer.WriteInt32(x);
        writer.WriteInt32(y);
        writer.WriteInt32(z);
        return writer.Take() + std::string(records * SceneProbeUtility::ProbeRecordSize, '\0');
    };
    // All counts 0: 12 bytes, an empty grid.
    EXPECT_TRUE(SceneProbeUtility::ReadFromBinary(header(0, 0, 0, 0), space).IsEmpty());
    // Not one step is walked along the empty rows, however long the other counts say they are.
    EXPECT_TRUE(SceneProbeUtility::ReadFromBinary(header(0, INT32_MAX, INT32_MAX, 0), space).IsEmpty());
    // With the zero in the last place, the two outer loops would still run if the reader did not
    // return early for an empty grid.
    EXPECT_TRUE(SceneProbeUtility::ReadFromBinary(header(INT32_MAX, INT32_MAX, 0, 0), space).IsEmpty());
    // The accepted side of the limit: 1 * 2 * 3 = 6 records promised and exactly 6 present.
    EXPECT_EQ(SceneProbeUtility::ReadFromBinary(header(1, 2, 3, 6), space).Count(), 6u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each row must fail for its own reason. -1 * -1 * 1 is 1 and one record follows, so only the
    // sign check can refuse it; 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits; and 139
    // bytes after the header divide down to 0 whole records.
    const Case refused[] = {
        {"a count cut short", header(1, 1, 1, 0).substr(0, 10)},
        {"one record fewer than promised", header(1, 2, 3, 5)},
        {"a negative count", header(-1, -1, 1, 1)},
        {"counts whose product overflows 64 bits", header(INT32_MAX, INT32_MAX, INT32_MAX, 1)},
        {"a huge grid in a small file", header(65536, 65536, 1, 2)},
        {"a record cut short", header(1, 1, 1, 1).substr(0, 12 + 139)},
    };
    for (const Case& c : refused) EXPECT_THROW(SceneProbeUtility::ReadFromBinary(c.bytes, space), Engine::FormatException) << c.what;
}

} // namespace ProbeGridTests
