// Gesture graphs as the game loads them: a data asset read from JSON through the data-asset loader,
// compiled into one condition, instanced per hand and judged on a recorded body history; graphs that
// cannot be used are refused naming the node at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphExtensions.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/testing/BodyMotionSupport.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/gestures/tests/RuleTestSupport.h"

namespace {

using Verrin::Common::AssetRegistry;
using Verrin::Common::DataAssetLoader;
using Verrin::Common::Hand;
using Verrin::Gestures::BehaviorGraph;
using Verrin::Gestures::BehaviorGraphExtensions;
using Verrin::Gestures::BehaviorGraphInstance;

using BodyMotion::Dt;

// Each test starts with an empty asset registry, a loader that knows the gesture asset types and a
// recorded history that Append extends by one frame, given the left and then the right hand's
// height. Tests load a graph, take instances of it, append frames and evaluate, so each verdict
// depends on the frames appended before it. Instances are locals of the test body and are gone
// before TearDown destroys the graphs they came from.
class GestureGraphAsset : public RuleTest::RecordedHistory {
protected:
    // The test node types must be registered before any text is read, because a graph that names
    // an unregistered node type is refused. Clearing the registry keeps a lookup by name from
    // finding an asset that another test left behind.
    void SetUp() override {
        RecordedHistory::SetUp();
        GestureTest::RegisterTestTypes();
        AssetRegistry::Clear();
        Verrin::Gestures::AddGestureAssetTypes(loader);
    }
    void TearDown() override {
        // These are raw pointers that the fixture destroys itself. A test that destroys its assets
        // early has to empty the list as well, as the sub-graph test does, or they would be
        // destroyed twice.
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        AssetRegistry::Clear();
        RecordedHistory::TearDown();
    }

    // The raising-hand graph of the test data: the watched hand ("Hand", Left by default) is above
    // 1 m and has risen by more than "Rise" (0.2 m) over the last 0.3 s.
    BehaviorGraph& RaiseHand() {
        // The assignment replaces the list, so call this once per test: a second call would drop
        // the first pointers before TearDown could destroy them.
        loaded = loader.LoadFiles({std::filesystem::path(WW_GESTURES_TEST_DATA) / "raise-hand.json"});
        auto* graph = AssetRegistry::Find<BehaviorGraph>("Raise Hand");
        // ASSERT macros return void and cannot be used in a function that returns a reference. The
        // exception ends the test as a failure before a null graph is dereferenced.
        if (graph == nullptr) throw std::runtime_error("the test graph did not load");
        return *graph;
    }

    DataAssetLoader loader;
    std::vector<Engine::Object*> loaded;
};

TEST_F(GestureGraphAsset, LoadsAsOneConditionBuiltOnceAndKeepsWhatIsStored) {
    BehaviorGraph& graph = RaiseHand();
    EXPECT_FALSE(graph.forceDisable());
    ASSERT_NE(graph.GraphAsset(), nullptr);
    EXPECT_EQ(graph.GraphAsset()->ParentAsset(), &graph);
    EXPECT_EQ(graph.GraphAsset()->FindNode("pose")->customName(), "Watched hand");
    EXPECT_EQ(graph.GraphAsset()->conditionsStack()->nodeGUIDs, (std::vector<std::string>{"above-waist", "rose-enough"}));

    // Both condition nodes build their condition once, at the first evaluation only.
    Append(Dt, 0.9f, 0.9f);
    // The counter is static and shared by all nodes of the type, so it is compared with its value
    // at this point instead of zero. Creating the instance adds nothing, the first evaluation adds
    // one for each of the two condition nodes and the other nine add nothing, which gives before +
    // 2 and not before + 20.
    const int before = GestureTest::GreaterThanNode::processed;
    BehaviorGraphInstance instance = graph.CreateInstance();
    EXPECT_EQ(GestureTest::GreaterThanNode::processed, before);
    for (int i = 0; i < 10; ++i) {
        Append(Dt, 0.9f, 0.9f);
        EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(instance, history));
    }
    EXPECT_EQ(GestureTest::GreaterThanNode::processed, before + 2);

    // What is stored survives a save: typed-in values, parameter settings, the stack.
    const nlohmann::json saved = graph.GraphAsset()->Save();
    // The JSON library keeps numbers as double and widens 0.3f for the comparison. The saved value
    // must therefore be the float 0.3f widened in the same way; the double 0.3 would not be equal.
    EXPECT_EQ(saved["nodes"][4]["serializedVariables"][0]["value"], 0.3f);
    EXPECT_EQ(saved["parameters"][1]["settings"]["mode"], "Slider");
    Engine::Graphs::GraphAsset* again = Engine::Graphs::GraphAsset::Load(saved, "Again");
    // Saving the reloaded copy must give the same JSON, so anything that Load drops or Save
    // reorders shows up here. The copy is not in the fixture's list and is destroyed by hand.
    EXPECT_EQ(again->Save(), saved);
    Engine::Object::DestroyImmediate(again);
}

