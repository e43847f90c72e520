// The movement actions against recording parts, the navigation-mesh motion on a real mesh, and the
// follow step of a physical body chasing its guide.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "packages/ai/PhysicalFollowNavAgent.h"
#include "packages/ai/actions/misc/Idle.h"
#include "packages/ai/actions/navigation/NavigationActions.h"
#include "packages/ai/movement/NavAgentMotion.h"
#include "packages/ai/testing/AgentTestParts.h"

namespace NavigationActionsTests {

using namespace Verrin::AI;
namespace Interfaces = Verrin::AI::Interfaces;
using Verrin::AI::Actions::Navigation::MoveToTransform;
using Verrin::AI::Actions::Navigation::NavAgentMoveToPos;
using Verrin::AI::Actions::Navigation::NavAgentMoveToTransform;
using Verrin::AI::Actions::Navigation::PhysicalMoveToPos;
using Verrin::AI::Actions::Navigation::SearchForTransform;
using Engine::Vector3;
using Verrin::AI::Actions::ActionStatus;

namespace {

// Floors everything at y = 0 within 2.5 m; farther is off the mesh.
class FloorPerception : public AgentTests::TestPerception {
public:
    bool SampleFloorPos(Vector3 point, Vector3& floorPos) override {
        // Returns before writing floorPos, so a caller must not read it after a false result.
        if (point.y > 2.5f || point.y < -2.5f) return false;
        floorPos = {point.x, 0.0f, point.z};
        return true;
    }
};

using AgentTests::RecordingGaze;
using AgentTests::RecordingMotion;

// Gives the actions recording parts through the container in place of a real mover, so the tests
// can check which orders an action sends without a navigation mesh.
class NavigationActionsTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneObject* agent = Engine::SceneObject::Create("Agent");
        motion = agent->AddComponent<RecordingMotion>();
        gaze = agent->AddComponent<RecordingGaze>();
        perception = agent->AddComponent<FloorPerception>();
        container = Engine::DI::DiContainer::Create();
        // The components belong to their scene object. Non-owning pointers keep the container from
        // deleting them a second time.
        container->Bind<Interfaces::IMotion>().FromInstance(Engine::DI::NonOwning<Interfaces::IMotion>(*motion));
        container->Bind<Interfaces::IGaze>().FromInstance(Engine::DI::NonOwning<Interfaces::IGaze>(*gaze));
        container->Bind<Interfaces::IPerception>().FromInstance(Engine::DI::NonOwning<Interfaces::IPerception>(*perception));
        target = &Engine::SceneObject::Create("Target")->transform();
        // One metre above the floor, so that the target's position (5, 1, 0) and its floor point
        // (5, 0, 0) can be told apart in what the parts record.
        target->SetPosition({5, 1, 0});
    }
    // Builds an action and injects its parts. This must come before Begin, which already sends
    // orders to the motion and the gaze.
    template <class A>
    std::unique_ptr<A> Make() {
        auto action = std::make_unique<A>();
        container->Inject(*action);
        return action;
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

    RecordingMotion* motion = nullptr;
    RecordingGaze* gaze = nullptr;
    FloorPerception* perception = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container;
    Engine::Transform* target = nullptr;
};

} // namespace

TEST_F(NavigationActionsTest, FollowingATransformResendsItsFloorPointOnlyOnceItMovedMoreThanAMetre) {
    auto follow = Make<NavAgentMoveToTransform>();
    follow->SetTarget(target);
    follow->Begin();
    ASSERT_EQ(motion->sent, (std::vector<Vector3>{{5, 0, 0}})) << "the floor point below the target";
    EXPECT_EQ(gaze->looks.back(), Vector3(5, 1, 0)) << "looking at the target itself";
    // 0.9 m from the destination last sent, which is still x = 5.
    target->SetPosition({5.9f, 1, 0});
    follow->Execute();
    EXPECT_EQ(motion->sent.size(), 1u) << "0.9 m";
    // The distance is measured from the last point sent, not from the last position seen: 6.1 - 5
    // = 1.1 m, though the target moved just 0.2 m since the previous call.
    target->SetPosition({6.1f, 1, 0});
    follow->Execute();
    ASSERT_EQ(motion->sent.size(), 2u) << "1.1 m";
    EXPECT_EQ(motion->sent.back(), Vector3(6.1f, 0, 0));
    target->SetPosition({9, 9, 0});  // off the mesh: the last destination stays
    follow->Execute();
    EXPECT_EQ(motion->sent.size(), 2u);
    // The destination kept is the target's own position with its height of 1, while the motion was
    // sent the floor point at height 0.
    EXPECT_EQ(follow->Destination(), Vector3(6.1f, 1, 0));
    // The recording motion does not arrive by itself. Once it reports arrival, the action ends,
    // stops the motion and lets go of the gaze.
    motion->reached = true;
    EXPECT_EQ(follow->Execute(), ActionStatus::Success);
    EXPECT_EQ(motion->stops, 1);
    EXPECT_EQ(gaze->resets, 1);
}

