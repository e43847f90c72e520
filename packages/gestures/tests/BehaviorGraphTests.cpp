// Gesture graphs built in code: the compile and its conditions stack, additional conditions, the
// want-to-disable set, instances and their properties, failures and destruction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/graphs/StackNode.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphExtensions.h"
#include "packages/gestures/DynamicCondition.h"
#include "packages/gestures/parameters/FloatVariableParameter.h"
#include "packages/gestures/parameters/ThresholdVariableParameter.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/gestures/tests/RuleTestSupport.h"

namespace BehaviorGraphTests {

namespace {

using namespace GestureTest;
using Verrin::Gestures::BehaviorGraph;
using Verrin::Gestures::BehaviorGraphAsset;
using Verrin::Gestures::BehaviorGraphExtensions;
using Verrin::Gestures::BehaviorGraphInstance;
using Verrin::Gestures::ConditionsStack;
using Verrin::Gestures::FloatVariableParameter;
using Verrin::Gestures::HandVariableParameter;
using Verrin::Gestures::ThresholdVariableParameter;

// A condition node whose answer the test sets, counting the frames it was asked on.
struct ProbeNode final : Verrin::Gestures::BehaviorGraphNode, Verrin::Gestures::IConditionNode {
    // A probe starts out true, so a graph whose stack holds just probes is detected until a test
    // sets one to false. A clone carries probe nodes of its own, so these counters speak for the
    // shared graph's node and not for those of its instances.
    bool answer = true;
    int evaluations = 0;
    int builds = 0;
    // Each run replaces the condition with a new one that captures this node, so the condition
    // must not be evaluated after the node is gone. The lambda reads `answer` at evaluation time,
    // which lets a test change it after the compile without building again.
    void Process() override {
        ++builds;
        _condition = std::make_shared<Verrin::Gestures::DynamicCondition>([this](const UserFrame&) {
            ++evaluations;
            return answer;
        });
    }
    // Empty until Process has run.
    ConditionPtr Condition() const override { return _condition; }

private:
    ConditionPtr _condition;
};

// Fails its process step while `fail` is set.
struct FailingNode final : Verrin::Gestures::BehaviorGraphNode {
    // Static, so that one assignment reaches the node in the shared graph and its copy in an
    // instance's clone alike. The value outlives a test, so a test that relies on it sets it
    // first.
    static inline bool fail = true;
    void Process() override {
        if (fail) throw Engine::InvalidOperationException("the node cannot be built");
    }
};

// A node of the stack that is no condition node.
struct PlainNode final : Verrin::Gestures::BehaviorGraphNode {};

class BehaviorGraphTest : public ::testing::Test {
protected:
    // Node types are registered once per process, while SetUp runs before each test. The lookup of
    // ProbeNode stands for all three, so a further test node type belongs inside this block with
    // the others.
    void SetUp() override {
        RegisterTestTypes();
        if (Engine::Graphs::NodeTypes::Get<ProbeNode>() == nullptr) {
            Engine::Graphs::NodeTypes::Register<ProbeNode>("GestureTest.Probe");
            Engine::Graphs::NodeTypes::Register<FailingNode>("GestureTest.Failing");
            Engine::Graphs::NodeTypes::Register<PlainNode>("GestureTest.Plain");
        }
    }
    // Runs after the test body's locals are gone, so instances created there have already ended
    // their clones when the shared graphs are destroyed.
    void TearDown() override {
        for (Engine::Object* object : owned) Engine::Object::DestroyImmediate(object);
    }

    // A data asset over the graph, destroyed after the test.
    BehaviorGraph& Own(BehaviorGraphAsset* asset) {
        // Just the graph is recorded for TearDown; the asset is handed over to it. An asset from
        // ProbeGraph or HandAboveGraphAsset therefore has to pass through here once.
        auto* graph = new BehaviorGraph("Test");
        graph->SetGraphAsset(asset);
        owned.push_back(graph);
        return *graph;
    }
    // Probes in the stack, in order; the graph is enabled.
    BehaviorGraphAsset* ProbeGraph(std::vector<ProbeNode*>& probes, int count) {
        auto* asset = new BehaviorGraphAsset();
        for (int i = 0; i < count; ++i) probes.push_back(&asset->AddNode<ProbeNode>("probe" + std::to_string(i)));
        // Enable has to come before the loop below: the asset has no conditions stack until then,
        // and the probes' GUIDs are pushed into that stack.
        asset->Enable();
        for (ProbeNode* probe : probes) asset->conditionsStack()->nodeGUIDs.push_back(probe->GUID());
        return asset;
    }
    bool Evaluate(BehaviorGraph& graph) { return BehaviorGraphExtensions::Evaluate(graph, history); }
    bool Evaluate(BehaviorGraphInstance& instance) { return BehaviorGraphExtensions::Evaluate(instance, history); }