// The right hand rises from 0.8 m to 1.3 m in 0.2 s and holds there; the left hand stays at 0.9 m.
TEST_F(GestureGraphAsset, TheRightHandsInstanceAloneDetectsTheRightHandRising) {
    BehaviorGraph& graph = RaiseHand();
    // Three watchers share one history: an instance set to the left hand, one set to the right and
    // the graph itself with its stored default. Setting a property on an instance must not reach
    // the other two.
    BehaviorGraphInstance left = graph.CreateInstance();
    BehaviorGraphInstance right = graph.CreateInstance();
    left.SetProperty(Hand::Left);
    right.SetProperty("Hand", Hand::Right);

    std::vector<int> rightDetected;
    int leftDetected = 0, sharedDetected = 0;
    // Appends one frame and then asks all three on that same frame. The frame number is noted for
    // the right hand, because the checks below need to know when detection starts and ends; for
    // the other two a count is enough.
    auto step = [&](int frame, float rightY) {
        Append(Dt, 0.9f, rightY);
        if (BehaviorGraphExtensions::Evaluate(right, history)) rightDetected.push_back(frame);
        leftDetected += BehaviorGraphExtensions::Evaluate(left, history) ? 1 : 0;
        sharedDetected += BehaviorGraphExtensions::Evaluate(graph, history) ? 1 : 0;
    };
    int frame = 0;
    // The rise looks 0.3 s back. The 18 steps that take 0.2 s make a frame 1/90 s, so that is 27
    // frames, and 60 still frames fill the window before the hand moves.
    for (; frame < 60; ++frame) step(frame, 0.8f);
    for (int k = 1; k <= 18; ++k, ++frame) step(frame, 0.8f + 0.5f * static_cast<float>(k) / 18.0f);
    for (int k = 0; k < 60; ++k, ++frame) step(frame, 1.3f);

    // Needed before front() and back() are read. The start follows from 0.8 + 0.5 * k / 18: step 7
    // gives 0.994 m, still below 1 m, and step 8 gives 1.022 m, which has also risen by more than
    // 0.2 m. Step 8 is frame 67, since step 1 is frame 60.
    ASSERT_FALSE(rightDetected.empty());
    // From the first frame above 1 m (the 8th of the rise) until the height 0.3 s back is 1.1 m.
    EXPECT_EQ(rightDetected.front(), 60 + 7);
    // At 1.3 m the rise exceeds 0.2 m while the height 27 frames back is below 1.1 m. That last
    // holds for step 10 (1.078 m, frame 69), so detection should end at frame 96; the bounds 93
    // and 99 leave three frames on either side.
    EXPECT_GE(rightDetected.back(), 60 + 18 + 15);
    EXPECT_LE(rightDetected.back(), 60 + 18 + 21);
    // Frame numbers are added in rising order, so a count equal to the span from first to last
    // proves that detection had no gaps. Frames 67 to 96, for example, must give 30 entries.
    EXPECT_EQ(rightDetected.size(), static_cast<std::size_t>(rightDetected.back() - rightDetected.front() + 1));
    EXPECT_EQ(leftDetected, 0);
    EXPECT_EQ(sharedDetected, 0) << "the shared graph watches its stored default, the left hand";
    // The flag follows the latest evaluation, not the whole run. By the last frame the hand has
    // held 1.3 m for longer than 0.3 s, so the rise is zero.
    EXPECT_FALSE(right.GraphAsset()->WasLastDetected());
}

