// The condition nodes of gesture graphs: comparisons, ranges, a value that suddenly stopped, tracking
// tests, a hand in front of the user, and another graph embedded as one condition (parameters passed
// in, its own defaults kept, its disable state followed, also when loaded from stored assets).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/graphs/GraphLoadException.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/math/Range.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphExtensions.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/UserHandTrackingFrame.h"
#include "packages/gestures/nodes/SerializedFloatVariable.h"
#include "packages/gestures/nodes/SerializedHandVariable.h"
#include "packages/gestures/nodes/conditions/CompareCondition.h"
#include "packages/gestures/nodes/conditions/HandIsInFrontOfUserConditionNode.h"
#include "packages/gestures/nodes/conditions/IsHandTrackingConditionNode.h"
#include "packages/gestures/nodes/conditions/IsTrackingConditionNode.h"
#include "packages/gestures/nodes/conditions/IsWithinRangeConditionNode.h"
#include "packages/gestures/nodes/conditions/SubGraphConditionNode.h"
#include "packages/gestures/nodes/conditions/SuddenlyStoppedConditionNode.h"
#include "packages/gestures/nodes/user/UserHandVariableNode.h"
#include "packages/gestures/nodes/user/UserWristVariableNode.h"
#include "packages/gestures/parameters/RangeVariableParameter.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/gestures/testing/NodeGraph.h"
#include "packages/gestures/testing/BodyMotionSupport.h"