TEST_F(NavigationActionsTest, TheTimedActionsEndWhenTheirTimeIsUp) {
    // Each action must still run until `before` and must have ended by `after`. The factory is
    // called when the case's turn comes, so the action is made and set up just before its clock
    // starts.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Actions::BaseAction>()> make;
        float before, after;
        ActionStatus status;
    };
    // The idle action gets a plain pointer to these settings, so they are kept here until the loop
    // over the cases is done.
    auto idleSettings = std::make_unique<Actions::IdleScriptableObject>();
    idleSettings->_idleRange = {1.0f, 2.0f};
    const Case cases[] = {
        {"a search of 2 to 2 s ends with success while the target is far",
         [&] {
             auto search = Make<SearchForTransform>();
             // Equal ends take the chance out of the drawn time: it is 2 s.
             search->SearchTimeRange = {2.0f, 2.0f};
             search->SetTarget(target);
             return std::unique_ptr<Actions::BaseAction>(std::move(search));
         },
         1.9f, 2.1f, ActionStatus::Success},
        {"an idle of 1 to 2 s ends within them",
         [&] {
             auto idle = Make<Actions::Misc::Idle>();
             // The length is drawn between 1 and 2 s, so the window runs from just before the
             // shortest to just after the longest.
             idle->Settings = idleSettings.get();
             return std::unique_ptr<Actions::BaseAction>(std::move(idle));
         },
         0.95f, 2.05f, ActionStatus::Success},
        {"a move to a transform never reached fails at 15 s",
         [&] {
             auto move = Make<MoveToTransform>();
             move->SetTarget(target);
             return std::unique_ptr<Actions::BaseAction>(std::move(move));
         },
         14.9f, 15.1f, ActionStatus::Failed},
        {"a physical mover that barely moves is stuck after 3 s",
         [&] {
             // Set inside the factory so that the earlier cases run at the normal speed. The loop
             // puts it back to 1 after each case.
             motion->speed = 0.4f;
             auto move = Make<PhysicalMoveToPos>();
             move->SetTarget({5, 0, 0});
             return std::unique_ptr<Actions::BaseAction>(std::move(move));
         },
         2.9f, 3.1f, ActionStatus::Failed},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Actions::BaseAction> action = c.make();
        action->Begin();
        float elapsed = 0.0f;
        for (; elapsed < c.before; elapsed += 0.02f) {
            Frames(1, 0.02f);
            // An assertion rather than an expectation: once the action has ended too early,
            // executing it further would say nothing.
            ASSERT_EQ(action->Execute(), ActionStatus::Running) << c.what << " at " << elapsed;
        }
        ActionStatus status = ActionStatus::Running;
        // Goes on from the same elapsed time. The loop leaves at the first final status, so an
        // ended action is not executed again.
        for (; elapsed < c.after && status == ActionStatus::Running; elapsed += 0.02f) {
            Frames(1, 0.02f);
            status = action->Execute();
        }
        EXPECT_EQ(status, c.status) << c.what;
        motion->speed = 1.0f;
    }
}

TEST_F(NavigationActionsTest, APointOffTheMeshOrARefusedDestinationFailsAtOnceAndStops) {
    auto off = Make<NavAgentMoveToPos>();
    // A height of 4 is beyond the 2.5 m that the test perception accepts, so no floor point is
    // found and nothing is sent to the motion.
    off->SetTarget({0, 4, 0});
    off->Begin();
    // The failure is there straight after Begin, without a call to Execute.
    EXPECT_EQ(off->CurrentStatus, ActionStatus::Failed);
    EXPECT_TRUE(motion->sent.empty());
    EXPECT_EQ(motion->stops, 1);

    // The floor point is found this time, but the motion turns it down.
    motion->accept = false;
    auto refused = Make<NavAgentMoveToPos>();
    refused->SetTarget({3, 1, 0});
    refused->Begin();
    EXPECT_EQ(refused->CurrentStatus, ActionStatus::Failed);
    EXPECT_EQ(gaze->looks.back(), Vector3(3, 0, 0)) << "it looks at the floor point whatever the answer";
}

