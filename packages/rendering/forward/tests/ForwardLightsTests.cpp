// The tiled lighting's output checked as data: the depth-bin and tile words and the light constants of
// small cases worked out by hand, the tile-size budget, the kinds of light, and the job-chain guard.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/camera/Graphics.h"
#include "engine/core/Handle.h"
#include "engine/core/Jobs.h"
#include "engine/core/NativeList.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "packages/rendering/forward/ForwardLights.h"
#include "packages/rendering/forward/ShaderData.h"
#include "packages/rendering/forward/ShaderInput.h"
#include "packages/rendering/forward/TilingJobs.h"

namespace ForwardLightsTests {

using Engine::LightType;
using Engine::Matrix4x4;
using Engine::Vector3;
using Engine::Vector4;
using Verrin::ForwardRendering::CapsuleShadowCaster;
using Verrin::ForwardRendering::ForwardLights;
using Verrin::ForwardRendering::FrameData::LightData;
using Verrin::ForwardRendering::Tiling::EncodeHeader;

namespace {

constexpr uint32_t kEmptyHeader = 0x0000FFFFu;

Engine::VisibleLight MakeLight(LightType type, Vector3 position, float range, float spotAngle = 30.0f,
                               Engine::Quaternion rotation = Engine::Quaternion::identity()) {
    Engine::VisibleLight light;
    light.lightType = type;
    light.finalColor = Engine::Color(1.0f, 0.5f, 0.25f, 1.0f);
    light.localToWorldMatrix = Matrix4x4::TRS(position, rotation, Vector3::one());
    light.range = range;
    light.spotAngle = spotAngle;
    return light;
}

class ForwardLightsTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Shader::ResetGlobals();
        Engine::Screen::SetResolution(64, 64);
        cameraObject = Engine::SceneObject::Create("Camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(90.0f);
        camera->SetClipPlanes(1.0f, 16.0f);
        lights = Engine::NativeList<Engine::VisibleLight>(8, Engine::Allocator::Persistent);
        casters = Engine::NativeList<CapsuleShadowCaster>(8, Engine::Allocator::Persistent);
        data.shadowsMaxDistanceMultiplier = 5.0f;
    }
    void TearDown() override {
        forward.Cleanup();
        lights.Dispose();
        casters.Dispose();
        EngineFixture::TearDown();
    }

    void Run() {
        data.visibleLights = lights.AsArray();
        data.capsuleShadowCasters = casters.AsArray();
        if (data.additionalLightsCount == 0) data.additionalLightsCount = lights.Length();
        forward.PreSetup(*camera, data);
        auto* buffer = new Engine::CommandBuffer("Test Lights");
        forward.SetupLights(*buffer, *camera, data);
        Engine::Graphics::ExecuteCommandBuffer(*buffer);
        buffer->Release();
    }

    uint32_t ZBinWord(int view, int bin, int word) const {
        return forward.zBins()[(view * forward.binCount() + bin) * (2 + forward.wordsPerTile()) + word];
    }
    uint32_t TileWord(int view, int x, int y, int word = 0) const {
        const auto res = forward.tileResolution();
        return forward.tileMasks()[((view * res.y + y) * res.x + x) * forward.wordsPerTile() + word];
    }
    // The tile grid's first words, top row first, one digit per tile.
    std::vector<std::string> TileGrid(int view = 0) const {
        std::vector<std::string> rows;
        const auto res = forward.tileResolution();
        for (int y = res.y - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < res.x; ++x) row += std::to_string(TileWord(view, x, y));
            rows.push_back(row);
        }
        return rows;
    }
    // Bins holding `bit`, as first..last runs.
    std::vector<std::pair<int, int>> BinRuns(int bit, int view = 0) const {
        std::vector<std::pair<int, int>> runs;
        for (int b = 0; b < forward.binCount(); ++b) {
            const bool set = (ZBinWord(view, b, 2 + bit / 32) >> (bit % 32)) & 1u;
            if (!set) continue;
            if (!runs.empty() && runs.back().second == b - 1)
                runs.back().second = b;
            else
                runs.emplace_back(b, b);
        }
        return runs;
    }
    static Vector4 GlobalVector(const char* name) {
        Vector4 value{-9, -9, -9, -9};
        Engine::Shader::globals().TryGetVector(Engine::Shader::PropertyToID(name), value);
        return value;
    }
    static Engine::ComputeBuffer* GlobalBuffer(const char* name) {
        Engine::Handle<Engine::Object> value;
        Engine::Shader::globals().TryGetBuffer(Engine::Shader::PropertyToID(name), value);
        return dynamic_cast<Engine::ComputeBuffer*>(value.Get());
    }

