// The drop shadow under an object the flat-screen hand holds: when it shows, where and how wide, how it
// grows, follows and shrinks, which surfaces it falls on, and that a pause stops it.
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/realtime-lights/DesktopGrabDropShadow.h"
#include "game/realtime-lights/TriggerReceiveGrabDropShadow.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/rendering/forward/RealtimeLightsManager.h"

namespace DesktopGrabDropShadowTests {

using Engine::Vector3;
using Verrin::Common::VerrinTime;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using Verrin::Rendering::DesktopGrabDropShadow;
using Verrin::Rendering::RealtimeLightsManager;

namespace {

// One frame is a quarter of the 0.2 s fade in and a tenth of the 0.5 s fade out, so the expected
// fades are multiples of 0.25 and 0.1.
constexpr float Dt = 0.05f;

// Sets up a floor, a crate and a hand that carries the shadow component; the tests then move the
// crate, grab and release it, and step whole frames.
class DesktopGrabDropShadowTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // Centred 0.5 below zero and 1 high, so its top is at y = 0 and heights in the tests are
        // also gaps above the floor.
        Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
        // A unit cube: its lowest point is 0.5 below its centre.
        held = Node("Crate", {0, 1.3f, 0});
        // The mesh and its renderer give the crate the bounds from which the shadow's width and
        // the gap are taken.
        held->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::CreatePrimitive(Engine::PrimitiveType::Cube));
        held->AddComponent<Engine::MeshRenderer>();
        heldEntity = EntityOf(held);
        hand = Node("Desktop Hand", {0, 1.5f, -1});
        handEntity = EntityOf(hand);
        shadow = hand->AddComponent<DesktopGrabDropShadow>();
        // The crate's half-extent of 0.5 is above the upper limit of 0.3, so the full radius is
        // 0.3 in all the tests.
        shadow->settings().radiusRange = {0.1f, 0.3f};
        Frames(1);
    }
    void TearDown() override {
        // The pause is global state. Clearing it here also covers a test that stops early while
        // paused, which would otherwise freeze the next one.
        VerrinTime::SetPause(false);
        SceneEntityFixture::TearDown();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Dt);
    }
    // The component on the hand's entity names the held entity; it is the only link between hand
    // and crate, so releasing is just removing it.
    void Grab() { handEntity.Add(IsGrabbingComponent(heldEntity)); }
    void Release() { handEntity.Remove<IsGrabbingComponent>(); }
    // The lowest point of the crate this high above the floor.
    void Lift(float gap) { held->transform().SetPosition({held->transform().position().x, gap + 0.5f, 0}); }
    const DesktopGrabDropShadow::ShadowCaster& Caster() const { return shadow->Caster(); }

    Engine::SceneObject* held = nullptr;
    Engine::SceneObject* hand = nullptr;
    Verrin::Entities::Entity heldEntity, handEntity;
    DesktopGrabDropShadow* shadow = nullptr;
};

} // namespace

TEST_F(DesktopGrabDropShadowTest, ItShowsOnlyWhileAnObjectIsHeldHighEnough) {
    // Being registered and being shown are separate: the caster stays with the manager while the
    // component is enabled, and its own flag decides whether it counts.
    EXPECT_EQ(RealtimeLightsManager::ShadowCasterCount(), 1) << "registered while enabled";
    Frames(2);
    EXPECT_FALSE(Caster().IsEnabled()) << "nothing held";

    Grab();
    Lift(0.4f);
    Frames(2);
    EXPECT_FALSE(shadow->IsActive()) << "0.4 m is below the 0.5 m minimum";
    EXPECT_FALSE(Caster().IsEnabled());

    Lift(0.8f);
    Frames(1);
    EXPECT_TRUE(shadow->IsActive());
    EXPECT_TRUE(Caster().IsEnabled());
    // Half-extent 0.5 × 1 clamped to 0.3; raised 0.3 × 0.8 + 0.02 above the floor.
    EXPECT_NEAR(shadow->FadeIn(), 0.25f, 1e-5f);
    EXPECT_NEAR(Caster().Radius(), 0.3f * 0.25f, 1e-5f);
    EXPECT_NEAR(Caster().Position().y, 0.26f, 1e-4f);
    const Verrin::ForwardRendering::CapsuleShadowCaster value = Caster().Value();
    // The capsule stands upright, with its start below its end and 0.1 between them.
    EXPECT_NEAR(value.EndPosition.y - value.StartPosition.y, 0.1f, 1e-5f);
    EXPECT_NEAR(value.ConeAngleRadians, 45.0f * 3.14159265f / 180.0f, 1e-6f);
    // With the frame above this makes four steps of 0.25, so the fade reaches exactly 1.
    Frames(3);
    EXPECT_NEAR(shadow->FadeIn(), 1.0f, 1e-5f) << "full after 0.2 s";
    EXPECT_NEAR(Caster().Radius(), 0.3f, 1e-5f);

    // Something held without bounds casts none.
    Release();
    // An entity with no scene object behind it: the hand counts as grabbing, but there is nothing
    // to measure.
    handEntity.Add(IsGrabbingComponent(Verrin::Entities::Entity::CreateEmpty()));
    Frames(1);
    EXPECT_FALSE(shadow->IsActive());
}