TEST_F(GestureGraphAsset, EveryInstanceIsSilencedWhileAnyOwnerAsks) {
    BehaviorGraph& graph = RaiseHand();
    BehaviorGraphInstance right = graph.CreateInstance();
    right.SetProperty(Hand::Right);
    BehaviorGraphInstance alsoRight = graph.CreateInstance();
    // The hand may also come from a function of the frame instead of a fixed value. This instance
    // must react to silencing just as the one with the fixed hand does.
    alsoRight.SetProperty([](const Verrin::Gestures::UserFrame&) { return Hand::Right; });
    // 40 still frames cover the 27 that the rise looks back. After the 18 steps the height 27
    // frames earlier is still 0.8 m, a rise of 0.5 m.
    for (int i = 0; i < 40; ++i) Append(Dt, 0.9f, 0.8f);
    for (int k = 1; k <= 18; ++k) Append(Dt, 0.9f, 0.8f + 0.5f * static_cast<float>(k) / 18.0f);
    ASSERT_TRUE(BehaviorGraphExtensions::Evaluate(right, history));

    // Two spells charging silence the gesture; it answers again only once both have let go.
    int lightning = 0, tornado = 0;
    // Requests are told apart by the owner's address, so the values of the two ints play no part.
    // They are made on the graph, after both instances were created, and must still reach both.
    graph.AddWantToDisable(&lightning);
    graph.AddWantToDisable(&tornado);
    Append(Dt, 0.9f, 1.3f);
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(right, history));
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(alsoRight, history));
    // The flag keeps the true of the evaluation made before silencing. If the silenced call had
    // run the condition or reset the state, this could not tell a skipped evaluation from a failed
    // one.
    EXPECT_TRUE(right.GraphAsset()->WasLastDetected()) << "a silenced graph is not evaluated";
    graph.RemoveWantToDisable(&lightning);
    Append(Dt, 0.9f, 1.3f);
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(right, history));
    graph.RemoveWantToDisable(&tornado);
    // Two frames after the end of the rise, the height 27 frames back is still 0.8 m. The gesture
    // itself therefore held throughout, and the false results above come from the silencing alone.
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(right, history));
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(alsoRight, history));
}

TEST_F(GestureGraphAsset, AnInstancesOwnRiseIsReadAtEveryEvaluation) {
    BehaviorGraph& graph = RaiseHand();
    BehaviorGraphInstance right = graph.CreateInstance();
    right.SetProperty(Hand::Right);
    for (int i = 0; i < 40; ++i) Append(Dt, 0.9f, 0.8f);
    Append(Dt, 0.9f, 1.05f); // above 1 m, risen by 0.25 m
    EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(right, history));
    // The hand stays at 1.05 m, so the rise is still 0.25 m: more than the stored 0.2 m but less
    // than 0.3 m. The verdict can change through the new limit alone, which shows that the value
    // is not fixed when the condition is built.
    right.SetProperty("Rise", 0.3f);
    Append(Dt, 0.9f, 1.05f);
    EXPECT_FALSE(BehaviorGraphExtensions::Evaluate(right, history));
    // The new limit belongs to the instance; the graph it was made from keeps its stored 0.2 m.
    EXPECT_FLOAT_EQ(graph.GetProperty<float>("Rise", history.GetFrame(0.0f)), 0.2f);
}

// A gesture graph data asset around the graph text.
std::string Asset(const std::string& graph) {
    // The graph text is pasted in unescaped, so it must itself be a JSON value. The name is fixed
    // to "Broken", which the test looks up and expects in the message.
    return R"({"type": "BehaviorGraph", "name": "Broken", "graph": )" + graph + "}";
}

