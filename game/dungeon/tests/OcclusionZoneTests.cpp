// Occlusion zones: their world boxes under turns, the zone octree the cameras search, and a camera's
// occluder counting as it moves through overlapping zones that hide another.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/dungeon/OcclusionZone.h"
#include "game/dungeon/OcclusionZoneCamera.h"
#include "game/dungeon/OcclusionZoneManager.h"
#include "game/dungeon/culling/CullingCamera.h"
#include "game/dungeon/culling/RendererCullingSystem.h"

namespace OcclusionZoneTests {

using namespace Engine;
using namespace WildWeave;

namespace {

// Holds one culling system that the zones and cameras of a test share. The zone manager is static,
// so it is cleared before and after each test, and on the way out before the culling system is
// released.
class OcclusionZoneTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        OcclusionZoneManager::ClearCache();
        system = std::make_shared<RendererCullingSystem>();
    }
    void TearDown() override {
        OcclusionZoneManager::ClearCache();
        system.reset();
        EngineFixture::TearDown();
    }

    // A zone of the given box at `at`, made switched off so that it gets the culling system first.
    OcclusionZone* Zone(const std::string& name, Vector3 at, Vector3 size) {
        // The object is returned still inactive. A test finishes the zone's renderers or occluded
        // zones first and then activates the object, which is what registers it.
        SceneObject* object = SceneObject::Create(name);
        object->SetActive(false);
        object->transform().SetPosition(at);
        auto* zone = object->AddComponent<OcclusionZone>();
        zone->SetRendererCullingSystem(system);
        // The box is centred on the object and takes full sizes, so a size of 4 reaches 2 to
        // either side.
        zone->SetLocalBounds(Bounds(Vector3(0, 0, 0), size));
        return zone;
    }

    std::shared_ptr<RendererCullingSystem> system;
};

} // namespace

TEST_F(OcclusionZoneTest, ATurnedZoneEnclosesAllEightOfItsCorners) {
    struct Case {
        float yaw;
        Vector3 size;
    };
    const float diagonal = 6.0f / std::sqrt(2.0f); // (2 + 4) / sqrt 2 across either axis at 45 degrees
    // A quarter turn swaps the x and z sizes, and a half turn restores them. At 45 degrees both
    // become 6 / 1.414, about 4.24, which is more than either side of the unturned box, so turning
    // only two opposite corners would not be enough.
    const Case cases[] = {
        {0.0f, Vector3(2, 1, 4)},
        {90.0f, Vector3(4, 1, 2)},
        {45.0f, Vector3(diagonal, 1, diagonal)},
        {-45.0f, Vector3(diagonal, 1, diagonal)},
        {180.0f, Vector3(2, 1, 4)},
    };
    for (const Case& c : cases) {
        // The local centre lies off the pivot, so a turn moves the box as well as resizing it: at
        // 180 degrees the centre goes from (10, 0.5, 1) to (10, 0.5, -1).
        const Bounds box = OcclusionZone::WorldBounds(Bounds(Vector3(0, 0.5f, 1), Vector3(2, 1, 4)), Vector3(10, 0, 0),
                                                      Quaternion::Euler(0, c.yaw, 0));
        EXPECT_NEAR(box.size().x, c.size.x, 1e-4f) << c.yaw;
        EXPECT_NEAR(box.size().y, c.size.y, 1e-4f) << c.yaw;
        EXPECT_NEAR(box.size().z, c.size.z, 1e-4f) << c.yaw;
        // The local centre turns with the zone.
        const Vector3 centre = Vector3(10, 0, 0) + Quaternion::Euler(0, c.yaw, 0) * Vector3(0, 0.5f, 1);
        EXPECT_NEAR((box.center() - centre).magnitude(), 0.0f, 1e-4f) << c.yaw;
    }

    // The component's box: its object's pose, not its scale, worked out once.
    OcclusionZone* zone = Zone("hall", Vector3(0, 0, 0), Vector3(2, 1, 4));
    zone->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    zone->transform().SetLocalScale(Vector3(3, 3, 3));
    // The quarter turn puts the 4 unit side along x. Had the scale of 3 counted, this would be 12.
    EXPECT_NEAR(zone->Bounds().size().x, 4.0f, 1e-4f);
    zone->transform().SetRotation(Quaternion::identity());
    // A fresh computation without the turn would give 2. The box is kept from the first call to
    // Bounds, so a zone must be in its final pose before anything reads it.
    EXPECT_NEAR(zone->Bounds().size().x, 4.0f, 1e-4f) << "kept from its first use";
}

