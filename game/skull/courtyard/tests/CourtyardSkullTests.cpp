// The courtyard skull's spawn point by where the player stands, and the respawner's idle and attempt
// timers, frame by frame.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/skull/courtyard/BonewickCourtyardRespawner.h"
#include "game/skull/courtyard/BonewickCourtyardSpawner.h"

namespace CourtyardSkullTests {

namespace {

using WildWeave::BonewickCourtyardRespawner;
using WildWeave::BonewickCourtyardSpawner;
using WildWeave::CourtyardSpawns;

const Engine::Vector3 Portal{10.0f, 0.0f, 10.0f};
const Engine::Vector3 Panel{-10.0f, 0.0f, 10.0f};

struct AreaCase {
    const char* name;
    Engine::Vector3 head;
    CourtyardSpawns expected;
};

} // namespace

// Planar distances only; the portal circle wins where both are near; strictly below the distance.
TEST(CourtyardSkullAreaTest, TheHeadsPlanarDistancesChooseTheArea) {
    // (0, y, 10 + d) lies sqrt(100 + d^2) from both points: d = 13.75 gives 17 m, d = 15.52 gives 18.7 m.
    const std::vector<AreaCase> cases = {
        {"17 m from both", {0.0f, 0.0f, 10.0f + 13.7477f}, CourtyardSpawns::PortalCircle},
        {"19 m from both", {0.0f, 0.0f, 10.0f + 16.0f}, CourtyardSpawns::Trainstop},
        {"near the panel only", {-12.0f, 0.0f, 8.0f}, CourtyardSpawns::CourtyardCenter},
        {"near the portal only", {12.0f, 0.0f, 12.0f}, CourtyardSpawns::PortalCircle},
        {"height does not count", {-10.0f, 40.0f, 10.0f}, CourtyardSpawns::CourtyardCenter},
        {"exactly 18 m from the panel is not near", {-10.0f, 0.0f, -8.0f}, CourtyardSpawns::Trainstop},
    };
    for (const AreaCase& c : cases)
        EXPECT_EQ(BonewickCourtyardSpawner::GetUserArea(c.head, Portal, 18.0f, Panel, 18.0f), c.expected) << c.name;
}

class CourtyardRespawnerTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneObject* object = Engine::SceneObject::Create("Respawner");
        respawner = object->AddComponent<BonewickCourtyardRespawner>();
    }
    static BonewickCourtyardRespawner::Observation Seen(std::optional<float> sinceInteraction, float realTime = 1000.0f,
                                                       bool available = true) {
        BonewickCourtyardRespawner::Observation o;
        o.available = available;
        o.timeSinceInteraction = sinceInteraction;
        o.realTime = realTime;
        return o;
    }
    // Frames of dt seconds with the skull hidden or away; the frame of the first request (1-based), or 0.
    int FramesUntilRequest(int frames, float dt, float sinceInteraction, bool hiddenOrAway = true) {
        for (int i = 1; i <= frames; ++i) {
            if (!respawner->ShouldAttempt(Seen(sinceInteraction + i * dt))) continue;
            if (respawner->Attempt(hiddenOrAway, dt)) return i;
        }
        return 0;
    }

    BonewickCourtyardRespawner* respawner = nullptr;
};

TEST_F(CourtyardRespawnerTest, OnlyASkullLeftAloneLongEnoughIsAttempted) {
    struct Case {
        const char* name;
        BonewickCourtyardRespawner::Observation seen;
        bool attempts;
    };
    const std::vector<Case> cases = {
        {"never interacted with", Seen(std::nullopt), false},
        {"not available (watched none, destroyed or reserved)", Seen(100.0f, 1000.0f, false), false},
        {"used 59 s ago", Seen(59.0f), false},
        {"used 60 s ago", Seen(60.0f), true},
        {"used long ago, physics feature released 10 s ago", Seen(500.0f, 10.0f), false},
        {"used long ago, feature released 61 s ago", Seen(500.0f, 61.0f), true},
    };
    for (const Case& c : cases) EXPECT_EQ(respawner->ShouldAttempt(c.seen), c.attempts) << c.name;
}

// The request comes once the hidden-or-away time has passed 5 s, and again 5 s later when nobody
// took it; a frame in sight starts the count again.
TEST_F(CourtyardRespawnerTest, TheRequestWaitsForFiveSecondsHiddenOrAwayAndRepeats) {
    const float dt = 0.1f;
    EXPECT_EQ(FramesUntilRequest(200, dt, 60.0f), 52) << "51 frames make 5.1 s, asked on the next";
    EXPECT_EQ(respawner->timeSpentAttempting(), 0.0f);
    EXPECT_EQ(FramesUntilRequest(200, dt, 70.0f), 52) << "an unanswered request is asked again";

    EXPECT_EQ(FramesUntilRequest(40, dt, 80.0f), 0);
    EXPECT_EQ(FramesUntilRequest(1, dt, 84.0f, false), 0) << "seen once";
    EXPECT_LT(respawner->timeSpentAttempting(), 0.2f);
    EXPECT_EQ(FramesUntilRequest(200, dt, 84.1f), 51);
}

} // namespace CourtyardSkullTests
