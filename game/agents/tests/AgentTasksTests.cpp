// The behaviour-tree tasks of the agent framework on the real frame loop: the action tasks run their
// actions on the agent's behaviours and end with success when the action's start routine is done, the
// conditions read the agent's parts from the blackboard.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/animation/AnimationPlayer.h"
#include "engine/behaviour/GraphOwner.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/agents/reactions/AgentGeneralReactionNC.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/reactions/BaseReactionarySystem.h"
#include "packages/ai/tasks/AgentTasks.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/common/timing/LoadTimeHooks.h"

namespace AgentTasksTests {

namespace {

using Engine::BT::CompareMethod;
using Engine::BT::Status;
namespace Tasks = Verrin::AI::Tasks;
namespace Interfaces = Verrin::AI::Interfaces;

// Spotting something starts nothing here, so the reactions that run are the ones a test starts
// itself.
class QuietReactions : public Verrin::AI::ReactionarySystem::BaseReactionarySystem {
public:
    void OnEnemySpottedEvent(Verrin::Entities::Entity) override {}
};

// A perception whose distances the test sets.
class DistancePerception : public AgentTests::TestPerception {
public:
    float DistanceToThreat() override { return distance; }
    // Infinity stands for having no threat.
    float distance = std::numeric_limits<float>::infinity();
};

// A motion that stays where it is and never arrives. It reports the distance a test sets and
// counts the stops.
class MotionAtDistance : public Engine::SceneComponent, public Interfaces::IMotion {
public:
    bool MoveToDestination(Engine::Vector3) override { return true; }
    bool MoveToDestination(Engine::Transform*, Engine::Vector3) override { return true; }
    bool HasReachedDestination() override { return false; }
    bool IsPathPending() override { return false; }
    float DistanceToDestination() override { return distance; }
    void StopMoving() override { ++stops; }
    void ResetTargets() override {}
    Engine::Vector3 CurrentPosition() override { return transform().position(); }
    Engine::Vector3 CurrentTrajectory() override { return Engine::Vector3::zero(); }
    float CurrentSpeed() override { return 0.0f; }
    bool IsStuck() override { return false; }
    float distance = 0.0f;
    int stops = 0;
};

class AgentTasksTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        // The hooks and the scene are registered before Boot, which loads the scene by its name.
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::Application::Boot("Level");
        Tasks::RegisterAgentTaskTypes();
        Engine::SceneObject* agent = Engine::SceneObject::Create("Agent");
        main = agent->AddComponent<Verrin::AI::Behavior::AgentBehavior>();
        perception = agent->AddComponent<DistancePerception>();
        motion = agent->AddComponent<MotionAtDistance>();
        owner = agent->AddComponent<Engine::BT::BehaviourTreeOwner>();
        owner->startOnStart = false;
        Engine::SceneObject* holder = Engine::SceneObject::Create("Reactions", &agent->transform());
        // The holder stays inactive while its component is added and injected, and is switched on
        // afterwards. The reaction system thus becomes active with its parts already in place.
        holder->SetActive(false);
        reactions = holder->AddComponent<QuietReactions>();
        container = Engine::DI::DiContainer::Create();
        // Both behaviours are bound as the same interface and differ by id alone, so a mixed-up id
        // would run an action on the wrong one.
        container->Bind<Interfaces::IBehavior>().WithId("Actions").FromInstance(static_cast<Interfaces::IBehavior*>(main));
        container->Bind<Interfaces::IBehavior>().WithId("Reactions").FromInstance(static_cast<Interfaces::IBehavior*>(reactions));
        container->Bind<Interfaces::IPerception>().FromInstance(static_cast<Interfaces::IPerception*>(perception));
        container->Bind<Engine::AnimationPlayer>().FromInstance(agent->AddComponent<Engine::AnimationPlayer>());
        container->Inject(*reactions);
        holder->SetActive(true);
        // The conditions find their parts under these names, and the value must be stored as a
        // reference to the interface type.
        owner->blackboard().Set("perception", Engine::Ref<Interfaces::IPerception>(perception));
        owner->blackboard().Set("motion", Engine::Ref<Interfaces::IMotion>(motion));
        Frames(1);
    }
    template <class T>
    std::unique_ptr<T> Task() {
        auto task = std::make_unique<T>();
        // Injection comes before Initialize, so the task has its behaviours when it is attached to
        // the owner and its blackboard.
        container->Inject(*task);
        task->Initialize(*owner, owner->blackboard());
        return task;
    }
    // A reaction that runs until told otherwise.
    std::shared_ptr<AgentTests::RecordingAction> RunReaction() {
        auto busy = std::make_shared<AgentTests::RecordingAction>("busy");
        // The action stays busy until a test calls Finish on it. The frame that follows lets the
        // start take effect before the action is handed back.
        owner->StartRoutine(reactions->StartAction(busy, false));
        Frames(1);
        return busy;
    }

    Verrin::AI::Behavior::AgentBehavior* main = nullptr;
    QuietReactions* reactions = nullptr;
    DistancePerception* perception = nullptr;
    MotionAtDistance* motion = nullptr;
    Engine::BT::BehaviourTreeOwner* owner = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container;
};

} // namespace