    ScriptedUserHistory history;
    std::vector<Engine::Object*> owned;
};

TEST_F(BehaviorGraphTest, AGraphWithoutConditionsInItsStackIsDetectedOnEveryFrame) {
    auto* asset = new BehaviorGraphAsset();
    ProbeNode& outside = asset->AddNode<ProbeNode>("outside");
    // If this node were joined to the result by mistake, its false answer would turn the expected
    // detections below into failures.
    outside.answer = false;
    asset->Enable();
    // Enabling made the stack the graph lacked.
    ConditionsStack* stack = asset->conditionsStack();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->title, "Conditions");
    EXPECT_EQ(stack->position, Engine::Vector2(0.0f, 0.0f));
    EXPECT_TRUE(stack->acceptDrop);
    EXPECT_TRUE(stack->acceptNewNode);
    EXPECT_TRUE(stack->nodeGUIDs.empty());

    BehaviorGraph& graph = Own(asset);
    for (int frame = 0; frame < 3; ++frame) {
        // Moves time on, so the three evaluations are judged on three different frames.
        history.frame.Timestamp += 0.1f;
        EXPECT_TRUE(Evaluate(graph));
    }
    EXPECT_TRUE(asset->WasLastDetected());
    // The compile processes nodes outside the stack as well, which is why this count is 1 and not
    // 0, and it stays 1 over three evaluations.
    EXPECT_EQ(outside.builds, 1) << "the compile runs once";
    EXPECT_EQ(outside.evaluations, 0) << "a condition node outside the stack plays no part";
}

TEST_F(BehaviorGraphTest, AForceDisabledGraphCompilesOnItsFirstCallYetIsNeverDetected) {
    std::vector<ProbeNode*> probes;
    BehaviorGraph& graph = Own(ProbeGraph(probes, 1));
    // Set before the first evaluation, so the compile has to happen while the graph is already
    // disabled.
    graph.SetForceDisable(true);
    EXPECT_FALSE(Evaluate(graph));
    EXPECT_FALSE(Evaluate(graph));
    // Two calls, one build: the first compiles despite the disabled state and the second finds the
    // work done. The probe would answer true, so the false results come from the disabled state
    // alone.
    EXPECT_EQ(probes[0]->builds, 1);
    EXPECT_EQ(probes[0]->evaluations, 0);
    EXPECT_FALSE(graph.GraphAsset()->WasLastDetected());
}

TEST_F(BehaviorGraphTest, TheStackJoinsItsConditionNodesInOrderAndSkipsOtherMembers) {
    auto* asset = new BehaviorGraphAsset();
    ProbeNode& first = asset->AddNode<ProbeNode>("first");
    PlainNode& plain = asset->AddNode<PlainNode>("plain");
    ProbeNode& second = asset->AddNode<ProbeNode>("second");
    ProbeNode& outside = asset->AddNode<ProbeNode>("outside");
    outside.answer = false;
    asset->Enable();
    // The order is the reverse of the order in which the nodes were added, so the counts below can
    // tell stack order from creation order. The plain node and the unknown GUID must neither fail
    // the compile nor make the result false.
    asset->conditionsStack()->nodeGUIDs = {second.GUID(), plain.GUID(), "no such node", first.GUID()};
    BehaviorGraph& graph = Own(asset);

    EXPECT_TRUE(Evaluate(graph));
    // The first evaluation asked both probes, giving counts of 1 and 1. Now the leading one says
    // no and ends the evaluation, which leaves 2 and 1.
    second.answer = false;
    EXPECT_FALSE(Evaluate(graph));
    EXPECT_FALSE(asset->WasLastDetected());
    // The stack's order: the second node decided, so the first was asked only on the detected frame.
    EXPECT_EQ(second.evaluations, 2);
    EXPECT_EQ(first.evaluations, 1);
    EXPECT_EQ(outside.evaluations, 0);
}

TEST_F(BehaviorGraphTest, AdditionalConditionsComeFirstAndAFalseOneSkipsTheNodeConditions) {
    std::vector<ProbeNode*> probes;
    BehaviorGraphAsset* asset = ProbeGraph(probes, 1);
    BehaviorGraph& graph = Own(asset);
    EXPECT_TRUE(Evaluate(graph));

    // Added after the compile: seen at the next evaluation.
    RuleTest::Probe blocker(false), never;
    asset->AddAdditionalCondition(blocker.condition);
    // Placed behind the blocker on purpose: its count of 0 shows that a false additional condition
    // also cuts off the additional conditions after it.
    asset->AddAdditionalCondition(never.condition);
    EXPECT_FALSE(Evaluate(graph));
    EXPECT_FALSE(asset->WasLastDetected());
    EXPECT_EQ(blocker.evaluations, 1);
    EXPECT_EQ(never.evaluations, 0);
    EXPECT_EQ(probes[0]->evaluations, 1) << "only the evaluation before the blocker reached the node";

    // The return value tells whether the condition was held, so removing it a second time gives
    // false.
    EXPECT_TRUE(asset->RemoveAdditionalCondition(blocker.condition));
    EXPECT_FALSE(asset->RemoveAdditionalCondition(blocker.condition));
    EXPECT_TRUE(Evaluate(graph));
    // With the blocker gone, the evaluation passes through this condition and reaches the node,
    // whose count goes from 1 to 2.
    EXPECT_EQ(never.evaluations, 1);
    EXPECT_EQ(probes[0]->evaluations, 2);

    // A clone starts without them.
    BehaviorGraphInstance instance = graph.CreateInstance();
    blocker.answer = false;
    // The blocker now silences the shared asset, yet the instance is still detected, because
    // additional conditions belong to the asset they were added to.
    asset->AddAdditionalCondition(blocker.condition);
    EXPECT_TRUE(Evaluate(instance));
}

struct DisableCase {
    const char* name;
    // Indexes into the three-element `owners` array of the test, so the values must lie between 0
    // and 2. A number may appear twice to add the same key again.
    std::vector<int> added;   // keys by number
    // Applied after all of `added`, and may name a key that was not added.
    std::vector<int> removed;
    bool disabled;
};

class DisableKeysTest : public BehaviorGraphTest, public ::testing::WithParamInterface<DisableCase> {};

TEST_P(DisableKeysTest, TheGraphAndItsInstancesAreSilencedWhileAnyKeyIsHeld) {
    const DisableCase& c = GetParam();
    BehaviorGraph& graph = Own(HandAboveGraphAsset(1.0f));
    BehaviorGraphInstance instance = graph.CreateInstance();
    // Both must be detected once before any key is added. That sets their detection flags to true,
    // and the check further down needs this to tell a flag that was kept from one that was
    // evaluated anew.
    history.SetHandHeight(Hand::Left, 1.5f);
    ASSERT_TRUE(Evaluate(graph));
    ASSERT_TRUE(Evaluate(instance));

    // Just the addresses serve as keys; the integers' values play no part.
    int owners[3] = {};
    // The keys go to the shared graph after the instance was created, so the instance has to
    // follow its parent's state rather than a copy taken at creation.
    for (int key : c.added) graph.AddWantToDisable(&owners[key]);
    for (int key : c.removed) graph.RemoveWantToDisable(&owners[key]);
    EXPECT_EQ(graph.IsForcedDisabled(), c.disabled);
    EXPECT_EQ(instance.IsForcedDisabled(), c.disabled);

    // While silenced, neither evaluates its condition, so neither detection flag moves.
    history.SetHandHeight(Hand::Left, 0.5f);
    EXPECT_EQ(Evaluate(graph), false);
    EXPECT_EQ(Evaluate(instance), false);
    // The hand is now below 1 m. A silenced graph keeps the true from the detection above, while
    // one that is not silenced has just evaluated to false, so the flag equals `disabled` in both
    // cases.
    EXPECT_EQ(graph.GraphAsset()->WasLastDetected(), c.disabled);
    EXPECT_EQ(instance.GraphAsset()->WasLastDetected(), c.disabled);
    history.SetHandHeight(Hand::Left, 1.5f);
    EXPECT_EQ(Evaluate(graph), !c.disabled);
    EXPECT_EQ(Evaluate(instance), !c.disabled);
}

// The keys form a set and are not counted: adding key 0 twice and removing it once leaves nothing
// held. Removing key 2 while key 0 is held changes nothing, so that case stays disabled. The names
// become test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisableKeysTest,
    ::testing::Values(DisableCase{"NoKey", {}, {}, false}, DisableCase{"OneKey", {0}, {}, true},
                      DisableCase{"SameKeyTwiceRemovedOnce", {0, 0}, {0}, false},
                      DisableCase{"TwoKeysOneRemoved", {0, 1}, {0}, true},
                      DisableCase{"TwoKeysBothRemoved", {0, 1}, {1, 0}, false},
                      DisableCase{"RemovingAKeyNotHeld", {0}, {2}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BehaviorGraphTest, InstancesOfOneGraphWatchTheirOwnHand) {
    BehaviorGraph& graph = Own(HandAboveGraphAsset(1.0f, /*extraOutsideStack=*/true));
    BehaviorGraphInstance left = graph.CreateInstance();
    BehaviorGraphInstance right = graph.CreateInstance();
    right.SetProperty(Hand::Right); // by type
    left.SetProperty("Hand", Hand::Left); // by name
    EXPECT_EQ(right.GetProperty<Hand>("Hand")->GetValue(history.frame), Hand::Right);
    EXPECT_EQ(right.ParentGraph(), &graph);

    // Just the right hand is raised, so a detection shows which hand a graph watches.
    history.SetHandHeight(Hand::Right, 1.5f);
    EXPECT_FALSE(Evaluate(left));
    EXPECT_TRUE(Evaluate(right));
    EXPECT_FALSE(Evaluate(graph)) << "the shared graph watches its stored default, the left hand";

    // A property set after the compile counts from the next evaluation.
    left.SetProperty([](const UserFrame&) { return Hand::Right; });
    EXPECT_TRUE(Evaluate(left));
    // The shared graph is untouched by its instances.
    EXPECT_EQ(graph.GetProperty<Hand>("Hand", history.frame), Hand::Left);
}

TEST_F(BehaviorGraphTest, SettingByTypeTakesTheFirstParameterOfExactlyThatType) {
    auto* asset = new BehaviorGraphAsset();
    // Added ahead of the two floats to show the difference between writing and reading by type:
    // writing 5 passes it over and lands in "First", while reading a float finds it and yields 7.
    auto threshold = std::make_shared<ThresholdVariableParameter>(Verrin::Gestures::Threshold{7.0f, 8.0f});
    threshold->name = "Threshold";
    auto first = std::make_shared<FloatVariableParameter>(1.0f);
    first->name = "First";
    auto second = std::make_shared<FloatVariableParameter>(2.0f);
    second->name = "Second";
    asset->AddParameter(threshold);
    asset->AddParameter(first);
    asset->AddParameter(second);
    asset->Enable();
    BehaviorGraphInstance instance = Own(asset).CreateInstance();

    // Returns the instance itself, so calls can be chained.
    EXPECT_EQ(&instance.SetProperty(5.0f), &instance);
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Threshold")->GetValue(history.frame), 7.0f);
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("First")->GetValue(history.frame), 5.0f);
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Second")->GetValue(history.frame), 2.0f);
    // Nothing of that type: the instance is handed back and nothing changes.
    EXPECT_EQ(&instance.SetProperty(Hand::Right), &instance);
    // By type for reading: the first parameter that is a float variable, the threshold.
    EXPECT_FLOAT_EQ(instance.GetProperty<float>()->GetValue(history.frame), 7.0f);
    EXPECT_EQ(instance.GetProperty<Hand>(), nullptr);
}

TEST_F(BehaviorGraphTest, PropertyLookupsByName) {
    BehaviorGraph& graph = Own(HandAboveGraphAsset(1.0f));
    EXPECT_EQ(graph.GetProperty<Hand>("Missing"), nullptr);
    // A wrong type is an error even where a missing name just gives null.
    EXPECT_THROW(graph.GetProperty<float>("Hand"), Engine::InvalidCastException);
    // Written as try and catch because the message is checked too; the failure line is reached
    // when nothing was thrown.
    try {
        graph.GetProperty<float>("Missing", history.frame);
        ADD_FAILURE() << "no property, no value";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Property \"Missing\" is not of type IVariable<float>");
    }
    EXPECT_EQ(BehaviorGraphExtensions::GetProperty<Hand>(graph, "Hand", history), Hand::Left);

