/*
 * Registers a handful of small tasks under stored names and categories, then checks lookup by
 * task, category and name, and that refused registrations leave no trace. Registration happens
 * once per process and is shared by the tests, while the scene is reset around each of them.
 * Further tests cover how parameters print, compare and bind. The last group starts a routine on
 * one scene object and lets a task on another wait for it, stepping frames until the task and its
 * graph have reacted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/Comparison.h"
#include "engine/behaviour/GraphOwner.h"
#include "engine/behaviour/StateMachine.h"
#include "engine/behaviour/TaskTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"

namespace TaskTypesTests {

using namespace Engine;
using namespace Engine::BT;

namespace {

// Ends in OnExecute, so a bare Execute() call gives Success without a tree or a frame.
struct StopMovingTask : ActionTask {
    void OnExecute() override { EndAction(true); }
};
// This condition and the two after it serve as types to register; the tests never evaluate their
// checks.
struct SpeedCheck : ConditionTask {
    bool OnCheck() override { return true; }
};
struct ReactionCheck : ConditionTask {
    bool OnCheck() override { return false; }
};
struct NearbyCheck : ConditionTask {
    bool OnCheck() override { return true; }
};
// Left out of RegisterOnce, so it shows what the lookups answer for a task the registry does not
// know.
struct Unregistered : ActionTask {};

// SetUp runs before each test, and registering the same type or name twice throws, so the static
// flag lets only the first call through.
void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    TaskTypes::Register<StopMovingTask>("Tests.StopMoving", "Stop Moving", "[Verrin]/Agents/Motion");
    TaskTypes::Register<SpeedCheck>("Tests.CurrentSpeed", "Current Speed", "[Verrin]/Agents/Motion");
    // Without the square brackets this is a different root category, so a search under [Verrin]
    // must not find it.
    TaskTypes::Register<ReactionCheck>("Tests.IsInAnReaction", "IsInAnReaction", "Verrin/Agents/Reaction");
    // AgentsExtra begins with the text Agents but is a sibling of that category, which would
    // expose a match on bare text prefixes.
    TaskTypes::Register<NearbyCheck>("Tests.Nearby", "Nearby", "[Verrin]/AgentsExtra");
}

class TaskTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        // Does nothing after the first test, so the registrations have to survive the resets.
        RegisterOnce();
    }
    void TearDown() override { Application::Reset(); }
};

} // namespace

TEST_F(TaskTypesTest, NamesAndCategoriesOfRegisteredAndUnregisteredTasks) {
    StopMovingTask stop;
    SpeedCheck speed;
    Unregistered other;
    EXPECT_EQ(TaskTypes::EditorName(stop), "Stop Moving");
    EXPECT_EQ(TaskTypes::Category(stop), "[Verrin]/Agents/Motion");
    EXPECT_EQ(TaskTypes::EditorName(speed), "Current Speed");
    // The fallback for an unregistered task is its type name, with an empty category and a null
    // entry.
    EXPECT_EQ(TaskTypes::EditorName(other), "Unregistered");
    EXPECT_EQ(TaskTypes::Category(other), "");
    EXPECT_EQ(TaskTypes::Find(other), nullptr);
    // Fatal on null, because the next line dereferences the entry.
    ASSERT_NE(TaskTypes::Find(stop), nullptr);
    EXPECT_TRUE(TypeRegistry::IsSubclassOf(TaskTypes::Find(stop)->type(), TypeId::Of<ActionTask>()));
    EXPECT_TRUE(TypeRegistry::IsSubclassOf(TaskTypes::Find(speed)->type(), TypeId::Of<ConditionTask>()));
}

TEST_F(TaskTypesTest, CategoriesHoldTheirSubcategoriesOnly) {
    struct Case {
        std::string category;
        std::vector<std::string> expected;
    };
    // Categories match by whole path segments, subcategories included, and the names come back in
    // the order of registration. So [Verrin]/Agents yields the two Motion tasks but not Nearby,
    // and the cut-off Mot yields nothing.
    const Case cases[] = {
        {"[Verrin]/Agents", {"Tests.StopMoving", "Tests.CurrentSpeed"}},
        {"[Verrin]/Agents/Motion", {"Tests.StopMoving", "Tests.CurrentSpeed"}},
        {"[Verrin]/Agents/Mot", {}},
        {"Verrin/Agents", {"Tests.IsInAnReaction"}},
        {"[Verrin]", {"Tests.StopMoving", "Tests.CurrentSpeed", "Tests.Nearby"}},
    };
    for (const Case& c : cases) EXPECT_EQ(TaskTypes::InCategory(c.category), c.expected) << c.category;
}

TEST_F(TaskTypesTest, TasksAreMadeFromTheirStoredNames) {
    // Creation hands back an owned task, or null when the name is unknown or the registered type
    // is not of the kind asked for.
    auto action = TaskTypes::Create<ActionTask>("Tests.StopMoving");
    ASSERT_NE(action, nullptr);
    EXPECT_NE(dynamic_cast<StopMovingTask*>(action.get()), nullptr);
    EXPECT_EQ(action->Execute(), Status::Success);
    EXPECT_NE(TaskTypes::Create<ConditionTask>("Tests.CurrentSpeed"), nullptr);
    // Without a template argument, either kind of task is accepted.
    EXPECT_NE(TaskTypes::Create("Tests.CurrentSpeed"), nullptr);
    // The wrong kind, an unknown name, and a registered type that is no task.
    EXPECT_EQ(TaskTypes::Create<ConditionTask>("Tests.StopMoving"), nullptr);
    EXPECT_EQ(TaskTypes::Create("Tests.Missing"), nullptr);
    EXPECT_EQ(TaskTypes::Create("Engine.BT.ActionTask"), nullptr);
}

TEST_F(TaskTypesTest, BadRegistrationsAreRefusedAndChangeNothing) {
    // One type serves for several attempts: as long as they are refused, it is still unregistered
    // for the next one.
    struct Late : ActionTask {};
    EXPECT_THROW(TaskTypes::Register<Late>("", "Late", "Tests"), ArgumentException);
    EXPECT_THROW(TaskTypes::Register<Late>("Tests.Late", "", "Tests"), ArgumentException);
    EXPECT_THROW(TaskTypes::Register<Late>("Tests.Late", "Late", ""), ArgumentException);
    // This attempt clashes on the name; the next clashes on the type, which already has an entry
    // under another name.
    EXPECT_THROW(TaskTypes::Register<Late>("Tests.StopMoving", "Late", "Tests"), InvalidOperationException);
    EXPECT_THROW(TaskTypes::Register<StopMovingTask>("Tests.Again", "Again", "Tests"), InvalidOperationException);
    // A refusal must come before anything is written, so neither new name may be left in the field
    // tables, and the existing entry keeps its editor name.
    EXPECT_EQ(FieldTables::Find("Tests.Late"), nullptr);
    EXPECT_EQ(FieldTables::Find("Tests.Again"), nullptr);
    EXPECT_TRUE(TaskTypes::InCategory("Tests").empty());
    Late late;
    EXPECT_EQ(TaskTypes::Find(late), nullptr);
    EXPECT_EQ(TaskTypes::EditorName(StopMovingTask{}), "Stop Moving");
}

TEST_F(TaskTypesTest, ParameterTexts) {
    Blackboard bb;
    bb.Set("range", 2.0f);
    struct Case {
        BBParameter<float> parameter;
        std::string expected;
    };
    // A whole float prints without a fraction, and 3.05f prints as it was typed, not as its stored
    // approximation. A parameter that refers to a variable prints a dollar sign and the name, not
    // the value 2, and needs no Bind for it.
    Case cases[] = {{BBParameter<float>(2.0f), "2"},
                    {BBParameter<float>(0.5f), "0.5"},
                    {BBParameter<float>(3.05f), "3.05"},
                    {BBParameter<float>::FromBlackboard("range"), "$range"}};
    for (Case& c : cases) EXPECT_EQ(c.parameter.text(), c.expected);
    EXPECT_EQ(BBParameter<bool>(true).text(), "true");
    EXPECT_EQ(BBParameter<int>(-3).text(), "-3");
    EXPECT_EQ(BBParameter<std::string>("far").text(), "far");
}

TEST_F(TaskTypesTest, TheDefaultToleranceHoldsItsBoundsInFloats) {
    struct Case {
        float a;
        bool expected;
    };
    // As floats, 2.95 and 3.05 are stored slightly nearer to 3, so both differences are about
    // 0.04999995 and stay within 0.05. The 0.06 differences of the other two fall outside.
    const Case cases[] = {{2.95f, true}, {3.05f, true}, {3.0f, true}, {2.94f, false}, {3.06f, false}};
    for (const Case& c : cases) EXPECT_EQ(OperationTools::Compare(c.a, 3.0f, CompareMethod::EqualTo, 0.05f), c.expected) << c.a;
}

TEST_F(TaskTypesTest, BlackboardOnlyParametersMustNameAVariable) {
    struct Needs : ConditionTask {
        BBParameter<float> speed;
        // The name and the flag are set before the parameter is declared, so they are in place
        // when the framework first sees it.
        Needs(std::string variable) {
            speed.name = std::move(variable);
            speed.blackboardOnly = true;
            DeclareParameter(speed);
        }
        bool OnCheck() override { return speed.value() > 1.0f; }
    };
    LogCapture log;
    auto tree = std::make_unique<BehaviourTree>();
    auto& seq = tree->AddNode<Sequencer>();
    auto& named = tree->AddNode<ConditionNode>();
    named.condition = std::make_unique<Needs>("speed");
    auto& unnamed = tree->AddNode<ConditionNode>();
    unnamed.condition = std::make_unique<Needs>("");
    // The first condition passes, since 2 is greater than 1, and the sequencer goes on to the
    // second, whose parameter cannot bind. Reading it throws, which fails the tree.
    seq.Add(named).Add(unnamed);
    tree->primeNode = &seq;
    BehaviourTree* raw = tree.get();
    auto* owner = SceneObject::Create("Agent")->AddComponent<BehaviourTreeOwner>();
    owner->blackboard().Set("speed", 2.0f);
    owner->SetGraph(std::move(tree));
    FrameLoop::Step(0.1f);
    EXPECT_TRUE(log.Contains(LogType::Error, "a blackboard-only parameter names no variable"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "names no variable"));
    EXPECT_EQ(raw->rootStatus(), Status::Failure);

    BBParameter<float> own(1.0f);
    own.blackboardOnly = true;
    // A value of its own does not help a blackboard-only parameter: Bind refuses it, and SetValue
    // throws instead of changing the local value.
    EXPECT_FALSE(own.Bind(owner->blackboard()));
    EXPECT_FALSE(own.isBound());
    EXPECT_THROW(own.SetValue(2.0f), InvalidOperationException);
}

namespace {

// Waits on a routine hosted elsewhere (as a task waits on an agent's action) and ends the task with
// success when it ends, unless the tree stopped the task first.
struct WaitingAction : ActionTask {
    RoutineHandle elsewhere;
    bool routineRunning = false;
    int ended = 0;
    Routine Wait() {
        routineRunning = true;
        // Suspends until the other routine has ended, however many frames that takes.
        co_yield elsewhere;
        // A stop may have come during the wait; the flag is then false and the task is not ended a
        // second time.
        if (routineRunning) {
            // Counted before EndAction, because ending an action also stops its routines, this one
            // among them.
            ++ended;
            EndAction(true);
        }
    }
    void OnExecute() override { StartRoutine(Wait()); }
    void OnStop() override { routineRunning = false; }
};

// A coroutine that lasts n yields and steps no frames itself; it advances only as its host resumes
// it. With 3, it ends on the resume after the third yield.
Routine Frames(int n) {
    for (int i = 0; i < n; ++i) co_yield nullptr;
}

} // namespace

TEST_F(TaskTypesTest, ATaskRoutineWaitsOnAnotherHostAndEndsItsTask) {
    // Has no graph and only hosts the routine, so the waiting task and the routine belong to
    // different objects.
    auto* host = SceneObject::Create("Behaviour")->AddComponent<BehaviourTreeOwner>();
    auto tree = std::make_unique<BehaviourTree>();
    // A repeating tree would start over after the success and execute the action again, and the
    // count below could pass 1.
    tree->repeat = false;
    auto& node = tree->AddNode<ActionNode>();
    auto* action = new WaitingAction();
    node.action.reset(action);
    tree->primeNode = &node;
    BehaviourTree* raw = tree.get();
    action->elsewhere = host->StartRoutine(Frames(3));
    auto* owner = SceneObject::Create("Agent")->AddComponent<BehaviourTreeOwner>();
    owner->SetGraph(std::move(tree));

    // The limit of 6 frames leaves room for 3 yields and makes a task that never ends fail the
    // test instead of hanging it.
    for (int i = 0; i < 6 && action->ended == 0; ++i) FrameLoop::Step(0.1f);
    EXPECT_EQ(action->ended, 1);
    EXPECT_EQ(action->status(), Status::Success);
    // One more frame gives the tree a tick in which to pick up the finished action; the unchanged
    // count shows that it did not run again.
    FrameLoop::Step(0.1f);
    EXPECT_EQ(raw->rootStatus(), Status::Success);
    EXPECT_EQ(action->ended, 1);
}

TEST_F(TaskTypesTest, AStateMovesOnOnceItsRoutineEndedAction) {
    auto* host = SceneObject::Create("Behaviour")->AddComponent<BehaviourTreeOwner>();
    auto fsm = std::make_unique<StateMachine>();
    auto& waiting = fsm->AddNode<ActionState>();
    auto& action = waiting.actionList.Add<WaitingAction>();
    auto& next = fsm->AddNode<ActionState>();
    // Having no condition, this transition waits until the state's actions have ended, which here
    // depends on the routine calling EndAction.
    waiting.AddTransition(next);
    fsm->startState = &waiting;
    StateMachine* raw = fsm.get();
    action.elsewhere = host->StartRoutine(Frames(2));
    auto* owner = SceneObject::Create("Agent")->AddComponent<FSMOwner>();
    owner->SetGraph(std::move(fsm));
    for (int i = 0; i < 6 && raw->currentState() != &next; ++i) FrameLoop::Step(0.1f);
    EXPECT_EQ(raw->currentState(), &next);
    EXPECT_EQ(action.ended, 1);
}

TEST_F(TaskTypesTest, StoppingATaskLeavesTheRoutineItWaitsOnRunning) {
    auto* host = SceneObject::Create("Behaviour")->AddComponent<BehaviourTreeOwner>();
    auto tree = std::make_unique<BehaviourTree>();
    auto& node = tree->AddNode<ActionNode>();
    auto* action = new WaitingAction();
    node.action.reset(action);
    tree->primeNode = &node;
    // Four yields outlast the single frame stepped before the owner is disabled, so the task is
    // stopped in the middle of its wait.
    action->elsewhere = host->StartRoutine(Frames(4));
    auto* owner = SceneObject::Create("Agent")->AddComponent<BehaviourTreeOwner>();
    owner->SetGraph(std::move(tree));
    FrameLoop::Step(0.1f);
    ASSERT_TRUE(action->isRunning());
    // Stops the action together with its own Wait routine. The awaited routine runs on the other
    // object and has to carry on.
    owner->SetEnabled(false);
    EXPECT_EQ(action->status(), Status::Resting);
    EXPECT_TRUE(action->elsewhere.IsRunning());
    // Six frames are more than the four yields left at most, so the awaited routine finishes by
    // itself. The count of 0 shows that its end no longer reached the stopped task.
    for (int i = 0; i < 6; ++i) FrameLoop::Step(0.1f);
    EXPECT_FALSE(action->elsewhere.IsRunning());
    EXPECT_EQ(action->ended, 0);
}

} // namespace TaskTypesTests
