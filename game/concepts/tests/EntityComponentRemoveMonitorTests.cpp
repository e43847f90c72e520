/*
 * Tests how long ago an entity last had a component: 0 while it has it, the elapsed time after a
 * removal that was monitored, and infinity when no removal was recorded. Monitoring is counted by
 * user and matters only at the moment of removal. Records stay readable after the last stop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/testing/EngineFixture.h"
#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

using Verrin::Entities::Entity;
using WildWeave::EntityComponentRemoveMonitor;
using WildWeave::EntityComponentRemoveMonitorExtensions;
using WildWeave::HandIsBeingUsedComponent;

namespace {

using RemoveMonitor = EntityComponentRemoveMonitor<HandIsBeingUsedComponent>;
constexpr float Infinity = std::numeric_limits<float>::infinity();

class RemoveMonitorTest : public EngineTesting::EngineFixture {
protected:
    // Stops whatever a failed test left running, since the count is static and reaches into the
    // next test.
    void TearDown() override {
        while (RemoveMonitor::Listeners() > 0) RemoveMonitor::StopMonitoring();
        EngineFixture::TearDown();
    }
    static float Since(Entity entity) { return EntityComponentRemoveMonitorExtensions::GetTimeSinceEntityHad<HandIsBeingUsedComponent>(entity); }
};

} // namespace

TEST_F(RemoveMonitorTest, TimeSinceTheEntityLastHadTheComponent) {
    const struct {
        const char* name;
        bool add;
        bool monitorAtRemoval;
        bool remove;
        float expected;
    } cases[] = {
        {"never had it", false, true, false, Infinity},
        {"has it now", true, true, false, 0.0f},
        {"lost it while monitored, 0.5 s ago", true, true, true, 0.5f},
        {"lost it unmonitored", true, false, true, Infinity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity entity = Entity::CreateEmpty();
        if (c.add) entity.Add(HandIsBeingUsedComponent{});
        // 0.5 s pass before the removal. Counting from the moment the component was added would
        // give 1.0 instead of the expected 0.5.
        Frames(2, 0.25f);
        // Started only after the component was added, as the monitor needs to see just the
        // removal.
        if (c.monitorAtRemoval) RemoveMonitor::StartMonitoring();
        if (c.remove) entity.Remove<HandIsBeingUsedComponent>();
        // Five frames of 0.1 s make the expected 0.5 s.
        Frames(5, 0.1f);
        if (c.monitorAtRemoval) RemoveMonitor::StopMonitoring();
        const float since = Since(entity);
        // Infinity is checked apart, because the difference of two infinities is not a number and
        // cannot be near anything.
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(since)) << since;
        else
            EXPECT_NEAR(since, c.expected, 1e-4f);
    }
}

TEST_F(RemoveMonitorTest, MonitoringIsCountedAndRecordsOutliveIt) {
    RemoveMonitor::StartMonitoring();
    RemoveMonitor::StartMonitoring();
    RemoveMonitor::StopMonitoring();
    const Entity early = Entity::CreateEmpty();
    early.Add(HandIsBeingUsedComponent{});
    early.Remove<HandIsBeingUsedComponent>();
    EXPECT_EQ(Since(early), 0.0f) << "one user still monitors";

    RemoveMonitor::StopMonitoring();
    RemoveMonitor::StopMonitoring(); // one stop too many changes nothing
    EXPECT_EQ(RemoveMonitor::Listeners(), 0);
    const Entity late = Entity::CreateEmpty();
    late.Add(HandIsBeingUsedComponent{});
    late.Remove<HandIsBeingUsedComponent>();
    Frames(1, 0.3f);
    EXPECT_TRUE(std::isinf(Since(late)));
    EXPECT_NEAR(Since(early), 0.3f, 1e-4f) << "the record made while monitoring stays";

    // Late's earlier removal went unrecorded, but a new one under a new start is recorded, with no
    // frame passed since.
    RemoveMonitor::StartMonitoring();
    late.Add(HandIsBeingUsedComponent{});
    late.Remove<HandIsBeingUsedComponent>();
    EXPECT_EQ(Since(late), 0.0f);
}