namespace ConditionNodeTests {

namespace {

using namespace Verrin::Gestures;
using Engine::Quaternion;
using Engine::Vector3;
using GestureTest::NodeGraph;
using Verrin::Common::Hand;
using Verrin::Common::Range;

TEST(ConditionNodeTest, CompareByEachFunctionAndRefuseAnUnknownOne) {
    GestureTest::RegisterTestTypes();
    struct Case {
        CompareFunction function;
        float a, b;
        bool expected;
    };
    // The second case of each ordering uses equal operands, as 1 against 1 and 2 against 2, to
    // show that both comparisons are strict. For the approximate one, 1.0000001 is the next float
    // above 1 and counts as equal, while a difference of 0.01 does not.
    const Case cases[] = {
        {CompareFunction::GreaterThan, 2, 1, true},   {CompareFunction::GreaterThan, 1, 1, false},
        {CompareFunction::LessThan, 1, 2, true},      {CompareFunction::LessThan, 2, 2, false},
        {CompareFunction::Approximately, 1, 1.0000001f, true}, {CompareFunction::Approximately, 1, 1.01f, false},
    };
    const UserFrame& frame = UserFrame::Identity();
    for (const Case& c : cases) {
        // A new graph for each case, so every function goes through its own compile.
        NodeGraph nodes;
        auto& compare = nodes.Add<CompareCondition>();
        compare.TypeIn<SerializedFloatVariable>("A", c.a);
        compare.TypeIn<SerializedFloatVariable>("B", c.b);
        compare.Function = c.function;
        nodes.Process();
        EXPECT_EQ(compare.Condition()->Evaluate(frame), c.expected) << static_cast<int>(c.function) << " " << c.a << " " << c.b;
    }

    // An unknown function fails the compile; once mended, the next evaluation compiles again.
    BehaviorGraph* graph = new BehaviorGraph("Compare");
    auto* asset = new BehaviorGraphAsset();
    auto& compare = asset->AddNode<CompareCondition>("compare");
    // The cast yields a value outside the functions tested above. Storing it raises nothing; the
    // error appears at the first evaluation, when the graph compiles.
    compare.Function = static_cast<CompareFunction>(3);
    asset->Enable();
    asset->conditionsStack()->nodeGUIDs.push_back("compare");
    graph->SetGraphAsset(asset);
    EXPECT_THROW(graph->Evaluate(frame), Engine::ArgumentOutOfRangeException);
    // The mended node also gets its two inputs here, and 0 < 1 makes the retried compile end in a
    // detection.
    compare.Function = CompareFunction::LessThan;
    compare.TypeIn<SerializedFloatVariable>("A", 0.0f);
    compare.TypeIn<SerializedFloatVariable>("B", 1.0f);
    EXPECT_TRUE(graph->Evaluate(frame));
    // No fixture cleans up after this test, so it destroys its graph itself.
    Engine::Object::DestroyImmediate(graph);
}

TEST(ConditionNodeTest, WithinRangeIsStrictlyBetweenTheBoundsInEitherOrder) {
    GestureTest::RegisterTestTypes();
    // The second range has its bounds swapped and must give the same answers: 0.5 is inside, both
    // bounds themselves are outside, and so are 0.1 and 0.9.
    for (const Range range : {Range(0.2f, 0.8f), Range(0.8f, 0.2f)}) {
        NodeGraph nodes;
        auto parameter = std::make_shared<RangeVariableParameter>(range);
        parameter->name = "Hands Distance Range";
        nodes.graph().AddParameter(parameter);
        auto& get = GestureTest::AddParameterNode(nodes.graph(), *parameter, Engine::Graphs::ParameterAccessor::Get);
        auto& within = nodes.Add<IsWithinRangeConditionNode>();
        // The reference is kept so that the loop can change the input after the compile; the
        // condition reads the stored value when it is evaluated.
        SerializedFloatVariable& value = within.TypeIn<SerializedFloatVariable>("Value", 0.0f);
        nodes.Connect(get, "output", within, "Range");
        nodes.Process();
        UserFrame frame = UserFrame::Identity();
        for (const auto& [v, inside] : {std::pair{0.2f, false}, {0.8f, false}, {0.5f, true}, {0.1f, false}, {0.9f, false}}) {
            value.Value = v;
            // Gives each value a frame with its own time, so no answer can stem from an earlier
            // evaluation of the same frame.
            frame.Timestamp += 0.01f;
            EXPECT_EQ(within.Condition()->Evaluate(frame), inside) << range.min << ".." << range.max << " at " << v;
        }
    }
}

// Joins the scripted body, which supplies the hands, the head and the history, with a node graph.
// The framework makes a new fixture object per test, so nodes do not carry over.
class ConditionNodeBodyTest : public BodyMotion::ScriptedBody {
protected:
    void SetUp() override {
        // This override hides the base version, so the body's own preparation has to be called
        // explicitly.
        ScriptedBody::SetUp();
        GestureTest::RegisterTestTypes();
    }
    NodeGraph nodes;
};

TEST_F(ConditionNodeBodyTest, ValueSuddenlyStoppedAfterAPeakWithinItsDuration) {
    // The value is the left hand's height.
    auto& hand = nodes.Add<UserWristVariableNode>();
    // The chain runs from the wrist position through its height into the condition's value. A stop
    // needs a value under 0.05 now and one over 1.0 within the last 0.3 s.
    hand.TypeIn<SerializedHandVariable>("Hand", Hand::Left);
    auto& height = nodes.Add<GestureTest::HeightNode>();
    auto& stopped = nodes.Add<SuddenlyStoppedConditionNode>();
    stopped.TypeIn<SerializedFloatVariable>("MinValue", 0.05f);
    stopped.TypeIn<SerializedFloatVariable>("MaxValue", 1.0f);
    stopped.TypeIn<SerializedFloatVariable>("Duration", 0.3f);
    nodes.Connect(hand, "Position", height, "Vector");
    nodes.Connect(height, "Height", stopped, "Value");
    nodes.Process();

    // Holds the hand at one height for a number of frames and judges each new frame once. The
    // history continues from call to call, so a peak made by one call is still in the past of the
    // next.
    const auto at = [&](float y, int frames) {
        std::vector<bool> results;
        for (int i = 0; i < frames; ++i) {
            SetHand(Hand::Left, {-0.2f, y, 0.2f});
            results.push_back(stopped.Condition()->Evaluate(Append()));
        }
        return results;
    };
    // Sixty frames are more than twice the window, so the whole of it is filled with low values
    // before the peak comes.
    EXPECT_EQ(at(0.01f, 60), std::vector<bool>(60, false)) << "low, but no peak";
    EXPECT_EQ(at(1.2f, 5), std::vector<bool>(5, false)) << "the peak itself is no stop";
    // Down at once: stopped while the peak lies within the last 0.3 s (27 frames), then no more.
    const std::vector<bool> after = at(0.01f, 40);
    const auto stoppedFrames = std::count(after.begin(), after.end(), true);
    // The window reaches back to the newest frame older than its start, so one frame more may see it.
    EXPECT_GE(stoppedFrames, 27);
    EXPECT_LE(stoppedFrames, 28);
    // Counts the true results among the first `stoppedFrames` entries. With 27 of them in total,
    // the first 27 must all be true; a late start or a gap would push one further back and make
    // this count smaller.
    EXPECT_EQ(std::count(after.begin(), after.begin() + stoppedFrames, true), stoppedFrames) << "one run from the drop";
    // A drop that ends above the minimum is no stop.
    at(1.2f, 5);
    EXPECT_EQ(at(0.06f, 5), std::vector<bool>(5, false));
}

TEST_F(ConditionNodeBodyTest, HandInFrontOfTheUserIsOnTheFrontSideOfTheChestPlane) {
    auto& right = nodes.Add<RightHandVariableNode>();
    auto& inFront = nodes.Add<HandIsInFrontOfUserConditionNode>();
    nodes.Connect(right, "Hand", inFront, "Hand");
    nodes.Process();
    struct Case {
        const char* name;
        Vector3 hand;
        Quaternion head;
        bool inFront;
    };
    // The upper chest is 0.132 m behind the head's centre.
    const Case cases[] = {
        {"out in front", {0.2f, 1.3f, 0.3f}, Quaternion::identity(), true},
        {"just ahead of the chest", {0.2f, 1.3f, -0.1f}, Quaternion::identity(), true},
        {"behind the back", {0.2f, 1.3f, -0.3f}, Quaternion::identity(), false},
        {"ahead, but the head turned away", {0.2f, 1.3f, 0.3f}, Quaternion::Euler(0, 180, 0), false},
        {"the head looking straight up", {0.2f, 1.3f, 0.3f}, Quaternion::Euler(-90, 0, 0), false},
    };
    // With the head at z = 0 and facing along +z, the plane lies near z = -0.132. A hand at -0.1
    // is therefore still in front and one at -0.3 is behind. Turning the head by 180 degrees
    // reverses the front side, so the hand at +0.3 changes from in front to behind without moving.
    for (const Case& c : cases) {
        // Head and hand are both set before Append, which makes the frame being judged; a pose set
        // afterwards would count for the next one.
        SetHead({0, 1.6f, 0}, c.head);
        SetHand(Hand::Right, c.hand);
        EXPECT_EQ(inFront.Condition()->Evaluate(Append()), c.inFront) << c.name;
    }
}

TEST_F(ConditionNodeBodyTest, TrackingTestsReadTheJudgedFramesOwnState) {
    // Two nodes of the same kind in one graph must both give the right answers, so neither may
    // disturb the other.
    auto& first = nodes.Add<IsHandTrackingConditionNode>();
    auto& second = nodes.Add<IsHandTrackingConditionNode>();
    auto& hand = nodes.Add<UserWristVariableNode>();
    hand.TypeIn<SerializedHandVariable>("Hand", Hand::Right);
    auto& tracking = nodes.Add<IsTrackingConditionNode>();
    nodes.Connect(hand, "Pose", tracking, "Pose");
    nodes.Process();

    Append();
    // The index is remembered because GetFrame(0) means the newest frame and will name a different
    // one after the next Append.
    const int32_t untracked = history->GetFrame(0).Index;
    Append();
    // Marks the hand tracking record of the newest frame as valid and leaves the earlier frame's
    // record as it was, so the two frames differ in this state.
    auto& record = history->GetCurrentAdditionalFrameRef<UserHandTrackingFrame>();
    record.IsValid = true;
    const UserFrame& newest = history->GetFrame(0);
    const UserFrame& older = history->GetFrameAt(untracked);
    // The same condition is asked about the newest frame, then an older one, then one with no
    // history. The answer has to come from the frame passed in; taking the newest in the history
    // would make the second check true.
    for (const ConditionPtr& condition : {first.Condition(), second.Condition()}) {
        EXPECT_TRUE(condition->Evaluate(newest));
        EXPECT_FALSE(condition->Evaluate(older));
        EXPECT_FALSE(condition->Evaluate(UserFrame::Identity())) << "a frame without a history";
    }
    EXPECT_TRUE(tracking.Condition()->Evaluate(newest));
    // A copy that differs in the right hand's tracking, the hand this node was given, and in its
    // later time. The frame in the history stays as it is.
    UserFrame lost = newest;
    lost.LocalRight.LostTracking = true;
    lost.Timestamp += 1.0f;
    EXPECT_FALSE(tracking.Condition()->Evaluate(lost));
}

// ---- sub-graphs ----

// The embedded graph: "the hand named by "Hand" (default Left) is above 1 m", registered by name.
class SubGraphTest : public ::testing::Test {
protected:
    // The inner graph is registered here because SetGraph refuses a graph that the registry does
    // not know. MakeOuter relies on this.
    void SetUp() override {
        GestureTest::RegisterTestTypes();
        inner = GestureTest::HandAboveGraph(1.0f);
        Verrin::Common::AssetRegistry::Register("Hand Above", *inner);
    }
    void TearDown() override {
        // The outer graph embeds the inner one, so it goes first. Clearing the registry keeps the
        // names from carrying over into the next test.
        Engine::Object::DestroyImmediate(outer);
        Engine::Object::DestroyImmediate(inner);
        Verrin::Common::AssetRegistry::Clear();
    }
    // The outer graph: one sub-graph node in its stack, its "Hand" port fed by a hand node when given.
    void MakeOuter(const char* feedingHand) {
        auto* asset = new BehaviorGraphAsset();
        auto& sub = asset->AddNode<SubGraphConditionNode>("sub");
        sub.SetGraph(inner);
        // Null leaves the port unconnected. "Right" feeds it the right hand and any other text the
        // left one.
        if (feedingHand != nullptr) {
            // The two branches yield pointers to different node types, so one is cast to the
            // common base to give the conditional expression a single type.
            Engine::Graphs::Node* hand = std::string(feedingHand) == "Right"
                                             ? static_cast<Engine::Graphs::Node*>(&asset->AddNode<RightHandVariableNode>("hand"))
                                             : &asset->AddNode<LeftHandVariableNode>("hand");
            Engine::Graphs::Edge edge;
            edge.outputNodeGUID = hand->GUID();
            edge.outputFieldName = "Hand";
            edge.inputNodeGUID = "sub";
            edge.inputFieldName = SubGraphConditionNode::ParametersField;
            // The embedded graph's parameters share one port field, and the parameter's guid picks
            // the port within it. An edge without this identifier would not say which parameter it
            // feeds.
            edge.inputIdentifier = inner->GraphAsset()->FindParameterByName("Hand")->guid;
            asset->AddEdge(edge);
        }
        // Comes after the node and the edge, and before the push below, which needs the conditions
        // stack that enabling creates.
        asset->Enable();
        asset->conditionsStack()->nodeGUIDs.push_back("sub");
        outer = new BehaviorGraph("Outer");
        outer->SetGraphAsset(asset);
        node = &sub;
    }
    GestureTest::ScriptedUserHistory history;
    BehaviorGraph* inner = nullptr;
    BehaviorGraph* outer = nullptr;
    // Points into the outer graph's asset and is usable just as long as that graph lives. It is
    // set by MakeOuter.
    SubGraphConditionNode* node = nullptr;
};

TEST_F(SubGraphTest, ConnectedValuesGoIntoTheEmbeddedGraphAndUnconnectedOnesKeepItsOwn) {
    MakeOuter("Right");
    EXPECT_EQ(node->title(), "Hand Above");
    const Engine::Graphs::PortInfo* port = node->FindPort(SubGraphConditionNode::ParametersField,
                                                          inner->GraphAsset()->FindParameterByName("Hand")->guid);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->displayName, "Hand");
    // The left hand alone is up. Had the connected value not arrived, the embedded default would
    // be in force and this would be detected.
    history.SetHandHeight(Hand::Left, 1.5f);
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(*outer, history)) << "watches the right hand";
    history.SetHandHeight(Hand::Right, 1.5f);
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(*outer, history));
    // The embedded graph's own use is untouched: it still watches its default, the left hand.
    history.SetHandHeight(Hand::Left, 0.5f);
    // The right hand is still up at 1.5, so a detection here would mean that the outer graph had
    // written its value into the shared inner graph.
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(*inner, history));
}