// Sideways at once, in height with smoothing; after release it shrinks in place over 0.5 s, never
// below 0.001, and goes off once it has run down.
TEST_F(DesktopGrabDropShadowTest, ItFollowsTheObjectAndShrinksInPlaceWhenLetGo) {
    // Its top is at 0.2. Over it the crate's gap is 0.8 − 0.2 = 0.6, still above the minimum, so
    // the shadow stays active and only its height has to change.
    Engine::SceneObject* step = Box("Step", {2, 0.1f, 0}, {1, 0.2f, 1});
    (void)step;
    Grab();
    Lift(0.8f);
    Frames(5);
    ASSERT_TRUE(shadow->IsActive());
    held->transform().SetPosition({2, 1.3f, 0});
    Frames(1);
    EXPECT_NEAR(Caster().Position().x, 2.0f, 1e-4f) << "sideways at once";
    // The top of the step plus the same raise of 0.3 × 0.8 + 0.02 as above the floor.
    const float target = 0.2f + 0.26f;
    EXPECT_GT(Caster().Position().y, 0.26f);
    EXPECT_LT(Caster().Position().y, target - 0.01f) << "upward with smoothing";
    // Two seconds, enough for the smoothing to settle within a millimetre.
    Frames(40);
    EXPECT_NEAR(Caster().Position().y, target, 1e-3f);

    Release();
    const Vector3 last = Caster().Position();
    Frames(1);
    // Active means an object is being followed; the caster stays enabled beyond that until the
    // fade has run down.
    EXPECT_FALSE(shadow->IsActive());
    EXPECT_TRUE(Caster().IsEnabled());
    EXPECT_NEAR(shadow->FadeIn(), 0.9f, 1e-5f);
    EXPECT_NEAR(Caster().Radius(), 0.27f, 1e-5f);
    // Moves the crate away during the fade, so a shadow that still followed it would leave its
    // last place.
    held->transform().SetPosition({-3, 2, 0});
    Frames(8);
    EXPECT_EQ(Caster().Position(), last) << "shrinks where it was";
    EXPECT_GE(Caster().Radius(), DesktopGrabDropShadow::MinShadowRadius);
    // Thirteen frames after the release in all, past the ten that the fade takes.
    Frames(4);
    EXPECT_FALSE(Caster().IsEnabled()) << "off once run down";
}

TEST_F(DesktopGrabDropShadowTest, ATriggerStopsTheRayOnlyWhenMarked) {
    // A thin trigger 0.65 m under the crate's centre: taken, the gap would be 0.15 m.
    Engine::SceneObject* volume = Box("Volume", {0, 0.6f, 0}, {4, 0.1f, 4});
    volume->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    Grab();
    Lift(0.8f);
    Frames(1);
    EXPECT_TRUE(shadow->IsActive()) << "passed through to the floor";
    EXPECT_NEAR(Caster().Position().y, 0.26f, 1e-4f);

    // Now the top of the volume at 0.65 is the surface: the gap is 0.8 − 0.65 = 0.15, below the
    // minimum of 0.5.
    volume->AddComponent<Verrin::Rendering::TriggerReceiveGrabDropShadow>();
    Frames(1);
    EXPECT_FALSE(shadow->IsActive()) << "the marked trigger is the surface now, too close";
}

TEST_F(DesktopGrabDropShadowTest, APauseStopsTheFadeAndTheHeight) {
    Grab();
    Lift(0.8f);
    Frames(1);
    ASSERT_NEAR(shadow->FadeIn(), 0.25f, 1e-5f);
    const float y = Caster().Position().y;
    VerrinTime::SetPause(true);
    // Raises the surface under the crate during the pause, so the shadow has a new height to go
    // to; it must not move there until time runs again.
    Box("Step", {0, 0.1f, 0}, {1, 0.2f, 1});
    Frames(5);
    EXPECT_NEAR(shadow->FadeIn(), 0.25f, 1e-5f);
    EXPECT_NEAR(Caster().Position().y, y, 1e-6f);
    VerrinTime::SetPause(false);
    Frames(1);
    EXPECT_NEAR(shadow->FadeIn(), 0.5f, 1e-5f);
    EXPECT_GT(Caster().Position().y, y);

    // Disabling withdraws the caster from the manager at once, even in the middle of a fade.
    shadow->SetEnabled(false);
    EXPECT_EQ(RealtimeLightsManager::ShadowCasterCount(), 0);
}

} // namespace DesktopGrabDropShadowTests
