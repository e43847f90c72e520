// A water surface under its collision camera, stepped frame by frame: the delayed initialisation, the
// update rhythm, the force pass, disabling and enabling, the collision camera's depth copy, the bubbles
// of boiling (also on a surface that updates at every render) and the scene-file tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraFieldTables.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/CustomRenderTexture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/testing/EngineFixture.h"
#include "packages/common/math/Range.h"
#include "packages/wave-propagation/BoilingWaterEffect.h"
#include "packages/wave-propagation/FieldTables.h"
#include "packages/wave-propagation/WavePropagation.h"
#include "packages/wave-propagation/WavePropagationCollisionCamera.h"

namespace WavePropagationTests {

using namespace Engine;
using Verrin::Common::Range;
using Verrin::WavePropagation::BoilingWaterEffect;
using Verrin::WavePropagation::BoilSettings;
using Verrin::WavePropagation::WavePropagation;
using Verrin::WavePropagation::WavePropagationCollisionCamera;

namespace {

// Seconds per frame in most tests. The delay checks count in it: nine frames reach 0.18 s, eleven
// reach 0.22 s.
constexpr float kFrame = 0.02f;

// Each test starts with one enabled but uninitialised surface. Tests step it with Frames, then
// read its force queue, its command buffer and the update zones of the two textures.
class WaterTest : public EngineTesting::EngineFixture {
protected:
    // The base fixture is set up first, and MakeWater comes last because it hands the textures,
    // camera, surface transform, quad and material created above it to the new component.
    void SetUp() override {
        EngineFixture::SetUp();
        RenderStep::EnsureInstalled();
        collision = new CustomRenderTexture(64, 64, RenderTextureFormat::ARGBHalf);
        propagation = new CustomRenderTexture(64, 64, RenderTextureFormat::ARGBHalf);
        quad = new Mesh("Quad");
        forceMaterial = new Material();
        SceneObject* cameraObject = SceneObject::Create("Collision Camera");
        cameraObject->transform().SetPosition({0.0f, -0.5f, 0.0f});
        camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographic(true);
        // Left disabled so that finding it enabled later proves the surface switched it on.
        camera->SetEnabled(false);
        surfaceObject = SceneObject::Create("Surface");
        surfaceObject->transform().SetPosition({1.0f, 0.5f, 0.0f});
        // With its centre at (1, 0.5) and a scale of 2, the surface spans x from 0 to 2 and y from
        // -0.5 to 1.5. The mapping test relies on these edges.
        surfaceObject->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        water = MakeWater();
    }

    WavePropagation* MakeWater(float updateTime = 0.0f) {
        SceneObject* object = SceneObject::Create("Water");
        // The object stays inactive until its references and interval are set, so the component is
        // first enabled with everything in place.
        object->SetActive(false);
        auto* made = object->AddComponent<WavePropagation>();
        made->SetReferences(collision, propagation, camera, &surfaceObject->transform(), quad, forceMaterial);
        made->SetUpdateTime(updateTime);
        object->SetActive(true);
        return made;
    }
    // Past the initialisation delay and its frame.
    void Initialize() {
        // Twelve frames make 0.24 s, one frame beyond the 11th, in which the initialisation
        // happens. A failed ASSERT here leaves only this helper; the calling test carries on.
        Frames(12, kFrame);
        ASSERT_TRUE(water->initialized());
    }
    // The instanced quads the force pass drew at its last rebuild.
    int DrawnForces() const {
        // Counts the matrices of the first instanced draw. A rebuild that only clears the texture
        // has no such command and gives 0.
        for (const RenderCommand& c : water->applyForcesCommandBuffer()->commands())
            if (c.kind == RenderCommandKind::DrawMeshInstanced) return static_cast<int>(c.matrices.size());
        return 0;
    }