    BehaviorGraphInstance instance = graph.CreateInstance();
    // Writing to an unknown name is ignored, whereas writing a float to the hand property throws
    // and leaves its value at Left.
    instance.SetProperty("Missing", 3.0f); // changes nothing
    EXPECT_THROW(instance.SetProperty("Hand", 3.0f), Engine::InvalidCastException);
    EXPECT_EQ(instance.GetProperty<Hand>("Hand")->GetValue(history.frame), Hand::Left);
}

TEST_F(BehaviorGraphTest, AFailingCompileReachesTheCallerAndIsTriedAgain) {
    auto* asset = new BehaviorGraphAsset();
    // Not placed in the stack, and still its failure stops the compile, since the compile
    // processes nodes wherever they are.
    asset->AddNode<FailingNode>("failing");
    ProbeNode& probe = asset->AddNode<ProbeNode>("probe");
    asset->Enable();
    asset->conditionsStack()->nodeGUIDs.push_back(probe.GUID());
    BehaviorGraph& graph = Own(asset);
    BehaviorGraphInstance instance = graph.CreateInstance();

    FailingNode::fail = true;
    EXPECT_THROW(Evaluate(graph), Engine::InvalidOperationException);
    // The instance's own clone compiles at its first evaluation, so it fails separately from the
    // shared graph and recovers separately below.
    EXPECT_THROW(Evaluate(instance), Engine::InvalidOperationException);
    FailingNode::fail = false;
    EXPECT_TRUE(Evaluate(graph));
    EXPECT_TRUE(Evaluate(instance));
    // The failed attempt did not get as far as the conditions, and the instance asked its clone's
    // probe, so this one was asked once.
    EXPECT_EQ(probe.evaluations, 1);
}

