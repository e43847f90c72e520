// Flight from a transform: the fan of directions tried against the walls, the pick that sends the agent
// off, the one that stops it, and the glances back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/agents/actions/FleeFromTransform.h"
#include "packages/ai/testing/AgentTestParts.h"

namespace FleeFromTransformTests {

using Engine::Vector3;
using Verrin::AI::Actions::Navigation::FleeFromTransform;
namespace Interfaces = Verrin::AI::Interfaces;

namespace {

class FleeTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The agent at the origin looking along +z; the target 4 m behind it.
        Engine::SceneObject* agent = Engine::SceneObject::Create("Agent");
        motion = agent->AddComponent<AgentTests::RecordingMotion>();
        gaze = agent->AddComponent<AgentTests::RecordingGaze>();
        perception = agent->AddComponent<AgentTests::TestPerception>();
        target = &Engine::SceneObject::Create("Player")->transform();
        target->SetPosition({0, 0, -4});
        settings = std::make_unique<Verrin::AI::Actions::FleeFromTransformScriptableObject>();
        settings->_angleIncrements = 30.0f;
        settings->_angleRange = 90.0f;
        settings->_forwardDistance = 5.0f;
        settings->_fallbackTimer = 3.0f;
        settings->_wallDistanceRequirement = 1.0f;
        settings->_randomIntervalForGlance = {1.0f, 1.0f};
        settings->_randomGlanceDuration = {0.5f, 0.5f};
        container = Engine::DI::DiContainer::Create();
        container->Bind<Interfaces::IMotion>().FromInstance(static_cast<Interfaces::IMotion*>(motion));
        container->Bind<Interfaces::IGaze>().FromInstance(static_cast<Interfaces::IGaze*>(gaze));
        container->Bind<Interfaces::IPerception>().FromInstance(static_cast<Interfaces::IPerception*>(perception));
        flee = std::make_unique<FleeFromTransform>();
        flee->settings = settings.get();
        flee->SetTarget(target);
        container->Inject(*flee);
    }
    // The yaw of a candidate from the agent, in degrees (0 along +z).
    static float Yaw(Vector3 c) { return std::atan2(c.x, c.z) * 57.29578f; }

    AgentTests::RecordingMotion* motion = nullptr;
    AgentTests::RecordingGaze* gaze = nullptr;
    AgentTests::TestPerception* perception = nullptr;
    Engine::Transform* target = nullptr;
    std::unique_ptr<Verrin::AI::Actions::FleeFromTransformScriptableObject> settings;
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::unique_ptr<FleeFromTransform> flee;
};

} // namespace

TEST_F(FleeTest, WithWallsEverywhereItTriesFiveDirectionsOfTheFanAndFindsNone) {
    struct Case {
        float r;
        std::vector<float> yaws;
    };
    const Case cases[] = {{0.7f, {0, 30, -30, 60, -60}}, {0.2f, {0, -30, 30, -60, 60}}};
    for (const Case& c : cases) {
        std::vector<float> tried;
        Vector3 candidate{1, 1, 1};
        const bool found = flee->FindNewWanderPos(c.r, [&](Vector3 p) {
            tried.push_back(Yaw(p));
            EXPECT_NEAR(Vector3(p.x, 0, p.z).magnitude(), 5.0f, 1e-3f);
            return 0.5f;
        }, candidate);
        EXPECT_FALSE(found);
        EXPECT_EQ(candidate, Vector3::zero());
        ASSERT_EQ(tried.size(), c.yaws.size()) << "r " << c.r;
        for (std::size_t i = 0; i < tried.size(); ++i) EXPECT_NEAR(tried[i], c.yaws[i], 0.01f) << "r " << c.r << " try " << i;
    }
    // Without an increment only straight ahead is tried.
    settings->_angleIncrements = 0.0f;
    int tries = 0;
    Vector3 candidate;
    EXPECT_FALSE(flee->FindNewWanderPos(0.7f, [&](Vector3) { ++tries; return 0.0f; }, candidate));
    EXPECT_EQ(tries, 1);
}

TEST_F(FleeTest, TheFirstFreeDirectionSendsTheAgentAndItGlancesBackWhileItRuns) {
    Vector3 candidate;
    // Straight ahead is blocked, thirty degrees to one side is free.
    ASSERT_TRUE(flee->FindNewWanderPos(0.7f, [](Vector3 p) { return std::fabs(p.x) > 1.0f ? 2.0f : 0.0f; }, candidate));
    EXPECT_NEAR(Yaw(candidate), 30.0f, 0.01f);

    // Without the scene volume system every point counts as against a wall: nothing is free, the agent
    // stops, and it picks again every frame.
    flee->Begin();
    EXPECT_FALSE(flee->DidFindPos());
    EXPECT_EQ(motion->stops, 1);
    flee->Execute();
    EXPECT_EQ(motion->stops, 2);
    Frames(60, 0.02f);
    flee->Execute();
    EXPECT_EQ(gaze->glances, std::vector<float>{0.5f}) << "a glance back after its interval";
    EXPECT_EQ(flee->CurrentStatus, Verrin::AI::Actions::ActionStatus::Running) << "it never ends by itself";
}

} // namespace FleeFromTransformTests
