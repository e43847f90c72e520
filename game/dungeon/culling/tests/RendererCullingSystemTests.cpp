// The renderer culling system on the engine's recording renderer: zones of two sources decide a
// renderer per camera in the parallel pass each camera's pre-cull runs, zone removal keeps membership
// right, skinned renderers keep their owner's switch, and cameras are limited to three.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/ProfilerMarker.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/culling/RendererCullingSystem.h"
#include "packages/rendering/RenderingLayers.h"

namespace RendererCullingSystemTests {

using Engine::Camera;
using Engine::MeshRenderer;
using Engine::SceneObject;
using WildWeave::RendererCullingSystem;
using WildWeave::RendererState;
using WildWeave::ZoneID;

namespace {

// Two different sources, both within the allowed 0..7. The tests need a pair because zones of one
// source must all be hidden to hide a renderer, while a single fully hidden source is enough on
// its own.
constexpr uint8_t OcclusionSource = 0;
constexpr uint8_t TileSource = 1;

// Each test gets a fresh system, so zone ids start again at 1 and camera indices at 0. The helpers
// return raw pointers to components on scene objects, and the tests never delete those themselves.
class RendererCullingSystemTest : public EngineTesting::EngineFixture {
protected:
    // The engine fixture comes up first because the system subscribes to the engine's pre-cull
    // hook.
    void SetUp() override {
        EngineFixture::SetUp();
        system = std::make_unique<RendererCullingSystem>();
    }
    void TearDown() override {
        // Reverse order of SetUp: the system has to drop its subscription and its renderer handles
        // while the engine is still up.
        system.reset();
        EngineFixture::TearDown();
    }

    // The depth sets the order in which cameras render, lower first. Tests with several cameras
    // depend on it, because the last registered camera's verdict is the one left on the renderers.
    static Camera* MakeCamera(const std::string& name, float depth = 0.0f) {
        auto* camera = SceneObject::Create(name)->AddComponent<Camera>();
        camera->SetDepth(depth);
        return camera;
    }
    static MeshRenderer* MakeRenderer(const std::string& name) { return SceneObject::Create(name)->AddComponent<MeshRenderer>(); }

    // One render step: every registered camera's pre-cull runs the pass, the last camera's verdict stays.
    static void Render() { Engine::RenderStep::Run(); }

