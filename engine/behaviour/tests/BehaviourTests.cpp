/*
 * Builds small behaviour trees and state machines, hands them to owners in a scene and steps real
 * frames to check which tasks execute, stop and fail, and in what order. The tasks defined here
 * append to one shared call log, which the fixture clears before each test and tests compare with
 * expected sequences. A test usually keeps raw pointers or references to nodes, moves the graph
 * into its owner, sets blackboard variables and then steps frames. Further tests check how far
 * dependency injection walks into nested lists, transitions and subtrees, and what happens when a
 * task disables its own owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/Comparison.h"
#include "engine/behaviour/GraphOwner.h"
#include "engine/behaviour/StateMachine.h"
#include "engine/behaviour/TaskInjection.h"
#include "engine/behaviour/TaskLists.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"

namespace BehaviourTests {

using namespace Engine;
using namespace Engine::BT;

namespace {

// The log lives in a function-local static, so it carries over from one test to the next until it
// is cleared. Tests that check several phases clear it in between, so that an expectation covers
// one phase only.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Carries no data: the injection tests look only at whether a pointer to it is null.
struct Service {};

// Ends with `result` after `ticks` executions; records its lifecycle.
struct CountingAction : ActionTask {
    std::string id;
    // Counts down and is not restored when the action executes again. With 2, the first execute
    // leaves 1 and the next update ends the action at 0; a later execute goes to -1 and ends at
    // once.
    int ticks;
    bool result;
    std::shared_ptr<Service> service;
    CountingAction(std::string id, int ticks = 1, bool result = true) : id(std::move(id)), ticks(ticks), result(result) {}
    void InjectMembers(DI::Injector& in) override { in(service); }
    void OnExecute() override {
        Calls().push_back(id + ".execute");
        // Executing already counts as the first tick, so an action made with 1 ends inside
        // OnExecute and logs its stop before the parent moves on.
        Step();
    }
    void OnUpdate() override { Step(); }
    // Runs both when the action ends by itself and when something interrupts it, so a stop in the
    // log does not tell which of the two happened.
    void OnStop() override { Calls().push_back(id + ".stop"); }
    void Step() {
        if (--ticks <= 0) EndAction(result);
    }
};

// Passes or fails with a boolean blackboard variable, found by the name given to the constructor.
// Declaring the parameter there lets the framework bind it before the check; reading it unbound
// throws, and the node then fails.
struct FlagCondition : ConditionTask {
    BBParameter<bool> flag;
    std::shared_ptr<Service> service;
    explicit FlagCondition(std::string variable = "flag") : flag(BBParameter<bool>::FromBlackboard(std::move(variable))) { DeclareParameter(flag); }
    void InjectMembers(DI::Injector& in) override { in(service); }
    bool OnCheck() override { return flag.value(); }
};

// Leaves OnExecute by an exception and never calls EndAction, so the status the node reports has
// to come from the code that catches it.
struct ThrowingAction : ActionTask {
    void OnExecute() override { throw InvalidOperationException("action broke"); }
};

class Behaviours : public ::testing::Test {
protected:
    // Resetting before as well as after keeps a test independent of how the previous one ended.
    // The log is cleared after the reset, which also drops whatever was recorded while old objects
    // were torn down.
    void SetUp() override {
        Application::Reset();
        Calls().clear();
    }
    void TearDown() override { Application::Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Step(0.1f);
    }
    // Moves the graph into a new owner on its own scene object. Nothing has ticked on return: the
    // graph starts with the next frame, which leaves room to set blackboard variables first. A
    // caller that needs the graph later takes its raw pointer before the move, since its
    // unique_ptr is empty afterwards.
    template <class Owner = BehaviourTreeOwner>
    static Owner& MakeOwner(std::unique_ptr<Graph> graph) {
        auto* owner = SceneObject::Create("Agent")->AddComponent<Owner>();
        owner->SetGraph(std::move(graph));
        return *owner;
    }
};

} // namespace

// Follows one sequencer through three outcomes. The action needs 2 ticks, so frame 1 leaves it at
// 1 and Running, frame 2 brings it to 0 and Success, and frame 3 starts over and fails at the
// condition.
TEST_F(Behaviours, TreesTickFromTheFrameLoopAndRepeat) {
    auto tree = std::make_unique<BehaviourTree>();
    auto& seq = tree->AddNode<Sequencer>();
    auto& check = tree->AddNode<ConditionNode>();
    check.condition = std::make_unique<FlagCondition>();
    auto& act = tree->AddNode<ActionNode>();
    // Ownership passes to the node on the next line; the raw pointer stays usable because the
    // owner keeps the tree alive until the test ends.
    auto* action = new CountingAction("a", 2);
    act.action.reset(action);
    seq.Add(check).Add(act);
    tree->primeNode = &seq;
    BehaviourTree* raw = tree.get();
    auto& owner = MakeOwner(std::move(tree));
    owner.blackboard().Set("flag", true);

    Frames(1); // Start, then the first tick in Update
    EXPECT_TRUE(owner.isRunning());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.execute"}));
    EXPECT_EQ(raw->rootStatus(), Status::Running);
    Frames(1);
    EXPECT_EQ(raw->rootStatus(), Status::Success);
    EXPECT_EQ(Calls().back(), "a.stop");

    owner.blackboard().Set("flag", false);
    Frames(1);
    EXPECT_EQ(raw->rootStatus(), Status::Failure);
    // Starting over put the finished action back to Resting, and the failed condition kept the
    // sequencer from reaching it again.
    EXPECT_EQ(action->status(), Status::Resting);
}

// One tick can pass through several children: the first action fails inside its own execute, so
// the selector reaches the second in the same frame.
TEST_F(Behaviours, SelectorFallsBackAndDisablingStopsTheRunningAction) {
    auto tree = std::make_unique<BehaviourTree>();
    auto& sel = tree->AddNode<Selector>();
    auto& failing = tree->AddNode<ActionNode>();
    failing.action = std::make_unique<CountingAction>("fail", 1, false);
    auto& longRunning = tree->AddNode<ActionNode>();
    // 100 ticks is far more than the frames stepped here, so this action stops only when something
    // outside it says so.
    longRunning.action = std::make_unique<CountingAction>("long", 100);
    sel.Add(failing).Add(longRunning);
    tree->primeNode = &sel;
    auto& owner = MakeOwner(std::move(tree));
    Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"fail.execute", "fail.stop", "long.execute"}));

    owner.SetEnabled(false);
    // Checked without stepping a frame: disabling stops the running action during the call itself.
    EXPECT_EQ(Calls().back(), "long.stop");
    EXPECT_FALSE(owner.isRunning());
    Calls().clear();
    Frames(1);
    EXPECT_TRUE(Calls().empty());
    // Enabling starts the tree again from its root, so the failing child is tried once more and
    // the long action executes anew instead of resuming.
    owner.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"fail.execute", "fail.stop", "long.execute"}));
    // Destroying the object has to stop the running action too. The owner goes with it, so the
    // reference must not be used after this.
    Object::DestroyImmediate(&owner.sceneObject());
    EXPECT_EQ(Calls().back(), "long.stop");
}

// A dynamic composite re-checks its earlier children each tick: a branch that becomes ready takes
// over from the running one, which is stopped; a plain one stays with what runs.
TEST_F(Behaviours, ADynamicCompositeLetsAnEarlierBranchTakeOver) {
    struct Case {
        const char* name;
        bool selector;
        bool dynamic;
        // Calls expected in the single frame after the flag changes; earlier ones are cleared
        // first.
        std::vector<std::string> afterFlip;
    };
    // The earlier branch is ticked before the running one is stopped, hence urgent.execute ahead
    // of long.stop in the dynamic selector case.
    const Case cases[] = {
        {"dynamic selector", true, true, {"urgent.execute", "long.stop"}},
        {"plain selector", true, false, {}},
        // In a sequencer the guard turning false fails the branch and stops what ran under it.
        {"dynamic sequencer", false, true, {"long.stop"}},
        {"plain sequencer", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls().clear();
        auto tree = std::make_unique<BehaviourTree>();
        // Both arms of the conditional need a common type, so one is cast to Composite* and the
        // other converts to it.
        Composite* root = c.selector ? static_cast<Composite*>(&tree->AddNode<Selector>()) : &tree->AddNode<Sequencer>();
        root->dynamic = c.dynamic;
        auto& guard = tree->AddNode<ConditionNode>();
        guard.condition = std::make_unique<FlagCondition>();
        auto& longRunning = tree->AddNode<ActionNode>();
        longRunning.action = std::make_unique<CountingAction>("long", 100);
        if (c.selector) {
            // Selector: [flag -> urgent] before long.
            auto& branch = tree->AddNode<Sequencer>();
            auto& urgent = tree->AddNode<ActionNode>();
            urgent.action = std::make_unique<CountingAction>("urgent", 100);
            branch.Add(guard).Add(urgent);
            root->Add(branch).Add(longRunning);
        } else {
            root->Add(guard).Add(longRunning);
        }
        tree->primeNode = root;
        auto& owner = MakeOwner(std::move(tree));
        // The flag starts at the value that leads to the long action: false for a selector, whose
        // guarded branch then fails and lets it fall through, and true for a sequencer, whose
        // guard then lets the next child run.
        owner.blackboard().Set("flag", !c.selector);
        Frames(2);
        // A single execute after two frames shows that the second frame continued the action and
        // did not restart it.
        EXPECT_EQ(Calls(), (std::vector<std::string>{"long.execute"}));
        Calls().clear();
        owner.blackboard().Set("flag", c.selector);
        Frames(1);
        EXPECT_EQ(Calls(), c.afterFlip);
        // Removes this case's owner, which would otherwise tick along with the next one and write
        // into the same log. A stop recorded here is dropped by the clear at the top of the loop.
        Object::DestroyImmediate(&owner.sceneObject());
    }
}

// A variable keeps the type of its first value: a second float replaces 2.5 with 3.0, while
// reading or writing it as an int throws instead of converting.
TEST_F(Behaviours, BlackboardValuesAndParameters) {
    Blackboard bb;
    bb.Set("speed", 2.5f);
    bb.Set("speed", 3.0f);
    EXPECT_FLOAT_EQ(bb.Get<float>("speed"), 3.0f);
    EXPECT_THROW(bb.Get<int>("speed"), InvalidCastException);
    EXPECT_THROW(bb.Set("speed", 1), InvalidCastException);
    EXPECT_THROW(bb.Get<float>("missing"), KeyNotFoundException);
    int out = 7;
    // TryGet reports a type mismatch by returning false and leaves the output as it was, so 7
    // survives.
    EXPECT_FALSE(bb.TryGet("speed", out));
    EXPECT_EQ(out, 7);

    BBParameter<float> own(4.0f);
    // A parameter holding its own value binds without a variable of its own on the blackboard. A
    // named one reads and writes the variable itself, so the 9.0 set below shows up there.
    EXPECT_TRUE(own.Bind(bb));
    EXPECT_FLOAT_EQ(own.value(), 4.0f);
    auto bound = BBParameter<float>::FromBlackboard("speed");
    EXPECT_TRUE(bound.Bind(bb));
    bound.SetValue(9.0f);
    EXPECT_FLOAT_EQ(bb.Get<float>("speed"), 9.0f);
    auto wrongType = BBParameter<int>::FromBlackboard("speed");
    // Binding to the wrong type fails by return value; the throw comes only when the unbound
    // parameter is read.
    EXPECT_FALSE(wrongType.Bind(bb));
    EXPECT_THROW(wrongType.value(), InvalidOperationException);
}

// Two separate entries are expected: an error naming the task and the variable, and the exception
// raised by reading the unbound value. The frame still completes and the node counts as Failure.
TEST_F(Behaviours, AnUnboundParameterIsLoggedAndItsConditionFails) {
    LogCapture log;
    auto tree = std::make_unique<BehaviourTree>();
    auto& check = tree->AddNode<ConditionNode>();
    check.condition = std::make_unique<FlagCondition>("missing");
    tree->primeNode = &check;
    BehaviourTree* raw = tree.get();
    MakeOwner(std::move(tree));
    Frames(1);
    EXPECT_TRUE(log.Contains(LogType::Error, "Task 'FlagCondition': blackboard parameter 'missing'"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "not bound"));
    EXPECT_EQ(raw->rootStatus(), Status::Failure);
}

// The exception must not escape the frame step: it is logged, and the action that never ended
// itself is reported as Failure.
TEST_F(Behaviours, AFailingActionIsLoggedAndFails) {
    LogCapture log;
    auto tree = std::make_unique<BehaviourTree>();
    auto& act = tree->AddNode<ActionNode>();
    act.action = std::make_unique<ThrowingAction>();
    tree->primeNode = &act;
    BehaviourTree* raw = tree.get();
    MakeOwner(std::move(tree));
    Frames(1);
    EXPECT_TRUE(log.Contains(LogType::Exception, "action broke"));
    EXPECT_EQ(raw->rootStatus(), Status::Failure);
}

TEST_F(Behaviours, ComparisonsWithTolerance) {
    struct Case {
        float a;
        CompareMethod method;
        bool expected;
    };
    // Against 3.0, the values 2.95 and 3.05 are 0.05 away and count as equal, while 2.94 and 3.06
    // are 0.06 away and do not. The tolerance of 0.0501 lies slightly above 0.05, so float
    // rounding does not decide those rows.
    const Case cases[] = {{2.95f, CompareMethod::EqualTo, true},   {3.05f, CompareMethod::EqualTo, true},
                          {3.06f, CompareMethod::EqualTo, false},  {2.94f, CompareMethod::EqualTo, false},
                          {3.0f, CompareMethod::GreaterThan, false}, {3.0f, CompareMethod::GreaterOrEqualTo, true},
                          {2.0f, CompareMethod::LessThan, true},   {3.0f, CompareMethod::LessOrEqualTo, true}};
    for (const Case& c : cases)
        EXPECT_EQ(OperationTools::Compare(c.a, 3.0f, c.method, 0.0501f), c.expected) << c.a << " " << static_cast<int>(c.method);
    EXPECT_FALSE(OperationTools::Compare(std::numeric_limits<float>::infinity(), 2.0f, CompareMethod::LessThan, 0.05f));
    EXPECT_EQ(OperationTools::GetCompareString(CompareMethod::LessThan), "<");
}

TEST_F(Behaviours, TaskRoutinesStopWithTheAction) {
    struct RoutineAction : ActionTask {
        int steps = 0;
        RoutineHandle handle;
        // Never finishes by itself, so its end has to come from the action. The counter is passed
        // by reference: the coroutine writes to the action's own field, and the action has to
        // outlive it.
        static Routine Count(int& steps) {
            for (;;) {
                ++steps;
                // Suspends until a later frame; without it the loop would never give control back.
                co_yield nullptr;
            }
        }
        void OnExecute() override { handle = StartRoutine(Count(steps)); }
    };
    auto tree = std::make_unique<BehaviourTree>();
    auto& act = tree->AddNode<ActionNode>();
    auto* action = new RoutineAction();
    act.action.reset(action);
    tree->primeNode = &act;
    MakeOwner(std::move(tree));
    Frames(3);
    EXPECT_TRUE(action->handle.IsRunning());
    // A lower bound: at least one step per frame, without fixing whether the starting frame gives
    // one step or two.
    EXPECT_GE(action->steps, 3);
    // Called from outside a tick and with no frame afterwards, so the routine has to be stopped
    // within this call.
    action->EndAction(true);
    EXPECT_FALSE(action->handle.IsRunning());
}

TEST_F(Behaviours, StateMachineTransitionsAndConcurrentStates) {
    auto fsm = std::make_unique<StateMachine>();
    auto& first = fsm->AddNode<ActionState>();
    first.actionList.Add<CountingAction>("first", 3); // entered in Start, then one step per tick
    auto& second = fsm->AddNode<ActionState>();
    second.actionList.Add<CountingAction>("second", 100);
    auto& third = fsm->AddNode<ActionState>();
    first.AddTransition(second); // once the actions ended
    // Having a condition, this transition can fire while the second state's action is still
    // running, and it then interrupts that action.
    second.AddTransition(third, std::make_unique<FlagCondition>("go"));
    auto& side = fsm->AddNode<ConcurrentState>();
    side.actionList.Add<CountingAction>("side", 100);
    side.conditionList.Add<FlagCondition>("stopSide");
    fsm->startState = &first;
    StateMachine* raw = fsm.get();
    auto& owner = MakeOwner<FSMOwner>(std::move(fsm));
    // Both variables exist before the first frame, since a condition whose variable is missing
    // would be logged as unbound and fail.
    owner.blackboard().Set("go", false);
    owner.blackboard().Set("stopSide", false);

    Frames(1);
    // The first action goes from 3 to 2 on entry in Start and from 2 to 1 in the same frame's
    // update, so its state is still current. The concurrent state was started before it.
    EXPECT_EQ(raw->currentState(), &first);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"side.execute", "first.execute"}));
    Frames(1);
    // This tick brought the count to 0, and the transition without a condition was taken in the
    // same tick.
    EXPECT_EQ(raw->currentState(), &second);
    EXPECT_EQ(raw->previousState(), &first);
    Frames(2);
    EXPECT_EQ(raw->currentState(), &second);
    owner.blackboard().Set("stopSide", true);
    owner.blackboard().Set("go", true);
    Frames(1);
    EXPECT_EQ(raw->currentState(), &third);
    EXPECT_TRUE(side.finished());
    // Looks only for presence: both stops fall in the same frame, and their order is not fixed
    // here.
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "second.stop"), Calls().end());
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "side.stop"), Calls().end());
}

TEST_F(Behaviours, NestedTreesRunOneInstancePerOwner) {
    int made = 0;
    auto tree = std::make_unique<BehaviourTree>();
    auto& sub = tree->AddNode<SubTree>();
    // Counts its calls, which tells instances from runs: three frames execute the inner action
    // three times on one instance. Its tick count falls to 0, -1 and -2, so it ends at once each
    // time.
    sub.makeTree = [&made] {
        ++made;
        auto inner = std::make_unique<BehaviourTree>();
        auto& act = inner->AddNode<ActionNode>();
        act.action = std::make_unique<CountingAction>("inner", 1);
        inner->primeNode = &act;
        return inner;
    };
    tree->primeNode = &sub;
    BehaviourTree* raw = tree.get();
    auto& owner = MakeOwner(std::move(tree));
    Frames(3);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(raw->rootStatus(), Status::Success);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "inner.execute"), 3);
    EXPECT_EQ(sub.GetInstance(owner), sub.GetInstance(owner));
}

namespace {

// A tree with every kind of slot, to see which tasks the walks reach.
struct WalkFixture {
    std::unique_ptr<BehaviourTree> tree = std::make_unique<BehaviourTree>();
    std::vector<TaskBase*> expected; // every task a walk must inject
    ConditionList* actionNodeList = nullptr;
    // The child of this list sits two levels below a transition, where the walk is expected not to
    // go; the test reads that child through this pointer.
    ConditionList* deepInTransition = nullptr;
    // Stays null until the subtree's factory runs, so a value here shows that the walk created the
    // nested tree.
    CountingAction* innerTreeAction = nullptr;

    WalkFixture() {
        // Action node with a list holding a task, an empty slot and a nested list.
        auto& actionNode = tree->AddNode<ActionNode>();
        auto list = std::make_unique<BT::ActionList>();
        expected.push_back(&list->Add<CountingAction>("n1"));
        // The walk has to step over null entries; the node added below without an action covers
        // the same case one level up.
        list->actions.push_back(nullptr);
        // Lists nested in action and condition nodes are expected to be followed, unlike those on
        // a transition, which are cut off after the first level.
        auto& nested = list->Add<BT::ActionList>();
        expected.push_back(&nested.Add<CountingAction>("n2"));
        actionNode.action = std::move(list);
        tree->AddNode<ActionNode>(); // empty task slot

        // Condition node with nested condition lists.
        auto& conditionNode = tree->AddNode<ConditionNode>();
        auto conditions = std::make_unique<ConditionList>();
        expected.push_back(&conditions->Add<FlagCondition>());
        auto& inner = conditions->Add<ConditionList>();
        expected.push_back(&inner.Add<FlagCondition>());
        conditionNode.condition = std::move(conditions);

        // An action state inside the tree graph: its actions and its transitions (one level).
        auto& state = tree->AddNode<ActionState>();
        expected.push_back(&state.actionList.Add<CountingAction>("s1"));
        auto transitionList = std::make_unique<ConditionList>();
        // The pointer is recorded before the list is moved into the transition. The move hands
        // over the same object, so it stays valid.
        expected.push_back(transitionList.get());
        expected.push_back(&transitionList->Add<FlagCondition>());
        auto& deep = transitionList->Add<ConditionList>();
        expected.push_back(&deep);
        deep.Add<FlagCondition>(); // two levels down: not reached
        deepInTransition = &deep;
        // A transition back to its own state is enough, as no frame is stepped and it is never
        // taken.
        state.AddTransition(state, std::move(transitionList));
        state.AddTransition(state); // no condition

        auto& concurrent = tree->AddNode<ConcurrentState>();
        expected.push_back(&concurrent.actionList.Add<CountingAction>("c1"));
        expected.push_back(&concurrent.conditionList.Add<FlagCondition>());

        auto& sub = tree->AddNode<SubTree>();
        // Captures this, so the fixture has to stay in place for as long as the subtree may call
        // the factory.
        sub.makeTree = [this] {
            auto t = std::make_unique<BehaviourTree>();
            auto& a = t->AddNode<ActionNode>();
            auto action = std::make_unique<CountingAction>("inner");
            innerTreeAction = action.get();
            a.action = std::move(action);
            t->primeNode = &a;
            return t;
        };
    }
};

// Decides by concrete type. A type not listed here also gets true, so a new task with members to
// inject needs its own branch.
bool Injected(TaskBase* task) {
    if (auto* a = dynamic_cast<CountingAction*>(task)) return a->service != nullptr;
    if (auto* c = dynamic_cast<FlagCondition*>(task)) return c->service != nullptr;
    return true; // lists carry nothing to inject; being reached is what counts
}

} // namespace

TEST_F(Behaviours, TreeInjectionWalkReachesEveryTask) {
    auto container = DI::DiContainer::Create();
    container->Bind<Service>().AsSingle();
    WalkFixture f;
    auto* owner = SceneObject::Create("Owner")->AddComponent<BehaviourTreeOwner>();
    // The owner is passed along because a subtree keeps an instance per owner, which the walk has
    // to create before it can inject the tasks inside. No frame is stepped, so a filled pointer
    // was filled by this call.
    TaskInjection::InjectBehaviourTree(*f.tree, *owner, *container);
    for (TaskBase* task : f.expected) EXPECT_TRUE(Injected(task)) << task->info();
    ASSERT_NE(f.innerTreeAction, nullptr); // the nested tree's instance was made for the owner
    EXPECT_TRUE(Injected(f.innerTreeAction));
    auto* tooDeep = static_cast<FlagCondition*>(f.deepInTransition->conditions[0].get());
    EXPECT_EQ(tooDeep->service, nullptr);
}

// The depth limit holds for state machines too: the condition directly in the transition's list is
// filled, and the one in the list nested inside it stays null.
TEST_F(Behaviours, StateMachineInjectionWalk) {
    auto container = DI::DiContainer::Create();
    container->Bind<Service>().AsSingle();
    StateMachine fsm;
    auto& state = fsm.AddNode<ActionState>();
    auto& action = state.actionList.Add<CountingAction>("a");
    auto list = std::make_unique<ConditionList>();
    auto& direct = list->Add<FlagCondition>();
    auto& nested = list->Add<ConditionList>();
    auto& deep = nested.Add<FlagCondition>();
    state.AddTransition(state, std::move(list));
    auto& concurrent = fsm.AddNode<ConcurrentState>();
    auto& sideCondition = concurrent.conditionList.Add<FlagCondition>();
    TaskInjection::InjectStateMachine(fsm, *container);
    EXPECT_NE(action.service, nullptr);
    EXPECT_NE(direct.service, nullptr);
    EXPECT_EQ(deep.service, nullptr);
    EXPECT_NE(sideCondition.service, nullptr);
}

namespace {
// Runs before the owner, as the game's injectors do, and walks the owner's graph in its Start.
struct EarlyInjector : SceneComponent {
    // Lower numbers run earlier, which puts this Start ahead of the owner's on the same object.
    static constexpr int ExecutionOrder = -9999999;
    std::shared_ptr<DI::DiContainer> container;
    // The container and the owner's graph both have to be set before the first frame, since both
    // are dereferenced here.
    void Start() override {
        auto* owner = GetComponent<GraphOwner>();
        TaskInjection::InjectBehaviourTree(*owner->graph(), *owner, *container);
    }
};
} // namespace

TEST_F(Behaviours, InjectionBeforeTheOwnerStarts) {
    struct NeedsService : ActionTask {
        std::shared_ptr<Service> service;
        // Sampled during OnExecute, because looking at the pointer after the frame would not show
        // whether it arrived in time.
        bool hadService = false;
        void InjectMembers(DI::Injector& in) override { in(service); }
        void OnExecute() override { hadService = service != nullptr; }
    };
    auto container = DI::DiContainer::Create();
    container->Bind<Service>().AsSingle();
    auto tree = std::make_unique<BehaviourTree>();
    auto& node = tree->AddNode<ActionNode>();
    auto* task = new NeedsService();
    node.action.reset(task);
    tree->primeNode = &node;
    SceneObject* object = SceneObject::Create("Agent");
    auto* owner = object->AddComponent<BehaviourTreeOwner>();
    owner->SetGraph(std::move(tree));
    // Added after the owner, so ExecutionOrder and not the order of adding has to bring its Start
    // first.
    object->AddComponent<EarlyInjector>()->container = container;
    Frames(1);
    EXPECT_TRUE(task->hadService);
}

namespace {
// Disables the owner from inside that owner's own tick and never ends itself, so the graph is
// stopped while it is still walking its nodes.
struct DisableOwner : ActionTask {
    void OnExecute() override {
        Calls().push_back("disable");
        owner()->SetEnabled(false);
    }
};
} // namespace

TEST_F(Behaviours, ATaskThatDisablesItsOwnerEndsTheTickCleanly) {
    auto tree = std::make_unique<BehaviourTree>();
    auto& seq = tree->AddNode<Sequencer>();
    auto& first = tree->AddNode<ActionNode>();
    first.action = std::make_unique<DisableOwner>();
    auto& second = tree->AddNode<ActionNode>();
    second.action = std::make_unique<CountingAction>("after");
    seq.Add(first).Add(second);
    tree->primeNode = &seq;
    auto& owner = MakeOwner(std::move(tree));
    // The second frame shows that a disabled owner does not tick again.
    Frames(2);
    EXPECT_EQ(Calls(), std::vector<std::string>{"disable"});
    EXPECT_FALSE(owner.isRunning());

    Calls().clear();
    auto fsm = std::make_unique<StateMachine>();
    auto& state = fsm->AddNode<ActionState>();
    auto& next = fsm->AddNode<ActionState>();
    next.actionList.Add<CountingAction>("next");
    // Needs 2 ticks so that it is still running when the next task disables the owner, which is
    // why slow.stop comes after disable.
    state.actionList.Add<CountingAction>("slow", 2);
    state.actionList.Add<DisableOwner>();
    state.actionList.Add<CountingAction>("late", 2);
    auto& side = fsm->AddNode<ConcurrentState>();
    side.actionList.Add<CountingAction>("side", 2);
    state.AddTransition(next);
    fsm->startState = &state;
    auto& fsmOwner = MakeOwner<FSMOwner>(std::move(fsm));
    Frames(2);
    EXPECT_FALSE(fsmOwner.isRunning());
    // Nothing after the disabling task runs: not the rest of its list, not the transition.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"side.execute", "slow.execute", "disable", "side.stop", "slow.stop"}));
}

} // namespace BehaviourTests
