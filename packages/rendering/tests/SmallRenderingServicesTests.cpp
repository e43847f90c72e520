/*
 * Exercises a group of small rendering services and checks what they leave in shader globals,
 * renderer masks, property blocks, transforms, cameras and the log. Much of that state is static,
 * so the fixtures reset it around each test. Components are created on scene objects, then woken,
 * edited, stepped by frames or destroyed, and small helpers read the result back from where a
 * shader or the engine would find it. The recording-camera tests build their own scene, clock and
 * injection context, because the pooled camera is made through them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "engine/testing/EngineFixture.h"
#include "packages/rendering/BakedLightModifier.h"
#include "packages/rendering/FieldTables.h"
#include "packages/rendering/GPUGrids.h"
#include "packages/rendering/MirrorAverage.h"
#include "packages/rendering/RenderingLayers.h"
#include "packages/rendering/ResetShaderTime.h"
#include "packages/rendering/ShaderWarmup.h"
#include "packages/rendering/VideoRecordingModeManager.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Shader;
using Verrin::Rendering::BakedLightModifier;
using Verrin::Rendering::PlatformSpecificColor;
using Verrin::Rendering::RenderingLayers;
using Verrin::Rendering::RenderingLayersExtensions;
using Verrin::Rendering::ResetShaderTime;
using Verrin::Rendering::VideoRecordingModeManager;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;

// The value starts at -1, so a global that was never set reads as -1 and not as a plausible
// brightness of 0. The wake test relies on this.
float GlobalFloat(const char* name) {
    float value = -1.0f;
    Shader::globals().TryGetFloat(Shader::PropertyToID(name), value);
    return value;
}

// The channels start at -1, which no test here sets, so an unwritten global cannot pass for black
// or white.
Color GlobalColor(const char* name) {
    Color value{-1, -1, -1, -1};
    Shader::globals().TryGetColor(Shader::PropertyToID(name), value);
    return value;
}

// Gives each test empty shader globals and a newly installed render step. The globals are static,
// so without the resets a tint set by one test could show up in the next.
class SmallRenderingTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Shader::ResetGlobals();
        Engine::RenderStep::Reset();
        Engine::RenderStep::EnsureInstalled();
        Verrin::Rendering::RegisterRenderingFieldTables();
    }
    void TearDown() override {
        Shader::ResetGlobals();
        Engine::RenderStep::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(SmallRenderingTest, RenderingLayerMaskOperations) {
    struct Case {
        uint32_t mask;
        RenderingLayers layers;
        bool has;
    };
    // The sums below put DungeonCulledFlag at 4 and OcclusionCulledFlag at 8, so this asks for 12.
    // A query needs all requested bits: masks 4 and 8 each fail, 12 passes. None asks for no bits,
    // so even mask 0 has it.
    const RenderingLayers culled = RenderingLayers::DungeonCulledFlag | RenderingLayers::OcclusionCulledFlag;
    const std::vector<Case> cases = {
        {0u, RenderingLayers::None, true},   {0xFFFFFFFFu, RenderingLayers::None, true}, {1u, RenderingLayers::Default, true},
        {4u, culled, false},                 {8u, culled, false},                        {12u, culled, true},
        {1u | 32u, RenderingLayers::DontHighlight, true}, {16u, RenderingLayers::WasDisabledFlag | RenderingLayers::Default, false},
    };
    auto* renderer = SceneObject::Create("Renderer")->AddComponent<Engine::MeshRenderer>();
    for (const Case& c : cases) {
        renderer->SetRenderingLayerMask(c.mask);
        EXPECT_EQ(RenderingLayersExtensions::HasRenderingLayer(*renderer, c.layers), c.has) << c.mask << " / " << static_cast<uint32_t>(c.layers);
    }

    // Each step works on the result of the one before: 1 | 12 = 13, 13 without 4 = 9, 9 | 32 = 41,
    // and 41 without 8 and 1 = 32. Bits that a call does not name must stay as they were.
    renderer->SetRenderingLayerMask(1u);
    RenderingLayersExtensions::AddRenderingLayer(*renderer, culled);
    EXPECT_EQ(renderer->renderingLayerMask(), 13u);
    RenderingLayersExtensions::RemoveRenderingLayer(*renderer, RenderingLayers::DungeonCulledFlag);
    EXPECT_EQ(renderer->renderingLayerMask(), 9u);
    RenderingLayersExtensions::SetRenderingLayer(*renderer, RenderingLayers::DontHighlight, true);
    EXPECT_EQ(renderer->renderingLayerMask(), 41u);
    RenderingLayersExtensions::SetRenderingLayer(*renderer, RenderingLayers::OcclusionCulledFlag | RenderingLayers::Default, false);
    EXPECT_EQ(renderer->renderingLayerMask(), 32u);
}

TEST_F(SmallRenderingTest, MinimumBrightnessIsTheFifthPowerAndTheTintIsGlobal) {
    // 0.5 to the fifth power is 0.03125, while 0 and 1 are their own fifth powers.
    BakedLightModifier::SetMinBrightness(0.5f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightness"), 0.03125f);
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightnessSpecular"), 1.0f);
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightnessFinal"), 0.0f);
    // The blue channel of 2 shows that a tint above 1 reaches the global unclamped.
    BakedLightModifier::SetColor(Color{0.5f, 0.25f, 2.0f, 1.0f});
    EXPECT_EQ(GlobalColor("_BakedLightMultiplier"), (Color{0.5f, 0.25f, 2.0f, 1.0f}));
}

TEST_F(SmallRenderingTest, TheGlobalsAreNeutralBeforeTheFirstScene) {
    // Starts from values that are clearly not neutral, so the checks pass only if the hook ran and
    // overwrote them.
    BakedLightModifier::SetColor(Color{0.1f, 0.1f, 0.1f, 1.0f});
    BakedLightModifier::SetMinBrightness(1.0f, 1.0f, 1.0f);
    BakedLightModifier::RegisterLoadTimeHooks();
    Engine::RuntimeInitialize::Run(Engine::LoadType::BeforeSceneLoad);
    EXPECT_EQ(GlobalColor("_BakedLightMultiplier"), (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightness"), 0.0f);
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightnessFinal"), 0.0f);
}

TEST_F(SmallRenderingTest, TheTintOfAPlatformIsTheLastListedMatchWhileTheOverrideIsOn) {
    // One platform can match several masks: SteamVR matches both PC and Steam, QuestLink only PC,
    // and Quest2 neither, so it keeps the base colour. With the override off the list is ignored,
    // which is why SteamVR gives the base colour in the first case.
    const Color base{0.2f, 0.2f, 0.2f, 1.0f}, pc{1, 0, 0, 1}, steam{0, 1, 0, 1};
    const PlatformMask pcMask{PlatformMask::IncludeExclude::Include, Platform::PC};
    const PlatformMask steamMask{PlatformMask::IncludeExclude::Include, Platform::Steam};
    const std::vector<PlatformSpecificColor> list = {{pc, pcMask}, {steam, steamMask}};
    struct Case {
        bool overrideOn;
        Platform platform;
        Color tint;
    };
    const std::vector<Case> cases = {
        {false, Platform::SteamVR, base}, {true, Platform::Quest2, base}, {true, Platform::QuestLink, pc},
        {true, Platform::SteamVR, steam}, // on both lists: the later wins
    };
    auto* modifier = SceneObject::Create("Light")->AddComponent<BakedLightModifier>();
    modifier->SetColorField(base);
    for (const Case& c : cases) {
        modifier->SetPlatformSpecificColors({list, c.overrideOn});
        EXPECT_EQ(modifier->TintFor(c.platform), c.tint) << c.overrideOn << " " << static_cast<int>(c.platform);
    }
}

TEST_F(SmallRenderingTest, TheModifierAppliesOnWakeAndEditAndResetsWhenDestroyed) {
    SceneObject* object = SceneObject::Create("Light");
    // Deactivated before the component is added, so it does not wake yet and its fields can be
    // filled first.
    object->SetActive(false);
    auto* modifier = object->AddComponent<BakedLightModifier>();
    modifier->SetColorField(Color{0.5f, 0.5f, 0.5f, 1.0f});
    modifier->SetMinBrightnessFields(0.5f, 2.0f, -1.0f); // kept within 0 .. 1
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightness"), -1.0f) << "nothing is applied before the component wakes";

    // Waking applies all the fields at once. Of the brightness values 0.5, 2 and -1, the first
    // becomes 0.03125 and the others are clamped to 1 and 0.
    object->SetActive(true);
    EXPECT_EQ(GlobalColor("_BakedLightMultiplier"), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightness"), 0.03125f);
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightnessSpecular"), 1.0f);
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightnessFinal"), 0.0f);

    // Once the component is awake, an edit reaches the global at once, with no frame in between.
    modifier->SetColorField(Color{2, 2, 2, 1});
    EXPECT_EQ(GlobalColor("_BakedLightMultiplier"), (Color{2, 2, 2, 1}));

    // The reset to white and 0 keeps a tint from outliving its light. DestroyImmediate makes it
    // happen before the next line.
    Engine::Object::DestroyImmediate(object);
    EXPECT_EQ(GlobalColor("_BakedLightMultiplier"), (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightness"), 0.0f);
}

TEST_F(SmallRenderingTest, TheModifierLoadsFromATemplateFile) {
    // The base colour and the override colour differ on purpose: the red global below shows that
    // the platform list was read and won over _color.
    const auto result = Engine::TemplateLibrary::LoadText(R"({
      "format": 1, "template": "tinted-light",
      "root": {"name": "Tinted", "components": [{"type": "Verrin.WildWeave.BakedLightModifier", "fields": {
        "_color": [0.5, 0.6, 0.7, 1],
        "_platformSpecificColors": {"_shouldOverride": true, "_value": [
          {"_color": [1, 0, 0, 1], "_platformMask": {"Type": "Include", "Platforms": []}}]},
        "_minBrightness": 0.5, "_minBrightnessSpecular": 1, "_minBrightnessFinal": 0}}]}})",
                                                          "tinted-light.json");
    ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front().message);
    SceneObject* instance = Engine::Instantiate(*Engine::TemplateLibrary::Find("tinted-light"));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(GlobalColor("_BakedLightMultiplier"), (Color{1, 0, 0, 1})) << "with no platform provider the platform is unknown (0), which every include mask holds";
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightness"), 0.03125f);
    EXPECT_FLOAT_EQ(GlobalFloat("_MinBrightnessSpecular"), 1.0f);
}

// A main camera at the origin looking along +z, and a shader clock on a renderer in front of it.
class ResetShaderTimeTest : public SmallRenderingTest {
protected:
    void SetUp() override {
        SmallRenderingTest::SetUp();
        camera = SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        camera->sceneObject().SetTag("MainCamera");
        // These two calls hook OnBeforeCameraRender to the cameras' pre-render event. Without them
        // the clocks would stand still.
        ResetShaderTime::RegisterLoadTimeHooks();
        Engine::RuntimeInitialize::Run(Engine::LoadType::AfterSceneLoad);
    }
    // The default position is five units in front of the camera, so the clock is visible. The
    // renderer beside it is needed twice: its visibility starts and stops the clock, and its
    // property block receives the time.
    ResetShaderTime* MakeClock(const std::string& name, Engine::Vector3 at = {0, 0, 5}) {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetPosition(at);
        object->AddComponent<Engine::MeshRenderer>();
        return object->AddComponent<ResetShaderTime>();
    }
    static float ShaderTime(const ResetShaderTime* clock) {
        Engine::MaterialPropertyBlock block;
        clock->GetComponent<Engine::Renderer>()->GetPropertyBlock(block);
        return block.GetFloat("_ResetTime");
    }
    Engine::Camera* camera = nullptr;
};

// Enabled clocks sit in one static list, and each knows its slot. Removing one moves the last
// clock into the gap instead of shifting the rest, so order is not kept but at most one index
// changes.
TEST_F(ResetShaderTimeTest, DisablingSwapsTheLastIntoTheFreedSlot) {
    struct Case {
        int disable;
        std::vector<std::string> after; // by slot
    };
    const std::vector<Case> cases = {
        {2, {"A", "B"}},      // the last: nothing moves
        {0, {"C", "B"}},      // the first: the last takes slot 0
        {1, {"A", "C"}},
    };
    for (const Case& c : cases) {
        std::vector<ResetShaderTime*> clocks = {MakeClock("A"), MakeClock("B"), MakeClock("C")};
        clocks[static_cast<std::size_t>(c.disable)]->SetEnabled(false);
        const auto& instances = ResetShaderTime::Instances();
        ASSERT_EQ(instances.size(), c.after.size());
        for (std::size_t slot = 0; slot < instances.size(); ++slot) {
            EXPECT_EQ(instances[slot]->sceneObject().name(), c.after[slot]) << "disabling " << c.disable;
            // The stored index must follow the move. If C still held 2 after taking slot 0, it
            // would point past the end of a two-entry list.
            EXPECT_EQ(instances[slot]->Index(), static_cast<int>(slot));
        }
        // One of the three is already disabled, so destroying it must not take out another clock's
        // slot. The static list has to be empty before the next case counts its slots.
        for (ResetShaderTime* clock : clocks) Engine::Object::DestroyImmediate(&clock->sceneObject());
        EXPECT_TRUE(ResetShaderTime::Instances().empty());
    }
}

TEST_F(ResetShaderTimeTest, TheClockRunsOnScreenAndRestartsAfterLeavingIt) {
    ResetShaderTime* clock = MakeClock("Rune");
    clock->SetTimeMultiplier(2.0f);
    // The first frame only makes the renderer visible, and time counts from the next one. Each
    // counted frame adds 0.02 * 2 = 0.04, so two more give 0.08.
    Frames(1); // seen from here on
    EXPECT_FLOAT_EQ(clock->Time(), 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(clock->Time(), 0.08f);
    EXPECT_FLOAT_EQ(ShaderTime(clock), 0.08f);

    clock->transform().SetPosition({0, 0, -5}); // behind the camera
    Frames(2);
    EXPECT_FLOAT_EQ(clock->Time(), 0.0f);
    clock->transform().SetPosition({0, 0, 5});
    // Coming back costs a frame in the same way: the first makes the clock visible again, the
    // second adds 0.04. It starts from 0, not from the earlier 0.08.
    Frames(2);
    EXPECT_FLOAT_EQ(clock->Time(), 0.04f) << "one visible frame since it came back";
    EXPECT_FLOAT_EQ(ShaderTime(clock), 0.04f);
}

TEST_F(ResetShaderTimeTest, OnlyTheMainCameraAdvancesTheClock) {
    // Without the tag the camera still renders, so the renderer counts as visible while its clock
    // stays at 0.
    camera->sceneObject().SetTag("Untagged");
    ResetShaderTime* clock = MakeClock("Rune");
    Frames(3);
    EXPECT_FLOAT_EQ(clock->Time(), 0.0f);
    EXPECT_TRUE(clock->GetComponent<Engine::Renderer>()->isVisible());

    // The hook attached once even when it runs again.
    camera->sceneObject().SetTag("MainCamera");
    // Adding and then removing the same delegate cancels out and must leave the subscription made
    // in SetUp in place. The renderer is already visible by now, so the single frame below adds a
    // full 0.02.
    Engine::Camera::onPreRender().Add(Engine::Delegate<void(Engine::Camera&)>::From(&ResetShaderTime::OnBeforeCameraRender));
    Engine::Camera::onPreRender().Remove(Engine::Delegate<void(Engine::Camera&)>::From(&ResetShaderTime::OnBeforeCameraRender));
    Frames(1);
    EXPECT_FLOAT_EQ(clock->Time(), 0.02f);
}

TEST_F(SmallRenderingTest, ShaderWarmupRunsAtStartAndIsTimed) {
    std::vector<std::string> lines;
    const auto listener = Engine::LogListener::FromLambda(this, [&lines](const Engine::LogEntry& e) { lines.push_back(e.message); });
    Engine::Log::AddListener(listener);
    // An impossible duration goes in first, so a value of 0 or more can only come from a new
    // measurement.
    Verrin::Rendering::ShaderWarmup::SetWarmupDuration(-1.0);
    const int64_t before = Shader::warmupCount();
    SceneObject::Create("Warmup")->AddComponent<Verrin::Rendering::ShaderWarmup>();
    Frames(1);
    // The listener holds a reference to the local vector, so it is removed before the checks,
    // where a failed ASSERT would leave the function early.
    Engine::Log::RemoveListener(listener);
    EXPECT_EQ(Shader::warmupCount(), before + 1);
    EXPECT_GE(Verrin::Rendering::ShaderWarmup::WarmupDuration(), 0.0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Warmed up shaders in ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" seconds"), std::string::npos);
}

TEST_F(SmallRenderingTest, MirrorAverageFollowsTheMidpoint) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    a->transform().SetPosition({0, 2, 0});
    b->transform().SetPosition({4, 0, -2});
    auto* mirror = SceneObject::Create("Mirror")->AddComponent<Verrin::Rendering::MirrorAverage>();
    mirror->transform().SetPosition({9, 9, 9});
    mirror->SetA(&a->transform());
    Frames(1);
    EXPECT_EQ(mirror->transform().position(), (Engine::Vector3{9, 9, 9})) << "stays while one end is missing";
    mirror->SetB(&b->transform());
    Frames(1);
    // The midpoint is taken per axis: (0 + 4) / 2 = 2, (2 + 0) / 2 = 1 and (0 - 2) / 2 = -1.
    EXPECT_EQ(mirror->transform().position(), (Engine::Vector3{2, 1, -1}));
    // A destroyed end counts as missing, so the mirror keeps its last position.
    Engine::Object::DestroyImmediate(a);
    Frames(1);
    EXPECT_EQ(mirror->transform().position(), (Engine::Vector3{2, 1, -1}));
}

TEST_F(SmallRenderingTest, TheGridPropertiesAndTheFrustumGridCamera) {
    EXPECT_EQ(Verrin::GPUGrids::GPUGridProperties::GridCellRanges(), Shader::PropertyToID("_GridCellRanges"));
    EXPECT_EQ(Verrin::GPUGrids::GPUGridProperties::GridSize(), Shader::PropertyToID("_GridSize"));
    EXPECT_EQ(Verrin::GPUGrids::GPUGridProperties::GridInverseMatrix(), Shader::PropertyToID("_GridInverseMatrix"));

    SceneObject* object = SceneObject::Create("Grid");
    auto* grid = object->AddComponent<Verrin::GPUGrids::CascadedFrustumGrid>();
    // An explicitly set camera wins, then the one on the same object, then null. The object's own
    // camera is added after the grid and is still found, so the lookup cannot be settled when the
    // grid is made.
    EXPECT_EQ(grid->Camera(), nullptr);
    auto* own = object->AddComponent<Engine::Camera>();
    EXPECT_EQ(grid->Camera(), own);
    auto* other = SceneObject::Create("Other")->AddComponent<Engine::Camera>();
    grid->SetCamera(other);
    EXPECT_EQ(grid->Camera(), other);
    grid->SetCascades({{{16, 9, 24}}, {{8, 4, 12}}});
    ASSERT_EQ(grid->Cascades().size(), 2u);
    EXPECT_EQ(grid->Cascades()[1].resolution.z, 12);
}

TEST_F(SmallRenderingTest, TheGPUGridFlattensCellsAndReleasesItsBuffers) {
    using Grid = Verrin::GPUGrids::GPUGrid<float>;
    Engine::Handle<Engine::ComputeBuffer> ranges;
    {
        Grid grid({4, 5, 6});
        EXPECT_EQ(grid.CellCount(), 120);
        // Cells are flattened with x running fastest, then y, then z: 1 + 4 * (2 + 5 * 3) = 69.
        // The last cell gives 3 + 4 * (4 + 5 * 5) = 119, one below the cell count.
        EXPECT_EQ(grid.GetFlattenedIndex({1, 2, 3}), 69);
        EXPECT_EQ(grid.GetFlattenedIndex({0, 0, 0}), 0);
        EXPECT_EQ(grid.GetFlattenedIndex({3, 4, 5}), 119);
        ASSERT_NE(grid.GridCellRangesBuffer(), nullptr);
        EXPECT_EQ(grid.GridCellRangesBuffer()->count(), 120);
        EXPECT_EQ(grid.GridCellRangesBuffer()->stride(), 8);
        EXPECT_EQ(grid.GridCellRanges().size(), 120u);
        EXPECT_EQ(grid.ValuesBuffer(), nullptr);
        EXPECT_TRUE(grid.LocalToWorldMatrix.isIdentity());
        // Taken while the buffer lives, so that after Dispose the handle can report it as gone,
        // where a raw pointer would dangle.
        ranges = Engine::Handle<Engine::ComputeBuffer>(grid.GridCellRangesBuffer());
        grid.Dispose();
        EXPECT_EQ(ranges.Get(), nullptr);
        // A second Dispose must do no harm, and the grid's destructor still runs after it at the
        // end of the block.
        grid.Dispose();
    }
    const Grid::GridCellRangeGPU range(3, 7);
    EXPECT_EQ(range.StartIndex, 3);
    EXPECT_EQ(range.Count, 7);
    // Each axis has to be checked by itself. The last size has two negative axes, and its product
    // is a positive 36, so a check on the cell count alone would let it through.
    for (const Engine::Vector3Int size : {Engine::Vector3Int{0, 5, 6}, Engine::Vector3Int{4, -1, 6}, Engine::Vector3Int{-2, -3, 6}})
        EXPECT_THROW(Grid{size}, Engine::ArgumentOutOfRangeException);
}

// A loaded scene with an injection context, which the pool manager makes its instances through.
class RecordingCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        // The scene has to be loaded first, because the context is registered for the active
        // scene.
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(),
                                                      std::make_shared<Engine::DI::SceneContext>(nullptr));
        Engine::ObjectTemplate* camera = Engine::ObjectTemplate::Create(VideoRecordingModeManager::SmoothCameraTemplate);
        camera->root().AddComponent<Engine::Camera>();
        // A position away from zero, so the later check for (0, 0, 0) shows that the manager
        // resets it on the spawned camera.
        camera->root().transform().SetLocalPosition({1, 2, 3});
        Engine::TemplateLibrary::Add("camera-smooth", *camera);
    }
    void TearDown() override {
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }
    // Objects passed to Destroy are gone only after the frame, so tests step once before they
    // count cameras.
    static void EndFrame() { Engine::FrameLoop::Step(0.02f); }
    // Counts by name prefix, so an instance whose name has something after the template's name
    // still matches. Going through allCameras also finds cameras that the manager no longer points
    // to.
    static int SmoothCameras() {
        int count = 0;
        for (Engine::Camera* camera : Engine::Camera::allCameras())
            if (camera->sceneObject().name().rfind(VideoRecordingModeManager::SmoothCameraTemplate, 0) == 0) ++count;
        return count;
    }
};

TEST_F(RecordingCameraTest, EnablingTwiceKeepsOneCameraAndDisablingRemovesIt) {
    VideoRecordingModeManager::SetCamera(true);
    SceneObject* first = VideoRecordingModeManager::SmoothCamera();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(VideoRecordingModeManager::IsEnabled());
    EXPECT_EQ(first->transform().localPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(first->transform().parent(), nullptr);

    VideoRecordingModeManager::SetCamera(true);
    EXPECT_EQ(VideoRecordingModeManager::SmoothCamera(), first) << "the living camera is reused";
    EXPECT_EQ(SmoothCameras(), 1);

    VideoRecordingModeManager::SetCamera(false);
    EndFrame();
    EXPECT_FALSE(VideoRecordingModeManager::IsEnabled());
    EXPECT_EQ(VideoRecordingModeManager::SmoothCamera(), nullptr);
    EXPECT_EQ(SmoothCameras(), 0) << "no camera outlives the mode";
    VideoRecordingModeManager::SetCamera(false); // nothing left to remove
    EXPECT_EQ(SmoothCameras(), 0);

    // Once removed, the next enable spawns afresh; so does one after the camera was destroyed elsewhere.
    VideoRecordingModeManager::SetCamera(true);
    SceneObject* again = VideoRecordingModeManager::SmoothCamera();
    ASSERT_NE(again, nullptr);
    // The camera goes away without the manager being told, while the mode stays on. Enabling again
    // must notice this and spawn a new one instead of keeping the old pointer.
    Engine::Object::Destroy(again);
    EndFrame();
    VideoRecordingModeManager::SetCamera(true);
    EXPECT_NE(VideoRecordingModeManager::SmoothCamera(), nullptr);
    EXPECT_EQ(SmoothCameras(), 1);
}

TEST_F(RecordingCameraTest, TheCameraSurvivesASceneLoad) {
    VideoRecordingModeManager::SetCamera(true);
    Engine::SceneManager::RegisterScene("Other", [](Engine::Scene&) {});
    // The camera was spawned while Level was active. Loading another scene must neither destroy it
    // nor bring in a second one.
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Other"));
    EndFrame();
    EXPECT_NE(VideoRecordingModeManager::SmoothCamera(), nullptr);
    EXPECT_EQ(SmoothCameras(), 1);
}

TEST_F(RecordingCameraTest, AMissingTemplateSpawnsNothing) {
    Engine::TemplateLibrary::Remove("camera-smooth");
    std::vector<std::string> warnings;
    const auto listener = Engine::LogListener::FromLambda(this, [&warnings](const Engine::LogEntry& e) {
        if (e.type == Engine::LogType::Warning) warnings.push_back(e.message);
    });
    Engine::Log::AddListener(listener);
    VideoRecordingModeManager::SetCamera(true);
    Engine::Log::RemoveListener(listener);
    // The mode counts as enabled although nothing was spawned, so IsEnabled does not promise a
    // camera and SmoothCamera can still be null.
    EXPECT_TRUE(VideoRecordingModeManager::IsEnabled());
    EXPECT_EQ(VideoRecordingModeManager::SmoothCamera(), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
}

} // namespace
