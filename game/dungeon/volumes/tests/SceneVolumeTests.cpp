/*
 * Checks probe blending, distance queries, the pre-cull lighting pass and the debug probe against
 * small grids whose values can be worked out by hand. MakeVolume fills a grid, writes it to a
 * binary asset and registers the volume, so the samplers read data that went through the storage
 * format. No culling system is set, so visibility in the lighting tests rests on the frustum test
 * alone. The fixture owns the assets and can restart the world in the middle of a test through
 * Fresh.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/BinaryAsset.h"
#include "engine/camera/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/render/AmbientProbe.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/OcclusionZone.h"
#include "game/dungeon/OcclusionZoneManager.h"
#include "game/dungeon/volumes/BakedSceneVolume.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"
#include "game/dungeon/volumes/TestSignedDistance.h"
#include "packages/rendering/probes/SceneProbeUtility.h"

namespace SceneVolumeTests {

using Engine::Vector3;
using Engine::Vector3Int;
using Verrin::PrefabLighting::BakedSceneProbeGrid;
using Verrin::PrefabLighting::SceneProbeUtility;
using Verrin::PrefabLighting::SphericalHarmonics;
using WildWeave::BakedSceneVolume;
using WildWeave::SceneVolumeSystem;

namespace {

// What each probe of a test grid holds, from its grid index.
struct Fill {
    float shBase = 0.0f;     // coefficient 0 of red = shBase + shPerX * i
    float shPerX = 0.0f;
    float wall = 0.4f;       // wall distance
    float floor = 1.0f;      // floor distance = floor + j
};

class SceneVolumeTest : public EngineTesting::EngineFixture {
protected:
    void TearDown() override {
        for (Engine::BinaryAsset* asset : _assets) Engine::Object::DestroyImmediate(asset);
        // Emptied because Fresh runs TearDown mid-test, and it runs again at the end; stale
        // pointers would be destroyed twice.
        _assets.clear();
        EngineFixture::TearDown();
    }

    // A volume whose box (local centre (0, 1, 0), size 2) has one cell per metre, at `position`, with a
    // grid of `probes` per axis (3 fits it).
    BakedSceneVolume& MakeVolume(Vector3 position, Fill fill = {}, Vector3Int probes = Vector3Int(3, 3, 3),
                                 float turnAboutUp = 0.0f) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Volume " + std::to_string(_assets.size()));
        object->transform().SetPosition(position);
        object->transform().SetRotation(Engine::Quaternion::Euler(0, turnAboutUp, 0));
        auto* volume = object->AddComponent<BakedSceneVolume>();
        // At the origin the box spans x -1 to 1, y 0 to 2 and z -1 to 1, so grid coordinates are
        // (x + 1, y, z + 1). The expected values below rest on this.
        volume->_boundsVolume = Engine::Bounds(Vector3(0, 1, 0), Vector3(2, 2, 2));
        BakedSceneProbeGrid grid(probes);
        for (int i = 0; i < probes.x; ++i)
            for (int j = 0; j < probes.y; ++j)
                for (int k = 0; k < probes.z; ++k) {
                    auto& probe = grid(i, j, k);
                    probe.SphericalHarmonics(0, 0) = fill.shBase + fill.shPerX * static_cast<float>(i);
                    // The same negative value in another channel of every probe shows whether sign
                    // and channel survive storage and blending.
                    probe.SphericalHarmonics(2, 5) = -0.25f;
                    probe.SignedDistance.WallDistanceRay.Distance = fill.wall;
                    probe.SignedDistance.DistanceToFloor = fill.floor + static_cast<float>(j);
                }
        // The object is placed and turned before this, because the writer takes its transform as
        // input.
        auto* asset = new Engine::BinaryAsset("grid", SceneProbeUtility::WriteToBinary(grid, object->transform()));
        _assets.push_back(asset);
        volume->SetDataAsset(asset);
        // Comes last, since AddVolume reads the world bounds at once to decide whether the volume
        // is active.
        system->AddVolume(*volume);
        return *volume;
    }

    float RedAt(Vector3 p, bool* found = nullptr) {
        SphericalHarmonics sh;
        // Asks every volume, so the result does not depend on which are active. The returned red
        // means nothing when found is false.
        const bool ok = system->TryGetInterpolatedSH(p, sh, true);
        if (found != nullptr) *found = ok;
        return sh(0, 0);
    }

    // Starts again with no volumes.
    void Fresh() {
        TearDown();
        SetUp();
        // The old system still holds handles to volumes of the world just torn down, so it is
        // replaced as well.
        system = std::make_unique<SceneVolumeSystem>();
    }

    // Initialize is not called, so the tests run the lighting pass themselves through
    // UpdateRenderers.
    std::unique_ptr<SceneVolumeSystem> system = std::make_unique<SceneVolumeSystem>();

private:
    std::vector<Engine::BinaryAsset*> _assets;
};

} // namespace

TEST_F(SceneVolumeTest, GridPointsMapToTheBoxAndBack) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Volume");
    auto* volume = object->AddComponent<BakedSceneVolume>();
    EXPECT_EQ(volume->BoundsSize(), Vector3Int(1, 1, 1)) << "the default box and multiplier";
    volume->_probeDensityMultiplier = 2.5f;
    // 2.5 cells along a 1 m side come out as 3 whole ones.
    EXPECT_EQ(volume->BoundsSize(), Vector3Int(3, 3, 3));
    // An offset and a turn make the round trip below cover both translation and rotation.
    object->transform().SetPosition(Vector3(3, 0, -2));
    object->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    for (const Vector3 g : {Vector3(0, 0, 0), Vector3(3, 3, 3), Vector3(1.5f, 0.25f, 2)}) {
        const Vector3 back = volume->WorldToGridPosition(volume->GridToWorldPosition(g));
        EXPECT_NEAR(back.x, g.x, 1e-4f);
        EXPECT_NEAR(back.y, g.y, 1e-4f);
        EXPECT_NEAR(back.z, g.z, 1e-4f);
    }
    const Vector3 max = volume->GridToWorldPosition(Vector3(3, 3, 3));
    // Only y is compared, because a turn about the up axis leaves it unchanged.
    EXPECT_NEAR(max.y, 1.0f, 1e-5f) << "grid point BoundsSize is the box's max corner";
    // A quarter turn keeps the world box exact.
    volume->_boundsVolume = Engine::Bounds(Vector3(0, 0.5f, 0), Vector3(2, 1, 4));
    // The local size (2, 1, 4) turned by 90 degrees swaps x and z.
    EXPECT_NEAR(volume->WorldBounds().size().x, 4.0f, 1e-5f);
    EXPECT_NEAR(volume->WorldBounds().size().z, 2.0f, 1e-5f);
}

TEST_F(SceneVolumeTest, AGridTooSmallForItsBoxIsRefusedWithAReasonAndEverySamplerSkipsIt) {
    Engine::LogCapture log;
    // Two probes a side fit a box of one cell a side, not the two cells this box has.
    BakedSceneVolume& volume = MakeVolume(Vector3(), Fill{1.0f}, Vector3Int(3, 2, 3));
    EXPECT_TRUE(volume.Probes().IsEmpty());
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1) << "one reason, logged once";
    EXPECT_NE(log.Entries().front().message.find("3 x 2 x 3 probes"), std::string::npos) << log.Entries().front().message;
    // Asking again must not log again, so the refusal has to be remembered.
    EXPECT_TRUE(volume.Probes().IsEmpty());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    // Preset to true, so the false expected below can only come from the query.
    bool found = true;
    RedAt(Vector3(0, 1, 0), &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(system->GetWallDistance(Vector3(0, 1, 0)), SceneVolumeSystem::NoDistance);
    float floor = 0.0f;
    EXPECT_FALSE(system->TryGetFloorDistance(Vector3(0, 1, 0), floor));

    // With no data asset there is nothing to refuse: the volume simply has no probes.
    volume.SetDataAsset(nullptr);
    // Still one error in the log: the count is the one from the refusal above.
    EXPECT_TRUE(volume.Probes().IsEmpty());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
}

TEST_F(SceneVolumeTest, APointOutsideIsSampledJustInsideAndWeighsLessWithDistance) {
    // Red coefficient 0 equals the grid's x: 0 at the box's x = -1, 2 at x = 1.
    MakeVolume(Vector3(), Fill{0.0f, 1.0f});
    struct Case {
        const char* what;
        Vector3 point;
        bool found;
        float red;
    };
    // With one volume the weight cancels in the division, so red is the plain grid reading. At 1.9
    // m out on the low side the sample lies at x = -0.95, which is grid x 0.05.
    const Case cases[] = {
        {"inside", Vector3(0.5f, 1, 0), true, 1.5f},
        {"on the boundary (weight 1)", Vector3(1, 1, 0), true, 2.0f},
        {"1 m outside, sampled 5 cm inside", Vector3(2, 1, 0), true, 1.95f},
        {"1.9 m outside", Vector3(-2.9f, 1, 0), true, 0.05f},
        {"exactly 2 m outside: weight 0, no sample", Vector3(3, 1, 0), false, 0.0f},
        {"2.5 m outside", Vector3(3.5f, 1, 0), false, 0.0f},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a query that left it untouched would
        // fail.
        bool found = !c.found;
        const float red = RedAt(c.point, &found);
        EXPECT_EQ(found, c.found) << c.what;
        if (c.found) EXPECT_NEAR(red, c.red, 1e-4f) << c.what;
    }
}

TEST_F(SceneVolumeTest, VolumesBlendByWeightAndTwoThatContainThePointAverage) {
    MakeVolume(Vector3(), Fill{1.0f});
    // This box spans x -0.5 to 1.5, so the point at 0.25 lies in both and red is (1 + 3) / 2.
    MakeVolume(Vector3(0.5f, 0, 0), Fill{3.0f});
    EXPECT_NEAR(RedAt(Vector3(0.25f, 1, 0)), 2.0f, 1e-4f) << "both contain it: the plain average";
    // The second one moved 2 m away: inside the first (weight 1) and 1 m from the second (weight 0.5).
    Fresh();
    MakeVolume(Vector3(), Fill{1.0f});
    // This box starts at x = 2. The point at x = 1 is on the first box's face, and the blend is 3
    // / 1.5 = 2.
    MakeVolume(Vector3(3, 0, 0), Fill{4.0f});
    EXPECT_NEAR(RedAt(Vector3(1, 1, 0)), (1.0f + 0.5f * 4.0f) / 1.5f, 1e-4f);
    // Signs survive the blend.
    SphericalHarmonics sh;
    // Seen from x = 0 the second box is exactly 2 m away and drops out, so the first one's value
    // must come back unscaled.
    ASSERT_TRUE(system->TryGetInterpolatedSH(Vector3(0, 1, 0), sh, true));
    EXPECT_NEAR(sh(2, 5), -0.25f, 1e-5f);
}

TEST_F(SceneVolumeTest, WallAndFloorDistancesArePushedByTheWayToTheBox) {
    // A wall reading of 0.4 is pushed by 3 m plus 0.05, which gives the 3.45 below.
    MakeVolume(Vector3(), Fill{0.0f, 0.0f, 0.4f, 1.0f});
    // Towards the box centre (0, 1, 0) the ray enters at x = 1 after 3 m.
    EXPECT_NEAR(system->GetWallDistance(Vector3(4, 1, 0)), 3.45f, 1e-4f);
    EXPECT_NEAR(system->GetWallDistance(Vector3(0, 1, 0)), 0.4f, 1e-4f) << "inside: no push";
    float floor = 0.0f;
    ASSERT_TRUE(system->TryGetFloorDistance(Vector3(0, 1, 0), floor));
    EXPECT_NEAR(floor, 2.0f, 1e-4f) << "floor distance 1 + grid y 1";
    ASSERT_TRUE(system->TryGetFloorDistance(Vector3(4, 1, 0), floor));
    // The ray runs level at y = 1, so the grid reading is the same 2 as inside and only the push
    // is added.
    EXPECT_NEAR(floor, 2.0f + 3.05f, 1e-4f);
    float wall = 0.0f;
    system->GetWallAndFloorDistance(Vector3(4, 1, 0), wall, floor);
    EXPECT_NEAR(wall, 3.45f, 1e-4f);
    EXPECT_NEAR(floor, 2.0f, 1e-4f) << "the combined walk does not push the floor";

    Fresh();
    // The same box with a negative reading: -0.4 - 3.05 is -3.45.
    MakeVolume(Vector3(), Fill{0.0f, 0.0f, -0.4f});
    EXPECT_NEAR(system->GetWallDistance(Vector3(4, 1, 0)), -3.45f, 1e-4f) << "inside geometry stays negative";
    // The nearer of two volumes wins; one farther than the best found so far is not read.
    MakeVolume(Vector3(10, 0, 0), Fill{0.0f, 0.0f, 0.1f});
    // The second box starts at x = 9, so its entry is 5 m away, beyond the 3.45 already found, and
    // it is skipped.
    EXPECT_NEAR(system->GetWallDistance(Vector3(4, 1, 0)), -3.45f, 1e-4f);
    // From x = 8.5 the first box gives -7.95, then the second is entered after 0.5 m and wins with
    // 0.65.
    EXPECT_NEAR(system->GetWallDistance(Vector3(8.5f, 1, 0)), 0.1f + 0.5f + 0.05f, 1e-4f);
}

TEST_F(SceneVolumeTest, BeforeACullStaticRenderersAreLitOnceAndDynamicOnesWhenTheyMove) {
    // Red is 1 + 0.5 times grid x, and grid x is world x + 1: 1.5 at x = 0 and 1.25 at x = -0.5.
    MakeVolume(Vector3(), Fill{1.0f, 0.5f});
    Engine::SceneObject* eye = Engine::SceneObject::Create("Eye");
    // The camera looks along +z by default, so the boxes are in front of it and z = -20 is behind
    // it.
    eye->transform().SetPosition(Vector3(0, 1, -8));
    auto* camera = eye->AddComponent<Engine::Camera>();
    auto renderer = [](const char* name, Vector3 at) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->transform().SetPosition(at);
        return object->AddComponent<Engine::MeshRenderer>();
    };
    Engine::MeshRenderer* still = renderer("Still", Vector3(0, 1, 0));
    Engine::MeshRenderer* moving = renderer("Moving", Vector3(-0.5f, 1, 0));
    system->AddRenderer(still, true);
    system->AddRenderer(moving, false);
    // A repeated add, which must leave the count at 2.
    system->AddRenderer(moving, false);
    EXPECT_EQ(system->RendererCount(), 2);
    std::vector<std::string> moved;
    // The event is shared by the whole class and the lambda holds moved by reference. Declared
    // after moved, the subscription is destroyed first.
    auto subscription = SceneVolumeSystem::DynamicRendererMovedEvent().Subscribe(SceneVolumeSystem::DynamicRendererMovedHandler::FromLambda(
        this, [&moved](Engine::Renderer& r, Vector3) { moved.push_back(r.sceneObject().name()); }));
    const int shAr = Engine::AmbientProbe::ShaderIds()[0];
    auto redConstant = [shAr](const Engine::Renderer& r) {
        Engine::MaterialPropertyBlock block;
        r.GetPropertyBlock(block);
        // The w component of the first ambient vector carries red's constant term, which here
        // equals coefficient 0.
        return block.GetVector(shAr).w;
    };

    system->UpdateRenderers(*camera);
    // Removing Still moves Moving into slot 0. Seeing both names in one pass shows that the walk
    // looks at the same index again.
    EXPECT_EQ(moved, (std::vector<std::string>{"Still", "Moving"}));
    EXPECT_EQ(still->lightProbeUsage(), Engine::LightProbeUsage::CustomProvided);
    EXPECT_NEAR(redConstant(*still), 1.5f, 1e-4f) << "grid x 1 at the box centre";
    EXPECT_NEAR(redConstant(*moving), 1.25f, 1e-4f);
    EXPECT_EQ(system->RendererCount(), 1) << "a static renderer is dropped after its one lighting";

    struct Step {
        Vector3 to;
        bool relit;
    };
    // The first step is 0.5 mm, under the limit. The second is measured from the stored -0.5, so
    // it counts as 20 mm. The third is far, but out of view.
    for (const Step step : {Step{Vector3(-0.4995f, 1, 0), false}, Step{Vector3(-0.48f, 1, 0), true}, Step{Vector3(0, 1, -20), false}}) {
        moved.clear();
        moving->transform().SetPosition(step.to);
        system->UpdateRenderers(*camera);
        EXPECT_EQ(moved.size(), step.relit ? 1u : 0u) << step.to.ToString();
    }
    // Grid x is 0.52 at x = -0.48, so red is 1 + 0.5 * 0.52.
    EXPECT_NEAR(redConstant(*moving), 1.26f, 1e-4f) << "behind the camera it keeps its last lighting";
    // A second lighting here would read grid x 1.5 and give 1.75.
    still->transform().SetPosition(Vector3(0.5f, 1, 0));
    system->UpdateRenderers(*camera);
    EXPECT_NEAR(redConstant(*still), 1.5f, 1e-4f) << "a static renderer is not touched again";

    system->RemoveRenderer(moving, false);
    EXPECT_EQ(moving->lightProbeUsage(), Engine::LightProbeUsage::BlendProbes);
    EXPECT_EQ(system->RendererCount(), 0);
}

} // namespace SceneVolumeTests

namespace SceneVolumeTests {

TEST_F(SceneVolumeTest, TheDebugProbeAsksEachFrameInItsMode) {
    MakeVolume(Vector3(), Fill{0.0f, 0.0f, -0.4f, 1.0f});
    Engine::SceneObject* object = Engine::SceneObject::Create("Probe");
    object->transform().SetPosition(Vector3(4, 1, 0));
    auto* probe = object->AddComponent<WildWeave::TestSignedDistance>();
    // The deleter does nothing because the fixture's unique_ptr still owns the system; a normal
    // shared_ptr would delete it a second time.
    probe->SetSceneVolumeSystem(std::shared_ptr<SceneVolumeSystem>(system.get(), [](SceneVolumeSystem*) {}));
    struct Case {
        WildWeave::TestSignedDistance::Mode mode;
        float wall, floor;
    };
    using Mode = WildWeave::TestSignedDistance::Mode;
    // The floor is 2 + 3.05 = 5.05 when asked for alone and the bare 2 in the combined mode. The
    // query a mode leaves out must read NoDistance.
    for (const Case c : {Case{Mode::Walls, -3.45f, SceneVolumeSystem::NoDistance}, Case{Mode::Floor, SceneVolumeSystem::NoDistance, 5.05f},
                         Case{Mode::WallsAndFloor, -3.45f, 2.0f}}) {
        probe->_mode = c.mode;
        Frames(1);
        EXPECT_NEAR(probe->_wallDistance, c.wall, 1e-3f) << static_cast<int>(c.mode);
        EXPECT_NEAR(probe->_floorDistance, c.floor, 1e-3f) << static_cast<int>(c.mode);
    }
    // The last case left the wall distance at -3.45, hence blue.
    EXPECT_EQ(probe->GizmoColor(), Engine::Color(0.0f, 0.0f, 1.0f, 0.75f)) << "inside geometry";
    Engine::LogCapture log;
    // The enum has a fixed underlying type, so 7 is a valid value for it and reaches the default
    // branch of the switch.
    probe->_mode = static_cast<Mode>(7);
    Frames(1);
    ASSERT_EQ(log.Count(Engine::LogType::Exception), 1);
    EXPECT_NE(log.Entries().front().message.find("_mode"), std::string::npos) << log.Entries().front().message;
}

} // namespace SceneVolumeTests

namespace SceneVolumeTests {

TEST_F(SceneVolumeTest, WithoutVolumesButWithOcclusionZonesMovedRenderersAreReportedAndNotRelit) {
    // Zones are counted in state shared by all tests, so the count is cleared here and again at
    // the end. A leftover zone would defeat the early exit tested first.
    WildWeave::OcclusionZoneManager::ClearCache();
    Engine::SceneObject* eye = Engine::SceneObject::Create("Eye");
    eye->transform().SetPosition(Vector3(0, 1, -8));
    auto* camera = eye->AddComponent<Engine::Camera>();
    Engine::SceneObject* lamp = Engine::SceneObject::Create("Lamp");
    lamp->transform().SetPosition(Vector3(0, 1, 0));
    auto* renderer = lamp->AddComponent<Engine::MeshRenderer>();
    system->AddRenderer(renderer, false);
    int moved = 0;
    auto subscription = SceneVolumeSystem::DynamicRendererMovedEvent().Subscribe(
        SceneVolumeSystem::DynamicRendererMovedHandler::FromLambda(this, [&moved](Engine::Renderer&, Vector3) { ++moved; }));
    system->UpdateRenderers(*camera);
    // The pass returned before the walk, so the renderer has not been recorded as seen.
    EXPECT_EQ(moved, 0) << "no volumes and no zones: nothing to do";

    Engine::SceneObject::Create("Zone")->AddComponent<WildWeave::OcclusionZone>();
    ASSERT_EQ(WildWeave::OcclusionZoneManager::ZoneCount(), 1);
    system->UpdateRenderers(*camera);
    // This is the renderer's first sighting, which raises the event although it never moved.
    EXPECT_EQ(moved, 1);
    // UpdateSH found no sample and returned before changing the usage.
    EXPECT_EQ(renderer->lightProbeUsage(), Engine::LightProbeUsage::BlendProbes) << "nothing to light it from";
    WildWeave::OcclusionZoneManager::ClearCache();
}

} // namespace SceneVolumeTests