// The task follows its start routine, not how the idle turned out. When a reaction takes the idle
// away that routine is done, and the task reports success although the 5 s haven't passed.
TEST_F(AgentTasksTest, AnIdleTaskEndsWithSuccessAFrameAfterAReactionInterruptsItsIdle) {
    auto settings = std::make_unique<Verrin::AI::Actions::IdleScriptableObject>();
    settings->_idleRange = {5.0f, 5.0f};
    auto idle = Task<Tasks::IdleNC>();
    EXPECT_EQ(idle->info(), "Idle (Empty)");
    // The task holds a plain pointer to the settings. They are declared before the task and so are
    // destroyed after it.
    idle->_actionSettings = settings.get();
    EXPECT_EQ(idle->info(), "Idle: 5-5 sec");
    EXPECT_EQ(idle->Execute(), Status::Running);
    Frames(2);
    ASSERT_NE(main->CurrentAction(), nullptr) << "the idle runs on the main behaviour";
    EXPECT_EQ(idle->Execute(), Status::Running);

    auto busy = RunReaction();
    Frames(1);
    EXPECT_EQ(idle->Execute(), Status::Success) << "the idle was taken away: its routine is done";
    // The recorded action doesn't end on its own, so the test ends it before the fixture is taken
    // down.
    busy->Finish(false);
}

// A reaction that is already running refuses a second, unforced one. The refused start counts as
// done, so the tree goes on instead of getting stuck on this task.
TEST_F(AgentTasksTest, AReactionTaskRefusedWhileAnotherRunsEndsWithSuccessWithoutPlaying) {
    auto busy = RunReaction();
    auto react = Task<Verrin::WildWeave::Agents::Reactions::AgentGeneralReactionNC>();
    EXPECT_EQ(react->info(), "General reaction (Empty)");
    react->_isReaction = true;
    Status status = react->Execute();
    // The task may report the result straight away or after being Running first. Both are
    // accepted, and the final status is what counts.
    if (status == Status::Running) {
        Frames(2);
        status = react->Execute();
    }
    EXPECT_EQ(status, Status::Success) << "the refused start's routine is done at once";
    EXPECT_EQ(reactions->CurrentAction(), busy) << "the running reaction stays";
    busy->Finish(false);
}

// Stop ends the task's own routine but doesn't reach the action on the behaviour. The task goes to
// Resting and not to Success or Failure.
TEST_F(AgentTasksTest, StoppingTheTaskLeavesItsActionRunningAndItDoesNotEnd) {
    auto settings = std::make_unique<Verrin::AI::Actions::IdleScriptableObject>();
    settings->_idleRange = {5.0f, 5.0f};
    auto idle = Task<Tasks::IdleNC>();
    idle->_actionSettings = settings.get();
    idle->Execute();
    Frames(2);
    // The shared pointer is kept so that the later comparison is with this very action and not
    // merely with some action.
    const auto action = main->CurrentAction();
    idle->Stop();
    EXPECT_FALSE(idle->routineRunning);
    Frames(2);
    EXPECT_EQ(main->CurrentAction(), action) << "the idle keeps running on its behaviour";
    EXPECT_EQ(idle->status(), Status::Resting);
}

TEST_F(AgentTasksTest, TheConditionsCompareThePartsValuesWithTheirTolerance) {
    auto stop = Task<Tasks::StopMoving>();
    stop->motion.name = "motion";
    // Task() had already initialised the task before the variable got its name, so it is
    // initialised again to look the part up under "motion".
    stop->Initialize(*owner, owner->blackboard());
    EXPECT_EQ(stop->Execute(), Status::Success);
    EXPECT_EQ(motion->stops, 1);

    auto threat = Task<Tasks::DistanceToThreat>();
    threat->part.name = "perception";
    threat->checkType = CompareMethod::LessThan;
    threat->valueB = 2.0f;
    threat->Initialize(*owner, owner->blackboard());
    // Infinity is not less than 2, so having no threat needs no special case.
    EXPECT_FALSE(threat->Check()) << "no threat: the distance is infinite";
    perception->distance = 1.5f;
    EXPECT_TRUE(threat->Check());
    EXPECT_EQ(threat->info(), "DistanceToThreat <2");

    auto destination = Task<Tasks::DistanceToDestination>();
    destination->part.name = "motion";
    // Equality allows a small tolerance: 2.951 and 3.049 are 0.049 away from 3 and count as equal,
    // while 2.94 and 3.06 are 0.06 away and don't.
    destination->checkType = CompareMethod::EqualTo;
    destination->valueB = 3.0f;
    destination->Initialize(*owner, owner->blackboard());
    struct Case {
        float distance;
        bool equal;
    };
    for (const Case c : {Case{2.94f, false}, Case{2.951f, true}, Case{3.0f, true}, Case{3.049f, true}, Case{3.06f, false}}) {
        motion->distance = c.distance;
        EXPECT_EQ(destination->Check(), c.equal) << c.distance;
    }
    EXPECT_EQ(destination->info(), "Motion ==3");
}

} // namespace AgentTasksTests