TEST_F(BehaviorGraphTest, TheFirstConditionsStackIsTheOneAndAClonesFindsItAgain) {
    auto* asset = new BehaviorGraphAsset();
    ProbeNode& in = asset->AddNode<ProbeNode>("in");
    ProbeNode& out = asset->AddNode<ProbeNode>("out");
    out.answer = false;
    auto plain = std::make_unique<Engine::Graphs::StackNode>(Engine::Vector2(5, 5), "Notes");
    plain->nodeGUIDs.push_back(out.GUID());
    // Added first and holding the false probe: if any stack node were accepted as the conditions
    // stack, the evaluation at the end would be false.
    asset->AddStackNode(std::move(plain));
    auto conditions = std::make_unique<ConditionsStack>(Engine::Vector2(9, 9), "Mine", false, false);
    conditions->nodeGUIDs.push_back(in.GUID());
    // Taken before the move empties the unique_ptr. The node itself stays where it is, so the
    // address can be compared after enabling.
    ConditionsStack* mine = conditions.get();
    asset->AddStackNode(std::move(conditions));
    asset->Enable();
    EXPECT_EQ(asset->conditionsStack(), mine);
    // Enabling adds a stack just when there is no conditions stack, so the count stays at 2.
    EXPECT_EQ(asset->stackNodes().size(), 2u);

    BehaviorGraph& graph = Own(asset);
    BehaviorGraphInstance instance = graph.CreateInstance();
    // The clone has a stack object of its own, so it is recognised by its title and not by its
    // address.
    EXPECT_EQ(instance.GraphAsset()->conditionsStack()->title, "Mine");
    EXPECT_EQ(instance.GraphAsset()->ParentAsset(), &graph);
    EXPECT_TRUE(Evaluate(instance));
}