TEST_F(SubGraphTest, AnUnconnectedParameterKeepsTheEmbeddedDefaultAndTheDisableStateIsFollowed) {
    MakeOuter(nullptr);
    history.SetHandHeight(Hand::Left, 1.5f);
    // Compiles the outer graph before the key is added, so the checks below show that the disable
    // state is looked up again at later evaluations and not fixed by the compile.
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(*outer, history));
    const Verrin::Entities::ObjectKey key(outer);
    inner->AddWantToDisable(key);
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(*outer, history));
    inner->RemoveWantToDisable(key);
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(*outer, history));
}

TEST_F(SubGraphTest, WithoutItsGraphTheCompileFailsAndTheTitleIsGeneric) {
    MakeOuter(nullptr);
    // Removing the graph raises nothing by itself; the error comes with the compile at the first
    // evaluation.
    node->SetGraph(nullptr);
    EXPECT_EQ(node->title(), "Sub Graph");
    EXPECT_THROW(BehaviorGraphExtensions::Evaluate(*outer, history), Engine::NullReferenceException);
    // Has a name but no entry in the registry, and is refused at once when it is set, not later at
    // the compile.
    BehaviorGraph unregistered("Loose");
    EXPECT_THROW(node->SetGraph(&unregistered), Engine::ArgumentException);
}