    Engine::SceneObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::NativeList<Engine::VisibleLight> lights;
    Engine::NativeList<CapsuleShadowCaster> casters;
    LightData data;
    ForwardLights forward;
};

} // namespace

// A 64 × 64 camera at the origin looking along +z, 90° field of view, near 1, far 16: 8 px tiles, 8 × 8
// tiles, one mask word (two items), bins of 3 words, scale 4096 / (log2 16 × 3) = 341.33, 1365 bins.
// A point light of range 1 at depth 4 spans depths 3..5: bins log2(3) × 341.33 = 541.0 to log2(5) × 341.33 =
// 792. It covers a circle of radius tan(asin(1/4)) × 32 = 8.26 px round the centre: tiles 2..5, the
// outer rows only where the circle reaches past their inner edge (columns 3..4). A capsule from x -0.5 to
// 0.5 at depth 8, radius 0.1 × 5, is tiled as a sphere of radius 1: 4.03 px, tiles 3..4 both ways;
// its depth range 7.5..8.5 gives bins 992 to 1053.
TEST_F(ForwardLightsTest, AHandWorkedCaseGivesItsDepthBinsTilesAndConstants) {
    lights.Add(MakeLight(LightType::Point, {0, 0, 4}, 1.0f));
    casters.Add(CapsuleShadowCaster{{-0.5f, 0, 8}, 0.4f, {0.5f, 0, 8}, 0.1f});
    Run();

    EXPECT_EQ(forward.lightCount(), 1);
    EXPECT_EQ(forward.wordsPerTile(), 1);
    EXPECT_EQ(forward.tileWidth(), 8);
    EXPECT_EQ(forward.tileResolution().x, 8);
    EXPECT_EQ(forward.tileResolution().y, 8);
    EXPECT_NEAR(forward.zBinScale(), 4096.0f / 12.0f, 1e-3f);
    EXPECT_FLOAT_EQ(forward.zBinOffset(), 0.0f);
    EXPECT_EQ(forward.binCount(), 1365);

    EXPECT_EQ(BinRuns(0), (std::vector<std::pair<int, int>>{{541, 792}}));
    EXPECT_EQ(BinRuns(1), (std::vector<std::pair<int, int>>{{992, 1053}}));
    struct BinCase {
        int bin;
        uint32_t lightHeader, capsuleHeader;
    };
    for (const BinCase& c : {BinCase{0, kEmptyHeader, kEmptyHeader}, BinCase{540, kEmptyHeader, kEmptyHeader},
                             BinCase{541, EncodeHeader(0, 0), kEmptyHeader}, BinCase{792, EncodeHeader(0, 0), kEmptyHeader},
                             BinCase{793, kEmptyHeader, kEmptyHeader}, BinCase{992, kEmptyHeader, EncodeHeader(1, 1)},
                             BinCase{1053, kEmptyHeader, 0x00010001u}, BinCase{1364, kEmptyHeader, kEmptyHeader}}) {
        EXPECT_EQ(ZBinWord(0, c.bin, 0), c.lightHeader) << "bin " << c.bin;
        EXPECT_EQ(ZBinWord(0, c.bin, 1), c.capsuleHeader) << "bin " << c.bin;
    }
    EXPECT_EQ(forward.zBins()[1365 * 3], 0u) << "words past the last bin stay clear";

    EXPECT_EQ(TileGrid(), (std::vector<std::string>{"00000000", "00000000", "00011000", "00133100", "00133100",
                                                    "00011000", "00000000", "00000000"}));

    // The uploaded buffers carry the same words, and the constants describe the layout.
    ASSERT_NE(GlobalBuffer("urp_ZBins"), nullptr);
    EXPECT_EQ(GlobalBuffer("urp_ZBins"), forward.zBinsBuffer());
    EXPECT_EQ(forward.zBinsBuffer()->name(), "Z-Bin Buffer");
    EXPECT_EQ(forward.tileMasksBuffer()->name(), "Tile Buffer");
    const std::vector<uint32_t> uploadedTiles = GlobalBuffer("urp_Tiles")->GetData<uint32_t>();
    ASSERT_EQ(uploadedTiles.size(), 4096u);
    EXPECT_EQ(uploadedTiles[(3 * 8 + 3)], 3u);
    EXPECT_EQ(GlobalBuffer("urp_ZBins")->GetData<uint32_t>()[541 * 3], EncodeHeader(0, 0));
    const Vector4 p0 = GlobalVector("_FPParams0");
    EXPECT_NEAR(p0.x, 341.333f, 1e-3f);
    EXPECT_FLOAT_EQ(p0.y, 0.0f);
    EXPECT_EQ(p0.z, 1.0f);
    EXPECT_EQ(p0.w, 0.0f);
    EXPECT_EQ(GlobalVector("_FPParams1"), Vector4(8, 8, 8, 1));
    EXPECT_EQ(GlobalVector("_FPParams2"), Vector4(1365, 64, 0, 0));
    EXPECT_EQ(GlobalVector("_MainLightPosition"), Vector4(0, 0, 1, 0)) << "no main light: the defaults";
    EXPECT_EQ(GlobalVector("_MainLightColor"), Vector4(0, 0, 0, 1));
    EXPECT_EQ(GlobalVector("_AdditionalLightsCount"), Vector4(0, 0, 0, 0));
    float maxDistance = 0.0f;
    EXPECT_TRUE(Engine::Shader::globals().TryGetFloat(Engine::Shader::PropertyToID("_CapsuleShadowMaxDistance"), maxDistance));
    EXPECT_EQ(maxDistance, 5.0f);

    using ShaderLight = Verrin::ForwardRendering::ShaderLibrary::ShaderInput::LightData;
    ASSERT_NE(GlobalBuffer("_AdditionalLightsBuffer"), nullptr);
    const ShaderLight light = GlobalBuffer("_AdditionalLightsBuffer")->GetData<ShaderLight>().at(0);
    EXPECT_EQ(light.position, Vector4(0, 0, 4, 1));
    EXPECT_EQ(light.color, Vector4(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_NEAR(light.attenuation.x, 1.0f, 1e-6f);
    EXPECT_NEAR(light.attenuation.y, 1.0f / 0.36f, 1e-4f) << "fade from 80 % of the range";
    EXPECT_EQ(light.spotDirection, Vector4(0, 0, 1, 0)) << "a point light keeps the default direction";
    ASSERT_NE(GlobalBuffer("_AdditionalLightsIndices"), nullptr);
    const CapsuleShadowCaster uploaded = GlobalBuffer("_CapsuleShadowCasters")->GetData<CapsuleShadowCaster>().at(0);
    EXPECT_EQ(uploaded.EndPosition, Vector3(0.5f, 0, 8));
    EXPECT_FLOAT_EQ(uploaded.Radius, 0.1f) << "uploaded as given; the multiplier is its own global";
}

// No lights and no casters: no mask words, the smallest tiles, (4096 / 2) bins all empty.
TEST_F(ForwardLightsTest, WithNothingToBinEveryHeaderIsEmptyAndNoMaskHasABit) {
    camera->SetClipPlanes(0.3f, 1000.0f);
    Run();
    EXPECT_EQ(forward.wordsPerTile(), 0);
    EXPECT_EQ(forward.tileWidth(), 8);
    EXPECT_GE(forward.binCount(), 2047);
    EXPECT_LE(forward.binCount(), 2048);
    for (int b = 0; b < forward.binCount(); ++b) {
        ASSERT_EQ(ZBinWord(0, b, 0), kEmptyHeader) << b;
        ASSERT_EQ(ZBinWord(0, b, 1), kEmptyHeader) << b;
    }
    for (int w = 0; w < ForwardLights::MaxTileWords; ++w) ASSERT_EQ(forward.tileMasks()[w], 0u);
    EXPECT_EQ(GlobalVector("_AdditionalLightsCount"), Vector4(0, 0, 0, 0));
    EXPECT_EQ(GlobalBuffer("_CapsuleShadowCasters"), nullptr) << "no caster, no buffer bound";
}

// The tile width is the smallest power-of-two multiple of 8 whose masks fit 4096 words.
TEST_F(ForwardLightsTest, TheTileWidthDoublesUntilTheMasksFit) {
    struct Case {
        int items, width, height;
        bool stereo;
        int tileWidth, across, down;
    };
    for (const Case& c : {Case{0, 1920, 1080, false, 8, 240, 135}, Case{1, 64, 64, false, 8, 8, 8},
                          Case{32, 1920, 1080, false, 32, 60, 34}, Case{33, 1920, 1080, false, 32, 60, 34},
                          Case{33, 1920, 1080, true, 64, 30, 17}, Case{65, 1920, 1080, false, 64, 30, 17}}) {
        Engine::Screen::SetResolution(c.width, c.height);
        camera->SetStereoEnabled(c.stereo);
        lights.Clear();
        casters.Clear();
        for (int i = 0; i < c.items; ++i) lights.Add(MakeLight(LightType::Point, {0, 0, 5.0f + i * 0.1f}, 0.5f));
        data.additionalLightsCount = 0;
        Run();
        const std::string label = std::to_string(c.items) + " items, " + (c.stereo ? "stereo" : "mono");
        EXPECT_EQ(forward.wordsPerTile(), (c.items + 31) / 32) << label;
        EXPECT_EQ(forward.tileWidth(), c.tileWidth) << label;
        EXPECT_EQ(forward.tileResolution().x, c.across) << label;
        EXPECT_EQ(forward.tileResolution().y, c.down) << label;
        const int viewCount = c.stereo ? 2 : 1;
        EXPECT_LE(forward.binCount() * (2 + forward.wordsPerTile()), 4096 / viewCount) << label;
    }
}

// Directional lights at the head of the list are counted apart and are no items; one further down the
// list is an item with an empty depth range and no tiles. A light behind the camera lands in no bin.
TEST_F(ForwardLightsTest, LightKindsAndPlacesThatBinNowhere) {
    lights.Add(MakeLight(LightType::Directional, {0, 0, 0}, 1.0f));
    lights.Add(MakeLight(LightType::Point, {0, 0, -6}, 2.0f));
    lights.Add(MakeLight(LightType::Directional, {0, 0, 4}, 1.0f));
    lights.Add(MakeLight(LightType::Area, {0, 0, 4}, 1.0f));
    lights.Add(MakeLight(LightType::Point, {0, 0, 4}, 1.0f));
    Run();
    EXPECT_EQ(forward.directionalLightCount(), 1);
    EXPECT_EQ(forward.lightCount(), 4);
    EXPECT_EQ(GlobalVector("_FPParams0").w, 1.0f);
    EXPECT_TRUE(BinRuns(0).empty()) << "behind the camera: both depths clamp to 0";
    EXPECT_TRUE(BinRuns(1).empty()) << "directional past the head";
    EXPECT_TRUE(BinRuns(2).empty()) << "area light";
    EXPECT_EQ(BinRuns(3), (std::vector<std::pair<int, int>>{{541, 792}})) << "the point light is item 3";
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(TileWord(0, x, y) & 0b110u, 0u) << "no tiles for lights that are not point or spot";
            EXPECT_EQ((TileWord(0, x, y) >> 3) & 1u, (x >= 2 && x <= 5 && y >= 3 && y <= 4) ||
                                                         (x >= 3 && x <= 4 && (y == 2 || y == 5)) ? 1u : 0u);
        }
}

// A spot light's tiles follow its cone: aimed right it lights the right of the screen only; aimed at the
// camera from in front with the camera inside its cone (no side lines), it still covers the middle.
TEST_F(ForwardLightsTest, SpotLightsAreTiledByTheirCone) {
    // 45° wide, at depth 6, aimed along +x with a range of 4: the cone runs from x 0.5 to 4.5 at depth 6,
    // from tile 4 rightwards.
    lights.Add(MakeLight(LightType::Spot, {0.5f, 0, 6}, 4.0f, 45.0f, Engine::Quaternion::Euler(0, 90, 0)));
    // Aimed back at the camera from depth 10, range 12: the camera is inside the cone.
    lights.Add(MakeLight(LightType::Spot, {0, 0, 10}, 12.0f, 60.0f, Engine::Quaternion::Euler(0, 180, 0)));
    Run();
    int rightTiles = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool lit = TileWord(0, x, y) & 1u;
            if (lit) ++rightTiles;
            EXPECT_FALSE(lit && x < 4) << "tile " << x << ", " << y << " is left of the light";
        }
    EXPECT_GT(rightTiles, 0);
    EXPECT_TRUE(TileWord(0, 4, 4) & 1u) << "the apex tile";
    EXPECT_TRUE(TileWord(0, 6, 4) & 1u) << "along the cone";
    EXPECT_FALSE(TileWord(0, 4, 7) & 1u) << "far above the cone";
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_TRUE(TileWord(0, x, y) & 2u) << "the enclosing cone covers the view";
    // The depth range of the right-aimed cone stays about its apex depth 6 (± the base radius).
    const auto runs = BinRuns(0);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, Verrin::ForwardRendering::Math::ToInt(std::log2(6.0f - 4.0f * std::sin(0.3927f)) * 4096.0f / 12.0f));
}

