/*
 * Tests a monitor that remembers the current and the previous value of a component per entity
 * while it is running. Starts and stops are counted, so it runs until the last user stops. The
 * first start takes in the values entities already have, and the last stop clears all records.
 */
#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.h"
#include "game/concepts/EntityComponentChangeMonitor.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

using Verrin::Entities::Entity;
using WildWeave::EntityComponentChangeMonitor;
using WildWeave::EntityComponentChangeMonitorExtensions;

namespace {

struct Level {
    int Value = 0;
};
using Monitor = EntityComponentChangeMonitor<Level>;

class ChangeMonitorTest : public EngineTesting::EngineFixture {
protected:
    // The count is shared by the whole process, so a test that leaves the monitor running would
    // pass it on to the next one.
    void TearDown() override {
        while (Monitor::Listeners() > 0) Monitor::StopMonitoring();
        EngineFixture::TearDown();
    }
    // v is overwritten even when nothing is found, so check the result before using it.
    static bool Previous(Entity e, int& v) {
        Level l;
        const bool found = EntityComponentChangeMonitorExtensions::TryGetPrevious(e, l);
        v = l.Value;
        return found;
    }
    static bool Current(Entity e, int& v) {
        Level l;
        const bool found = EntityComponentChangeMonitorExtensions::TryGetCurrent(e, l);
        v = l.Value;
        return found;
    }
};

} // namespace

TEST_F(ChangeMonitorTest, FirstChangeGivesCurrentSecondGivesBoth) {
    Monitor::StartMonitoring();
    const Entity e = Entity::CreateEmpty();
    int v = -1;
    EXPECT_FALSE(Current(e, v));
    e.Set(Level{1});
    EXPECT_TRUE(Current(e, v));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(Previous(e, v));
    e.Set(Level{2});
    EXPECT_TRUE(Previous(e, v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(Current(e, v));
    EXPECT_EQ(v, 2);
}

// After the second start, one stop must leave the 5 and 6 readable, and only the next one clears
// them.
TEST_F(ChangeMonitorTest, StartSeedsStopClearsAndUsersAreCounted) {
    const Entity e = Entity::CreateEmpty();
    e.Set(Level{5});
    int v = 0;
    Monitor::StartMonitoring();
    Monitor::StartMonitoring();
    EXPECT_TRUE(Current(e, v));
    EXPECT_EQ(v, 5);
    e.Set(Level{6});
    Monitor::StopMonitoring();
    EXPECT_TRUE(Previous(e, v)) << "one user still monitors";
    Monitor::StopMonitoring();
    EXPECT_FALSE(Current(e, v)) << "the last stop clears every record";
    e.Set(Level{7});
    EXPECT_FALSE(Current(e, v)) << "off: nothing recorded";
    Monitor::StopMonitoring(); // a stop too many changes nothing
    Monitor::StartMonitoring();
    EXPECT_TRUE(Current(e, v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(Previous(e, v)) << "a new start re-seeds without previous values";
}