// The loop is made after the graph was enabled: the compile's instance of the embedded graph, enabled
// as it is made, finds it.
TEST_F(SubGraphTest, AGraphThatEmbedsItselfFailsInsteadOfNestingWithoutEnd) {
    MakeOuter(nullptr);
    auto* loopAsset = new BehaviorGraphAsset();
    auto& loop = loopAsset->AddNode<SubGraphConditionNode>("loop");
    // The node has no graph yet, so enabling finds no loop. The loop is closed further down, after
    // the graph has been registered, since SetGraph requires that.
    loopAsset->Enable();
    loopAsset->conditionsStack()->nodeGUIDs.push_back("loop");
    auto* looping = new BehaviorGraph("Looping");
    looping->SetGraphAsset(loopAsset);
    Verrin::Common::AssetRegistry::Register("Looping", *looping);
    loop.SetGraph(looping);
    try {
        BehaviorGraphExtensions::Evaluate(*looping, history);
        ADD_FAILURE() << "a graph that embeds itself was evaluated";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("embed each other: 'Looping' -> 'Looping'"), std::string::npos) << e.what();
    }
    // Nothing is left half-entered: a sound graph nests as before.
    history.SetHandHeight(Hand::Left, 1.5f);
    // The exception above left the nested compile halfway through. If the record of the graphs
    // being entered were not unwound, this graph could be taken for part of a loop.
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(*outer, history));
    // Made by this test and unknown to the fixture's TearDown, so it is destroyed here.
    Engine::Object::DestroyImmediate(looping);
}