    std::unique_ptr<RendererCullingSystem> system;
};

} // namespace

// Three renderers cover the whole rule: one with a zone in each of two sources, one with two zones
// in the same source, and one with no zone.
TEST_F(RendererCullingSystemTest, ASourceHidesARendererOnlyWhenAllItsZonesOfThatSourceAreHidden) {
    Camera* camera = MakeCamera("eye");
    system->AddCamera(*camera);
    const ZoneID tileA = system->AddZone(TileSource);
    const ZoneID tileB = system->AddZone(TileSource);
    const ZoneID occlusion = system->AddZone(OcclusionSource);
    MeshRenderer* mixed = MakeRenderer("in a tile and an occlusion zone");
    MeshRenderer* twoTiles = MakeRenderer("in two tiles");
    MeshRenderer* loose = MakeRenderer("in no zone");
    ASSERT_TRUE(system->AddRendererToZone(mixed, tileA));
    ASSERT_TRUE(system->AddRendererToZone(mixed, occlusion));
    ASSERT_TRUE(system->AddRendererToZone(twoTiles, tileA));
    ASSERT_TRUE(system->AddRendererToZone(twoTiles, tileB));
    // Registers the renderer without putting it in a zone. Index 0 is a valid result, so the check
    // is for not negative.
    EXPECT_GE(system->AddRenderer(loose), 0);

    struct Case {
        bool tileAHidden, tileBHidden, occlusionHidden;
        bool mixedHidden, twoTilesHidden;
    };
    // The rows run in sequence on the same renderers, so each one also tests the change from the
    // row before. In row four, tile A and the occlusion zone are hidden: the first renderer is
    // hidden by both sources, while the second still has tile B visible and stays on. The last row
    // clears everything and so tests the way back.
    const Case cases[] = {
        {false, false, false, false, false},
        {true, false, false, true, false},  // the tile hides it though the occlusion zone shows it
        {false, false, true, true, false},  // and the other way round
        {true, false, true, true, false},
        {false, true, false, false, false}, // one visible tile of the same source is enough
        {true, true, false, true, true},
        {false, false, false, false, false}, // and back
    };
    for (const Case& c : cases) {
        // All three bits are written in every round, since a zone keeps its bit until it is set
        // again and would otherwise carry over from the previous row.
        system->SetZoneIsCulledByCamera(*camera, tileA, c.tileAHidden);
        system->SetZoneIsCulledByCamera(*camera, tileB, c.tileBHidden);
        system->SetZoneIsCulledByCamera(*camera, occlusion, c.occlusionHidden);
        Render();
        const std::string at = "A " + std::to_string(c.tileAHidden) + " B " + std::to_string(c.tileBHidden) + " O " +
                               std::to_string(c.occlusionHidden);
        // Two separate things are compared: the verdict worked out from the zones, and the switch
        // the pass actually set on the renderer. A pass that skipped a changed renderer would fail
        // only the second.
        EXPECT_EQ(system->GetRendererIsCulledByCamera(*camera, mixed), c.mixedHidden) << at;
        EXPECT_EQ(mixed->forceRenderingOff(), c.mixedHidden) << at;
        EXPECT_EQ(twoTiles->forceRenderingOff(), c.twoTilesHidden) << at;
        EXPECT_FALSE(loose->forceRenderingOff()) << at;
        EXPECT_FALSE(system->GetRendererIsCulledByCamera(*camera, loose)) << at;
    }
}

TEST_F(RendererCullingSystemTest, EachCameraBringsTheRenderersToItsOwnVerdictBeforeItRenders) {
    Camera* first = MakeCamera("first", 0.0f);
    Camera* second = MakeCamera("second", 1.0f);
    system->AddCamera(*first);
    system->AddCamera(*second);
    const ZoneID zone = system->AddZone(TileSource);
    MeshRenderer* renderer = MakeRenderer("wall");
    system->AddRendererToZone(renderer, zone);
    // Sets the bit of camera index 0 alone, so the zone's flags become 1. For the second camera,
    // index 1, the flags shifted right by one give 0, which means visible.
    system->SetZoneIsCulledByCamera(*first, zone, true);

    // What each camera sees as it is about to render: hidden for the first, shown for the second.
    std::vector<std::string> seen;
    // Samples the switch between a camera's pre-cull and its rendering, the one moment when that
    // camera's verdict must be in force. After the whole step only the last verdict could be seen.
    // The subscription is declared after the vector its callback writes to, so it is destroyed
    // first.
    Engine::Subscription before = Camera::onPreRender().Subscribe(Engine::Delegate<void(Camera&)>::FromLambda(
        this, [&](Camera& camera) { seen.push_back(camera.sceneObject().name() + (renderer->forceRenderingOff() ? " off" : " on")); }));
    std::vector<std::string> raised;
    Engine::Subscription listener = system->BeforeCullEvent().Subscribe(Engine::Delegate<void(Camera&)>::FromLambda(
        this, [&](Camera& camera) { raised.push_back(camera.sceneObject().name()); }));
    Render();
    EXPECT_EQ(seen, (std::vector<std::string>{"first off", "second on"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"first", "second"}));
    // Still true although the second camera has just switched the renderer on: the query goes by
    // the zone bits of the camera asked about, not by the renderer's current state.
    EXPECT_TRUE(system->GetRendererIsCulledByCamera(*first, renderer));
    EXPECT_FALSE(system->GetRendererIsCulledByCamera(*second, renderer));

    // A camera that is not registered raises nothing and changes nothing.
    Camera* stray = MakeCamera("stray", 2.0f);
    // Both records are emptied so that the second render step is judged on its own.
    raised.clear();
    seen.clear();
    Render();
    EXPECT_EQ(raised, (std::vector<std::string>{"first", "second"}));
    // The stray camera renders last at depth 2 and sees whatever the second camera's pass left,
    // which is the renderer switched on.
    EXPECT_EQ(seen.back(), "stray on");
    EXPECT_FALSE(system->GetRendererIsCulledByCamera(*stray, renderer));
}

// Renderers store positions in the zone list, not zone ids. Here the zones sit at 0, 1 and 2;
// removing the middle one moves the last from 2 to 1, so every stored 2 has to become 1 and every
// stored 1 has to go first.
TEST_F(RendererCullingSystemTest, RemovingAZoneKeepsEveryOtherRenderersMembership) {
    Camera* camera = MakeCamera("eye");
    system->AddCamera(*camera);
    const ZoneID first = system->AddZone(TileSource);
    const ZoneID middle = system->AddZone(TileSource);
    const ZoneID last = system->AddZone(TileSource);
    MeshRenderer* inFirst = MakeRenderer("first");
    MeshRenderer* inMiddle = MakeRenderer("middle");
    MeshRenderer* inLast = MakeRenderer("last");
    system->AddRendererToZone(inFirst, first);
    system->AddRendererToZone(inMiddle, middle);
    // The renderer now holds position 1 twice. If removal took out just one entry, the other would
    // point at the zone moved into position 1 and the renderer would be hidden by a zone it was
    // never in.
    system->AddRendererToZone(inMiddle, middle); // twice: no duplicate check
    system->AddRendererToZone(inLast, last);
    // With every zone hidden, a renderer left with a wrong position shows up as a wrong verdict in
    // the next render.
    for (ZoneID z : {first, middle, last}) system->SetZoneIsCulledByCamera(*camera, z, true);

    // The middle zone goes: the last zone takes its place and keeps its renderer.
    system->RemoveZone(middle);
    EXPECT_EQ(system->ZoneCount(), 2);
    EXPECT_FALSE(system->RemoveRendererFromZone(inMiddle, middle));
    Render();
    EXPECT_TRUE(inFirst->forceRenderingOff());
    EXPECT_FALSE(inMiddle->forceRenderingOff()) << "in no zone any more, twice added or not";
    EXPECT_TRUE(inLast->forceRenderingOff());
    // The zone is addressed by its old id after it moved, so this also checks that the id now
    // leads to position 1.
    system->SetZoneIsCulledByCamera(*camera, last, false);
    Render();
    EXPECT_FALSE(inLast->forceRenderingOff()) << "the moved zone is still the renderer's";
    EXPECT_TRUE(inFirst->forceRenderingOff());

    // The zone now last in the list goes: it is taken out of its renderer.
    system->RemoveZone(last);
    Render();
    // This time the removed zone was at the end of the list, so no other zone had to move; its
    // entry must leave the renderer all the same.
    EXPECT_FALSE(system->RemoveRendererFromZone(inLast, last));
    EXPECT_FALSE(system->GetRendererIsCulledByCamera(*camera, inLast));
    EXPECT_TRUE(inFirst->forceRenderingOff());
    system->RemoveZone(last); // not registered any more: nothing
    EXPECT_EQ(system->ZoneCount(), 1);

    // The ids go on counting; the invalid id belongs to no zone.
    const ZoneID next = system->AddZone(OcclusionSource);
    // Ids 1, 2 and 3 were handed out above. Removing two of those zones does not free their ids,
    // so a stale id cannot name a newer zone here.
    EXPECT_EQ(next.ID, 4);
    EXPECT_EQ(next.ToString(), "Zone 4");
    EXPECT_FALSE(system->AddRendererToZone(inLast, ZoneID{}));
    EXPECT_THROW(system->AddZone(8), Engine::ArgumentOutOfRangeException);
}

// Checks the limit twice: on the plain state, where the seventeenth add reports false, and through
// the system, where the extra zone is dropped without notice.
TEST_F(RendererCullingSystemTest, ARendererKeepsItsFirstSixteenZones) {
    RendererState state;
    for (uint16_t i = 0; i < 16; ++i) EXPECT_TRUE(state.AddZoneIndex(i));
    EXPECT_FALSE(state.AddZoneIndex(16));
    EXPECT_EQ(state.ZoneCount(), 16);
    // Entries are 0..15 in order. Removing value 3 copies the last entry, 15, into slot 3, lowers
    // the count to 15 and zeroes slot 15. The order of entries is therefore not kept, which does
    // no harm because the verdict does not depend on it.
    EXPECT_TRUE(state.RemoveZoneIndex(3));
    EXPECT_EQ(state.GetZoneIndex(3), 15) << "the last entry fills the gap";
    EXPECT_EQ(state._zoneIndices[15], 0) << "and its slot is zeroed";
    EXPECT_FALSE(state.RemoveZoneIndex(3));

    Camera* camera = MakeCamera("eye");
    system->AddCamera(*camera);
    MeshRenderer* renderer = MakeRenderer("crowded");
    std::vector<ZoneID> zones;
    for (int i = 0; i < 17; ++i) {
        zones.push_back(system->AddZone(TileSource));
        // True for the seventeenth zone as well, although it is not stored: the result says that
        // the ids were valid, not that the renderer is now a member.
        EXPECT_TRUE(system->AddRendererToZone(renderer, zones.back()));
    }
    // Only the 17th zone is visible: dropped, so the renderer is hidden.
    for (int i = 0; i < 16; ++i) system->SetZoneIsCulledByCamera(*camera, zones[static_cast<std::size_t>(i)], true);
    Render();
    // Had the seventeenth zone been kept, it would be a visible zone of the same source and the
    // renderer would stay on.
    EXPECT_TRUE(renderer->forceRenderingOff());
    EXPECT_FALSE(system->RemoveRendererFromZone(renderer, zones.back()));
}

TEST_F(RendererCullingSystemTest, ASkinnedRendererTheOwnerHadSwitchedOffStaysOff) {
    Camera* camera = MakeCamera("eye");
    system->AddCamera(*camera);
    const ZoneID zone = system->AddZone(TileSource);
    auto* wasOn = SceneObject::Create("was on")->AddComponent<Engine::SkinnedMeshRenderer>();
    auto* wasOff = SceneObject::Create("was off")->AddComponent<Engine::SkinnedMeshRenderer>();
    // Switched off before the system first hides it, since that is the moment when the owner's
    // choice is recorded.
    wasOff->SetEnabled(false);
    system->AddRendererToZone(wasOn, zone);
    system->AddRendererToZone(wasOff, zone);

    system->SetZoneIsCulledByCamera(*camera, zone, true);
    Render();
    EXPECT_FALSE(wasOn->enabled());
    EXPECT_FALSE(wasOff->enabled());
    EXPECT_TRUE(wasOn->forceRenderingOff());
    using Verrin::Rendering::RenderingLayers;
    using Verrin::Rendering::RenderingLayersExtensions;
    // Both renderers are disabled by now, so the flag in the layer mask is the one thing that
    // tells them apart when they are shown again.
    EXPECT_FALSE(RenderingLayersExtensions::HasRenderingLayer(*wasOn, RenderingLayers::WasDisabledFlag));
    EXPECT_TRUE(RenderingLayersExtensions::HasRenderingLayer(*wasOff, RenderingLayers::WasDisabledFlag));

    system->SetZoneIsCulledByCamera(*camera, zone, false);
    Render();
    EXPECT_TRUE(wasOn->enabled());
    EXPECT_FALSE(wasOff->enabled());
    EXPECT_FALSE(wasOn->forceRenderingOff());

    // Removing a renderer the system hid shows it again, by the same rule.
    system->SetZoneIsCulledByCamera(*camera, zone, true);
    Render();
    // Removal restores the renderers at once, with no render step in between; afterwards the
    // system no longer knows them and could not undo its own change.
    system->RemoveRenderer(wasOn);
    system->RemoveRenderer(wasOff);
    EXPECT_TRUE(wasOn->enabled());
    EXPECT_FALSE(wasOn->forceRenderingOff());
    EXPECT_FALSE(wasOff->enabled());
    EXPECT_EQ(system->RendererCount(), 0);
}

TEST_F(RendererCullingSystemTest, AFourthCameraIsRefusedUntilOneOfTheThreeLeaves) {
    Camera* cameras[4] = {MakeCamera("a"), MakeCamera("b"), MakeCamera("c"), MakeCamera("d")};
    // Has to exist before the cameras are added, as the refusal is reported only through the log
    // and AddCamera returns nothing.
    Engine::LogCapture log;
    // The first three cameras take indices 0, 1 and 2, which leaves none for the fourth.
    for (Camera* c : cameras) system->AddCamera(*c);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Camera count in RendererCullingSystem exceeded max (3)"));
    EXPECT_FALSE(system->IsCameraRegistered(*cameras[3]));
    EXPECT_EQ(system->CameraIndex(*cameras[1]), 1);

    const ZoneID zone = system->AddZone(TileSource);
    // Sets bit 1 of the zone, the index that the fourth camera takes over below. If RemoveCamera
    // left the bit in place, the newcomer would start with this zone hidden without anyone having
    // said so.
    system->SetZoneIsCulledByCamera(*cameras[1], zone, true);
    system->RemoveCamera(*cameras[1]);
    system->AddCamera(*cameras[3]);
    EXPECT_EQ(system->CameraIndex(*cameras[3]), 1) << "the freed index";
    MeshRenderer* renderer = MakeRenderer("wall");
    system->AddRendererToZone(renderer, zone);
    EXPECT_FALSE(system->GetRendererIsCulledByCamera(*cameras[3], renderer)) << "the leaving camera's bit was cleared";
}

TEST_F(RendererCullingSystemTest, ADestroyedRendererIsDroppedAndReported) {
    Camera* camera = MakeCamera("eye");
    system->AddCamera(*camera);
    const ZoneID zone = system->AddZone(TileSource);
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 5; ++i) {
        renderers.push_back(MakeRenderer("r" + std::to_string(i)));
        system->AddRendererToZone(renderers.back(), zone);
    }
    int reported = 0;
    Engine::Subscription removed = system->RendererRemovedEvent().Subscribe(
        WildWeave::RendererCullingSystem::RendererRemovedCallback::FromLambda(
            this, [&](const Engine::Handle<Engine::Renderer>& r) { reported += r.IsNull() ? 1 : 0; }));
    // One renderer from the middle and one from the end are destroyed without telling the system,
    // which has to find out during the next pass.
    Engine::Object::DestroyImmediate(&renderers[1]->sceneObject());
    Engine::Object::DestroyImmediate(&renderers[4]->sceneObject());
    system->SetZoneIsCulledByCamera(*camera, zone, true);
    Render();
    // The callback counts null handles only, so this also shows that listeners are called when the
    // object is already gone and must not reach through the handle.
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(system->RendererCount(), 3);
    // The three survivors must still be matched with their own states after two entries were taken
    // out; hiding and then showing them exercises both directions.
    for (int i : {0, 2, 3}) EXPECT_TRUE(renderers[static_cast<std::size_t>(i)]->forceRenderingOff()) << i;
    system->SetZoneIsCulledByCamera(*camera, zone, false);
    Render();
    for (int i : {0, 2, 3}) EXPECT_FALSE(renderers[static_cast<std::size_t>(i)]->forceRenderingOff()) << i;
}

