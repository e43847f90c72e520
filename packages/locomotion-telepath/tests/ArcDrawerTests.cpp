/*
 * Checks the arc drawing and the play-centre marker by calling them directly, without a Telepath
 * press or release. The arc tests share a fixture that builds the wall-and-floor scene, adds a
 * separate drawer to it and passes poses straight to UpdateTrajectory, then reads back the hit,
 * the marker and the line. The indicator test needs no navigation mesh, so it resets the
 * application itself and moves a parent object between frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "packages/locomotion-telepath/ArcDrawer.h"
#include "packages/locomotion-telepath/PlayCenterIndicator.h"
#include "packages/locomotion-telepath/testing/TelepathTestScene.h"

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Locomotion::Arc_Drawer::ArcDrawer;

namespace {

class ArcDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<Verrin::Locomotion::Tests::TelepathScene>();
        Engine::SceneObject* object = Engine::SceneObject::Create("Arc drawer");
        // The object stays inactive until its line and marker are assigned, so the drawer never
        // becomes active without them.
        object->SetActive(false);
        drawer = object->AddComponent<ArcDrawer>();
        drawer->timeDelta = 0.5f;
        drawer->ArcRaycast = Engine::SceneObject::Create("Arc")->AddComponent<Engine::LineRenderer>();
        drawer->RaycastMarker = Engine::SceneObject::Create("Marker");
        object->SetActive(true);
        scene->Step();
    }
    std::unique_ptr<Verrin::Locomotion::Tests::TelepathScene> scene;
    ArcDrawer* drawer = nullptr;
};

} // namespace

TEST_F(ArcDrawerTest, StartTakesTheRotationAndLandsOnTheMesh) {
    // Forward and a little down from 1.5 m: the bending arc comes down ahead.
    const Quaternion aim = Quaternion::Euler(20, 0, 0);
    // Starting from identity, 20 degrees away from the aim, makes the next check meaningful: it
    // passes only if the start call took over the whole rotation at once.
    drawer->motionControllerLerp()->SetRotation(Quaternion::identity());
    const Engine::NavMeshHit hit = drawer->UpdateTrajectory({-5, 1.5f, 0}, aim, true);
    EXPECT_LT(Quaternion::Angle(drawer->motionControllerLerp()->rotation(), aim), 0.01f);
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.01f);
    EXPECT_GT(hit.position.z, 0.0f);
    EXPECT_TRUE(drawer->RaycastMarker.Get()->activeSelf());
    EXPECT_EQ(drawer->ArcRaycast.Get()->startColor(), drawer->Success);

    // Not a start: the pose only turns part of the way.
    drawer->UpdateTrajectory({-5, 1.5f, 0}, Quaternion::Euler(20, 90, 0), false);
    // A full copy would leave an angle of 0 here; more than 1 degree left shows that the pose lags
    // behind a 90 degree turn.
    EXPECT_GT(Quaternion::Angle(drawer->motionControllerLerp()->rotation(), Quaternion::Euler(20, 90, 0)), 1.0f);
}

TEST_F(ArcDrawerTest, NoGroundShowsFailureAndResetHides) {
    // Beyond the floor's edge nothing is hit: the marker hides.
    const Engine::NavMeshHit hit = drawer->UpdateTrajectory({15, 1.5f, 0}, Quaternion::identity(), true);
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(drawer->RaycastMarker.Get()->activeSelf());
    EXPECT_EQ(drawer->ArcRaycast.Get()->startColor(), drawer->Failure);
    // A failed arc is still drawn, in the failure colour; only Reset empties the line.
    EXPECT_GT(drawer->ArcRaycast.Get()->positionCount(), 0);
    drawer->Reset();
    EXPECT_EQ(drawer->ArcRaycast.Get()->positionCount(), 0);
}

TEST(PlayCenterIndicatorTest, MarkerTrailsTheOffsetTargetAndFadesIn) {
    Engine::Application::Reset();
    Engine::SceneObject* parent = Engine::SceneObject::Create("Parent");
    Engine::SceneObject* object = Engine::SceneObject::Create("Indicator", &parent->transform());
    object->SetActive(false);
    Engine::LineRenderer* line = object->AddComponent<Engine::LineRenderer>();
    // Full alpha on the line and on the tint below makes the alpha read back later equal to the
    // fade itself.
    line->SetStartColor({1, 1, 1, 1});
    Engine::SceneObject* marker = Engine::SceneObject::Create("Marker", &object->transform());
    // Materials are owned by nobody: released at the end.
    Engine::Material* tint = new Engine::Material("Standard");
    tint->SetColor("_TintColor", {1, 1, 1, 1});
    marker->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(tint);
    PlayCenterIndicator* indicator = object->AddComponent<PlayCenterIndicator>();
    object->SetActive(true);
    indicator->SetTargetPosition({2, 0, 0});
    // Setting the target is enough to give the line both its points; no frame has run yet.
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), Vector3(2, 0, 0));

    // At the parent's origin nothing shows.
    Engine::FrameLoop::Step(0.02f);
    EXPECT_FLOAT_EQ(line->startColor().a, 0.0f);
    // Offset by 0.5 m: the marker stands at target + offset, the fade is a half.
    parent->transform().SetLocalPosition({0, 0, 0.5f});
    Engine::FrameLoop::Step(0.02f);
    EXPECT_NEAR(Vector3::Distance(marker->transform().position(), {2, 0, 0.5f}), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(line->startColor().a, 0.5f);
    EXPECT_EQ(line->GetPosition(1), marker->transform().position());
    EXPECT_FLOAT_EQ(marker->GetComponent<Engine::MeshRenderer>()->material()->GetColor("_TintColor").a, 0.5f);
    // The objects go first, so the material outlives the renderer that uses it.
    Engine::Application::Reset();
    Engine::Object::DestroyImmediate(tint);
}