// Loops made in code are found when the graph is enabled again, through any number of graphs.
TEST_F(SubGraphTest, EnablingAGraphWhoseSubGraphsLeadBackFailsNamingTheLoop) {
    MakeOuter(nullptr);
    // Needed before the inner graph can embed the outer one in the next step, which closes the
    // loop from inner to outer and back to inner.
    Verrin::Common::AssetRegistry::Register("Outer", *outer);
    BehaviorGraphAsset& innerGraph = *inner->GraphAsset();
    innerGraph.AddNode<SubGraphConditionNode>("back").SetGraph(outer);
    try {
        // The graph was already enabled in SetUp without this node. Enabling it again repeats the
        // check, and the path in the message starts and ends with the graph being enabled.
        innerGraph.Enable();
        ADD_FAILURE() << "a graph whose sub-graph embeds it again was enabled";
    } catch (const Engine::Graphs::GraphLoadException& e) {
        EXPECT_NE(std::string(e.what()).find("Graph 'Hand Above': node 'back' (Verrin.Gestures.SubGraphConditionNode) embeds a graph "
                                             "that embeds it again: 'Hand Above' -> 'Outer' -> 'Hand Above'"),
                  std::string::npos)
            << e.what();
    }

    // A graph above the loop is refused too, naming the loop below it.
    auto* top = new BehaviorGraphAsset();
    // This asset is not part of the loop, so a search that just looked for the starting graph
    // would circle between "Outer" and "Hand Above" for ever. It must notice any graph that comes
    // up twice on the path.
    top->AddNode<SubGraphConditionNode>("top").SetGraph(outer);
    try {
        top->Enable();
        ADD_FAILURE() << "a graph embedding a loop of sub-graphs was enabled";
    } catch (const Engine::Graphs::GraphLoadException& e) {
        EXPECT_NE(std::string(e.what()).find("node 'top' (Verrin.Gestures.SubGraphConditionNode) embeds 'Outer', below which "
                                             "sub-graphs embed each other: 'Outer' -> 'Hand Above' -> 'Outer'"),
                  std::string::npos)
            << e.what();
    }
    // Was not given to any graph, so the asset itself is destroyed.
    Engine::Object::DestroyImmediate(top);
}

