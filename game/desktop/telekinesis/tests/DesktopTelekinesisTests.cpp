// Telekinesis on the flat screen with the mouse, on real bodies in the composed scene.
#include "DesktopTelekinesisGame.h"

#include <cmath>

#include "game/concepts/components/HandMarkerComponents.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "game/magic/TelekinesisHoverDurationComponent.h"
#include "game/magic/TelekinesisVelocityComponent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace TelekinesisTest {
namespace {

using Engine::MouseButton;
using WildWeave::TelekinesisGrabbedComponent;
using WildWeave::TelekinesisHoverComponent;
using WildWeave::TelekinesisVelocityComponent;

// The result of TryGet is not looked at here, so a test that must know whether the hand has the
// component asks Has instead.
TelekinesisVelocityComponent Sample(Entity hand) {
    TelekinesisVelocityComponent sample;
    hand.TryGet(sample);
    return sample;
}

class DesktopTelekinesisTest : public DesktopTelekinesisGame {};

TEST_F(DesktopTelekinesisTest, HoldingTheMouseButtonTakesHoveringObjectsInTheViewsConeAndTheViewCarriesThem) {
    Boot();
    int casts = 0;
    // The listener keeps a reference to the local counter, so it must not be called once this test
    // body has returned.
    Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::WildWeaveCastEvent>(
        Engine::Delegate<void(WildWeave::WildWeaveCastEvent&)>::FromLambda(this, [&casts](WildWeave::WildWeaveCastEvent& e) {
            if (e.WildWeavePower == WildWeave::WildWeavePower::Telekinesis) ++casts;
        }));
    // A yaw of -25 degrees turns forward to the left: at 9 units the box sits near x = -3.8, z =
    // 8.2. It hovers just like the box at 20 degrees, so the angle to the view is what keeps it
    // from being taken.
    Box beside = MakeBox("Beside", Eye + Quaternion::AngleAxis(-25.0f, Vector3::up()) * Vector3::forward() * 9.0f, 0, false);
    // The button goes down two frames before the second box exists, so what is tested is holding,
    // not the press itself: a box that starts to hover during the hold is still taken.
    Press(MouseButton::Left, true);
    Frames(2);
    Box inside = MarkedBox(9.0f, 20.0f, "Inside");
    Hit(beside.Entity);
    Frames(2);
    ASSERT_TRUE(inside.Entity.Has<TelekinesisHoverComponent>());
    ASSERT_TRUE(beside.Entity.Has<TelekinesisHoverComponent>());
    TelekinesisGrabbedComponent grabbed;
    ASSERT_TRUE(inside.Entity.TryGet(grabbed));
    EXPECT_EQ(grabbed.InputSource, InputSource::RightHand);
    EXPECT_FALSE(beside.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_EQ(casts, 1); // held objects are not taken again
    EXPECT_FALSE(Hand().Has<WildWeave::HandIsBeingUsedComponent>());
    // Held still, it stays where it is.
    EXPECT_LT(inside.Body()->velocity().magnitude(), 0.01f);

    // Turning the view to the right carries the held box along with the grab point.
    const float startX = inside.Position().x;
    for (int i = 0; i < 10; ++i) {
        Look(2.0f);
        Frame();
    }
    // The view starts along +z, so a turn to the right moves the grab point towards +x. The
    // velocity is read before any further frame because it describes the motion of the frame just
    // run.
    EXPECT_GT(Sample(Hand()).Velocity.x, 0.1f);
    EXPECT_GT(inside.Position().x, startX + 0.01f);

    Press(MouseButton::Left, false);
    Frames(2);
    EXPECT_FALSE(inside.Entity.Has<TelekinesisGrabbedComponent>());
    // The sample lives only as long as the hold, and the grab point goes back to its local origin,
    // so the next hold does not inherit an offset. The hover outlives the release.
    EXPECT_FALSE(Hand().Has<TelekinesisVelocityComponent>());
    EXPECT_EQ(desktop->TelekinesisGrabPoint().localPosition(), Vector3::zero());
    EXPECT_TRUE(inside.Entity.Has<TelekinesisHoverComponent>());
    // Drops the listener while the counter it refers to still exists.
    Verrin::Entities::Events::EntityEvents::ClearListeners<WildWeave::WildWeaveCastEvent>();
}

TEST_F(DesktopTelekinesisTest, TheScrollWheelPushesTheHeldObjectAwayAlongTheView) {
    Boot();
    Press(MouseButton::Left, true);
    Frames(2);
    Box box = MarkedBox(3.0f, 0.0f);
    Frames(2);
    ASSERT_TRUE(box.Entity.Has<TelekinesisGrabbedComponent>());
    const float startZ = box.Position().z;
    for (int i = 0; i < 10; ++i) {
        mouse->Scroll({0.0f, 1.0f});
        Frame();
    }
    // One notch in each frame gives 2 units per second. The box is straight ahead, so all of it
    // lies on z and none on x.
    const Vector3 velocity = Sample(Hand()).Velocity;
    EXPECT_NEAR(velocity.x, 0.0f, 1e-3f);
    EXPECT_NEAR(velocity.z, 2.0f, 1e-3f);
    EXPECT_GT(box.Position().z, startZ + 0.05f);

    for (int i = 0; i < 3; ++i) {
        mouse->Scroll({0.0f, -1.0f});
        Frame();
    }
    // Three frames the other way are enough to read the full -2: the ten frames of pushing before
    // them leave no trace in the sample.
    EXPECT_NEAR(Sample(Hand()).Velocity.z, -2.0f, 1e-3f);
}

TEST_F(DesktopTelekinesisTest, TheRightButtonAndTheMouseMovementTurnTheGrabPoint) {
    Boot();
    Press(MouseButton::Left, true);
    Frames(2);
    Box box = MarkedBox(3.0f, 0.0f);
    Frames(2);
    ASSERT_TRUE(box.Entity.Has<TelekinesisGrabbedComponent>());
    mouse->MoveBy({10.0f, 0.0f}); // without the right button: nothing turns
    Frame();
    EXPECT_EQ(desktop->TelekinesisGrabPoint().localRotation(), Quaternion::identity());

    Press(MouseButton::Right, true);
    // Ten units of movement give a yaw of -30 degrees, that is 3 degrees a unit with the sign
    // reversed.
    mouse->MoveBy({10.0f, 0.0f});
    Frame();
    const Quaternion turned = desktop->TelekinesisGrabPoint().localRotation();
    // The angle between the rotations is compared, not their components, which leaves room for
    // rounding.
    EXPECT_NEAR(Quaternion::Angle(turned, Quaternion::Euler(0.0f, -30.0f, 0.0f)), 0.0f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(Sample(Hand()).HandRotation, turned), 0.0f, 0.01f);
    // The grab point turns at once but the body follows through physics, so a few frames pass
    // before its spin is read. Its negative y matches the negative yaw.
    Frames(3);
    EXPECT_LT(box.Body()->angularVelocity().y, -0.1f); // the box turns after it
}

TEST_F(DesktopTelekinesisTest, ReleasingTheButtonLetsGoOfWhatAnyHandHoldsAndEndsHoversThatEndOnRelease) {
    Boot();
    Press(MouseButton::Left, true);
    Frames(2);
    Box box = MarkedBox(3.0f, 0.0f);
    Box other = MarkedBox(3.0f, 60.0f, "Other"); // outside the cone
    Box brief = MakeBox("Brief", {0.0f, 1.6f, 2.0f}, 0, false);
    // The component is added before the hit starts the hover. At the end this hover is gone with
    // the release, while that of the first box stays.
    brief.Entity.Add(WildWeave::TelekinesisHoverDurationComponent{5.0f, 2.0f, true, true});
    Hit(brief.Entity);
    Frames(2);
    // The mouse grabs as the right hand, so a left-hand hold is set directly. Being outside the
    // cone, this box is not taken by the mouse, and its release shows that the hand is not asked
    // about.
    other.Entity.Set(TelekinesisGrabbedComponent{InputSource::LeftHand});
    // Without this the checks after the release could pass for a box that was never held.
    ASSERT_TRUE(brief.Entity.Has<TelekinesisGrabbedComponent>());
    Press(MouseButton::Left, false);
    Frames(1);
    EXPECT_FALSE(box.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_FALSE(other.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_TRUE(box.Entity.Has<TelekinesisHoverComponent>());
    EXPECT_FALSE(brief.Entity.Has<TelekinesisHoverComponent>());
}

TEST_F(DesktopTelekinesisTest, AHoldStartsStillAndAFrameWithoutTimeMeasuresNoMotion) {
    Boot();
    // The grab point is measured from where it is when the hold begins, not from the rig's origin.
    Press(MouseButton::Left, true);
    Frame();
    Box box = MarkedBox(4.0f, 10.0f);
    Frame();
    ASSERT_TRUE(box.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_LT(Sample(Hand()).Velocity.magnitude(), 0.01f);
    Frames(3);
    EXPECT_LT(box.Body()->velocity().magnitude(), 0.1f);
    EXPECT_TRUE(box.Entity.Has<TelekinesisGrabbedComponent>());

    // No time passes while the view turns: no motion is measured, and the box stays sound.
    Look(1.0f);
    // Speed is distance over time, and with a frame time of zero that division would give infinity
    // or NaN. The sample must be exactly zero instead.
    Frame(0.0f);
    EXPECT_EQ(Sample(Hand()).Velocity, Vector3::zero());
    // Frames with time in them would carry a velocity that is not finite into the position, where
    // the check below would find it.
    Frames(2);
    const Vector3 p = box.Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(box.Entity.Has<TelekinesisGrabbedComponent>());
}

} // namespace
} // namespace TelekinesisTest