TEST_F(GestureGraphAsset, AGraphThatCannotBeUsedIsDroppedNamingTheNodeAtFault) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<const char*> expected;
    };
    // Deliberately left open inside the variable list. Each case that uses it adds one variable
    // and then closes the list, the node, the node array and the graph with "]}]}".
    const std::string node = R"({"type": "GestureTest.GreaterThan", "guid": "compare", "serializedVariables": [)";
    // The fragments leave open what the loader may choose. In the cycle either node could be
    // reported, so the guid is not given and just the quoted start and the node type are expected.
    const Case cases[] = {
        {"an unknown node type", Asset(R"({"nodes": [{"type": "GestureTest.Nope", "guid": "n1"}]})"),
         {"node 'n1' has unknown type 'GestureTest.Nope'"}},
        {"ports without an adaptor between their types",
         Asset(R"({"nodes": [{"type": "GestureTest.Height", "guid": "height"}, {"type": "GestureTest.HandPose", "guid": "pose"}],
                   "edges": [{"guid": "e1", "outputNode": "height", "outputPort": "Height", "inputNode": "pose", "inputPort": "Hand"}]})"),
         {"edge 'e1'", "node 'height' (GestureTest.Height)", "node 'pose' (GestureTest.HandPose)", "no conversion exists"}},
        {"a cycle",
         Asset(R"({"nodes": [{"type": "GestureTest.Subtract", "guid": "a"}, {"type": "GestureTest.Subtract", "guid": "b"}],
                   "edges": [{"outputNode": "a", "outputPort": "Result", "inputNode": "b", "inputPort": "A"},
                             {"outputNode": "b", "outputPort": "Result", "inputNode": "a", "inputPort": "A"}]})"),
         {"node '", "(GestureTest.Subtract) is part of a cycle"}},
        {"a typed-in value for an input of another type",
         Asset(R"({"nodes": [)" + node + R"({"type": "Verrin.Gestures.SerializedHandVariable", "fieldName": "A", "value": "Left"}]}]})"),
         {"node 'compare' (GestureTest.GreaterThan) cannot be read", "Field 'A'"}},
        {"a typed-in value of an unknown class",
         Asset(R"({"nodes": [)" + node + R"({"type": "Nope", "fieldName": "A"}]}]})"),
         {"node 'compare' (GestureTest.GreaterThan) cannot be read", "unknown type 'Nope'"}},
        {"a typed-in value of the wrong form",
         Asset(R"({"nodes": [)" + node + R"({"type": "Verrin.Gestures.SerializedFloatVariable", "fieldName": "A", "value": "high"}]}]})"),
         {"node 'compare' (GestureTest.GreaterThan) cannot be read", "Expected a number, got \"high\""}},
        {"a parameter value of the wrong form",
         Asset(R"({"parameters": [{"type": "Verrin.Gestures.HandVariableParameter", "guid": "h", "name": "Hand", "value": 3}]})"),
         {"parameter 'Hand' has a stored value that does not fit", "Expected \"Left\" or \"Right\""}},
        {"parameter settings of the wrong form",
         Asset(R"({"parameters": [{"type": "Verrin.Gestures.PositionVariableParameter", "guid": "p", "name": "Icon", "settings": {"space": "Up"}}]})"),
         {"parameter 'Icon' has settings that do not fit"}},
        {"a graph of another class", Asset(R"({"type": "Engine.Graphs.GraphAsset"})"), {"not a gesture graph"}},
        {"no graph", R"({"type": "BehaviorGraph", "name": "Broken"})", {"has no \"graph\""}},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the error count at one per case instead of adding up
        // over the loop.
        Engine::LogCapture log;
        const std::vector<Engine::Object*> assets = loader.LoadText(c.text, "broken.json");
        EXPECT_TRUE(assets.empty()) << c.what;
        EXPECT_EQ(AssetRegistry::Find("Broken"), nullptr) << c.what;
        // Must be an ASSERT, because front() is read next. That also relies on the error being the
        // first entry logged for the case.
        ASSERT_EQ(log.Count(Engine::LogType::Error), 1u) << c.what;
        const std::string message = log.Entries().front().message;
        EXPECT_NE(message.find("'broken.json'"), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("asset 'Broken'"), std::string::npos) << c.what << ": " << message;
        for (const char* part : c.expected) EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
    }
}

// A gesture graph data asset whose conditions are sub-graph nodes embedding the named graphs; one
// that embeds nothing is always detected.
std::string Embedding(const std::string& name, const std::vector<std::string>& embeds) {
    std::string nodes, stack;
    // The index becomes the guid, which is why an error can be traced to one embed: Embedding("A",
    // {"Leaf", "A"}) makes sub-0 for Leaf and sub-1 for A. Each guid goes into both the node list
    // and the stack, as only stacked nodes act as conditions.
    for (std::size_t i = 0; i < embeds.size(); ++i) {
        const std::string guid = "sub-" + std::to_string(i);
        nodes += (i == 0 ? "" : ", ") + std::string(R"({"type": "Verrin.Gestures.SubGraphConditionNode", "guid": ")") + guid +
                 R"(", "fields": {"Graph": ")" + embeds[i] + R"("}})";
        stack += (i == 0 ? "\"" : ", \"") + guid + "\"";
    }
    return R"({"type": "BehaviorGraph", "name": ")" + name + R"(", "graph": {"nodes": [)" + nodes +
           R"(], "stackNodes": [{"type": "Verrin.Gestures.ConditionsStack", "nodes": [)" + stack + "]}]}}";
}