TEST_F(OcclusionZoneTest, ZonesAreCulledZonesWhileEnabledAndFoundByTheCamerasPosition) {
    // Along x the hall covers -2 to 2 and the vault 18 to 22, which leaves x = 10 in neither.
    OcclusionZone* hall = Zone("hall", Vector3(0, 0, 0), Vector3(4, 4, 4));
    OcclusionZone* vault = Zone("vault", Vector3(20, 0, 0), Vector3(4, 4, 4));
    auto* torch = SceneObject::Create("torch")->AddComponent<MeshRenderer>();
    hall->SetIncludedRenderers({torch, nullptr});
    // The ID is valid only while the zone is registered with the culling system, so it is checked
    // before activation, after it and after disabling.
    EXPECT_FALSE(hall->ID().IsValid());
    hall->sceneObject().SetActive(true);
    vault->sceneObject().SetActive(true);
    EXPECT_TRUE(hall->ID().IsValid());
    EXPECT_EQ(system->ZoneCount(), 2);
    EXPECT_EQ(system->RendererCount(), 1) << "a missing renderer is skipped";
    EXPECT_EQ(OcclusionZoneManager::ZoneCount(), 2);

    std::vector<Handle<OcclusionZone>> found;
    // The point is exactly the hall's largest corner, so the containment test must count the
    // boundary as inside.
    OcclusionZoneManager::GetZonesContaining(Vector3(2, 2, 2), found); // on the hall's corner
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().Get(), hall);
    // The same vector is passed again with the hall still in it, so the search has to drop earlier
    // results even when it finds nothing.
    OcclusionZoneManager::GetZonesContaining(Vector3(10, 0, 0), found);
    EXPECT_TRUE(found.empty());

    hall->SetEnabled(false);
    EXPECT_FALSE(hall->ID().IsValid());
    EXPECT_EQ(system->ZoneCount(), 1);
    OcclusionZoneManager::GetZonesContaining(Vector3(0, 0, 0), found);
    EXPECT_TRUE(found.empty()) << "out of the octree too";

    // A box the octree cannot hold is refused with a logged reason; the zone still counts.
    LogCapture log;
    OcclusionZone* far = Zone("far", Vector3(1e30f, 0, 0), Vector3(1, 1, 1));
    far->sceneObject().SetActive(true);
    EXPECT_TRUE(log.Contains(LogType::Error, "'far'"));
    // The hall is disabled by now, so the two are the vault and the refused zone: being left out
    // of the octree does not take a zone off the manager's list.
    EXPECT_EQ(OcclusionZoneManager::ZoneCount(), 2);
}

TEST_F(OcclusionZoneTest, OverlappingReasonsToHideAZoneAddUp) {
    // The crypt lies at x = 50, far from each position the camera takes, so it is hidden only
    // through the other two zones and never entered.
    OcclusionZone* hidden = Zone("crypt", Vector3(50, 0, 0), Vector3(4, 4, 4));
    auto* bones = SceneObject::Create("bones")->AddComponent<MeshRenderer>();
    hidden->SetIncludedRenderers({bones});
    OcclusionZone* west = Zone("west", Vector3(0, 0, 0), Vector3(4, 4, 4));
    OcclusionZone* east = Zone("east", Vector3(2, 0, 0), Vector3(4, 4, 4));
    // Both zones name the same hidden zone, which is what makes its count reach 2. The null entry
    // must be passed over.
    for (OcclusionZone* z : {west, east}) z->SetOccludedZones({hidden, nullptr});
    for (OcclusionZone* z : {hidden, west, east}) z->sceneObject().SetActive(true);

    SceneObject* eye = SceneObject::Create("eye");
    // The eye stays inactive while it is put together, so both camera components have the culling
    // system before they are first enabled.
    eye->SetActive(false);
    eye->AddComponent<Camera>();
    eye->AddComponent<CullingCamera>()->SetRendererCullingSystem(system);
    auto* occlusion = eye->AddComponent<OcclusionZoneCamera>();
    occlusion->SetRendererCullingSystem(system);
    eye->SetActive(true);

    struct Step {
        float x;
        int occluders;
    };
    // West covers x from -2 to 2 and east from 0 to 4, so -1 is in west only, 1 in both and 3 in
    // east only. The step from 1 to 3 leaves west while east still hides the crypt, so the bones
    // must stay hidden. The last step enters both zones at once from outside.
    const Step steps[] = {{-10, 0}, {-1, 1}, {1, 2}, {3, 1}, {10, 0}, {1, 2}};
    for (const Step& step : steps) {
        eye->transform().SetPosition(Vector3(step.x, 0, 0));
        // The counts are read after a render step because moving the transform alone does not show
        // the camera its new zones.
        RenderStep::Run();
        EXPECT_EQ(occlusion->OccluderCount(*hidden), step.occluders) << step.x;
        EXPECT_EQ(bones->forceRenderingOff(), step.occluders > 0) << step.x;
    }

    // Disabled, it forgets its counts; its bits stay until the camera leaves the culling system.
    occlusion->SetEnabled(false);
    // The camera still stands at x = 1 inside both zones, so the zero comes from the disabling and
    // not from a move.
    EXPECT_EQ(occlusion->OccluderCount(*hidden), 0);
    RenderStep::Run();
    EXPECT_TRUE(bones->forceRenderingOff());
    // Taking the culling camera out and back in drops the bits it had set. The occlusion component
    // is still disabled and sets none again, so the bones show.
    eye->GetComponent<CullingCamera>()->SetEnabled(false);
    eye->GetComponent<CullingCamera>()->SetEnabled(true);
    RenderStep::Run();
    EXPECT_FALSE(bones->forceRenderingOff());
}

} // namespace OcclusionZoneTests
