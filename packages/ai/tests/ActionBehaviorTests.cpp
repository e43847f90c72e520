// Actions on the real frame loop: the life cycle of one action, the behaviour that runs one at a time,
// and the routine that starts it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "packages/ai/behaviour/AgentBehavior.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/common/timing/LoadTimeHooks.h"

namespace {

using AgentTests::RecordingAction;
using AgentTests::RoutineHost;
using Verrin::AI::Actions::ActionStatus;
using Verrin::AI::Behavior::AgentBehavior;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Boots an empty scene with the behaviour on one object and the routine host on another, so
// stopping the behaviour does not by itself stop the routines that the host runs.
class ActionBehaviorTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::Application::Boot("Level");
        Engine::SceneObject* agent = Engine::SceneObject::Create("Agent");
        behavior = agent->AddComponent<AgentBehavior>();
        host = Engine::SceneObject::Create("Tree")->AddComponent<RoutineHost>();
        // One frame passes before a test acts, so the new components are not in their first frame.
        Frames(1);
    }

    std::shared_ptr<RecordingAction> Make(const char* name) { return std::make_shared<RecordingAction>(name); }
    // Starts unforced, and the routine's first step runs inside StartRoutine, so OnStart is
    // recorded before this returns.
    Engine::RoutineHandle Start(const std::shared_ptr<RecordingAction>& action) { return host->StartRoutine(behavior->StartAction(action, false)); }

    AgentBehavior* behavior = nullptr;
    RoutineHost* host = nullptr;
};

// The order matters: the old action gets both of its closing hooks before the new one's OnStart.
TEST_F(ActionBehaviorTest, ANewActionInterruptsTheRunningOneBeforeItStarts) {
    auto a = Make("A");
    auto b = Make("B");
    Engine::RoutineHandle first = Start(a);
    Frames(1);
    // Take returns the recorded calls and empties the list, so the next check sees only what B's
    // start causes.
    Take();

    Engine::RoutineHandle second = Start(b);
    // No frame has passed, so the whole change of actions happens within StartRoutine. A already
    // reads Failed in OnInterruption, which shows the status is set before the hook.
    EXPECT_THAT(Take(), ElementsAre("A.OnInterruption Failed", "A.OnEnd Failed", "B.OnStart Running"));
    EXPECT_EQ(behavior->CurrentAction(), b);
    Frames(1);
    EXPECT_FALSE(first.IsRunning()); // its wrapper saw it replaced and left the slot alone
    EXPECT_TRUE(second.IsRunning());
    EXPECT_EQ(behavior->CurrentAction(), b);
    // B has had one frame and one update, and A gets none after its end.
    EXPECT_THAT(Take(), ElementsAre("B.OnUpdate Running"));
}

// How an action's own ending shows on the behaviour: the status, the updates it got, and when the slot
// is free again.
TEST_F(ActionBehaviorTest, AnActionThatEndsItselfFreesTheBehaviourAtTheWrappersNextCheck) {
    // One row is one way to end; `calls` must match the complete record, so an extra OnEnd or a
    // late update fails the row.
    struct Case {
        const char* name;
        std::function<void(RecordingAction&)> onStart;
        std::function<void(RecordingAction&)> onUpdate;
        ActionStatus status;
        std::vector<std::string> calls; // over the first frame
    };
    // The argument of Finish says whether the action failed: false gives Success, true gives
    // Failed.
    const Case cases[] = {
        {"finishes in OnStart", [](RecordingAction& a) { a.Finish(false); }, nullptr, ActionStatus::Success,
         {"A.OnStart Running", "A.OnEnd Success"}},
        {"fails in OnUpdate", nullptr, [](RecordingAction& a) { a.Finish(true); }, ActionStatus::Failed,
         {"A.OnStart Running", "A.OnUpdate Running", "A.OnEnd Failed"}},
        {"sets its status and ends", nullptr,
         [](RecordingAction& a) {
             // Bypasses Finish by writing the status and calling the hook directly. The expected
             // list holds a single OnEnd, so the behaviour must not add one of its own.
             a.CurrentStatus = ActionStatus::Success;
             a.OnEnd();
         },
         ActionStatus::Success, {"A.OnStart Running", "A.OnUpdate Running", "A.OnEnd Success"}},
    };
    // The rows share one behaviour, so each also relies on the row before having freed it.
    for (const Case& c : cases) {
        auto a = Make("A");
        a->onStart = c.onStart;
        a->onUpdate = c.onUpdate;
        Engine::RoutineHandle routine = Start(a);
        // Holds even for the row that finished in OnStart: its status is final, but the slot is
        // still taken.
        EXPECT_EQ(behavior->CurrentAction(), a) << c.name; // until the wrapper's check
        Frames(1);
        EXPECT_EQ(a->CurrentStatus, c.status) << c.name;
        EXPECT_EQ(behavior->CurrentAction(), nullptr) << c.name;
        EXPECT_FALSE(routine.IsRunning()) << c.name;
        // Two further frames would bring out any update sent to an action that has ended.
        Frames(2);
        EXPECT_EQ(Take(), c.calls) << c.name;
    }
}

