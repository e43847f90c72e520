/*
 * Tests of graphs from stored JSON to computed results: loading and its error messages, processing
 * order, parameters, instances, saving, cloning and lifetime. Most load a small graph, evaluate it
 * through a GraphInstance or a GraphProcessor and compare the values with sums done by hand. Node
 * types and type conversions are registered process-wide: the fixture registers the types before
 * each test, and a test that adds a conversion resets the table at its end. Assets are raw
 * pointers, which the tests free with DestroyImmediate.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/graphs/GraphAsset.h"
#include "engine/graphs/GraphInstance.h"
#include "engine/graphs/GraphProcessor.h"
#include "engine/graphs/tests/GraphTestNodes.h"

namespace GraphTests {

using namespace GraphTest;
using nlohmann::json;

namespace {

// X (parameter) -> add(A, B = 2) -> Result (parameter); the nodes are listed consumers first.
json AddGraph() {
    // With X = 1.5 the sum is 1.5 + 2 = 3.5. Accessor 0 makes a parameter node supply its
    // parameter's value, accessor 1 makes it store one. Tests reach the add node as nodes[1], so
    // the order of the list matters to them.
    return json::parse(R"({
      "parameters": [
        {"type": "Engine.Graphs.FloatParameter", "guid": "px", "name": "X", "value": 1.5},
        {"type": "Engine.Graphs.FloatParameter", "guid": "pr", "name": "Result", "value": 0}
      ],
      "nodes": [
        {"type": "Engine.Graphs.ParameterNode", "guid": "set", "fields": {"parameterGUID": "pr", "accessor": 1}},
        {"type": "Test.AddNode", "guid": "add", "name": "Adder", "position": [10, 20], "fields": {"B": 2}},
        {"type": "Engine.Graphs.ParameterNode", "guid": "get", "fields": {"parameterGUID": "px", "accessor": 0}}
      ],
      "edges": [
        {"outputNode": "get", "outputPort": "output", "inputNode": "add", "inputPort": "A"},
        {"outputNode": "add", "outputPort": "Result", "inputNode": "set", "inputPort": "input"}
      ],
      "stackNodes": [ {"type": "Test.ConditionsStack", "title": "Conditions", "nodes": ["add"]} ]
    })");
}

// RegisterTypes returns at once after its first run, so calling it before each test is harmless.
class Graphs : public ::testing::Test {
protected:
    void SetUp() override { RegisterTypes(); }
};

// Returns the message of a failed load. A graph that does load is destroyed and reported as
// "(loaded)", so a search for the expected text fails and shows why. Another kind of exception is
// not caught here and fails the test.
std::string LoadError(const json& stored) {
    try {
        Engine::Object::DestroyImmediate(GraphAsset::Load(stored, "Broken"));
    } catch (const GraphLoadException& e) {
        return e.what();
    }
    return "(loaded)";
}

} // namespace

TEST_F(Graphs, ProcessesEachNodeAfterItsFeedersAndPublishesThroughParameters) {
    GraphAsset* asset = GraphAsset::Load(AddGraph(), "Add");
    // The orders 0, 1, 2 run against the stored list (set, add, get), so they can only come from
    // the edges.
    EXPECT_EQ(asset->FindNode("get")->computeOrder(), 0);
    EXPECT_EQ(asset->FindNode("add")->computeOrder(), 1);
    EXPECT_EQ(asset->FindNode("set")->computeOrder(), 2);

    GraphInstance instance = asset->CreateInstance();
    instance.Evaluate();
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Result"), 3.5f);
    // SetProperty returns the instance, which allows the chained call; the new result is 10 + 2 =
    // 12.
    instance.SetProperty("X", 10.0f).Evaluate();
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Result"), 12.0f);
    // The asset itself is untouched by its instance.
    EXPECT_FLOAT_EQ(static_cast<FloatParameter*>(asset->FindParameterByName("X"))->value(), 1.5f);
    Engine::Object::DestroyImmediate(asset);
}

TEST_F(Graphs, ANodeClassNamesItsMenuPathAndTitleOrLeavesThemEmpty) {
    // Looks the class up by its older name, which leads to the same type information.
    const NodeTypeInfo* add = NodeTypes::Find("Test.OldAddNode");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->menuPath, "Math/Add");
    EXPECT_EQ(add->title, "Add");
    const NodeTypeInfo* scale = NodeTypes::Get<ScaleNode>();
    ASSERT_NE(scale, nullptr);
    // ScaleNode declares neither MenuPath nor Title, and registration accepts that and leaves both
    // empty.
    EXPECT_EQ(scale->menuPath, "");
    EXPECT_EQ(scale->title, "");
}

TEST_F(Graphs, InstancesKeepTheirOwnValues) {
    GraphAsset* asset = GraphAsset::Load(AddGraph());
    GraphInstance left = asset->CreateInstance();
    GraphInstance right = asset->CreateInstance();
    left.SetProperty("X", 1.0f);
    right.SetProperty("X", 5.0f);
    // Both values are set before either instance runs. If the instances shared storage, left would
    // see 5 and give 7 instead of 1 + 2 = 3.
    left.Evaluate();
    right.Evaluate();
    EXPECT_FLOAT_EQ(left.GetProperty<float>("Result"), 3.0f);
    EXPECT_FLOAT_EQ(right.GetProperty<float>("Result"), 7.0f);
    EXPECT_EQ(left.parent(), asset);
    Engine::Object::DestroyImmediate(asset);
}

TEST_F(Graphs, PropertyAccessErrors) {
    GraphAsset* asset = GraphAsset::Load(AddGraph());
    GraphInstance instance = asset->CreateInstance();
    EXPECT_THROW(instance.GetProperty<float>("Missing"), Engine::InvalidOperationException);
    // X holds a float, and reading it as an integer throws instead of converting.
    EXPECT_THROW(instance.GetProperty<int32_t>("X"), Engine::InvalidCastException);
    EXPECT_THROW(instance.SetProperty("X", std::string("text")), Engine::InvalidCastException);
    // The refused text left the stored value as it was.
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("X"), 1.5f);
    // An unknown name is ignored on writing, while GetProperty above throws for it and
    // TryGetProperty below returns false.
    instance.SetProperty("Missing", 4.0f); // changes nothing
    float out = 0;
    EXPECT_FALSE(instance.TryGetProperty("Missing", out));
    // By type: the first float parameter in parameter order.
    instance.SetProperty(9.0f);
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("X"), 9.0f);
    // Result is a float parameter too but comes second, so setting by type did not reach it.
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Result"), 0.0f);
    Engine::Object::DestroyImmediate(asset);
}

TEST_F(Graphs, DestroyAtTheEndOfTheFrameOrAtOnce) {
    GraphAsset* asset = GraphAsset::Load(AddGraph());
    GraphInstance deferred = asset->CreateInstance();
    GraphInstance immediate = asset->CreateInstance();
    deferred.Destroy();
    // Destroy only queues the graph: until the end of the frame is processed the instance stays
    // valid and can still be evaluated.
    EXPECT_TRUE(deferred.IsValid());
    deferred.Evaluate();
    Engine::DestroyQueue::ProcessEndOfFrame(0.0);
    EXPECT_FALSE(deferred.IsValid());
    // After the queue has run, using the instance throws instead of touching a destroyed graph.
    EXPECT_THROW(deferred.Evaluate(), Engine::ObjectDisposedException);

    immediate.DestroyImmediate();
    // No end of frame is needed here; the instance is invalid as soon as the call returns.
    EXPECT_FALSE(immediate.IsValid());
    EXPECT_THROW(immediate.SetProperty("X", 1.0f), Engine::ObjectDisposedException);
    Engine::Object::DestroyImmediate(asset);
}

TEST_F(Graphs, SaveAndCloneKeepWhatIsStored) {
    GraphAsset* asset = GraphAsset::Load(AddGraph(), "Add");
    json saved = asset->Save();
    GraphAsset* again = GraphAsset::Load(saved, "Again");
    // Compares two saves with each other, not with the handwritten text: loading what was saved
    // and saving it again must lose and add nothing.
    EXPECT_EQ(again->Save(), saved);
    Node* add = again->FindNode("add");
    EXPECT_EQ(add->customName(), "Adder");
    EXPECT_FLOAT_EQ(add->position().y, 20.0f);
    EXPECT_FLOAT_EQ(static_cast<AddNode*>(add)->B, 2.0f);
    ASSERT_EQ(again->stackNodes().size(), 1u);
    // The cast shows that the stack node came back as its registered class and not just as a
    // StackNode.
    EXPECT_NE(dynamic_cast<ConditionsStack*>(again->stackNodes()[0].get()), nullptr);
    EXPECT_EQ(again->stackNodes()[0]->nodeGUIDs, std::vector<std::string>{"add"});

    // A clone copies stored values, not run-time results.
    GraphInstance instance = asset->CreateInstance();
    instance.Evaluate();
    GraphAsset* clone = instance.graph()->Clone();
    // Evaluate left 3.5 in the instance's add node; the clone shows 0 because Result is not a
    // stored port.
    EXPECT_FLOAT_EQ(static_cast<AddNode*>(clone->FindNode("add"))->Result, 0.0f);
    Engine::Object::DestroyImmediate(clone);
    Engine::Object::DestroyImmediate(again);
    Engine::Object::DestroyImmediate(asset);
}

TEST_F(Graphs, AfterLoadHookAndGraphClassAndRenamedNodeClass) {
    json stored = AddGraph();
    stored["type"] = "Test.TestGraph";
    // nodes[1] is the add node, stored here under its older name.
    stored["nodes"][1]["type"] = "Test.OldAddNode";
    // Earlier tests have already raised this static counter, so only the difference counts.
    const int before = AddNode::afterLoadCalls;
    GraphAsset* asset = GraphAsset::Load(stored);
    auto* graph = dynamic_cast<TestGraph*>(asset);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->enabledCalls, 1);
    EXPECT_EQ(AddNode::afterLoadCalls, before + 1);
    // Saved under the current names.
    EXPECT_EQ(asset->Save()["nodes"][1]["type"], "Test.AddNode");
    GraphInstance instance = asset->CreateInstance();
    // The instance has a graph of its own, also a TestGraph. Its count of 1 shows that it was
    // enabled once and did not take over the asset's count.
    EXPECT_EQ(dynamic_cast<TestGraph*>(instance.graph())->enabledCalls, 1);
    Engine::Object::DestroyImmediate(asset);
}

TEST_F(Graphs, EdgesBetweenDifferentTypesNeedAConversion) {
    // V = (3, 0, 4) times S = 2 gives (6, 0, 8), whose length is 10. The edge leads from a Vector3
    // output to a float parameter.
    json stored = json::parse(R"({
      "parameters": [ {"type": "Engine.Graphs.FloatParameter", "guid": "out", "name": "Length", "value": 0} ],
      "nodes": [
        {"type": "Test.ScaleNode", "guid": "scale", "fields": {"V": [3, 0, 4], "S": 2, "label": "x"}},
        {"type": "Engine.Graphs.ParameterNode", "guid": "set", "fields": {"parameterGUID": "out", "accessor": 1}}
      ],
      "edges": [ {"guid": "e1", "outputNode": "scale", "outputPort": "Out", "inputNode": "set", "inputPort": "input"} ]
    })");
    // No conversion from Vector3 to float is registered yet, so loading must fail, and the message
    // must name the edge, the node and the reason.
    const std::string error = LoadError(stored);
    EXPECT_NE(error.find("edge 'e1'"), std::string::npos) << error;
    EXPECT_NE(error.find("node 'scale'"), std::string::npos) << error;
    EXPECT_NE(error.find("no conversion"), std::string::npos) << error;

    // The same stored graph loads once this conversion exists.
    TypeAdaptors::Register<Vector3, float>([](const Vector3& v) { return v.magnitude(); });
    GraphAsset* asset = GraphAsset::Load(stored);
    GraphInstance instance = asset->CreateInstance();
    instance.Evaluate();
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Length"), 10.0f);
    // A parameter takes converted values too.
    instance.SetProperty("Length", Vector3(0, 6, 8));
    EXPECT_FLOAT_EQ(instance.GetProperty<float>("Length"), 10.0f);
    // A second conversion for the same pair of types is refused. The extra parentheses keep the
    // comma between the template arguments from splitting the macro's arguments.
    EXPECT_THROW((TypeAdaptors::Register<Vector3, float>([](const Vector3&) { return 0.0f; })), Engine::InvalidOperationException);
    instance.DestroyImmediate();
    Engine::Object::DestroyImmediate(asset);
    // The table is process-wide; a conversion left behind would let edges load that other tests,
    // or a repeat of this one, expect to fail.
    TypeAdaptors::Reset();
}

TEST_F(Graphs, BadGraphsFailToLoadNamingTheNode) {
    // One broken graph: what is wrong with it, its JSON, and a part of the message that loading
    // must give.
    struct Case {
        const char* what;
        const char* stored;
        const char* expected;
    };
    // In the cycle case a feeds both b and c, and each feeds back into a, so no order can put
    // every node after its feeders. The value 1e300 is a valid JSON number but lies far above the
    // largest float, about 3.4e38, so ValueCodec refuses it rather than converting it.
    const Case cases[] = {
        {"unknown node type", R"({"nodes": [{"type": "Test.Nope", "guid": "n1"}]})", "node 'n1' has unknown type 'Test.Nope'"},
        {"cycle", R"({"nodes": [{"type": "Test.AddNode", "guid": "a"}, {"type": "Test.AddNode", "guid": "b"}, {"type": "Test.AddNode", "guid": "c"}],
           "edges": [{"outputNode": "c", "outputPort": "Result", "inputNode": "a", "inputPort": "A"},
                     {"outputNode": "a", "outputPort": "Result", "inputNode": "b", "inputPort": "A"},
                     {"outputNode": "b", "outputPort": "Result", "inputNode": "a", "inputPort": "B"},
                     {"outputNode": "a", "outputPort": "Result", "inputNode": "c", "inputPort": "A"}]})",
         "is part of a cycle"},
        {"edge to a missing node", R"({"nodes": [{"type": "Test.AddNode", "guid": "a"}],
           "edges": [{"guid": "e", "outputNode": "a", "outputPort": "Result", "inputNode": "zz", "inputPort": "A"}]})",
         "ends at node 'zz'"},
        {"missing port", R"({"nodes": [{"type": "Test.AddNode", "guid": "a"}, {"type": "Test.AddNode", "guid": "b"}],
           "edges": [{"outputNode": "a", "outputPort": "Nope", "inputNode": "b", "inputPort": "A"}]})",
         "node 'a' (Test.AddNode) has no output port 'Nope'"},
        {"input used as output", R"({"nodes": [{"type": "Test.AddNode", "guid": "a"}, {"type": "Test.AddNode", "guid": "b"}],
           "edges": [{"outputNode": "a", "outputPort": "A", "inputNode": "b", "inputPort": "A"}]})",
         "has no output port 'A'"},
        {"two edges into one input", R"({"nodes": [{"type": "Test.AddNode", "guid": "a"}, {"type": "Test.AddNode", "guid": "b"}],
           "edges": [{"outputNode": "a", "outputPort": "Result", "inputNode": "b", "inputPort": "A"},
                     {"outputNode": "a", "outputPort": "Result", "inputNode": "b", "inputPort": "A"}]})",
         "input 'A' of node 'b' (Test.AddNode) has more than one edge"},
        {"parameter node without parameter", R"({"nodes": [{"type": "Engine.Graphs.ParameterNode", "guid": "p", "fields": {"parameterGUID": "gone"}}]})",
         "node 'p' (Engine.Graphs.ParameterNode) refers to parameter 'gone'"},
        {"duplicate node GUID", R"({"nodes": [{"type": "Test.AddNode", "guid": "a"}, {"type": "Test.AddNode", "guid": "a"}]})",
         "node 'a' appears twice"},
        {"stored value of the wrong kind", R"({"nodes": [{"type": "Test.AddNode", "guid": "a", "fields": {"A": "text"}}]})",
         "node 'a' (Test.AddNode): field 'A' does not fit"},
        {"stored number beyond the field's range", R"({"nodes": [{"type": "Test.AddNode", "guid": "a", "fields": {"A": 1e300}}]})",
         "node 'a' (Test.AddNode): field 'A' does not fit"},
        {"stored data the node cannot read", R"({"nodes": [{"type": "Test.StrictNode", "guid": "s", "extra": ""}]})",
         "node 's' (Test.StrictNode) cannot be read: the extra text is empty"},
        {"unknown parameter class", R"({"parameters": [{"type": "Test.Nope", "name": "P"}]})", "parameter 'P' has unknown type"},
        {"unknown graph class", R"({"type": "Test.Nope"})", "unknown graph class"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadError(json::parse(c.stored));
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        // Each message must also carry the name LoadError gave the graph, so that a user can tell
        // which asset is broken.
        EXPECT_NE(error.find("Graph 'Broken'"), std::string::npos) << c.what << ": " << error;
    }
    // Malformed text and an unreadable file are reported with the same exception type as a bad
    // graph, so a caller needs one handler.
    EXPECT_THROW(GraphAsset::LoadText("{ not json", "Text"), GraphLoadException);
    EXPECT_THROW(GraphAsset::LoadFile("/nonexistent/graph.json"), GraphLoadException);
}

TEST_F(Graphs, DynamicInputsGatherEveryConnectedEdge) {
    json stored = json::parse(R"({
      "nodes": [
        {"type": "Test.AddNode", "guid": "one", "fields": {"A": 1}},
        {"type": "Test.AddNode", "guid": "two", "fields": {"A": 2}},
        {"type": "Test.SumNode", "guid": "sum", "fields": {"names": ["p", "q", "r"]}}
      ],
      "edges": [
        {"outputNode": "one", "outputPort": "Result", "inputNode": "sum", "inputPort": "Values", "inputIdentifier": "p"},
        {"outputNode": "two", "outputPort": "Result", "inputNode": "sum", "inputPort": "Values", "inputIdentifier": "r"}
      ]
    })");
    GraphAsset* asset = GraphAsset::Load(stored);
    auto* sum = static_cast<SumNode*>(asset->FindNode("sum"));
    EXPECT_EQ(sum->ports().size(), 4u); // Total and three dynamic inputs
    GraphProcessor processor(*asset);
    processor.Run();
    EXPECT_EQ(sum->begins, 1);
    // q has no edge and delivers nothing, so only p and r are received: 1 + 2 = 3.
    EXPECT_EQ(sum->received.size(), 2u);
    EXPECT_FLOAT_EQ(sum->received["r"], 2.0f);
    EXPECT_FLOAT_EQ(sum->Total, 3.0f);

    // With nothing connected the field still begins, so stale values go.
    GraphAsset* lone = GraphAsset::Load(json::parse(R"({"nodes": [{"type": "Test.SumNode", "guid": "s", "fields": {"names": ["p"]}}]})"));
    GraphProcessor loneProcessor(*lone);
    loneProcessor.Run();
    // The node has a port p but no edge, yet BeginDynamicInput still ran once.
    EXPECT_EQ(static_cast<SumNode*>(lone->FindNode("s"))->begins, 1);
    Engine::Object::DestroyImmediate(lone);
    Engine::Object::DestroyImmediate(asset);
}

TEST_F(Graphs, FieldSetterByNameAndGraphsBuiltInCode) {
    auto* graph = new GraphAsset();
    AddNode& first = graph->AddNode<AddNode>("first");
    AddNode& second = graph->AddNode<AddNode>();
    // An unknown field gives false, while a value of the wrong type for a known field throws.
    EXPECT_TRUE(first.SetFieldValue("A", 4.0f));
    EXPECT_FALSE(first.SetFieldValue("Nope", 4.0f));
    EXPECT_THROW(first.SetFieldValue("A", std::string("x")), Engine::InvalidCastException);
    second.B = 1;
    graph->Connect(first, "Result", second, "A");
    // The braces matter: with parentheses this statement would declare a pointer named graph
    // instead of constructing a processor.
    EXPECT_THROW(GraphProcessor{*graph}, Engine::InvalidOperationException); // not enabled yet
    graph->Enable();
    GraphProcessor processor(*graph);
    processor.Run();
    // first gives 4 + 0 = 4, which arrives in A of second; with B = 1 that makes 5.
    EXPECT_FLOAT_EQ(second.Result, 5.0f);
    EXPECT_EQ(processor.order().front(), &first);

    // A change of structure is picked up by the next pass once the graph is enabled again.
    AddNode& third = graph->AddNode<AddNode>();
    graph->Connect(second, "Result", third, "A");
    graph->Enable();
    // The same processor is used again and now includes third, which gets 5 in A and adds its B of
    // 0.
    processor.Run();
    EXPECT_FLOAT_EQ(third.Result, 5.0f);
    Engine::Object::DestroyImmediate(graph);
}

TEST_F(Graphs, AFailingProcessStepReachesTheCaller) {
    GraphAsset* asset = GraphAsset::Load(json::parse(R"({"nodes": [{"type": "Test.ThrowNode", "guid": "t"}]})"));
    GraphInstance instance = asset->CreateInstance();
    // The exception thrown in ThrowNode::Process passes through Evaluate with its type unchanged.
    EXPECT_THROW(instance.Evaluate(), Engine::InvalidOperationException);
    Engine::Object::DestroyImmediate(asset);
}

TEST_F(Graphs, ObjectPortsCarrySharedObjectsThroughAConversion) {
    // The fixture registers only the common types; these two classes are needed here alone.
    RegisterObjectNodes();
    json stored = json::parse(R"({
      "nodes": [
        {"type": "Test.UseThingNode", "guid": "use"},
        {"type": "Test.MakeThingNode", "guid": "make", "fields": {"Seed": 4}}
      ],
      "edges": [ {"outputNode": "make", "outputPort": "Out", "inputNode": "use", "inputPort": "In"} ]
    })");
    // C++ would convert shared_ptr<Thing> to shared_ptr<IThing> by itself, but ports compare exact
    // types, so the edge is refused until a conversion is registered.
    EXPECT_NE(LoadError(stored).find("no conversion"), std::string::npos);
    TypeAdaptors::Register<std::shared_ptr<Thing>, std::shared_ptr<IThing>>([](const std::shared_ptr<Thing>& t) {
        // The result shares ownership with the source pointer, so both ports refer to one Thing.
        return std::shared_ptr<IThing>(t);
    });
    GraphAsset* asset = GraphAsset::Load(stored);
    GraphProcessor processor(*asset);
    processor.Run();
    // Seen would be -1 had no object arrived; 4 is the Seed, read through the interface.
    EXPECT_FLOAT_EQ(static_cast<UseThingNode*>(asset->FindNode("use"))->Seen, 4.0f);
    // Ports without a JSON form are not stored; the rest of the node still is.
    EXPECT_EQ(asset->Save()["nodes"][1]["fields"], json::parse(R"({"Seed": 4.0})"));
    Engine::Object::DestroyImmediate(asset);
    TypeAdaptors::Reset();
}

TEST_F(Graphs, AParameterMayOutliveItsGraphButBelongsToOneGraphOnly) {
    GraphAsset* asset = GraphAsset::Load(AddGraph(), "Add");
    // Holding this pointer keeps the parameter alive after its graph is destroyed below.
    std::shared_ptr<ExposedParameter> kept = asset->exposedParameters().front();
    EXPECT_EQ(kept->graph(), asset);
    auto* other = new GraphAsset();
    // The parameter still belongs to asset, so a second graph must not take it.
    EXPECT_THROW(other->AddParameter(kept), Engine::InvalidOperationException);
    Engine::Object::DestroyImmediate(asset);
    // Destroying the graph clears the parameter's link to it, so the survivor does not point at a
    // dead graph.
    EXPECT_EQ(kept->graph(), nullptr);
    EXPECT_EQ(kept->name, "X");
    Engine::Object::DestroyImmediate(other);
}

TEST_F(Graphs, AStoredGraphWithoutAClassTakesTheDefaultClassAsked) {
    GraphAsset* plain = GraphAsset::Load(json::parse("{}"));
    EXPECT_EQ(dynamic_cast<TestGraph*>(plain), nullptr);
    // The third argument names the class to use when the stored graph has no type of its own.
    GraphAsset* test = GraphAsset::Load(json::parse("{}"), "Test", "Test.TestGraph");
    EXPECT_NE(dynamic_cast<TestGraph*>(test), nullptr);
    // Nodes keep the editor's colour and their name unless their class says otherwise.
    AddNode node;
    EXPECT_FALSE(node.isRenamable());
    EXPECT_TRUE(node.color().ExactlyEquals(Engine::Color::clear()));
    Engine::Object::DestroyImmediate(test);
    Engine::Object::DestroyImmediate(plain);
}

} // namespace GraphTests