TEST(PhysicalFollowNavAgentTest, ABodyChasingAGuideAMetreAheadChangesSpeedByTheStepAndKeepsItsLimit) {
    // 50 Hz: the wanted velocity is 50 m/s; 10 m/s of change per step; never above 10 m/s.
    Vector3 velocity = Vector3::zero();
    // The wanted velocity covers the gap in one step: 1 m / 0.02 s = 50 m/s. From rest, the
    // allowed change of 10 gives 10.
    const Vector3 first = PhysicalFollowNavAgent::FollowVelocity({0, 0, 0}, velocity, {0, 0, 1}, 0.02f, 10.0f, 10.0f);
    EXPECT_NEAR(first.z, 10.0f, 1e-4f);
    // Starts from the 10 m/s just reached. Another change of 10 would make 20, which the speed
    // limit cuts back to 10.
    const Vector3 capped = PhysicalFollowNavAgent::FollowVelocity({0, 0, 0}, first, {0, 0, 1}, 0.02f, 10.0f, 10.0f);
    EXPECT_NEAR(capped.magnitude(), 10.0f, 1e-4f);
    // The limit is raised to 100 so that it does not hide the wanted 50 m/s.
    const Vector3 unbounded = PhysicalFollowNavAgent::FollowVelocity({0, 0, 0}, velocity, {0, 0, 1}, 0.02f, -1.0f, 100.0f);
    EXPECT_NEAR(unbounded.z, 50.0f, 1e-3f) << "a negative delta takes the wanted velocity at once";
    // A gap of 0.1 m wants 0.1 / 0.02 = 5 m/s. From 4 that is a change of 1, less than the allowed
    // 10, so the wanted velocity is met exactly without overshoot.
    const Vector3 near = PhysicalFollowNavAgent::FollowVelocity({0, 0, 0}, {0, 0, 4}, {0, 0, 0.1f}, 0.02f, 10.0f, 10.0f);
    EXPECT_NEAR(near.z, 5.0f, 1e-4f) << "within reach of the wanted velocity";
}

namespace {

// Cleans up the mesh data that a test built, since the navigation mesh is static and would
// otherwise carry over into the next test.
class NavAgentMotionTest : public EngineTesting::EngineFixture {
protected:
    void TearDown() override {
        // The handle gives null when a test ended before any data was built, and then there is
        // nothing to destroy.
        if (Engine::NavMeshData* d = data.Get()) Engine::Object::DestroyImmediate(d);
        Engine::NavMesh::Reset();
        EngineFixture::TearDown();
    }
    Engine::Handle<Engine::NavMeshData> data;
};

} // namespace

TEST_F(NavAgentMotionTest, ArrivalIsWithinTheStoppingDistanceAndANewDestinationMovesAStoppedAgent) {
    Engine::NavMesh::Reset();
    Engine::NavMeshBuildSource floor;
    floor.shape = Engine::NavMeshBuildSourceShape::Box;
    // The box is 1 m high and centred at y = -0.5, so its top, the walkable floor, lies at y = 0.
    floor.transform = Engine::Matrix4x4::Translate({0, -0.5f, 0});
    floor.size = {20, 1, 20};
    data = Engine::NavMeshBuilder::BuildNavMeshData({}, {floor});
    // The mesh is in place before the agent is created, so the agent has a floor to stand on from
    // its first frame.
    Engine::NavMesh::AddNavMeshData(data.Get());
    Engine::SceneObject* object = Engine::SceneObject::Create("Walker");
    auto* agent = object->AddComponent<Engine::NavMeshAgent>();
    auto* walker = object->AddComponent<Movement::NavAgentMotion>();
    Frames(1);

    ASSERT_TRUE(walker->MoveToDestination(Vector3(6, 0, 0)));
    Frames(1);
    EXPECT_FALSE(walker->HasReachedDestination()) << "a complete path is not an arrival";
    // Stopping both halts the agent and drops its path, so the next destination must clear the
    // halt as well as plan anew.
    walker->StopMoving();
    EXPECT_TRUE(agent->isStopped());
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(walker->MoveToDestination(Vector3(6, 0, 0)));
    EXPECT_FALSE(agent->isStopped()) << "a new destination moves the agent again";
    // The frame count is a limit for a walker that never arrives; the loop ends as soon as it
    // does.
    for (int i = 0; i < 600 && !walker->HasReachedDestination(); ++i) Frames(1);
    EXPECT_TRUE(walker->HasReachedDestination());
    EXPECT_NEAR(walker->CurrentPosition().x, 6.0f, 0.2f);
    EXPECT_FALSE(walker->IsStuck());
}

} // namespace NavigationActionsTests
