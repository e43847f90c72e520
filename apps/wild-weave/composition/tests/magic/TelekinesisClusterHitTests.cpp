// A real marking hit on the headset game as the runner composes it: the right hand gathers and throws
// the default cast at the tower's small green crate and closes again into an empty fist before the
// particles arrive; the cast cluster's collision impact raises the hit, telekinesis marks the crate
// and hands it to the right hand at once.
#include "apps/wild-weave/composition/tests/magic/TelekinesisBoot.h"

#include <algorithm>

#include "game/concepts/components/HandMarkerComponents.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace TelekinesisTest {
namespace {

class TelekinesisClusterHitTest : public TelekinesisBoot {};

TEST_F(TelekinesisClusterHitTest, AClusterParticleHittingACrateWhileTheThrowingHandIsClosedHandsTheCrateToIt) {
    BootHeadset();
    // The left hand hangs at the side: with both hands before the chest lightning would charge and
    // take the throw.
    PlaceController(InputSource::LeftHand, {-0.4f, 0.9f, 0.0f});
    // Held up ahead of the throw, without gravity until the hover takes it.
    Body crate = Prop("Small Green Crate", {RightRest.x, RightRest.y, 1.6f});
    crate.RigidBody()->SetUseGravity(false);
    Engine::Physics::SyncTransforms();
    Gather(InputSource::RightHand, RightRest);
    ASSERT_GT(behavior->MainParticleSystem()->particleCount(), 0);
    Throw(InputSource::RightHand, RightRest);
    ASSERT_EQ(std::count(casts.begin(), casts.end(), WildWeave::WildWeavePower::WildWeave), 1);

    Close(InputSource::RightHand, true);
    WildWeave::TelekinesisGrabbedComponent grabbed;
    for (int i = 0; i < 90 && !crate.Entity.Has<WildWeave::TelekinesisHoverComponent>(); ++i) Frame();
    ASSERT_TRUE(crate.Entity.Has<WildWeave::TelekinesisHoverComponent>()) << "the cluster's hit marked it";
    ASSERT_TRUE(crate.Entity.TryGet(grabbed)) << "in the same hit, not by a later grab";
    EXPECT_EQ(grabbed.InputSource, InputSource::RightHand);
    EXPECT_TRUE(right.entity.Has<WildWeave::HandIsBeingUsedComponent>());
    EXPECT_TRUE(right.applier->GrabbedEntities().contains(crate.Entity));
}

} // namespace
} // namespace TelekinesisTest