TEST_F(ActionBehaviorTest, APausedActionKeepsTheBehaviourBusyWithoutUpdatesAndCanStillBeStopped) {
    auto a = Make("A");
    Engine::RoutineHandle routine = Start(a);
    a->Pause();
    // Drops the OnStart and OnPause records, so that the empty list below speaks for the three
    // paused frames alone.
    Take();
    Frames(3);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(behavior->CurrentAction(), a);
    EXPECT_TRUE(routine.IsRunning());

    // Works from Paused as well as from Running. The slot is free at once, while the routine on
    // the host ends only in the next frame.
    behavior->ForceStopCurrentAction();
    EXPECT_THAT(Take(), ElementsAre("A.OnInterruption Failed", "A.OnEnd Failed"));
    EXPECT_EQ(behavior->CurrentAction(), nullptr);
    Frames(1);
    EXPECT_FALSE(routine.IsRunning());

    behavior->ForceStopCurrentAction(); // nothing current: only the empty slot
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(ActionBehaviorTest, DisablingTheBehaviourInterruptsItsActionAndEndsTheWrapper) {
    auto a = Make("A");
    Engine::RoutineHandle routine = Start(a);
    Frames(1);
    Take();
    // The hooks run inside SetEnabled, before another frame. The routine belongs to the host, so
    // it needs the next frame to notice.
    behavior->SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("A.OnInterruption Failed", "A.OnEnd Failed"));
    Frames(1);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(behavior->runningRoutineCount(), 0u);
}

TEST_F(ActionBehaviorTest, NothingHappensUntilTheRoutineRunsAndANullActionFailsThere) {
    auto a = Make("A");
    // Creating the routine runs none of its body, so a frame passes without OnStart until the host
    // starts it.
    Engine::Routine routine = behavior->StartAction(a, false);
    Frames(1);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_FALSE(a->Started());
    host->StartRoutine(routine);
    EXPECT_THAT(Take(), ElementsAre("A.OnStart Running"));

    // The error ends the routine that ran the step, logged like any routine's.
    Engine::LogCapture log;
    // The capture must exist before this line, because the null action fails in the first step,
    // inside StartRoutine.
    Engine::RoutineHandle failed = host->StartRoutine(behavior->StartAction(nullptr, false));
    EXPECT_FALSE(failed.IsRunning());
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "without an action object"));
    // The failed start leaves `a` in place, so the null action is refused before the current one
    // is interrupted.
    EXPECT_EQ(behavior->CurrentAction(), a);
}

// The action's own operations, outside any behaviour.
TEST_F(ActionBehaviorTest, TheActionsOperationsOnlyActFromTheirStates) {
    // An action is Running from construction, before Begin, and a wait of 0 seconds has already
    // elapsed.
    auto a = Make("A");
    EXPECT_TRUE(a->HasElapsedTime(0.0f));
    EXPECT_EQ(a->CurrentStatus, ActionStatus::Running);
    a->Begin();
    a->Begin();
    a->Resume(); // not paused
    a->Pause();
    a->Pause();
    EXPECT_EQ(a->Execute(), ActionStatus::Paused); // no update while paused
    a->Resume();
    EXPECT_EQ(a->Execute(), ActionStatus::Running);
    // Eight calls leave four records: the second Begin, the Resume while running, the second Pause
    // and the Execute while paused add nothing.
    EXPECT_THAT(Take(), ElementsAre("A.OnStart Running", "A.OnPause Paused", "A.OnResume Running", "A.OnUpdate Running"));

    a->Finish(false);
    a->Finish(false); // OnEnd each time
    // Unlike Finish, which repeats OnEnd, ForceStop and Pause do nothing once the status is final,
    // and Execute just returns that status.
    a->ForceStop();   // final: nothing
    a->Pause();
    EXPECT_EQ(a->Execute(), ActionStatus::Success);
    EXPECT_THAT(Take(), ElementsAre("A.OnEnd Success", "A.OnEnd Success"));

    // Never begun, yet it can be paused and stopped, and it gets its closing hooks without ever
    // having had OnStart.
    auto b = Make("B");
    b->Pause();
    b->ForceStop();
    EXPECT_THAT(Take(), ElementsAre("B.OnPause Paused", "B.OnInterruption Failed", "B.OnEnd Failed"));

    // Counted from construction, on the scaled game clock.
    auto c = Make("C");
    // Five frames of 0.1 s give 0.5 s. Since 0.1 has no exact float value, the checks allow
    // 0.0001: 0.4999 has elapsed, 0.6 has not.
    Frames(5, 0.1f);
    EXPECT_NEAR(c->ElapsedTime(), 0.5f, 1e-4f);
    EXPECT_TRUE(c->HasElapsedTime(0.5f - 1e-4f));
    EXPECT_FALSE(c->HasElapsedTime(0.6f));
}

} // namespace