// Every point of a light's or a capsule's volume that the camera sees lies in a tile and a depth bin
// with its bit: sampled for point and spot lights and capsules of many poses, sizes and places, some
// crossing the near plane or the screen's edges, through a perspective and an orthographic camera.
TEST_F(ForwardLightsTest, TheTilesAndBinsCoverEveryVisiblePointOfEachItem) {
    const auto covered = [this](int item, Vector3 world) {
        Vector3 v = camera->worldToCameraMatrix().MultiplyPoint(world);
        v.z = -v.z;
        if (v.z < camera->nearClipPlane() || v.z > camera->farClipPlane()) return true;
        const bool ortho = camera->orthographic();
        const float scale = ortho ? 0.5f / camera->orthographicSize() : 0.5f;
        const float tx = ((ortho ? v.x : v.x / v.z) * scale + 0.5f) * 8.0f;
        const float ty = ((ortho ? v.y : v.y / v.z) * scale + 0.5f) * 8.0f;
        if (tx < 0 || ty < 0 || tx >= 8 || ty >= 8) return true;
        const int bin = Verrin::ForwardRendering::Math::ToInt((ortho ? v.z : std::log2(v.z)) * forward.zBinScale() +
                                                              forward.zBinOffset());
        if (bin < 0 || bin >= forward.binCount()) return false;
        const bool inBin = ((ZBinWord(0, bin, 2 + item / 32) >> (item % 32)) & 1u) != 0;
        return inBin && ((TileWord(0, static_cast<int>(tx), static_cast<int>(ty), item / 32) >> (item % 32)) & 1u) != 0;
    };
    for (uint32_t round = 0; round < 12; ++round) {
        // The last rounds look through an orthographic camera 8 m across.
        camera->SetOrthographic(round >= 8);
        camera->SetOrthographicSize(4.0f);
        uint32_t seed = 12345 + round * 7919;
        const auto random = [&seed](float low, float high) {
            seed = seed * 1664525u + 1013904223u;
            return low + (high - low) * static_cast<float>(seed >> 8) / 16777216.0f;
        };
        lights.Clear();
        casters.Clear();
        for (int i = 0; i < 32; ++i)
            lights.Add(MakeLight(i % 2 == 1 ? LightType::Spot : LightType::Point, {random(-4, 4), random(-4, 4), random(-1, 8)},
                                 random(0.5f, 4.0f), random(20, 120),
                                 Engine::Quaternion::Euler(random(-180, 180), random(-180, 180), 0)));
        for (int i = 0; i < 16; ++i) {
            const Vector3 start(random(-4, 4), random(-4, 4), random(-1, 8));
            casters.Add(CapsuleShadowCaster{start, 0.5f, start + Vector3(random(-2, 2), random(-2, 2), random(-2, 2)),
                                            random(0.02f, 0.3f)});
        }
        data.additionalLightsCount = 0;
        Run();
        for (int item = 0; item < lights.Length(); ++item) {
            const Engine::VisibleLight& light = lights.AsArray()[item];
            const Vector3 origin(light.localToWorldMatrix.m03, light.localToWorldMatrix.m13, light.localToWorldMatrix.m23);
            const Vector3 forward(light.localToWorldMatrix.m02, light.localToWorldMatrix.m12, light.localToWorldMatrix.m22);
            const float cosHalf = std::cos(light.spotAngle * 0.5f * 0.0174532925f);
            for (int s = 0; s < 2000; ++s) {
                const Vector3 offset(random(-1, 1), random(-1, 1), random(-1, 1));
                if (offset.sqrMagnitude() > 1.0f || offset.sqrMagnitude() < 1e-8f) continue;
                if (light.lightType == LightType::Spot && Vector3::Dot(offset.normalized(), forward) < cosHalf) continue;
                ASSERT_TRUE(covered(item, origin + offset * light.range))
                    << "round " << round << ", light " << item << (item % 2 == 1 ? " (spot)" : " (point)");
            }
        }
        for (int c = 0; c < casters.Length(); ++c) {
            const CapsuleShadowCaster& caster = casters.AsArray()[c];
            const float radius = caster.Radius * data.shadowsMaxDistanceMultiplier;
            for (int s = 0; s < 1000; ++s) {
                const Vector3 offset(random(-1, 1), random(-1, 1), random(-1, 1));
                if (offset.sqrMagnitude() > 1.0f) continue;
                const Vector3 onAxis = Vector3::LerpUnclamped(caster.StartPosition, caster.EndPosition, random(0, 1));
                ASSERT_TRUE(covered(lights.Length() + c, onAxis + offset * radius)) << "round " << round << ", capsule " << c;
            }
        }
    }
}