    CustomRenderTexture* collision = nullptr;
    CustomRenderTexture* propagation = nullptr;
    Mesh* quad = nullptr;
    Material* forceMaterial = nullptr;
    Camera* camera = nullptr;
    SceneObject* surfaceObject = nullptr;
    WavePropagation* water = nullptr;
};

} // namespace

TEST_F(WaterTest, ForcesBeforeTheDelayedInitialisationAreDroppedAndTheTexturesStartFlat) {
    EXPECT_TRUE(camera->enabled()) << "the surface enables its collision camera";
    ASSERT_NE(water->appliedForcesTexture(), nullptr);
    EXPECT_EQ(water->appliedForcesTexture()->name(), "AppliedForces");
    EXPECT_EQ(water->appliedForcesTexture()->format(), RenderTextureFormat::RHalf);
    EXPECT_EQ(camera->GetCommandBuffers(CameraEvent::AfterEverything).size(), 1u);
    water->ApplyForce({0.5f, 0.5f}, 1.0f, 0.1f, 0.05f);
    EXPECT_TRUE(water->appliedForces().empty()) << "before initialisation";

    int updates = 0;
    // Added before any frame runs, so an update made during the initialisation frame would be
    // counted too.
    water->UpdateEvent.Add(Delegate<void(WavePropagation&, float)>::FromLambda(this, [&](WavePropagation&, float) { ++updates; }));
    Frames(9, kFrame); // 0.18 s
    EXPECT_FALSE(water->initialized());
    Frames(2, kFrame); // 0.22 s: initialised during the 11th frame, before its render
    ASSERT_TRUE(water->initialized());
    EXPECT_EQ(updates, 0) << "no update in the frame of the initialisation";
    // The initialisation writes the start state through one zone with its own pass on each
    // texture: pass 2 with a swap for propagation, pass 1 for collision. The next update must
    // remove the zone, or it would keep running the initial pass.
    ASSERT_EQ(propagation->updateZones().size(), 1u);
    EXPECT_EQ(propagation->updateZones()[0].passIndex, 2);
    EXPECT_TRUE(propagation->updateZones()[0].needSwap);
    EXPECT_EQ(collision->updateZones()[0].passIndex, 1);
    Frames(1, kFrame);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(propagation->updateZones().empty()) << "later updates cover the whole texture";
}

TEST_F(WaterTest, WorldPointsMapIntoSurfaceCoordinates) {
    struct Case {
        Vector3 world;
        Vector2 surface;
    };
    // The centre (1, 0.5) maps to (0.5, 0.5) and the right edge x = 2 to 1. The last point is the
    // lower left corner moved 3 along z, which must not change the result.
    for (const Case c : {Case{{1.0f, 0.5f, 0.0f}, {0.5f, 0.5f}}, Case{{2.0f, 0.5f, 0.0f}, {1.0f, 0.5f}},
                         Case{{0.0f, -0.5f, 3.0f}, {0.0f, 0.0f}}}) {
        const Vector2 at = water->WorldToSurfacePosition(c.world);
        EXPECT_NEAR(at.x, c.surface.x, 1e-6f);
        EXPECT_NEAR(at.y, c.surface.y, 1e-6f);
    }
}

// Steps per update by interval and frame length; with interval 0 each collision render is one update
// of one step told 0 seconds.
TEST_F(WaterTest, UpdatesFollowTheIntervalWithAtMostFourStepsAndDropTheRest) {
    // The expected steps are the total over all frames of a case, while told is the time passed to
    // the last update event.
    struct Case {
        float updateTime, frame;
        int frames;
        int updates, steps;
        float told;
    };
    // At interval 0.05 a 0.3 s frame has six steps due but runs four, and the event still reports
    // 0.3. A 0.12 s frame runs two steps and reports 0.12. Eight frames of 0.03125 s make 0.25 s,
    // so two updates of 0.125; these values are exact in binary, so the sums land on the interval
    // without rounding.
    for (const Case c : {Case{0.0f, 0.02f, 3, 3, 3, 0.0f}, Case{0.05f, 0.3f, 1, 1, 4, 0.3f},
                         Case{0.125f, 0.03125f, 8, 2, 2, 0.125f}, Case{0.05f, 0.12f, 1, 1, 2, 0.12f}}) {
        SCOPED_TRACE("interval " + std::to_string(c.updateTime) + ", frame " + std::to_string(c.frame));
        water->SetUpdateTime(c.updateTime);
        Initialize();
        Frames(1, kFrame);
        // A frame as long as the interval makes an update due whatever time the earlier frames
        // left over. Interval 0 uses a normal frame instead of one of zero length.
        Frames(1, c.updateTime > 0.0f ? c.updateTime : kFrame); // time runs from this update
        int updates = 0;
        // Starts at -1 because 0 is a valid reported time at interval 0; an event that never fires
        // would otherwise pass that check.
        float told = -1.0f;
        // Steps may be finished or still queued when the frames end, so both counters are summed,
        // and the difference to this value gives the steps of the case.
        const int64_t before = propagation->updateCount() + propagation->pendingUpdateCount();
        // Added only after the warm-up frames, so their updates are not counted.
        water->UpdateEvent.Add(Delegate<void(WavePropagation&, float)>::FromLambda(this, [&](WavePropagation&, float seconds) {
            ++updates;
            told = seconds;
        }));
        Frames(c.frames, c.frame);
        EXPECT_EQ(updates, c.updates);
        EXPECT_EQ(propagation->updateCount() + propagation->pendingUpdateCount() - before, c.steps);
        EXPECT_NEAR(told, c.told, 1e-4f);
        // The listener refers to locals of this loop pass, so it must be gone before they are.
        water->UpdateEvent.Clear();
        // Switching the object off and on resets the initialisation, so the next case can run
        // Initialize from the start.
        water->sceneObject().SetActive(false);
        water->sceneObject().SetActive(true);
    }
}

TEST_F(WaterTest, AnUpdateDrawsTheFirst64ForcesAndEmptiesTheQueue) {
    Initialize();
    // Force i sits at x = 0.01 * i with magnitude 1 + i, so its index can be read back from the
    // drawn data. The queue itself takes all 100; the limit of 64 applies when drawing, and the
    // other 36 are discarded with the queue.
    for (int i = 0; i < 100; ++i) water->ApplyForce({0.01f * static_cast<float>(i), 0.25f}, 1.0f + static_cast<float>(i), 0.1f, 0.05f);
    EXPECT_EQ(water->appliedForces().size(), 100u);
    Frames(1, kFrame);
    EXPECT_TRUE(water->appliedForces().empty());
    const std::vector<RenderCommand>& commands = water->applyForcesCommandBuffer()->commands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, RenderCommandKind::SetRenderTarget);
    EXPECT_EQ(commands[0].colorTargets.at(0).Get(), water->appliedForcesTexture());
    EXPECT_EQ(commands[1].kind, RenderCommandKind::ClearRenderTarget);
    EXPECT_EQ(commands[1].backgroundColor, Color(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_EQ(DrawnForces(), 64);
    const RenderCommand& draw = commands[2];
    EXPECT_EQ(draw.pass, 0);
    // The 11th force, at (0.1, 0.25) with radius 0.1, below the camera at (0, -0.5, 0).
    const Vector3 centre = draw.matrices[10].MultiplyPoint(Vector3::zero());
    EXPECT_NEAR(centre.x, 0.1f - 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, -0.5f + 0.25f - 0.5f, 1e-5f);
    EXPECT_NEAR(centre.z, 0.2f, 1e-5f);
    const std::vector<Vector4> vectors = draw.properties.GetVectorArray("_AppliedForce");
    ASSERT_EQ(vectors.size(), 64u);
    // The vector carries the magnitude, 1 + 10 = 11, and the start of the fade, 0.05. The radius
    // is not in it.
    EXPECT_EQ(vectors[10], Vector4(11.0f, 0.05f, 0.0f, 0.0f));

    // Once the forces stop, one rebuild clears the texture; then it is left alone.
    Frames(1, kFrame);
    EXPECT_EQ(DrawnForces(), 0);
    // One command fewer than with forces: the draw is left out while target and clear remain.
    EXPECT_EQ(water->applyForcesCommandBuffer()->sizeInCommands(), 3);
}

TEST_F(WaterTest, DisablingUndoesEnablingAndEnablingStartsOver) {
    Initialize();
    // A handle reads as null once its object is destroyed, so the release can be checked without
    // touching a dead pointer.
    Handle<RenderTexture> forces(water->appliedForcesTexture());
    water->SetEnabled(false);
    EXPECT_FALSE(water->initialized());
    EXPECT_FALSE(camera->enabled());
    EXPECT_TRUE(camera->replacementShader().empty());
    EXPECT_TRUE(camera->GetCommandBuffers(CameraEvent::AfterEverything).empty());
    // The release is checked after a full frame, not directly after the disabling.
    Frames(1, kFrame);
    EXPECT_TRUE(forces.IsNull()) << "the force texture is released";
    water->SetEnabled(true);
    EXPECT_FALSE(water->initialized()) << "the delay runs again";
    // Needs the full delay again, and the single buffer checked next shows that enabling twice
    // does not attach a second one.
    Initialize();
    EXPECT_EQ(camera->GetCommandBuffers(CameraEvent::AfterEverything).size(), 1u);
}

// A camera switched off released its buffer; switched on again it builds a new one.
TEST_F(WaterTest, TheCollisionCameraCopiesDepthAgainAfterBeingSwitchedOffAndOn) {
    auto* copy = camera->sceneObject().AddComponent<WavePropagationCollisionCamera>();
    ASSERT_NE(copy->commandBuffer(), nullptr);
    // The second round repeats the checks on the buffer built by the re-enabling at the end of the
    // first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::vector<CommandBuffer*> attached = camera->GetCommandBuffers(CameraEvent::AfterForwardOpaque);
        ASSERT_EQ(attached.size(), 1u);
        // The component's buffer is asked for again in each round, since a pointer kept from the
        // first would refer to the released one.
        EXPECT_EQ(attached[0], copy->commandBuffer());
        EXPECT_EQ(attached[0]->commands().at(0).kind, RenderCommandKind::GetTemporaryRT);
        EXPECT_EQ(attached[0]->commands().at(0).nameId, Shader::PropertyToID("_WavePropagationCollisionDepth"));
        // Only the Depth bit is compared, so other bits of the mode do not affect the result.
        EXPECT_EQ(camera->depthTextureMode() & DepthTextureMode::Depth, DepthTextureMode::Depth);
        copy->SetEnabled(false);
        EXPECT_TRUE(camera->GetCommandBuffers(CameraEvent::AfterForwardOpaque).empty());
        EXPECT_EQ(camera->depthTextureMode() & DepthTextureMode::Depth, DepthTextureMode::None);
        copy->SetEnabled(true);
    }
}

TEST_F(WaterTest, BubblesGrowPushAndLeaveAlsoOnASurfaceThatUpdatesEveryRender) {
    // Ranges with equal ends take the chance out of size, lifetime and rate. Only the positions
    // may still vary, and they are checked by a bound.
    BoilSettings settings;
    settings.RadiusRange = Range(0.1f, 0.1f);
    settings.LifetimeRange = Range(0.2f, 0.2f);
    settings.MagnitudeRange = Range(2.0f, 2.0f);
    settings.StartFade = 0.03f;
    settings.RateRange = Range(0.1f, 0.1f);
    // 0.04 is two frames per update, and 0 is an update at each render, whose event reports 0
    // seconds. Bubbles must therefore age and appear without relying on the reported time alone.
    for (const float updateTime : {0.04f, 0.0f}) {
        SCOPED_TRACE("interval " + std::to_string(updateTime));
        water->SetUpdateTime(updateTime);
        Initialize();
        SceneObject* object = SceneObject::Create("Boil");
        object->SetActive(false);
        auto* boil = object->AddComponent<BoilingWaterEffect>();
        boil->SetWavePropagation(water);
        boil->SetBoilSettings(settings);
        object->SetActive(true);
        std::vector<float> magnitudes;
        water->UpdateEvent.Add(Delegate<void(WavePropagation&, float)>::FromLambda(this, [&](WavePropagation& w, float) {
            magnitudes.clear();
            for (const auto& f : w.appliedForces()) magnitudes.push_back(f.Magnitude);
        }));
        Frames(100, kFrame); // 2 s: a bubble every 0.1 s, each living 0.2 s
        // A life of 0.2 s at one bubble per 0.1 s keeps about two alive; the third allows for a
        // birth and a removal falling in different updates.
        EXPECT_LE(boil->bubbles().size(), 3u) << "bubbles leave as fast as they come";
        EXPECT_GE(boil->bubbles().size(), 1u);
        for (const auto& bubble : boil->bubbles()) {
            EXPECT_LT(bubble.ElapsedLife(), 1.0f);
            const Vector2 from = bubble.position() - Vector2(0.5f, 0.5f);
            // Surface coordinates run from 0 to 1, so a disc of radius 0.5 around (0.5, 0.5) just
            // touches the four edges.
            EXPECT_LE(from.magnitude(), 0.5f + 1e-6f) << "inside the inscribed disc";
        }
        water->UpdateEvent.Clear();
        // Destroyed at once, so that the next interval starts with no bubbles from this one.
        Object::DestroyImmediate(object);
        water->sceneObject().SetActive(false);
        water->sceneObject().SetActive(true);
    }
    EXPECT_EQ(BoilSettings::Zero().RateRange.max, 0.0f);
}

TEST_F(WaterTest, ABubblePushesWithItsElapsedLife) {
    water->SetUpdateTime(0.05f);
    Initialize();
    SceneObject* object = SceneObject::Create("Boil");
    object->SetActive(false);
    auto* boil = object->AddComponent<BoilingWaterEffect>();
    boil->SetWavePropagation(water);
    BoilSettings settings;
    settings.RadiusRange = Range(0.2f, 0.2f);
    settings.LifetimeRange = Range(0.5f, 0.5f);
    settings.MagnitudeRange = Range(4.0f, 4.0f);
    // Differs from the radius of 0.2, so a mix-up of the two would show in the last check.
    settings.StartFade = 0.1f;
    settings.RateRange = Range(100.0f, 100.0f); // one bubble
    boil->SetBoilSettings(settings);
    object->SetActive(true);
    std::vector<Verrin::WavePropagation::AppliedForce> seen;
    // Added after the bubble's listener, so it sees the forces of this update.
    water->UpdateEvent.Add(Delegate<void(WavePropagation&, float)>::FromLambda(this, [&](WavePropagation& w, float) {
        // Takes a copy, because the force pass empties the queue before the frame is over.
        seen = w.appliedForces();
    }));
    Frames(10, kFrame); // updates at 0.06 s, 0.12 s, 0.18 s after the interval is reached
    ASSERT_EQ(boil->bubbles().size(), 1u);
    ASSERT_EQ(seen.size(), 1u);
    // Read after the last frame but compared with the forces of the last update, so the check
    // requires that the bubble does not age between updates.
    const float e = boil->bubbles()[0].ElapsedLife();
    EXPECT_GT(e, 0.0f);
    // Magnitude and radius grow with the elapsed fraction of life: at 0.25 they would be 1.0 and
    // 0.05. The start of the fade stays at its set value.
    EXPECT_NEAR(seen[0].Magnitude, 4.0f * e, 1e-5f);
    EXPECT_NEAR(seen[0].Radius, 0.2f * e, 1e-5f);
    EXPECT_NEAR(seen[0].StartFadeRadius, 0.1f, 1e-6f);
}

TEST_F(WaterTest, SceneFilesPlaceASurfaceWithItsCameraAndBubbles) {
    // Both tables are registered before the text is read, as it names fields of the camera and of
    // the wave components.
    RegisterCameraFieldTables();
    Verrin::WavePropagation::RegisterWavePropagationFieldTables();
    // The ids tie the parts together: "cam" is the camera component, "wave" the surface that the
    // bubbles push, and "pond" the object whose own transform serves as the surface. The camera is
    // disabled here, so its enabled state below must come from the surface.
    const std::string text = R"({ "scene": "Pond", "objects": [
        { "name": "Depth", "id": "depth", "components": [ { "type": "Engine.Camera", "id": "cam", "enabled": false },
            { "type": "Verrin.WavePropagation.WavePropagationCollisionCamera" } ] },
        { "name": "Pond", "id": "pond", "components": [
            { "type": "Verrin.WavePropagation.WavePropagation", "id": "wave", "fields": { "_updateTime": 0.05,
                "_REF_depthCollisionCamera": {"component": "cam"}, "_REF_localSurfaceTransform": "pond", "_REF_depthOnlyShader": "Hidden/Depth Only",
                "_delayInitializeTime": 0.1 } },
            { "type": "Verrin.WavePropagation.BoilingWaterEffect", "fields": { "_REF_wavePropagation": {"component": "wave"},
                "_bubbleRateMultiplier": 2, "_boilSettings": { "RadiusRange": [0.05, 0.1], "LifetimeRange": [1, 2],
                "MagnitudeRange": [1, 2], "StartFade": 0.02, "RateRange": [0.5, 1] } } } ] } ] })";
    auto plan = SceneReader::ReadScene(text, "pond.json", {});
    // Each read error is reported without stopping, so a broken file lists them all before the
    // next line ends the test.
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    ASSERT_TRUE(plan->ok());
    Scene& scene = SceneManager::CreateScene("Pond");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    auto* pond = SceneObject::Find("Pond")->GetComponent<WavePropagation>();
    auto* boil = SceneObject::Find("Pond")->GetComponent<BoilingWaterEffect>();
    auto* depth = SceneObject::Find("Depth")->GetComponent<Camera>();
    EXPECT_NEAR(pond->UpdateTime(), 0.05f, 1e-6f);
    EXPECT_TRUE(depth->enabled());
    EXPECT_EQ(depth->replacementShader(), "Hidden/Depth Only");
    EXPECT_NEAR(boil->BubbleRateMultiplier(), 2.0f, 1e-6f);
    EXPECT_NEAR(boil->boilSettings().RateRange.max, 1.0f, 1e-6f);
    // Eight frames make 0.16 s, past the file's delay of 0.1 s but short of the 0.18 s at which a
    // surface with the default delay is still uninitialised. The check therefore fails if the
    // field is ignored.
    Frames(8, kFrame);
    EXPECT_TRUE(pond->initialized());
}

} // namespace WavePropagationTests