TEST_F(RendererCullingSystemTest, ThePassRunsItsSamplesAndADisposedSystemDoesNothing) {
    Engine::Profiler::ResetCounts();
    Camera* camera = MakeCamera("eye");
    system->AddCamera(*camera);
    const ZoneID zone = system->AddZone(TileSource);
    MeshRenderer* renderer = MakeRenderer("wall");
    system->AddRendererToZone(renderer, zone);
    system->SetZoneIsCulledByCamera(*camera, zone, true);
    Render();
    // One registered camera and one render step, so each sample is entered exactly once.
    for (const char* name : {"RendererCullingSystem.OnCameraPreCull", "RendererCullingSystem.BeforeCullEvent",
                             "RendererCullingSystem.UpdateRenderersJob", "RendererCullingSystem Update Renderers Managed"})
        EXPECT_EQ(Engine::Profiler::enteredCount(name), 1) << name;

    system->Dispose();
    // The second call must do nothing, as Dispose may be reached more than once.
    system->Dispose();
    EXPECT_EQ(system->AddRenderer(renderer), -1);
    EXPECT_FALSE(system->AddZone(TileSource).IsValid());
    EXPECT_FALSE(system->AddRendererToZone(renderer, zone));
    EXPECT_FALSE(system->GetRendererIsCulledByCamera(*camera, renderer));
    system->RemoveZone(zone);
    system->RemoveRenderer(renderer);
    Render(); // no longer subscribed
    // The count is still 1 after another render step, so the pre-cull hook no longer reaches the
    // system.
    EXPECT_EQ(Engine::Profiler::enteredCount("RendererCullingSystem.OnCameraPreCull"), 1);
}

} // namespace RendererCullingSystemTests