// Stereo halves the bins' budget and bins the second view with the right eye's matrices.
TEST_F(ForwardLightsTest, TheSecondViewUsesTheRightEye) {
    camera->SetStereoEnabled(true);
    // The right eye sits 2 m to the right: the light straight ahead of the left eye is left of its centre.
    camera->SetStereoViewMatrix(Engine::Camera::StereoscopicEye::Right,
                                Matrix4x4::Translate(Vector3(-2, 0, 0)) * camera->worldToCameraMatrix());
    lights.Add(MakeLight(LightType::Point, {0, 0, 4}, 1.0f));
    Run();
    EXPECT_NEAR(forward.zBinScale(), 2048.0f / 12.0f, 1e-3f);
    EXPECT_EQ(forward.binCount(), 682);
    EXPECT_EQ(BinRuns(0, 0), BinRuns(0, 1)) << "same depth from both eyes";
    EXPECT_TRUE(TileWord(0, 4, 4) & 1u);
    EXPECT_FALSE(TileWord(1, 4, 4) & 1u);
    EXPECT_TRUE(TileWord(1, 2, 4) & 1u) << "2 m left at depth 4 is a quarter of the view to the left";
}

// Nine lights: the buffer holds all nine entries, only the first eight carry data.
TEST_F(ForwardLightsTest, OnlyEightAdditionalLightsCarryData) {
    for (int i = 0; i < 9; ++i) lights.Add(MakeLight(LightType::Point, {static_cast<float>(i), 0, 8}, 1.0f));
    Run();
    using ShaderLight = Verrin::ForwardRendering::ShaderLibrary::ShaderInput::LightData;
    const std::vector<ShaderLight> uploaded = GlobalBuffer("_AdditionalLightsBuffer")->GetData<ShaderLight>();
    ASSERT_GE(uploaded.size(), 9u);
    EXPECT_EQ(uploaded[7].position, Vector4(7, 0, 8, 1));
    EXPECT_EQ(uploaded[8].position, Vector4(0, 0, 0, 0)) << "the ninth stays zero";
    EXPECT_GE(GlobalBuffer("_AdditionalLightsIndices")->count(), 9);
}