TEST_F(BehaviorGraphTest, DestroyingAnInstanceEndsItsCloneAtTheEndOfTheFrameOrAtOnce) {
    BehaviorGraph& graph = Own(HandAboveGraphAsset(1.0f));
    history.SetHandHeight(Hand::Left, 1.5f);
    BehaviorGraphInstance deferred = graph.CreateInstance();
    BehaviorGraphInstance immediate = graph.CreateInstance();
    // The handle gives null once its object is destroyed, so it can be asked after the clone is
    // gone, where a raw pointer would dangle.
    Engine::Handle<BehaviorGraphAsset> clone(immediate.GraphAsset());

    deferred.Destroy();
    EXPECT_TRUE(Evaluate(deferred)) << "the clone lives until the end of the frame";
    // Carries out the destruction queued by Destroy. From here on evaluating the instance just
    // gives false, while setting a property throws.
    Engine::DestroyQueue::ProcessEndOfFrame(0.0);
    EXPECT_FALSE(deferred.IsValid());
    EXPECT_FALSE(Evaluate(deferred));
    EXPECT_THROW(deferred.SetProperty(Hand::Left), Engine::ObjectDisposedException);

    {
        // Ownership of the clone moves along, so the source turns invalid and the end of this
        // scope destroys the clone without waiting for the end of the frame.
        BehaviorGraphInstance moved = std::move(immediate);
        EXPECT_FALSE(immediate.IsValid());
        EXPECT_TRUE(Evaluate(moved));
    }
    EXPECT_EQ(clone.Get(), nullptr) << "the clone goes with the instance that owns it";

    // A graph without an asset cannot be instantiated, but evaluating it is allowed and gives
    // false.
    BehaviorGraph none;
    EXPECT_THROW(none.CreateInstance(), Engine::InvalidOperationException);
    EXPECT_FALSE(none.Evaluate(history.frame));
}

} // namespace

} // namespace BehaviorGraphTests
