// The least health operations the damage tests and the death flow stand on.
#include <gtest/gtest.h>

#include "game/damage/tests/DamageTestSupport.h"
#include "game/damage/types/HealthComponent.h"

namespace Verrin::WildWeave::Damage {
namespace {

using ::WildWeave::HealthComponent;
using ::WildWeave::HealthComponentExtensions;

// The recorders are built with the fixture, before SetUp and Wake, so they also hear what waking
// raises.
class HealthTest : public Tests::DamageScene {
protected:
    Tests::EventRecorder<::Verrin::Entities::Events::EntityComponentChangedEvent<HealthComponent>> changes;
    Tests::EventRecorder<::Verrin::Entities::Events::EntityComponentRemovedEvent<HealthComponent>> removals;
    Tests::EventRecorder<::WildWeave::EntityKilledEvent> kills;
    Tests::EventRecorder<::WildWeave::EntityRevivedEvent> revivals;
};

TEST_F(HealthTest, ChangesAreClampedNeverRemoveTheHealthAndKillOnceOnReachingZero) {
    const ::Verrin::Entities::Entity e = Wake();
    HealthComponentExtensions::SetHealth(e, 1.5f);
    HealthComponentExtensions::SetHealth(e, 0.4f);
    EXPECT_FLOAT_EQ(e.Get<HealthComponent>().Current(), 0.4f);
    // Clamped to 0, which is the one step from above zero to zero and so the one kill.
    HealthComponentExtensions::SetHealth(e, -2.0f);
    HealthComponentExtensions::SetHealth(e, 0.0f); // dead already: no second kill
    EXPECT_FLOAT_EQ(e.Get<HealthComponent>().Current(), 0.0f);
    // One change for each of the four calls, 1, 0.4, 0 and 0: setting the value it already has
    // still raises the event.
    ASSERT_EQ(changes.Count(), 4u);
    EXPECT_FLOAT_EQ(changes.entries[0].event.Component.Current(), 1.0f);
    EXPECT_EQ(removals.Count(), 0u);
    ASSERT_EQ(kills.Count(), 1u);
    EXPECT_EQ(kills.entries[0].target, e);

    HealthComponentExtensions::Revive(e);
    EXPECT_FLOAT_EQ(e.Get<HealthComponent>().Current(), 1.0f);
    EXPECT_EQ(revivals.Count(), 1u);
    EXPECT_EQ(removals.Count(), 0u);
    // Revive has ended the death, so reaching zero again counts as a new kill and the total goes
    // from 1 to 2.
    HealthComponentExtensions::SetHealth(e, 0.0f);
    EXPECT_EQ(kills.Count(), 2u);
}

} // namespace
} // namespace Verrin::WildWeave::Damage