TEST_F(GestureGraphAsset, SubGraphsThatLeadBackToTheirGraphAreRefusedWhenEnabled) {
    struct Graph {
        std::string name;
        std::vector<std::string> embeds;
    };
    struct Case {
        const char* what;
        std::vector<Graph> file; // in file order
        std::vector<std::string> kept;
        // One error for each refused graph, in file order, with the parts it names.
        std::vector<std::vector<std::string>> errors;
    };
    // File order decides the message. A graph that appears later is "not loaded yet", while one
    // that was refused or does not exist is "not a loaded gesture graph". In the ring, A fails
    // because B comes later, B because C does, and C because A was already refused. The diamond
    // and the double embed make sure that meeting Leaf more than once is not mistaken for a way
    // back.
    const Case cases[] = {
        {"a graph that embeds itself", {{"A", {"A"}}}, {},
         {{"asset 'A'", "node 'sub-0' (Verrin.Gestures.SubGraphConditionNode) embeds a graph that embeds it again: 'A' -> 'A'"}}},
        {"a graph that embeds itself beside a sound sub-graph", {{"Leaf", {}}, {"A", {"Leaf", "A"}}}, {"Leaf"},
         {{"asset 'A'", "node 'sub-1'", "'A' -> 'A'"}}},
        // Of two graphs that embed each other one is loaded first, before the other: refused, and the
        // other then embeds a graph that is not there.
        {"two graphs that embed each other", {{"A", {"B"}}, {"B", {"A"}}}, {},
         {{"asset 'A'", "embeds 'B', which is not loaded yet"}, {"asset 'B'", "embeds 'A', which is not a loaded gesture graph"}}},
        {"three graphs in a ring", {{"A", {"B"}}, {"B", {"C"}}, {"C", {"A"}}}, {},
         {{"asset 'A'", "embeds 'B', which is not loaded yet"},
          {"asset 'B'", "embeds 'C', which is not loaded yet"},
          {"asset 'C'", "embeds 'A', which is not a loaded gesture graph"}}},
        {"a graph above two that embed each other", {{"Top", {"A"}}, {"A", {"B"}}, {"B", {"A"}}}, {},
         {{"asset 'Top'", "embeds 'A', which is not loaded yet"},
          {"asset 'A'", "embeds 'B', which is not loaded yet"},
          {"asset 'B'", "embeds 'A', which is not a loaded gesture graph"}}},
        {"a graph named by no asset", {{"A", {"Nowhere"}}}, {}, {{"asset 'A'", "embeds 'Nowhere', which is not a loaded gesture graph"}}},
        {"a diamond: one graph embedded along two ways and directly", {{"Leaf", {}}, {"B", {"Leaf"}}, {"C", {"Leaf"}}, {"D", {"B", "C", "Leaf"}}},
         {"Leaf", "B", "C", "D"}, {}},
        {"a graph embedded twice by one graph", {{"Leaf", {}}, {"Twice", {"Leaf", "Leaf"}}}, {"Leaf", "Twice"}, {}},
    };
    // Gives the history one frame to evaluate. The heights do not matter, since the graphs that
    // are kept have no conditions apart from their sub-graphs.
    Append(Dt, 0.9f, 0.9f);
    for (const Case& c : cases) {
        std::string text = "[";
        for (const Graph& g : c.file) text += (text.size() == 1 ? "" : ", ") + Embedding(g.name, g.embeds);
        text += "]";
        Engine::LogCapture log;
        loaded = loader.LoadText(text, "sub-graphs.json");
        std::vector<std::string> kept;
        for (Engine::Object* asset : loaded) kept.push_back(asset->name());
        EXPECT_EQ(kept, c.kept) << c.what;
        // What is kept compiles and is detected, also as an instance (a new clone, enabled again).
        for (Engine::Object* asset : loaded) {
            auto& graph = dynamic_cast<BehaviorGraph&>(*asset);
            // Catching here ties an exception to its case and graph and lets the remaining ones
            // run.
            try {
                EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(graph, history)) << c.what << ": " << graph.name();
                BehaviorGraphInstance instance = graph.CreateInstance();
                EXPECT_TRUE(BehaviorGraphExtensions::Evaluate(instance, history)) << c.what << ": " << graph.name();
            } catch (const std::exception& e) {
                ADD_FAILURE() << c.what << ": " << graph.name() << " threw: " << e.what();
            }
        }
        // Read after the evaluations, so anything logged while compiling or instancing counts too.
        // The two size checks together require that nothing but the expected errors was logged.
        const std::vector<Engine::LogEntry> entries = log.Entries();
        EXPECT_EQ(log.Count(Engine::LogType::Error), c.errors.size()) << c.what;
        EXPECT_EQ(entries.size(), c.errors.size()) << c.what;
        // Both limits are needed, because the checks above do not stop the test when the sizes
        // differ.
        for (std::size_t i = 0; i < c.errors.size() && i < entries.size(); ++i)
            for (const std::string& part : c.errors[i])
                EXPECT_NE(entries[i].message.find(part), std::string::npos) << c.what << ": " << entries[i].message;
        for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
        // Emptied so that neither the next case nor TearDown touches the destroyed assets. The
        // registry must be cleared as well, since the cases reuse names: a Leaf or B left over
        // from one case could satisfy an embed in the next.
        loaded.clear();
        AssetRegistry::Clear();
    }
}

} // namespace
