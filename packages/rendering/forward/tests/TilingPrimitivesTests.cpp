// The pieces the binning is built from: the float-to-int conversion, headers, ranges and small helpers,
// the light constants of one record, the growing shader buffers, and the capsule depth ranges.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/core/NativeArray.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "packages/rendering/forward/Fixed2.h"
#include "packages/rendering/forward/ForwardLights.h"
#include "packages/rendering/forward/ForwardMath.h"
#include "packages/rendering/forward/RenderingCore.h"
#include "packages/rendering/forward/ShaderData.h"
#include "packages/rendering/forward/TilingJobs.h"

namespace TilingPrimitivesTests {

using Engine::Vector3;
using Engine::Vector4;
using namespace Verrin::ForwardRendering;
using Tiling::InclusiveRange;

// Exercises the building blocks of the tiled lighting one at a time, with no camera rendering:
// conversions and ranges are called directly, light constants are worked out from hand-made
// records, and the depth jobs run by calling Execute on arrays the test allocates and disposes.
// The pieces lean on each other. Depths become bin numbers through the float-to-int conversion,
// bins store packed headers, and items are numbered with the lights first and the casters after
// them. The constant is the int that stands for a float with no int value.
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// Tile and bin coordinates of lights behind the camera or of failed constructions are infinite or NaN;
// they convert to the smallest int, never through an undefined cast.
TEST(ForwardMath, FloatToIntTruncatesAndGivesTheSmallestIntForWhatHasNoInt) {
    struct Case {
        float value;
        int32_t expected;
    };
    // 2147483520 is the largest float below 2^31 and still converts; the next float, 2^31 itself,
    // does not. -2^31 converts exactly and happens to equal the fallback value. The last case is
    // the bin number of depth 0: log2(0) is minus infinity.
    for (const Case& c : {Case{2.7f, 2}, Case{-2.7f, -2}, Case{0.0f, 0}, Case{-0.0f, 0}, Case{2147483520.0f, 2147483520},
                          Case{-2147483648.0f, kIntMin}, Case{2147483648.0f, kIntMin}, Case{3e9f, kIntMin},
                          Case{-3e9f, kIntMin}, Case{FLT_MAX, kIntMin}, Case{-FLT_MAX, kIntMin},
                          Case{std::numeric_limits<float>::infinity(), kIntMin},
                          Case{-std::numeric_limits<float>::infinity(), kIntMin},
                          Case{std::numeric_limits<float>::quiet_NaN(), kIntMin},
                          Case{std::log2(0.0f) * 341.0f, kIntMin}})
        EXPECT_EQ(Math::ToInt(c.value), c.expected) << c.value;
    // Comparisons with NaN are false, so the result hangs on the order of the comparisons inside
    // clamp. Rewriting it in another order could let NaN through or send it to the bottom.
    EXPECT_EQ(Math::clamp(std::numeric_limits<float>::quiet_NaN(), 0.0f, 7.0f), 7.0f) << "NaN clamps to the top";
    EXPECT_EQ(Math::clamp(-3.0f, 0.0f, 7.0f), 0.0f);
}

TEST(ForwardMath, HeadersRangesAndSmallHelpers) {
    // The minimum sits in the low 16 bits and the maximum in the high 16, so (3, 40) becomes
    // 0x0028 and 0x0003. Minimum 0xFFFF with maximum 0 is the empty header, since no item index
    // lies between them.
    EXPECT_EQ(Tiling::EncodeHeader(0xFFFF, 0), 0x0000FFFFu);
    EXPECT_EQ(Tiling::EncodeHeader(3, 40), 0x00280003u);
    EXPECT_EQ(Tiling::DecodeHeader(0x00280003u).min, 3u);
    EXPECT_EQ(Tiling::DecodeHeader(0x00280003u).max, 40u);

    // An empty range has its minimum above its maximum, at the two ends of the 16-bit range. So
    // the first Expand(5) gives [5, 5] with no special case, and merging with an empty range
    // changes nothing.
    InclusiveRange range;
    EXPECT_TRUE(range.isEmpty());
    EXPECT_EQ(range.ToString(), "[32767, -32768]");
    range.Expand(5);
    range.Expand(2);
    EXPECT_EQ(range.ToString(), "[2, 5]");
    EXPECT_TRUE(range.Contains(2) && range.Contains(5) && !range.Contains(6));
    range.Clamp(3, 4);
    EXPECT_EQ(range.ToString(), "[3, 4]");
    EXPECT_EQ(InclusiveRange::Merge(range, InclusiveRange::empty()).ToString(), "[3, 4]");
    // The merged range also covers the gap: 2 to 5 belong to the result though neither input held
    // them.
    EXPECT_EQ(InclusiveRange::Merge({1, 1}, {6, 7}).ToString(), "[1, 7]");

    using Tiling::TileSize;
    EXPECT_TRUE(Tiling::TileSizeExtensions::IsValid(TileSize::_8));
    EXPECT_TRUE(Tiling::TileSizeExtensions::IsValid(TileSize::_64));
    EXPECT_FALSE(Tiling::TileSizeExtensions::IsValid(static_cast<TileSize>(128)));

    Memory::Fixed2<int> pair(4, 9);
    EXPECT_EQ(pair[0], 4);
    EXPECT_EQ(pair[1], 9);
    pair[1] = 11;
    EXPECT_EQ(pair.item2, 11);
    const Memory::Fixed2<float> both(2.5f);
    EXPECT_EQ(both[0], 2.5f);
    EXPECT_EQ(both[1], 2.5f);
#ifndef NDEBUG
    // The index is checked only in builds without NDEBUG, so callers must not count on the
    // exception.
    EXPECT_THROW(pair[2], Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(pair[-1], Engine::ArgumentOutOfRangeException);
#endif

    // Rounds up to the next multiple: 129 goes to 256, an exact multiple stays as it is, and 0
    // stays 0, so an empty block takes no space.
    EXPECT_EQ(ForwardLights::AlignByteCount(36, 128), 128);
    EXPECT_EQ(ForwardLights::AlignByteCount(128, 128), 128);
    EXPECT_EQ(ForwardLights::AlignByteCount(129, 128), 256);
    EXPECT_EQ(ForwardLights::AlignByteCount(0, 128), 0);

    Engine::NativeArray<int> values(3, Engine::Allocator::Temp);
    RenderingCore::UnsafeElementAtMutable(values, 2) = 7;
    EXPECT_EQ(values[2], 7);
    // The addresses are compared to show that the accessor returns the element itself and not a
    // copy.
    EXPECT_EQ(&RenderingCore::UnsafeElementAt(values, 2), &values[2]);
    values.Dispose();
}

class LightConstantsTest : public EngineTesting::EngineFixture {};

TEST_F(LightConstantsTest, EachKindOfLightGivesItsConstants) {
    const Engine::Matrix4x4 pose = Engine::Matrix4x4::TRS({1, 2, 3}, Engine::Quaternion::Euler(0, 90, 0), Vector3::one());
    // The spot angle of 30 is there although this is a point light; the zero in attenuation.z
    // below shows that it is ignored. The empty handle at the end means there is no light object
    // to ask for more.
    Engine::VisibleLight point{Engine::LightType::Point, Engine::Color(1, 0.5f, 0.25f, 0.8f), pose, 2.0f, 30.0f, {}};
    Engine::VisibleLight spot = point;
    spot.lightType = Engine::LightType::Spot;
    spot.spotAngle = 60.0f;
    Engine::VisibleLight directional = point;
    directional.lightType = Engine::LightType::Directional;

    // A mixed light's occlusion channel comes from the light object when it is still there.
    Engine::SceneObject* object = Engine::SceneObject::Create("Lamp");
    Engine::Light* lamp = object->AddComponent<Engine::Light>();
    lamp->SetType(Engine::LightType::Spot);
    lamp->SetSpotAngle(60.0f);
    lamp->SetInnerSpotAngle(30.0f);
    lamp->SetBakingOutput({true, Engine::LightmapBakeType::Mixed, 2});
    Engine::VisibleLight baked = spot;
    baked.light = Engine::Handle<Engine::Light>(lamp);

    const std::vector<Engine::VisibleLight> lights{point, spot, directional, baked};
    Vector4 position, color, attenuation, direction, probes;
    // The five outputs are shared by the calls below, so a component the function failed to write
    // would keep the value of the light before.
    const auto constants = [&](int index) {
        RenderingCore::InitializeLightConstants_Common(lights, index, position, color, attenuation, direction, probes);
    };

    // A negative index means no light and gives the defaults instead of reading the list.
    constants(-1);
    EXPECT_EQ(position, RenderingCore::DefaultLightPosition);
    EXPECT_EQ(color, RenderingCore::DefaultLightColor);
    EXPECT_EQ(attenuation, RenderingCore::DefaultLightAttenuation);
    EXPECT_EQ(direction, RenderingCore::DefaultLightSpotDirection);

    constants(0);
    // The w of the position tells the kinds apart: 1 for a light with a place, 0 for a directional
    // one, whose xyz is a direction.
    EXPECT_EQ(position, Vector4(1, 2, 3, 1));
    EXPECT_EQ(color, Vector4(1, 0.5f, 0.25f, 0.8f));
    EXPECT_NEAR(attenuation.x, 0.25f, 1e-6f);
    EXPECT_NEAR(attenuation.y, 1.0f / 0.36f, 1e-4f);
    EXPECT_EQ(attenuation.z, 0.0f);
    EXPECT_EQ(direction, RenderingCore::DefaultLightSpotDirection);

    constants(1);
    const float cosOuter = std::cos(30.0f * 0.0174532925f);
    // Without a light object the inner cone comes from the outer: the tangent of the half angle is
    // scaled by 46/64, so 30 degrees gives about 22.5 and z about 17.4. The baked light brings its
    // own 30 degree inner cone, half of it 15, and z is about 10.
    const float cosInner = std::cos(std::atan(std::tan(30.0f * 0.0174532925f) * 46.0f / 64.0f));
    EXPECT_NEAR(attenuation.z, 1.0f / (cosInner - cosOuter), 1e-3f) << "no light object: the derived inner cone";
    EXPECT_NEAR(attenuation.w, -cosOuter / (cosInner - cosOuter), 1e-3f);
    EXPECT_EQ(direction, Vector4(-1, 0, 0, 0)) << "the negated forward axis (+x after the turn)";

    constants(2);
    EXPECT_EQ(position, Vector4(-1, 0, 0, 0)) << "a directional light's position is its negated forward";
    EXPECT_EQ(attenuation, RenderingCore::DefaultLightAttenuation);

    constants(3);
    const float cosInnerGiven = std::cos(15.0f * 0.0174532925f);
    EXPECT_NEAR(attenuation.z, 1.0f / (cosInnerGiven - cosOuter), 1e-3f) << "the light's own inner cone";
    // Occlusion channel 2 puts the 1 in the third component.
    EXPECT_EQ(probes, Vector4(0, 0, 1, 0));

    Vector4 narrow;
    RenderingCore::GetSpotAngleAttenuation(40.0f, 40.0f, narrow);
    EXPECT_NEAR(narrow.z, 1000.0f, 1e-2f) << "equal cones: a span of 0.001, not a division by zero";
    Vector4 zeroRange;
    RenderingCore::GetPunctualLightDistanceAttenuation(0.0f, zeroRange);
    // A range of 0 gives 1 / 0.0001, a large finite number in place of infinity.
    EXPECT_EQ(zeroRange.x, 10000.0f);
}

TEST_F(LightConstantsTest, ShaderBuffersGrowOnDemandAndAreReleased) {
    ShaderData& shaderData = ShaderData::instance();
    Engine::ComputeBuffer* first = shaderData.GetLightDataBuffer(4);
    EXPECT_EQ(first->count(), 4);
    // 80 bytes hold five vectors of four floats, as many as the constants of one light. The 32 of
    // a caster are two positions and two floats.
    EXPECT_EQ(first->stride(), 80);
    EXPECT_EQ(shaderData.GetLightDataBuffer(3), first) << "large enough: kept";
    // The handle can be asked whether the buffer still exists. The raw pointer cannot: once a
    // larger count is requested it must no longer be used, so callers should fetch the buffer
    // again after asking for more.
    Engine::Handle<Engine::ComputeBuffer> old(first);
    Engine::ComputeBuffer* grown = shaderData.GetLightDataBuffer(9);
    EXPECT_EQ(grown->count(), 9);
    EXPECT_EQ(old.Get(), nullptr) << "the smaller one is released";
    EXPECT_EQ(shaderData.GetShadowCastersBuffer(2)->stride(), 32);
    EXPECT_EQ(shaderData.GetLightIndicesBuffer(2)->stride(), 4);
    EXPECT_EQ(shaderData.GetAdditionalLightShadowParamsStructuredBuffer(1)->stride(), 16);
    EXPECT_EQ(shaderData.GetAdditionalLightShadowSliceMatricesStructuredBuffer(1)->stride(), 64);
    Engine::Handle<Engine::ComputeBuffer> kept(grown);
    shaderData.Dispose();
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(shaderData.GetLightDataBuffer(1)->count(), 1) << "made afresh after Dispose";
}

// Capsule depth ranges: the nearer and farther end ± radius × multiplier, clamped at 0; the cone angle
// plays no part. Binned into the capsule header with their item index after the lights.
TEST(CapsuleBinning, DepthRangesAndTheCapsuleHeader) {
    struct Case {
        Vector3 start, end;
        float radius;
        float expectedMin, expectedMax;
    };
    const std::vector<Case> cases{
        {{0, 0, 4}, {2, 1, 4}, 0.2f, 3.0f, 5.0f},  // equal depths: depth ± 0.2 × 5
        {{0, 0, 2}, {0, 0, 9}, 0.1f, 1.5f, 9.5f},  // along the view
        {{0, 0, -3}, {0, 0, 0.2f}, 0.1f, 0.0f, 0.7f}, // through the camera: clamped at 0
        {{0, 0, -9}, {0, 0, -4}, 0.1f, 0.0f, 0.0f},  // wholly behind
    };
    Engine::NativeArray<CapsuleShadowCaster> casters(static_cast<int32_t>(cases.size()), Engine::Allocator::Temp);
    for (std::size_t i = 0; i < cases.size(); ++i)
        casters[static_cast<int32_t>(i)] = {cases[i].start, 1.0f, cases[i].end, cases[i].radius};
    Engine::NativeArray<Math::float2> minMaxZs(static_cast<int32_t>(cases.size()), Engine::Allocator::Temp);
    // World to view looking along +z: the camera's own matrix flips z, the job negates it back.
    const Engine::Matrix4x4 worldToView = Engine::Matrix4x4::Scale(Vector3(1, 1, -1));
    // The job takes a pair of view matrices; with the same one twice there is a single view to
    // reason about. The scaled radius is radius × 5, so the capsule through the camera reaches 0.2
    // + 0.5 = 0.7.
    Tiling::CapsuleShadowMinMaxZJob job{{worldToView, worldToView}, casters, 5.0f, minMaxZs};
    for (int i = 0; i < static_cast<int>(cases.size()); ++i) job.Execute(i);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_NEAR(minMaxZs[static_cast<int32_t>(i)].x, cases[i].expectedMin, 1e-5f) << i;
        EXPECT_NEAR(minMaxZs[static_cast<int32_t>(i)].y, cases[i].expectedMax, 1e-5f) << i;
    }

    // Two lights' worth of items before the casters: near 1, far 16, 3 words a bin (scale 341.33).
    Engine::NativeArray<uint32_t> bins(4096, Engine::Allocator::Temp);
    Engine::NativeArray<Math::float2> all(2 + 2, Engine::Allocator::Temp);
    all[0] = {0.0f, 0.0f};
    all[1] = {0.0f, 0.0f};
    all[2] = {3.0f, 5.0f};
    all[3] = {0.0f, 0.0f};
    Tiling::ZBinningJob zBinning;
    zBinning.bins = bins;
    zBinning.minMaxZs = all;
    zBinning.zBinScale = 4096.0f / 12.0f;
    zBinning.binCount = 1365;
    zBinning.wordsPerTile = 1;
    zBinning.lightCount = 2;
    zBinning.shadowCasterCount = 2;
    zBinning.batchCount = 11;
    for (int batch = 0; batch < 11; ++batch) zBinning.Execute(batch);
    const auto word = [&](int bin, int w) { return bins[bin * 3 + w]; };
    // Depth 3 falls in bin log2(3) × 341.33 ≈ 541.0 and depth 5 in 792, so the caster fills bins
    // 541 to 792. Bin 541 is the first of them, and 793, checked below, is the first one past the
    // end.
    EXPECT_EQ(word(541, 1), Tiling::EncodeHeader(2, 2)) << "the first caster is item 2";
    // Items 0 and 1 are the lights, so the first caster is number 2. It is alone in the bin, which
    // makes it both minimum and maximum and sets bit 2 of the mask.
    EXPECT_EQ(word(541, 2), 1u << 2);
    EXPECT_EQ(word(541, 0), 0x0000FFFFu) << "lights at depth 0 to 0 land in no bin";
    EXPECT_EQ(word(0, 1), 0x0000FFFFu) << "the second caster, wholly behind, in no bin";
    EXPECT_EQ(word(793, 1), 0x0000FFFFu);
    bins.Dispose();
    all.Dispose();
    casters.Dispose();
    minMaxZs.Dispose();
}

} // namespace TilingPrimitivesTests