TEST_F(ForwardLightsTest, ASecondPreSetupBeforeTheChainCompletesIsRefused) {
    Engine::JobSystem::SetInlineForTests(true);
    lights.Add(MakeLight(LightType::Point, {0, 0, 4}, 1.0f));
    data.visibleLights = lights.AsArray();
    data.additionalLightsCount = 1;
    forward.PreSetup(*camera, data);
    try {
        forward.PreSetup(*camera, data);
        ADD_FAILURE() << "expected a refusal";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Forward+ jobs have not completed yet.");
    }
    auto* buffer = new Engine::CommandBuffer();
    forward.SetupLights(*buffer, *camera, data);
    buffer->Release();
    EXPECT_EQ(BinRuns(0), (std::vector<std::pair<int, int>>{{541, 792}})) << "the first chain still ran";
    Engine::JobSystem::SetInlineForTests(false);
}

// Cleanup frees the mask arrays and their buffers; the next frame makes them again.
TEST_F(ForwardLightsTest, AfterCleanupTheNextFrameMakesTheMasksAgain) {
    lights.Add(MakeLight(LightType::Point, {0, 0, 4}, 1.0f));
    Run();
    Engine::Handle<Engine::ComputeBuffer> oldTiles(forward.tileMasksBuffer());
    forward.Cleanup();
    EXPECT_FALSE(forward.zBins().IsCreated());
    EXPECT_FALSE(forward.tileMasks().IsCreated());
    EXPECT_EQ(oldTiles.Get(), nullptr);
    EXPECT_EQ(forward.zBinsBuffer(), nullptr);
    Run();
    ASSERT_NE(forward.tileMasksBuffer(), nullptr);
    EXPECT_EQ(forward.tileMasks().Length(), 4096);
    EXPECT_EQ(BinRuns(0), (std::vector<std::pair<int, int>>{{541, 792}}));
    EXPECT_EQ(GlobalBuffer("urp_Tiles"), forward.tileMasksBuffer());
}

TEST_F(ForwardLightsTest, OrthographicCamerasBinByDepthAndTileWithoutPerspective) {
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4.0f);
    camera->SetClipPlanes(1.0f, 13.0f);
    // 8 m across 8 tiles of 1 m: a light of range 0.9 at x 2 covers x 1.1..2.9, tiles 5..6, rows 3..4.
    lights.Add(MakeLight(LightType::Point, {2, 0, 5}, 0.9f));
    Run();
    // Scale 4096 / (12 × 3) = 113.78; depths 4.1..5.9 give bins 3.1 × 113.78 = 352 to 4.9 × 113.78 = 557.
    EXPECT_EQ(forward.binCount(), 1365);
    EXPECT_EQ(BinRuns(0), (std::vector<std::pair<int, int>>{{352, 557}}));
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(TileWord(0, x, 4) & 1u, x >= 5 && x <= 6 ? 1u : 0u) << x;
        EXPECT_EQ(TileWord(0, x, 3) & 1u, x >= 5 && x <= 6 ? 1u : 0u) << x;
    }
    EXPECT_EQ(TileWord(0, 6, 2), 0u) << "below the sphere";
}

} // namespace ForwardLightsTests
