// The Larvops's actions: where wander and dash points are sampled, the chase height beside walls, the
// chase flying at its hover height over the target on real physics, and the wander's delayed flight.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/agents/larvops/LarvopsActions.h"
#include "game/agents/larvops/LarvopsMover.h"
#include "packages/ai/steering/ContextSteering.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/CustomPhysicsUpdate.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace LarvopsActionsTests {

using namespace Verrin::WildWeave::Agents::Larvops;
using Verrin::AI::Interfaces::IGaze;
using Verrin::AI::Interfaces::IMotion;
using Verrin::AI::Interfaces::IPerception;

namespace {

const FloorDistance NoFloor = [](Engine::Vector3) -> std::optional<float> { return std::nullopt; };
FloorDistance FloorAt(float distance) {
    return [distance](Engine::Vector3) -> std::optional<float> { return distance; };
}
const WallDistance AllFree = [](Engine::Vector3) { return 100.0f; };
const WallDistance NoneFree = [](Engine::Vector3) { return 0.0f; };

// ---- Sampling ----

struct WanderCase {
    const char* name;
    bool floorFound;
    bool free;
    float expectedHeight;
};

class WanderSamplingTest : public ::testing::TestWithParam<WanderCase> {};

// Larvops at height 10, 6 m above its floor, hover height 4.
TEST_P(WanderSamplingTest, HeightAndFallback) {
    const WanderCase& c = GetParam();
    WanderSampling s;
    // Equal ends pin the drawn distance to 3 m, so the flat distance can be checked exactly
    // whatever direction is chosen.
    s.SampleForwardDistance = {3.0f, 3.0f};
    s.AngleIncrement = 30.0f;
    s.WallDistanceRequirement = 1.0f;
    s.TargetHoverHeight = 4.0f;
    const Engine::Vector3 at(1, 10, 2);
    const Engine::Vector3 eye(0, 0, 1);
    const Engine::Vector3 point = SampleWanderPoint(at, eye, s, c.free ? AllFree : NoneFree, c.floorFound ? FloorAt(6.0f) : NoFloor);
    EXPECT_FLOAT_EQ(point.y, c.expectedHeight);
    const float flat = Engine::Vector3::Distance({point.x, 0, point.z}, {at.x, 0, at.z});
    if (c.free) {
        EXPECT_NEAR(flat, 3.0f, 1e-4f);
    } else {
        // One step ahead of the eyes.
        EXPECT_FLOAT_EQ(point.x, 1.0f);
        EXPECT_FLOAT_EQ(point.z, 3.0f);
    }
}

// Over a floor the height is 10 - 6 + 4 = 8: the Larvops's y less its floor distance puts the
// floor at 4, and the hover height goes on top. With no floor it is 0 + 4 = 4. The third case
// shows that the fallback step follows the same height rule.
INSTANTIATE_TEST_SUITE_P(Cases, WanderSamplingTest,
                         ::testing::Values(WanderCase{"OverTheFloor", true, true, 8.0f},
                                           // Without a floor the height counts from 0, not from the Larvops.
                                           WanderCase{"NoFloorCountsFromZero", false, true, 4.0f},
                                           WanderCase{"NothingFreeStepsAhead", true, false, 8.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// With four attempts the directions lie 90 degrees apart, starting opposite to the eyes. Each
// point is 2 m out and at height 3 + 4 = 7, since without a floor the starting height stands in
// for it.
TEST(DashSamplingTest, TriesBehindThenRoundToStraightAheadInOrder) {
    LarvopsDashScriptableObject settings;
    settings._attempts = 4;
    settings._moveDistance = 2.0f;
    settings._wallDistanceRequirement = 1.0f;
    std::vector<Engine::Vector3> tried;
    // Notes each asked point and refuses it with 0, below the requirement of 1, so the sampler has
    // to go through all its attempts and finally return nothing.
    const WallDistance record = [&tried](Engine::Vector3 p) {
        tried.push_back(p);
        return 0.0f;
    };
    EXPECT_FALSE(SampleDashPoint({0, 3, 0}, {0, 0, 1}, settings, 4.0f, 0, record, NoFloor));
    const std::vector<Engine::Vector3> expected{{0, 7, -2}, {-2, 7, 0}, {0, 7, 2}, {2, 7, 0}};
    // Asserted, not expected: the loop below indexes tried by the expected count and would read
    // past its end if fewer points had been asked for.
    ASSERT_EQ(tried.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LT(Engine::Vector3::Distance(tried[i], expected[i]), 1e-4f) << i;
}

struct DashCase {
    const char* name;
    int attempts;
    std::optional<float> floor;
    Engine::Vector3 eye;
    std::optional<Engine::Vector3> expected;
};

class DashSamplingCaseTest : public ::testing::TestWithParam<DashCase> {};

TEST_P(DashSamplingCaseTest, FirstFreePoint) {
    const DashCase& c = GetParam();
    LarvopsDashScriptableObject settings;
    settings._attempts = c.attempts;
    settings._moveDistance = 2.0f;
    const FloorDistance floor = [c](Engine::Vector3) { return c.floor; };
    const std::optional<Engine::Vector3> point = SampleDashPoint({0, 3, 0}, c.eye, settings, 4.0f, 0, AllFree, floor);
    ASSERT_EQ(point.has_value(), c.expected.has_value());
    if (point) EXPECT_LT(Engine::Vector3::Distance(*point, *c.expected), 1e-4f);
}

// The first attempt lies behind, so the points found have a negative z. Over the floor the height
// is 3 - 2 + 4 = 5. In the steep view only the horizontal 0.6 of the eye vector is scaled, giving
// 2 * 0.6 = 1.2 m. With zero attempts there is no point, although all the space is free.
INSTANTIATE_TEST_SUITE_P(Cases, DashSamplingCaseTest,
                         ::testing::Values(DashCase{"OverTheFloor", 4, 2.0f, {0, 0, 1}, Engine::Vector3(0, 5, -2)},
                                           // Without a floor its own height is the floor.
                                           DashCase{"NoFloorKeepsItsHeight", 4, std::nullopt, {0, 0, 1}, Engine::Vector3(0, 7, -2)},
                                           // A steep view is not renormalised: a shorter dash.
                                           DashCase{"SteepViewDashesShorter", 4, 2.0f, {0, 0.8f, 0.6f}, Engine::Vector3(0, 5, -1.2f)},
                                           DashCase{"NoAttemptsNoPoint", 0, 2.0f, {0, 0, 1}, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChaseCase {
    const char* name;
    std::vector<float> walls; // wall distances answered in turn
    float expected;
};

class ChaseHeightTest : public ::testing::TestWithParam<ChaseCase> {};

// Target at height 1, hover height 4, Larvops at height 9.
TEST_P(ChaseHeightTest, ClearOfTheWall) {
    const ChaseCase& c = GetParam();
    size_t asked = 0;
    // Each call takes the next listed distance and the last one repeats, so extra calls stay in
    // range. The list needs at least one entry: with none, size() - 1 would wrap round to a huge
    // index.
    const WallDistance walls = [&](Engine::Vector3) { return c.walls[std::min(asked++, c.walls.size() - 1)]; };
    EXPECT_FLOAT_EQ(ChaseHeight({0, 1, 0}, 4.0f, 9.0f, walls), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChaseHeightTest,
                         ::testing::Values(ChaseCase{"Free", {2.0f}, 3.5f}, ChaseCase{"RaisedToHalfAMetre", {0.2f, 0.6f}, 3.8f},
                                           ChaseCase{"StillNearFallsBackToItsHeight", {0.2f, 0.3f}, 9.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Actions on a Larvops ----

class LarvopsActionTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Verrin::Common::CustomPhysicsUpdate::OnInitialize();
        Verrin::Common::CoroutineStarter::Initialize();
    }
    // The cast truncates, so 0.5 is added to round to the nearest step. With a step of 0.02 s, a
    // quotient of 14.9999 for 0.3 s would otherwise lose one.
    void Seconds(float s) { Steps(static_cast<int>(s / Engine::Time::fixedDeltaTime() + 0.5f)); }
};

TEST_F(LarvopsActionTest, ChaseFliesAtItsHoverHeightAboveTheTargetNotTwice) {
    Engine::SceneObject* larvops = Node("Larvops", {0, 4, 0});
    larvops->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
    auto* body = larvops->AddComponent<Engine::RigidBody>();
    // No hover component carries this body, so gravity would pull it down and spoil the height
    // check.
    body->SetUseGravity(false);
    // Damped close to critically for its spring, so it settles instead of swinging about the goal.
    body->SetDrag(5.0f);
    auto* steering = larvops->AddComponent<Verrin::AI::SensorySystem::Steering::ContextSteering>();
    steering->_LayerMask = Engine::LayerMask(0);
    auto* mover = larvops->AddComponent<LarvopsMover>();
    mover->_contextSteering = steering;
    mover->SetKpBase(4.0f);
    mover->_lerpSpeed = 10.0f;
    auto* gaze = larvops->AddComponent<AgentTests::RecordingGaze>();
    // A player standing 2 m up.
    Engine::SceneObject* player = Node("Player", {6, 2, 0});
    Steps(1);
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<IMotion>().FromInstance(static_cast<IMotion*>(mover));
    container->Bind<IGaze>().FromInstance(static_cast<IGaze*>(gaze));
    auto chase = std::make_shared<LarvopsChase>();
    chase->SetTarget(&player->transform());
    chase->TargetHoverHeight = 4.0f;
    container->Inject(*chase);
    chase->Begin();
    Seconds(6.0f);
    // 2 + (4 - 1.5): counting the player's height twice would aim at 6.5.
    EXPECT_NEAR(mover->CurrentPosition().y, 4.5f, 0.2f);
    EXPECT_GT(mover->CurrentPosition().x, 4.0f);
    EXPECT_TRUE(chase->IsRunning());
    ASSERT_EQ(gaze->looks.size(), 1u);
}

class WanderActionTest : public LarvopsActionTest {
protected:
    void SetUp() override {
        LarvopsActionTest::SetUp();
        Engine::SceneObject* larvops = Node("Larvops", {0, 3, 0});
        // Only records destinations; nothing flies, and a test reports arrival by setting reached
        // itself.
        motion = larvops->AddComponent<AgentTests::RecordingMotion>();
        gaze = larvops->AddComponent<AgentTests::RecordingGaze>();
        perception = larvops->AddComponent<AgentTests::TestPerception>();
        Steps(1);
        container = Engine::DI::DiContainer::Create();
        container->Bind<IMotion>().FromInstance(static_cast<IMotion*>(motion));
        container->Bind<IGaze>().FromInstance(static_cast<IGaze*>(gaze));
        container->Bind<IPerception>().FromInstance(static_cast<IPerception*>(perception));
        wander = std::make_shared<LarvopsWander>();
        wander->SampleForwardDistance = {3.0f, 3.0f};
        wander->AngleIncrement = 30.0f;
        wander->TargetHoverHeight = 4.0f;
        container->Inject(*wander);
    }
    AgentTests::RecordingMotion* motion = nullptr;
    AgentTests::RecordingGaze* gaze = nullptr;
    AgentTests::TestPerception* perception = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::shared_ptr<LarvopsWander> wander;
};

TEST_F(WanderActionTest, HoldsAndLooksFarBeyondThenFliesAndEndsOnArrival) {
    wander->Begin();
    // No scene volumes: nothing is free, so one step ahead at hover height over height 0.
    const Engine::Vector3 goal = wander->Goal();
    EXPECT_LT(Engine::Vector3::Distance(goal, {0, 4, 1}), 1e-4f);
    ASSERT_EQ(gaze->looks.size(), 1u);
    // From (0, 3, 0) the offset to the goal is (0, 1, 1), so the look point is (0, 23, 20): twenty
    // times as far along the same line.
    EXPECT_LT(Engine::Vector3::Distance(gaze->looks[0], Engine::Vector3(0, 3, 0) + (goal - Engine::Vector3(0, 3, 0)) * 20.0f), 1e-3f);
    ASSERT_EQ(motion->sent.size(), 1u);
    // The first destination is the Larvops's own position, which keeps it in place until the delay
    // has passed.
    EXPECT_EQ(motion->sent[0], Engine::Vector3(0, 3, 0));
    // Arrival reported during the hold concerns the holding point, so Execute must not take it for
    // the goal and end the wander early.
    motion->reached = true;
    wander->Execute();
    EXPECT_TRUE(wander->IsRunning());
    Seconds(1.6f);
    ASSERT_EQ(motion->sent.size(), 2u);
    EXPECT_EQ(motion->sent[1], goal);
    // reached is still true, but now the goal has been sent, so the same report ends the wander.
    wander->Execute();
    EXPECT_EQ(wander->CurrentStatus, Verrin::AI::Actions::ActionStatus::Success);
}

TEST_F(WanderActionTest, TimesOutSixSecondsAfterItWasBuilt) {
    wander->Begin();
    Seconds(5.8f);
    // reached is never set in this test, so only the time limit can end the wander: 5.8 s is
    // inside it and 6.1 s is past it. Timing out counts as Success, not as a failure.
    wander->Execute();
    EXPECT_TRUE(wander->IsRunning());
    Seconds(0.3f);
    wander->Execute();
    EXPECT_EQ(wander->CurrentStatus, Verrin::AI::Actions::ActionStatus::Success);
}

TEST_F(WanderActionTest, AnInterruptedWanderDoesNotSteerLater) {
    wander->Begin();
    wander->ForceStop();
    Seconds(1.6f);
    // The one destination is the hold sent by Begin; a second would mean that the delayed flight
    // outlived the stop.
    EXPECT_EQ(motion->sent.size(), 1u);
    // Time runs on after the fixture lets go of the wander, so a callback left pending would touch
    // a destroyed action. Nothing is expected here beyond getting through the steps.
    wander.reset();
    Seconds(0.1f);
}

TEST_F(WanderActionTest, ADashWithNoFreePointFailsAtOnceAndLeavesTheMoverAlone) {
    Engine::SceneObject* enemy = Node("Enemy", {5, 0, 0});
    // Declared before the dash, which gets only the bare pointer, so the settings are destroyed
    // after it.
    auto settings = std::make_unique<LarvopsDashScriptableObject>();
    settings->_attempts = 4;
    settings->_moveDistance = 3.0f;
    auto dash = std::make_shared<LarvopsDash>();
    dash->Target = SceneEntityFixture::EntityOf(enemy);
    dash->TargetHoverHeight = 4.0f;
    dash->Settings = settings.get();
    container->Inject(*dash);
    // No scene volumes: no point is free.
    dash->Begin();
    EXPECT_EQ(dash->CurrentStatus, Verrin::AI::Actions::ActionStatus::Failed);
    EXPECT_TRUE(motion->sent.empty());
}

} // namespace

} // namespace LarvopsActionsTests