TEST(SubGraphAssetTest, StoredGraphsEmbedAnEarlierAssetByName) {
    GestureTest::RegisterTestTypes();
    Verrin::Common::DataAssetLoader loader;
    AddGestureAssetTypes(loader);
    // "Hand High" comes first because the second graph refers to it by name while loading. The
    // edge's `inputIdentifier` is "hand", the guid of the embedded parameter. Just "right-high"
    // has such an edge, so "left-high" stays with the stored default, Left.
    const std::vector<Engine::Object*> loaded = loader.LoadText(R"([
      {"type": "BehaviorGraph", "name": "Hand High", "graph": {
        "parameters": [{"type": "Verrin.Gestures.HandVariableParameter", "guid": "hand", "name": "Hand", "value": "Left"}],
        "nodes": [
          {"type": "Verrin.Gestures.VariableParameterNode", "guid": "get-hand", "fields": {"parameterGUID": "hand", "accessor": 0}},
          {"type": "GestureTest.HandPose", "guid": "pose"},
          {"type": "GestureTest.Height", "guid": "height"},
          {"type": "GestureTest.GreaterThan", "guid": "high", "serializedVariables": [
            {"type": "Verrin.Gestures.SerializedFloatVariable", "fieldName": "B", "value": 1.0}]}],
        "edges": [
          {"outputNode": "get-hand", "outputPort": "output", "inputNode": "pose", "inputPort": "Hand"},
          {"outputNode": "pose", "outputPort": "Pose", "inputNode": "height", "inputPort": "Vector"},
          {"outputNode": "height", "outputPort": "Height", "inputNode": "high", "inputPort": "A"}],
        "stackNodes": [{"type": "Verrin.Gestures.ConditionsStack", "nodes": ["high"]}]}},
      {"type": "BehaviorGraph", "name": "Both Hands High", "graph": {
        "nodes": [
          {"type": "Verrin.Gestures.RightHandVariableNode", "guid": "right"},
          {"type": "Verrin.Gestures.SubGraphConditionNode", "guid": "left-high", "fields": {"Graph": "Hand High"}},
          {"type": "Verrin.Gestures.SubGraphConditionNode", "guid": "right-high", "fields": {"Graph": "Hand High"}}],
        "edges": [{"outputNode": "right", "outputPort": "Hand", "inputNode": "right-high", "inputPort": "Parameters",
                   "inputIdentifier": "hand"}],
        "stackNodes": [{"type": "Verrin.Gestures.ConditionsStack", "nodes": ["left-high", "right-high"]}]}}
    ])", "sub-graphs");
    ASSERT_EQ(loaded.size(), 2u);
    auto* both = Verrin::Common::AssetRegistry::Find<BehaviorGraph>("Both Hands High");
    ASSERT_NE(both, nullptr);
    GestureTest::ScriptedUserHistory history;
    history.SetHandHeight(Hand::Left, 1.5f);
    // The left hand alone satisfies "left-high" but not "right-high", and the stack needs both.
    // This also shows that two nodes embedding the same graph keep separate parameter values.
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(*both, history));
    history.SetHandHeight(Hand::Right, 1.5f);
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(*both, history));
    // Instances find the embedded graph again through its name.
    BehaviorGraphInstance instance = both->CreateInstance();
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(instance, history));
    // Ended by hand, because the variable would otherwise outlive the shared graphs destroyed on
    // the next line.
    instance.DestroyImmediate();
    for (Engine::Object* object : loaded) Engine::Object::DestroyImmediate(object);
    // This test has no fixture, so it empties the registry itself.
    Verrin::Common::AssetRegistry::Clear();
}

} // namespace

} // namespace ConditionNodeTests
