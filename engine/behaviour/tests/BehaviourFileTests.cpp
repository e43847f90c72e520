/*
 * Reads scene files whose components hold behaviour trees, builds the scenes, steps frames and
 * checks what the trees leave on their blackboards. Small tasks defined here play the part of a
 * program's own: conditions read blackboard values, and Count writes a tally that shows which
 * branch ran. Type registration lasts for the whole process and happens once, while the fixture
 * resets the application around each test. Tests of broken input stop at the plan's errors without
 * building a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/BehaviourFieldTables.h"
#include "engine/behaviour/GraphOwner.h"
#include "engine/behaviour/TaskTypes.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/data/RefCodec.h"
#include "engine/scene/data/SceneReader.h"

namespace BehaviourFileTests {

using namespace Engine;
using namespace Engine::BT;

namespace {

// True when the blackboard's (or its own) speed is within the tolerance of valueB.
struct SpeedIs : ConditionTask {
    BBParameter<float> speed;
    CompareMethod checkType = CompareMethod::EqualTo;
    float valueB = 0.0f;
    // The tolerance lets 3.04 equal 3, since the difference of 0.04 is below 0.05.
    float differenceThreshold = 0.05f;
    SpeedIs() {
        speed.blackboardOnly = true;
        DeclareParameter(speed);
    }
    bool OnCheck() override { return OperationTools::Compare(speed.value(), valueB, checkType, differenceThreshold); }
};

// Counts its runs into a blackboard int and succeeds.
struct Count : ActionTask {
    std::string counter = "runs";
    int step = 1;
    void OnExecute() override {
        // Zero is the tally before the first run, so a step of 10 gives 10, then 20.
        int runs = 0;
        blackboard()->TryGet(counter, runs);
        blackboard()->Set(counter, runs + step);
        EndAction(true);
    }
};

// An agent's part behind an interface, as conditions read them from the blackboard.
struct IMover {
    virtual ~IMover() = default;
    virtual float Speed() const = 0;
};
struct Mover : SceneComponent, IMover {
    float speed = 0.0f;
    float Speed() const override { return speed; }
};
struct MoverIsFast : ConditionTask {
    BBParameter<Ref<IMover>> mover;
    BBParameter<float> limit;
    MoverIsFast() {
        mover.blackboardOnly = true;
        DeclareParameter(mover);
        DeclareParameter(limit);
    }
    bool OnCheck() override {
        // A destroyed component reads as null here, so the condition fails instead of calling
        // through it.
        IMover* m = mover.value().Get();
        return m != nullptr && m->Speed() > limit.value();
    }
};

void RegisterOnce() {
    // SetUp calls this before each test, but a second registration of a type or stored name
    // throws, so the work is done once per process. The flag is set first, so a registration that
    // throws is not tried again by later tests.
    static bool done = false;
    if (done) return;
    done = true;
    TypeBuilder<IMover>("FileTests.IMover").Interface().Register();
    FieldTableBuilder<Mover>("FileTests.Mover").Implements<IMover>().Field("speed", &Mover::speed).Register();
    BlackboardTypes::Register<Ref<IMover>>("FileTests.IMover");
    TaskTypes::Register<MoverIsFast>("FileTests.MoverIsFast", "Mover Is Fast", "FileTests/Motion",
                                     [](auto& table) { table.Field("mover", &MoverIsFast::mover).Field("limit", &MoverIsFast::limit); });
    TaskTypes::Register<SpeedIs>("FileTests.SpeedIs", "Speed Is", "FileTests/Motion", [](auto& table) {
        // The field names are the keys that a task object in a file may use, beside those of the
        // base task's table, such as "invert".
        table.Field("speed", &SpeedIs::speed)
            .Field("checkType", &SpeedIs::checkType)
            .Field("valueB", &SpeedIs::valueB)
            .Field("differenceThreshold", &SpeedIs::differenceThreshold);
    });
    TaskTypes::Register<Count>("FileTests.Count", "Count", "FileTests", [](auto& table) {
        table.Field("counter", &Count::counter).Field("step", &Count::step);
    });
}

// Puts the same tree text on two objects, Agent and Second, so one scene shows whether each owner
// gets a graph of its own. The text is inserted unchanged, so broken trees can be passed in too.
std::string SceneWith(const std::string& tree) {
    return R"({ "objects": [ { "name": "Agent", "components": [ { "type": "Engine.BT.BehaviourTreeOwner", "fields": { "tree": )" +
           tree + R"( } } ] }, { "name": "Second", "components": [ { "type": "Engine.BT.BehaviourTreeOwner", "fields": { "tree": )" +
           tree + R"( } } ] } ] })";
}

// Children are positions in the nodes list. The selector at 0 first tries the sequencer at 1,
// which checks the speed (2) and then adds 10 to "runs" (4). When the check fails, the selector
// goes on to 3, which adds 1 to "fast".
const char* const GoodTree = R"({ "repeat": true, "root": 0, "nodes": [
    { "type": "Selector", "children": [1, 3] },
    { "type": "Sequencer", "name": "when slow", "children": [2, 4] },
    { "type": "Condition", "task": { "type": "FileTests.SpeedIs", "speed": { "variable": "speed" }, "valueB": 3 } },
    { "type": "Action", "task": { "type": "FileTests.Count", "counter": "fast" } },
    { "type": "Action", "task": { "type": "FileTests.Count", "step": 10 } } ] })";

class BehaviourFiles : public ::testing::Test {
protected:
    // The built-in field tables are registered before the test's tasks, whose tables build on
    // them. That call is repeated for each test and by TaskTypes::Register, while RegisterOnce
    // guards itself.
    void SetUp() override {
        Application::Reset();
        RegisterBehaviourFieldTables();
        RegisterOnce();
    }
    void TearDown() override { Application::Reset(); }
};

} // namespace

TEST_F(BehaviourFiles, ATreeFromASceneFileRunsWithItsOwnTasksPerOwner) {
    auto plan = SceneReader::ReadScene(SceneWith(GoodTree), "agents.json");
    ASSERT_TRUE(plan->errors().empty()) << plan->errors()[0].message;
    Scene& scene = SceneManager::CreateScene("Agents");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    auto* agent = SceneObject::Find("Agent")->GetComponent<BehaviourTreeOwner>();
    auto* second = SceneObject::Find("Second")->GetComponent<BehaviourTreeOwner>();
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(agent->behaviour(), nullptr);
    EXPECT_NE(agent->behaviour(), second->behaviour());
    // Set before the first step, so the variable exists when the graph starts and its parameters
    // are bound. Agent's 3.04 is within 0.05 of 3, Second's 1.0 is not.
    agent->blackboard().Set("speed", 3.04f);
    second->blackboard().Set("speed", 1.0f);

    FrameLoop::Step(0.1f);
    FrameLoop::Step(0.1f);
    int runs = 0, fast = 0;
    EXPECT_TRUE(agent->blackboard().TryGet("runs", runs));
    // Two steps at 10 each; they land in "runs", the default counter, because node 4 names none.
    EXPECT_EQ(runs, 20);
    EXPECT_FALSE(agent->blackboard().TryGet("fast", fast));
    EXPECT_TRUE(second->blackboard().TryGet("fast", fast));
    EXPECT_EQ(fast, 2);
    EXPECT_EQ(agent->behaviour()->primeNode->name, "");
    auto* condition = dynamic_cast<ConditionNode*>(agent->behaviour()->allNodes()[2].get());
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(TaskTypes::EditorName(*condition->condition), "Speed Is");
}

TEST_F(BehaviourFiles, BrokenTreesAreRefusedWhole) {
    struct Case {
        const char* what;
        std::string tree;
        const char* message;
    };
    // Each message is a fragment that an error must contain. With one node, index 0 is the only
    // valid one, hence "below 1". The parent counts come from the children lists: in the shared
    // case nodes 0 and 1 both list node 2, giving 2, and in the unreached case no node lists node
    // 1, giving 0. The unknown task field "speed" exists on SpeedIs but not on Count.
    const Case cases[] = {
        {"no nodes", R"({ "nodes": [] })", "at least one node"},
        {"unknown node type", R"({ "nodes": [ { "type": "Parallel" } ] })", "a node's \"type\""},
        {"child out of range", R"({ "nodes": [ { "type": "Selector", "children": [3] } ] })", "node index below 1"},
        {"root out of range", R"({ "root": 2, "nodes": [ { "type": "Selector" } ] })", "node index below 1"},
        {"node shared by two parents",
         R"({ "nodes": [ { "type": "Selector", "children": [1, 2] }, { "type": "Sequencer", "children": [2] },
              { "type": "Action", "task": { "type": "FileTests.Count" } } ] })",
         "child of 2 nodes"},
        {"loop back to the root", R"({ "nodes": [ { "type": "Selector", "children": [0] } ] })", "is the root and has a parent"},
        {"unreached node", R"({ "nodes": [ { "type": "Selector" }, { "type": "Selector" } ] })", "child of 0 nodes"},
        {"action task that is a condition",
         R"({ "nodes": [ { "type": "Action", "task": { "type": "FileTests.SpeedIs" } } ] })", "is not a"},
        {"unknown task field",
         R"({ "nodes": [ { "type": "Action", "task": { "type": "FileTests.Count", "speed": 1 } } ] })", "speed"},
        {"bad variable", R"({ "nodes": [ { "type": "Condition", "task": { "type": "FileTests.SpeedIs", "speed": { "variable": "" } } } ] })",
         "blackboard variable name"},
        {"children on an action", R"({ "nodes": [ { "type": "Action", "children": [] } ] })", "not a field of a Action node"},
        {"unknown comparison",
         R"({ "nodes": [ { "type": "Condition", "task": { "type": "FileTests.SpeedIs", "checkType": "Below" } } ] })",
         "'Below' is not one of EqualTo, GreaterThan"},
        {"unknown tree field", R"({ "nodes": [ { "type": "Selector" } ], "loop": true })", "not a field of a behaviour tree"},
    };
    for (const Case& c : cases) {
        auto plan = SceneReader::ReadScene(SceneWith(c.tree), "broken.json");
        ASSERT_FALSE(plan->errors().empty()) << c.what;
        bool found = false;
        // The fragment may sit in any of the errors, and SceneWith gives two owners with the same
        // tree.
        for (const auto& e : plan->errors()) found |= e.message.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << plan->errors()[0].message;
    }
}

TEST_F(BehaviourFiles, AnOwnValueInTheFileKeepsTheSlotBlackboardOnly) {
    auto plan = SceneReader::ReadScene(
        SceneWith(R"({ "nodes": [ { "type": "Condition", "task": { "type": "FileTests.SpeedIs", "speed": 2.5, "invert": true,
            "checkType": "LessOrEqualTo" } } ] })"),
        "own.json");
    ASSERT_TRUE(plan->errors().empty()) << plan->errors()[0].message;
    Scene& scene = SceneManager::CreateScene("Own");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    auto* owner = SceneObject::Find("Agent")->GetComponent<BehaviourTreeOwner>();
    auto* node = dynamic_cast<ConditionNode*>(owner->behaviour()->primeNode);
    ASSERT_NE(node, nullptr);
    auto* task = dynamic_cast<SpeedIs*>(node->condition.get());
    ASSERT_NE(task, nullptr);
    // "invert" is not among the fields SpeedIs registers; it comes from the ConditionTask base
    // table.
    EXPECT_TRUE(task->invert);
    EXPECT_EQ(task->checkType, CompareMethod::LessOrEqualTo);
    // A plain number in the file is the slot's own value, where an object with "variable" would
    // name a blackboard variable.
    EXPECT_EQ(task->speed.text(), "2.5");
    // The slot stays blackboard-only: an own value in the file is the authoring error the runtime reports.
    EXPECT_TRUE(task->speed.blackboardOnly);
}

TEST_F(BehaviourFiles, VariablesFillTheBlackboardAndBindTheAgentsParts) {
    // The value "component": "mover" refers to the id of the Mover above it, while "mover" as a
    // variable name is what the condition's slot looks up.
    auto plan = SceneReader::ReadScene(R"({ "objects": [ { "name": "Agent", "components": [
        { "type": "FileTests.Mover", "id": "mover", "fields": { "speed": 4 } },
        { "type": "Engine.BT.BehaviourTreeOwner", "fields": {
            "variables": [ { "name": "mover", "type": "FileTests.IMover", "value": { "component": "mover" } },
                           { "name": "limit", "type": "float", "value": 3 },
                           { "name": "label", "type": "string", "value": "golem" },
                           { "name": "home", "type": "Vector3", "value": [1, 2, 3] } ],
            "tree": { "nodes": [ { "type": "Sequencer", "children": [1, 2] },
                { "type": "Condition", "task": { "type": "FileTests.MoverIsFast", "mover": { "variable": "mover" },
                                                  "limit": { "variable": "limit" } } },
                { "type": "Action", "task": { "type": "FileTests.Count" } } ] } } } ] } ] })",
                                       "vars.json");
    ASSERT_TRUE(plan->errors().empty()) << plan->errors()[0].message;
    Scene& scene = SceneManager::CreateScene("Vars");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    SceneObject* agent = SceneObject::Find("Agent");
    auto* owner = agent->GetComponent<BehaviourTreeOwner>();
    // The variables are on the blackboard once the scene is built, before any frame runs.
    EXPECT_EQ(owner->blackboard().Get<std::string>("label"), "golem");
    EXPECT_EQ(owner->blackboard().Get<Vector3>("home"), Vector3(1, 2, 3));
    // Mover has two bases, so its pointer is converted to IMover before the comparison with what
    // the Ref returns.
    EXPECT_EQ(owner->blackboard().Get<Ref<IMover>>("mover").Get(), static_cast<IMover*>(agent->GetComponent<Mover>()));
    FrameLoop::Step(0.1f);
    // Speed 4 is above the limit of 3, so the sequencer goes on to Count.
    EXPECT_EQ(owner->blackboard().Get<int>("runs"), 1);
    // A destroyed part reads as none: the condition fails and nothing more runs.
    Object::DestroyImmediate(agent->GetComponent<Mover>());
    FrameLoop::Step(0.1f);
    EXPECT_EQ(owner->blackboard().Get<int>("runs"), 1);
}

TEST_F(BehaviourFiles, BrokenVariablesAreRefused) {
    struct Case {
        const char* what;
        const char* variables;
        const char* message;
    };
    // The name "double" fails although "float" is known, and a variable name may appear only once
    // even when the types differ.
    const Case cases[] = {
        {"not a list", R"({ "name": "a" })", "expected a list"},
        {"missing value", R"([ { "name": "a", "type": "float" } ])", "\"value\""},
        {"empty name", R"([ { "name": "", "type": "float", "value": 1 } ])", "non-empty"},
        {"unknown type", R"([ { "name": "a", "type": "double", "value": 1 } ])", "no blackboard variable type is registered as 'double'"},
        {"twice", R"([ { "name": "a", "type": "float", "value": 1 }, { "name": "a", "type": "int", "value": 1 } ])", "given twice"},
        {"wrong value", R"([ { "name": "a", "type": "int", "value": "many" } ])", "whole number"},
    };
    for (const Case& c : cases) {
        auto plan = SceneReader::ReadScene(std::string(R"({ "objects": [ { "name": "A", "components": [
            { "type": "Engine.BT.BehaviourTreeOwner", "fields": { "variables": )") + c.variables + " } } ] } ] }",
                                           "broken-vars.json");
        ASSERT_FALSE(plan->errors().empty()) << c.what;
        bool found = false;
        for (const auto& e : plan->errors()) found |= e.message.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << plan->errors()[0].message;
    }
    // "float" is already taken, as the scene files above use it; an empty name is refused as a bad
    // argument.
    EXPECT_THROW(BlackboardTypes::Register<float>("float"), InvalidOperationException);
    EXPECT_THROW(BlackboardTypes::Register<float>(""), ArgumentException);
}

TEST_F(BehaviourFiles, AGraphServesOneOwner) {
    auto tree = std::make_shared<BehaviourTree>();
    auto& node = tree->AddNode<ActionNode>();
    node.action = std::make_shared<Count>();
    tree->primeNode = &node;
    auto* first = SceneObject::Create("First")->AddComponent<BehaviourTreeOwner>();
    // StartBehaviour has not run yet, so this only stores the tree; the first step starts it.
    first->SetGraph(tree);
    FrameLoop::Step(0.1f);
    // SetGraph refuses only a graph that is running, so the refusal below depends on this.
    ASSERT_TRUE(tree->isRunning());
    auto* second = SceneObject::Create("Second")->AddComponent<BehaviourTreeOwner>();
    EXPECT_THROW(second->SetGraph(tree), InvalidOperationException);
    // The refusal comes before SetGraph changes anything, so Second stays without a graph and
    // First keeps the tree.
    EXPECT_EQ(second->graph(), nullptr);
    EXPECT_EQ(tree->owner(), first);
}

} // namespace BehaviourFileTests
