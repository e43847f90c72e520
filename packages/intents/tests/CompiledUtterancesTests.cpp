/*
 * Checks that a phrase graph survives being stored and read back, that bad stored data is refused
 * with a telling message, and that the classifier copes with graphs its own builder need not
 * produce. Some tests build a graph from the shared test phrases and compare it with its reloaded
 * self; others start from one small JSON graph, change it by node or word index, load it and
 * classify short texts. Classify reduces each outcome to a type, with void for no intent. Intent
 * names must be registered before a graph that uses them is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/files/File.h"
#include "engine/testing/TempFolder.h"
#include "packages/intents/graph/CompiledUtterances.h"
#include "packages/intents/graph/CompiledUtterancesFormatException.h"
#include "packages/intents/classifier/IntentClassifier.h"
#include "packages/intents/words/WordTypes.h"
#include "packages/intents/testing/TestPhrases.h"

namespace CompiledUtterancesTests {

using namespace Verrin::Intents;
using namespace Verrin::Intents::Testing;
using nlohmann::json;

namespace {

// Returns the dynamic type of the intent, not Intent itself, so results compare directly with
// typeid(StopIntent). Failure gives typeid(void), which also lets two classifiers be compared on a
// text that both reject.
std::type_index Classify(const IntentClassifier& classifier, const char* text) {
    std::shared_ptr<Intent> intent;
    if (!classifier.TryGetIntent(text, intent)) return typeid(void);
    return typeid(*intent);
}

// A graph written by hand: before-utterance "please", template "stop" of StopIntent, after-utterance
// "thanks".
json HandWrittenGraph() {
    // Node 2 ("please") leads back to node 0, so it may be said repeatedly; node 3 ("stop") ends
    // with StopIntent or goes on through node 1 to node 4 ("thanks"). No node uses word 4, so node
    // and word indexes differ from there on: node 4 names word 5. Other tests change entries by
    // index, so moving an entry here changes what they spoil.
    return json::parse(R"({
      "format": "Verrin/SO/CompiledUtterances", "version": 1, "RootNode": 0, "AfterNode": 1,
      "nodes": [
        {"Word": 0, "Children": [2, 3]},
        {"Word": 1, "Children": [4]},
        {"Word": 2, "Children": [0]},
        {"Word": 3, "Children": [1], "IntentType": "Verrin.Intents.Testing.StopIntent, Verrin.Intents"},
        {"Word": 5, "Children": [], "IntentType": "Verrin.Intents.IntentClassifier+UseLastValidIntent, Verrin.Intents"}
      ],
      "words": [
        {"type": "Verrin.Intents.IntentClassifier+RootWord"},
        {"type": "Verrin.Intents.IntentClassifier+RootWord"},
        {"type": "Verrin.Intents.TextWord", "_text": "please"},
        {"type": "Verrin.Intents.TextWord", "_text": "stop"},
        {"type": "Verrin.Intents.TextWord", "_text": "unused"},
        {"type": "Verrin.Intents.TextWord", "_text": "thanks"}
      ],
      "_hashes": ["abc"], "_utteranceCount": 3, "_assemblyNames": ["test"]
    })");
}

} // namespace

TEST(CompiledUtterances, ABuiltGraphLoadsBackToTheSameGraph) {
    IntentClassifier built;
    AddAll(built, TestCollections());
    // Values other than the defaults, so that a reader which ignores these fields does not pass
    // unnoticed.
    built.Model()->_hashes = {"0123"};
    built.Model()->_utteranceCount = 21;
    const json stored = built.Model()->ToJson();

    const std::shared_ptr<CompiledUtterances> loaded = CompiledUtterances::FromJson(stored);
    EXPECT_EQ(loaded->ToJson(), stored);
    // Checked on the object as well, because comparing two JSON texts would miss a field that
    // writing leaves out on both sides.
    EXPECT_EQ(loaded->_utteranceCount, 21);

    // Identity survives: the end of a before-utterance leads back to the very root node.
    const IntentClassifier::Node* please = nullptr;
    // Nodes have no names, so the wanted one is found by its word's text among the root's
    // children.
    for (const auto* child : loaded->RootNode()->Children)
        if (child->ToString() == "please") please = child;
    ASSERT_NE(please, nullptr);
    // Compares pointers: a copy of the root node with equal contents would not do, since the cycle
    // has to close on the graph's own root.
    EXPECT_NE(std::find(please->Children.begin(), please->Children.end(), loaded->RootNode()), please->Children.end());

    const IntentClassifier classifier(loaded);
    // The expected result is whatever the built classifier says, so texts that stop short, such as
    // "make it bigger thank", are compared in the same way as full commands.
    for (const char* text : {"please stop", "make it bigger thank you", "give me twenty five apples", "very very big",
                             "shout loudly", "say hello there", "make it bigger thank", "stop please please"})
        EXPECT_EQ(Classify(classifier, text), Classify(built, text)) << text;
}

TEST(CompiledUtterances, AGraphWrittenByHandLoads) {
    RegisterTestIntents();
    const IntentClassifier classifier(CompiledUtterances::FromJson(HandWrittenGraph()));
    EXPECT_EQ(Classify(classifier, "stop"), std::type_index(typeid(StopIntent)));
    // The path runs root, "please", root, "please", root, "stop", after node, "thanks". The last
    // node's marker intent stands for the last real one on the path, which "stop" set.
    EXPECT_EQ(Classify(classifier, "please please stop thanks"), std::type_index(typeid(StopIntent)));
    // An after-utterance cannot stand alone: the root's children are "please" and "stop", and
    // "thanks" is reached through "stop".
    EXPECT_EQ(Classify(classifier, "thanks"), std::type_index(typeid(void)));
    EXPECT_EQ(classifier.Model()->_assemblyNames, std::vector<std::string>{"test"});
}

TEST(CompiledUtterances, AnIntentTypeThatNoLongerResolvesEndsNoPath) {
    RegisterTestIntents();
    json graph = HandWrittenGraph();
    // Loading must succeed here, unlike with an unknown word kind. Node 3 keeps its word and
    // children but loses its intent type, so "stop" still matches a word yet ends without an
    // intent.
    graph["nodes"][3]["IntentType"] = "Verrin.Intents.Testing.RemovedIntent, Verrin.Intents";
    const IntentClassifier classifier(CompiledUtterances::FromJson(graph));
    EXPECT_EQ(Classify(classifier, "stop"), std::type_index(typeid(void)));
}

TEST(CompiledUtterances, BadStoredDataFailsClearly) {
    RegisterTestIntents();
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* message;
    };
    // Each case holds a change to the graph and a fragment its error message must contain. The
    // untouched graph has nodes 0 to 4 and words 0 to 5, so 99 and 40 lie outside the tables,
    // while root index 2 is a valid node with the wrong kind of word.
    const Case cases[] = {
        {"not an object", [](json& g) { g = json::array(); }, "not a JSON object"},
        {"another format", [](json& g) { g["format"] = "something else"; }, "\"format\""},
        {"a later version", [](json& g) { g["version"] = 2; }, "version 2"},
        {"a child outside the nodes", [](json& g) { g["nodes"][2]["Children"] = {99}; }, "node 2: node index 99"},
        {"a word outside the words", [](json& g) { g["nodes"][2]["Word"] = 40; }, "word index 40"},
        {"an unknown word kind", [](json& g) { g["words"][2]["type"] = "Nope.Word"; }, "\"Nope.Word\" is not registered"},
        {"a word that holds itself",
         [](json& g) { g["words"][2] = {{"type", "Verrin.Intents.OptionalWord"}, {"Word", 2}}; }, "holds itself"},
        {"an unknown component type",
         [](json& g) {
             // The held word 3 exists and the value is an empty object, which leaves the
             // component's type name as the thing to be refused.
             g["words"][2] = {{"type", "Verrin.Intents.SetComponentWord"}, {"Word", 3},
                              {"_component", {{"type", "Nope.Component"}, {"value", json::object()}}}};
         },
         "\"Nope.Component\" is not registered"},
        {"a field of the wrong type", [](json& g) { g["words"][3]["_text"] = 5; }, "word 3"},
        {"no nodes", [](json& g) { g.erase("nodes"); }, "nodes"},
        {"a root that is no root word", [](json& g) { g["RootNode"] = 2; }, "root words"},
        {"a node with a template-only word",
         [](json& g) {
             // The new word is valid in itself: it gets index 6 and holds word 3. The error
             // therefore has to come from node 2 using a word kind that belongs in templates, not
             // from a bad index.
             g["words"].push_back({{"type", "Verrin.Intents.OptionalWord"}, {"Word", 3}});
             g["nodes"][2]["Word"] = static_cast<int32_t>(g["words"].size()) - 1;
         },
         "never stands in a node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh graph for each case, so one case's damage cannot cause the next one's error.
        json graph = HandWrittenGraph();
        c.spoil(graph);
        try {
            CompiledUtterances::FromJson(graph);
            // Reached when loading did not throw. It records a failure and lets the remaining
            // cases run, whereas an exception of another type would leave the loop and fail the
            // test.
            ADD_FAILURE() << "no error";
        } catch (const CompiledUtterancesFormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(CompiledUtterances, StoredNodesThatConsumeNoWordNeitherLoopNorOverflowTheStack) {
    RegisterTestIntents();
    // Root words match without consuming one: a node of them may lead to itself, and a long chain
    // of them must not cost a stack frame each without bound.
    auto graphWithChain = [](int32_t links, bool loop) {
        json graph = HandWrittenGraph();
        json& nodes = graph["nodes"];
        // Chain nodes are appended after the five existing ones, so the first is node 5. With
        // three links the chain runs 5, 6, 7 and then node 3, "stop".
        const int32_t first = static_cast<int32_t>(nodes.size());
        for (int32_t i = 0; i < links; ++i) {
            json children = json::array({i + 1 < links ? first + i + 1 : 3});
            // Makes the node its own child as well, a cycle that uses up no word.
            if (loop) children.push_back(first + i);
            nodes.push_back({{"Word", 0}, {"Children", children}});
        }
        // Replaces the root's children, so "stop" can be reached through the chain alone.
        nodes[0]["Children"] = {first};
        return graph;
    };
    struct Case {
        int32_t links;
        bool loop;
        std::type_index stop;
    };
    // A short chain with self-loops must still find "stop". The chain of 100000 is expected to
    // find nothing: the walk gives up at its depth limit, and ending without a crash is the point.
    for (const Case& c : {Case{3, true, typeid(StopIntent)}, Case{100000, false, typeid(void)}}) {
        SCOPED_TRACE(c.links);
        const IntentClassifier classifier(CompiledUtterances::FromJson(graphWithChain(c.links, c.loop)));
        EXPECT_EQ(Classify(classifier, "stop"), c.stop);
        // No node matches "go", so the walk cannot finish early on a success and has to get out of
        // the loops by itself.
        EXPECT_EQ(Classify(classifier, "go"), std::type_index(typeid(void)));
    }
}

// The walk remembers states that failed; a stored graph can reach such a state again where it succeeds
// unless everything the outcome depends on is part of the state.
TEST(CompiledUtterances, AStateThatFailedOnOnePathIsStillTriedWhereItCanSucceed) {
    RegisterTestIntents();
    // Words: 0 root word, 1 root word, 2 "x", 3 "y", 4 "stop", 5 "end".
    auto graph = [] {
        // Keeps the outer fields of the hand-written graph, including root index 0 and after index
        // 1, and replaces both tables. The first two nodes must therefore stay the root and after
        // nodes.
        json g = HandWrittenGraph();
        g["words"] = json::array({{{"type", "Verrin.Intents.IntentClassifier+RootWord"}},
                                  {{"type", "Verrin.Intents.IntentClassifier+RootWord"}},
                                  {{"type", "Verrin.Intents.TextWord"}, {"_text", "x"}},
                                  {{"type", "Verrin.Intents.TextWord"}, {"_text", "y"}},
                                  {{"type", "Verrin.Intents.TextWord"}, {"_text", "stop"}},
                                  {{"type", "Verrin.Intents.TextWord"}, {"_text", "end"}}});
        g["nodes"] = json::array({{{"Word", 0}, {"Children", json::array()}}, {{"Word", 1}, {"Children", json::array()}}});
        return g;
    };
    // Returns the new node's index, starting at 2. Children are named by index, so these graphs
    // are built from the end of a phrase backwards. A braced argument such as {end} becomes a JSON
    // array of one index.
    auto add = [](json& g, int32_t word, json children) {
        g["nodes"].push_back({{"Word", word}, {"Children", std::move(children)}});
        return static_cast<int32_t>(g["nodes"].size()) - 1;
    };
    const std::string useLast = "Verrin.Intents.IntentClassifier+UseLastValidIntent, Verrin.Intents";
    const std::string stop = "Verrin.Intents.Testing.StopIntent, Verrin.Intents";

    // The last intent type on the path: "end" makes it, so it is none after the first "x" and
    // StopIntent after the second.
    {
        json g = graph();
        const int32_t end = add(g, 5, json::array());
        g["nodes"][end]["IntentType"] = useLast;
        const int32_t plain = add(g, 2, {end});
        const int32_t typed = add(g, 2, {end});
        g["nodes"][typed]["IntentType"] = stop;
        // Both "x" nodes lead to the same "end" node after one word. The first arrives with no
        // intent and fails; the second arrives with StopIntent. Were the failure remembered by
        // node and word position alone, the second try would be skipped.
        g["nodes"][0]["Children"] = {plain, typed};
        const IntentClassifier classifier(CompiledUtterances::FromJson(g));
        EXPECT_EQ(Classify(classifier, "x end"), std::type_index(typeid(StopIntent)));
    }
    // The depth: the first way to "y" comes below a long chain of nodes that consume nothing, so what
    // follows "y" is given up at the depth limit; the second way is short and succeeds.
    {
        json g = graph();
        const int32_t stopNode = add(g, 4, json::array());
        g["nodes"][stopNode]["IntentType"] = stop;
        int32_t next = stopNode;
        // These 40 nodes lie between "y" and "stop" on both ways. The long way passes 1000 + 1 + 1
        // + 40 + 1 = 1043 nodes below the root, the short one 43.
        for (int32_t i = 0; i < 40; ++i) next = add(g, 0, {next});
        const int32_t y = add(g, 3, {next});
        const int32_t deepX = add(g, 2, {y});
        next = deepX;
        // The counts are tied to the walk's depth limit. If the limit grew past the long way, that
        // way would succeed as well and the test would pass without checking anything about
        // remembered states.
        for (int32_t i = 0; i < 1000; ++i) next = add(g, 0, {next});
        const int32_t shallowX = add(g, 2, {y});
        // The long way is listed first so that its failure below "y" is on record when the short
        // way gets to the same node at the same word.
        g["nodes"][0]["Children"] = {next, shallowX};
        const IntentClassifier classifier(CompiledUtterances::FromJson(g));
        EXPECT_EQ(Classify(classifier, "x y stop"), std::type_index(typeid(StopIntent)));
    }
}

TEST(CompiledUtterances, SavesAndLoadsFilesAndNamesTheFileOnBadContents) {
    const EngineTesting::TempFolder folder("ww-intents");
    IntentClassifier built;
    AddAll(built, TestCollections());
    built.Model()->Save(folder / "graph.json");
    // Compares stored forms because the loaded graph consists of new nodes, whose pointers never
    // equal those of the built one.
    EXPECT_EQ(CompiledUtterances::Load(folder / "graph.json")->ToJson(), built.Model()->ToJson());

    // A missing file has its own exception type, so callers can tell it from a file with bad
    // contents.
    EXPECT_THROW(CompiledUtterances::Load(folder / "missing.json"), Engine::FileNotFoundException);
    Engine::File::WriteAllText(folder / "bad.json", "{ not json");
    try {
        CompiledUtterances::Load(folder / "bad.json");
        ADD_FAILURE() << "no error";
    } catch (const CompiledUtterancesFormatException& error) {
        // The message has to carry the file's name, which the parser of the contents does not
        // know.
        EXPECT_NE(std::string(error.what()).find("bad.json"), std::string::npos) << error.what();
    }
}

namespace {
// A catalogue-like word that takes what it needs from the container when the graph is loaded.
class InjectedWord final : public UtteranceWord {
public:
    // Static because loading creates the word objects itself, so the test holds no instance whose
    // count it could read.
    inline static int injections = 0;
    std::string_view FullTypeName() const override { return "Verrin.Intents.Testing.InjectedWord"; }
    int32_t GetMaxPossibleMatches(int32_t) const override { return 1; }
    void GetMatches(const SplitUtterance& utterance, SpanList<Match>& matches) const override {
        // The count check guards the index, as there may be no words left. Match(1) takes one
        // word, where a root word's Match(0) takes none.
        if (utterance.WordCount() > 0 && utterance[0] == u"thing") matches.Add(Match(1));
    }
    void Inject(Engine::DI::DiContainer&) override { ++injections; }
};
} // namespace

TEST(CompiledUtterances, LoadingWithAContainerInjectsEveryNodesWord) {
    RegisterTestIntents();
    // Must come before FromJson, which refuses a word kind that is not registered.
    WordTypes::Register<InjectedWord>();
    IntentClassifier built;
    built.AddBeforeUtterance(Utterance::FromText("please"));
    built.AddUtterance(Utterance::FromText({"take {0}", std::make_shared<InjectedWord>()}), Engine::TypeId::Of<StopIntent>());
    // Going through JSON gives the graph new word objects, so the one made above plays no part in
    // the count.
    const auto loaded = CompiledUtterances::FromJson(built.Model()->ToJson());

    auto container = Engine::DI::DiContainer::Create();
    // Reset just before the constructor under test, so earlier calls and repeated runs in one
    // process do not count.
    InjectedWord::injections = 0;
    const IntentClassifier classifier(loaded, container.get());
    // One node holds the word, and it must be injected once even though "please" leads back to the
    // root and makes the graph cyclic.
    EXPECT_EQ(InjectedWord::injections, 1);
    EXPECT_EQ(Classify(classifier, "please take thing"), std::type_index(typeid(StopIntent)));
}

} // namespace CompiledUtterancesTests
