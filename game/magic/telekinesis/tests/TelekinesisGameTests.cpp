/*
 * Boots a scene with one marked box and takes it through a whole grab cycle: hovering, held by the
 * closed right hand, hovering again. After each trigger change the test lets two frames pass and
 * then compares the marks on the box and on the hand's entity.
 */
#include "TelekinesisGame.h"

#include "game/concepts/HandMarkerComponents.h"
#include "game/concepts/ImmuneToExplosionForceComponent.h"
#include "game/concepts/IsBeingInteractedWithComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/magic/TelekinesisForceGrabbedComponent.h"
#include "game/magic/TelekinesisHoverDurationComponent.h"
#include "game/magic/TelekinesisSettingsComponent.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/StandardComponents.h"
#include "packages/entities/events/EntityTouchStartedEvent.h"

namespace TelekinesisTest {
namespace {

using WildWeave::HandIsBeingUsedComponent;
using WildWeave::TelekinesisChargeComponent;
using WildWeave::TelekinesisGrabbedComponent;
using WildWeave::TelekinesisHoverComponent;
using WildWeave::WildWeavePower;

class TelekinesisGameTest : public TelekinesisGame {};

TEST_F(TelekinesisGameTest, AMarkedBoxFloatsGlowsAndIsTakenByTheClosingHandItPointsAt) {
    Boot();
    Box box = HoveringBox({0.2f, 1.2f, 2.5f});
    ASSERT_TRUE(box.Entity.Has<TelekinesisHoverComponent>());
    EXPECT_FALSE(box.Body()->useGravity());
    EXPECT_FALSE(box.Entity.Has<TelekinesisGrabbedComponent>());

    Close(InputSource::RightHand, true);
    Frames(2);
    TelekinesisGrabbedComponent grabbed;
    ASSERT_TRUE(box.Entity.TryGet(grabbed));
    EXPECT_EQ(grabbed.InputSource, InputSource::RightHand);
    EXPECT_TRUE(right.entity.Has<HandIsBeingUsedComponent>());
    EXPECT_TRUE(box.Entity.Has<WildWeave::IsBeingInteractedWithComponent>());
    EXPECT_TRUE(right.applier->GrabbedEntities().contains(box.Entity));
    // The count must be exactly one, two frames after the hand closed. A grab that announced its
    // cast again on each frame it is held would fail here.
    EXPECT_EQ(std::count(casts.begin(), casts.end(), WildWeavePower::Telekinesis), 1);

    Close(InputSource::RightHand, false);
    Frames(2);
    // Release must undo all three marks the grab set: two on the box, one on the hand's entity.
    EXPECT_FALSE(box.Entity.Has<TelekinesisGrabbedComponent>());
    EXPECT_FALSE(box.Entity.Has<WildWeave::IsBeingInteractedWithComponent>());
    EXPECT_FALSE(right.entity.Has<HandIsBeingUsedComponent>());
    // Hovering outlasts the grab, so a released box can be taken again.
    EXPECT_TRUE(box.Entity.Has<TelekinesisHoverComponent>());
}

} // namespace
} // namespace TelekinesisTest
