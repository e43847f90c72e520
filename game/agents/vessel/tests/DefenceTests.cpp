// Which threats a defence row fits (every bound excluded) and how fast it plays by the time to the hit.
#include <gtest/gtest.h>

#include "game/agents/vessel/DodgeAndBlockDefence.h"

namespace VesselDefenceTests {

using Verrin::WildWeave::Agents::Vessel::DodgeAndBlockDefence;
using WildWeave::EntityIncomingThreatEvent;

namespace {
// Every range has some width, so a test can place a value inside it, on an edge or beyond it.
DodgeAndBlockDefence Row() {
    DodgeAndBlockDefence row;
    row.DistanceFromCenter = {-0.5f, 0.5f};
    row.HeightRatio = {0.2f, 0.8f};
    row.Magnitude = {1.0f, 10.0f};
    row.Distance = {0.0f, 3.0f};
    row.AnimationSpeed = {1.0f, 2.0f};
    row.TimeToHitRangeForSpeed = {0.2f, 1.0f};
    return row;
}
// The sideways offset is not set here; the row test takes it as a separate argument.
EntityIncomingThreatEvent Threat(float height, float magnitude, float distance) {
    EntityIncomingThreatEvent threat;
    threat.PredictedHitHeightRatio = height;
    threat.CurrentMagnitude = magnitude;
    threat.PredictedHitDistance = distance;
    return threat;
}
} // namespace

TEST(DodgeAndBlockDefenceTest, FitsOnlyThreatsStrictlyInsideEveryRange) {
    struct Case {
        const char* name;
        float lateral, height, magnitude, distance;
        bool fits;
    };
    // Each failing case moves a single value of Inside, so a failure points at one range. Edges
    // count as outside: 0.5 is refused by the range -0.5 to 0.5.
    const Case cases[] = {
        {"Inside", 0.0f, 0.5f, 5.0f, 1.0f, true},
        {"LateralOnTheEnd", 0.5f, 0.5f, 5.0f, 1.0f, false},
        {"LateralOnTheStart", -0.5f, 0.5f, 5.0f, 1.0f, false},
        {"HeightOnTheEnd", 0.0f, 0.8f, 5.0f, 1.0f, false},
        {"MagnitudeOnTheStart", 0.0f, 0.5f, 1.0f, 1.0f, false},
        {"DistanceOnTheEnd", 0.0f, 0.5f, 5.0f, 3.0f, false},
        {"TooFast", 0.0f, 0.5f, 12.0f, 1.0f, false},
    };
    const DodgeAndBlockDefence row = Row();
    for (const Case& c : cases) {
        // Adds the case name to a failure's message, which would otherwise not say which entry it
        // came from.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row.CanUseReactionToDefend(Threat(c.height, c.magnitude, c.distance), c.lateral), c.fits);
    }
}

TEST(DodgeAndBlockDefenceTest, TheSoonerTheHitTheFasterTheDefence) {
    struct Case {
        const char* name;
        float hitTime;
        float speed;
    };
    // Time maps backwards onto speed and is clamped at both ends. Halfway is (0.6 - 0.2) / 0.8 =
    // 0.5 of the range, giving 2 - 0.5 = 1.5; 3.0 lies past 1.0 and gives the slowest speed, 1.
    const Case cases[] = {{"AtTheMinimum", 0.2f, 2.0f}, {"BelowTheMinimum", 0.05f, 2.0f}, {"Halfway", 0.6f, 1.5f}, {"Late", 3.0f, 1.0f}};
    const DodgeAndBlockDefence row = Row();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(row.SpeedFor(c.hitTime), c.speed, 1e-5f);
    }
}

} // namespace VesselDefenceTests
