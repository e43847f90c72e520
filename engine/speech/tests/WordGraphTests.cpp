#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/speech/SpeechModel.h"
#include "engine/speech/SpeechRecognizer.h"
#include "engine/speech/detail/WordGraph.h"
#include "engine/speech/testing/SpeechTesting.h"

namespace WordGraphTests {

using Engine::Detail::MinimalWordGraph;
using Engine::Detail::WordGraph;

namespace {

struct ArcSpec {
    int32_t from;
    int32_t to;
    const char* word; // "" for a null arc
};

WordGraph Graph(int32_t states, std::vector<int32_t> accepting, std::vector<ArcSpec> arcs) {
    WordGraph graph;
    graph.states = states;
    graph.accepting.assign(static_cast<std::size_t>(states), false);
    for (const int32_t state : accepting) graph.accepting[static_cast<std::size_t>(state)] = true;
    for (const ArcSpec& arc : arcs) {
        int32_t word = -1;
        if (*arc.word != '\0') {
            const auto found = std::find(graph.words.begin(), graph.words.end(), arc.word);
            word = static_cast<int32_t>(found - graph.words.begin());
            if (found == graph.words.end()) graph.words.emplace_back(arc.word);
        }
        graph.arcs.push_back({arc.from, arc.to, word});
    }
    return graph;
}

// Every sentence of at most `maxWords` words the graph accepts, each as its words joined by blanks.
std::set<std::string> SentencesUpTo(const WordGraph& graph, int maxWords) {
    std::vector<std::vector<WordGraph::Arc>> out(static_cast<std::size_t>(graph.states));
    for (const WordGraph::Arc& arc : graph.arcs) out[static_cast<std::size_t>(arc.from)].push_back(arc);
    auto closure = [&](std::set<int32_t> states) {
        std::vector<int32_t> stack(states.begin(), states.end());
        while (!stack.empty()) {
            const int32_t at = stack.back();
            stack.pop_back();
            for (const WordGraph::Arc& arc : out[static_cast<std::size_t>(at)])
                if (arc.word < 0 && states.insert(arc.to).second) stack.push_back(arc.to);
        }
        return states;
    };
    struct Prefix {
        std::string text;
        std::set<int32_t> states;
        int words;
    };
    std::set<std::string> sentences;
    std::vector<Prefix> open{{"", closure({graph.start}), 0}};
    while (!open.empty()) {
        const Prefix prefix = std::move(open.back());
        open.pop_back();
        for (const int32_t state : prefix.states)
            if (graph.accepting[static_cast<std::size_t>(state)]) sentences.insert(prefix.text);
        if (prefix.words == maxWords) continue;
        std::map<int32_t, std::set<int32_t>> next;
        for (const int32_t state : prefix.states)
            for (const WordGraph::Arc& arc : out[static_cast<std::size_t>(state)])
                if (arc.word >= 0) next[arc.word].insert(arc.to);
        for (auto& [word, states] : next) {
            const std::string& spelt = graph.words[static_cast<std::size_t>(word)];
            open.push_back({prefix.text.empty() ? spelt : prefix.text + " " + spelt, closure(std::move(states)), prefix.words + 1});
        }
    }
    return sentences;
}

// No null arcs, and at most one arc for each word out of a state.
void ExpectDeterministic(const WordGraph& graph) {
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const WordGraph::Arc& arc : graph.arcs) {
        EXPECT_GE(arc.word, 0) << "a null arc from " << arc.from;
        EXPECT_TRUE(seen.emplace(arc.from, arc.word).second) << "two arcs for one word from " << arc.from;
    }
}

struct Case {
    const char* name;
    WordGraph graph;
    int32_t minimalStates;
};

class MinimalGraph : public ::testing::TestWithParam<Case> {};

// The minimal graph accepts the same sentences (all of them up to six words), is deterministic, and has
// the fewest states that can do it.
TEST_P(MinimalGraph, AcceptsTheSameSentencesWithTheFewestStates) {
    const Case& c = GetParam();
    const WordGraph minimal = MinimalWordGraph(c.graph);
    EXPECT_EQ(SentencesUpTo(minimal, 6), SentencesUpTo(c.graph, 6));
    ExpectDeterministic(minimal);
    EXPECT_EQ(minimal.states, c.minimalStates);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MinimalGraph,
    ::testing::Values(
        // make (this | that) (bigger | smaller) | stop, each alternative spelt out in full as the parser
        // does, joined by null arcs.
        Case{"RepeatedAlternatives",
             Graph(12, {11},
                   {{0, 1, ""}, {0, 5, ""}, {0, 9, ""}, {1, 2, "make"}, {2, 3, "this"}, {2, 3, "that"},
                    {3, 4, "bigger"}, {4, 11, ""}, {5, 6, "make"}, {6, 7, "this"}, {6, 7, "that"},
                    {7, 8, "smaller"}, {8, 11, ""}, {9, 10, "stop"}, {10, 11, ""}}),
             4},
        // please* stop: a loop back to where the sentence began.
        Case{"LoopBeforeTheCommand", Graph(4, {3}, {{0, 1, ""}, {1, 2, "please"}, {2, 1, ""}, {1, 3, "stop"}}), 2},
        // A word that leads nowhere a sentence ends is dropped with its state.
        Case{"DeadBranch", Graph(4, {2}, {{0, 1, "make"}, {1, 3, "this"}, {0, 2, "stop"}}), 2},
        Case{"NothingAccepted", Graph(3, {}, {{0, 1, "make"}, {1, 2, "this"}}), 1},
        Case{"EmptySentenceAndOneWord", Graph(2, {0, 1}, {{0, 1, "stop"}}), 2},
        Case{"NullCycle", Graph(3, {2}, {{0, 1, ""}, {1, 0, ""}, {1, 2, "go"}, {0, 0, "well"}}), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordGraph, BadGraphsAndGrowthPastTheLimitAreRefused) {
    EXPECT_THROW(MinimalWordGraph(Graph(2, {1}, {{0, 2, "go"}})), Engine::ArgumentOutOfRangeException);
    WordGraph badWord = Graph(2, {1}, {{0, 1, "go"}});
    badWord.arcs[0].word = 1;
    EXPECT_THROW(MinimalWordGraph(badWord), Engine::ArgumentOutOfRangeException);
    WordGraph noFlags = Graph(2, {1}, {{0, 1, "go"}});
    noFlags.accepting.pop_back();
    EXPECT_THROW(MinimalWordGraph(noFlags), Engine::ArgumentException);
    // (a | b)* a (a | b) (a | b) (a | b): its deterministic graph needs 16 states.
    const WordGraph growing = Graph(5, {4}, {{0, 0, "a"}, {0, 0, "b"}, {0, 1, "a"}, {1, 2, "a"}, {1, 2, "b"},
                                             {2, 3, "a"}, {2, 3, "b"}, {3, 4, "a"}, {3, 4, "b"}});
    EXPECT_EQ(MinimalWordGraph(growing).states, 16);
    EXPECT_THROW(MinimalWordGraph(growing, 10), Engine::InvalidOperationException);
}

constexpr const char* CommandGrammar = R"(#JSGF V1.0;
grammar g;
<before> = please | hey [you] | when i clap [my hands];
<after> = please | thank you;
<object> = this | that | it | everything;
<amount> = very | really | a lot | a little bit;
public <utterance> = <before>* (make <object> [<amount>+] [more | less] (big | huge)
                              | make <object> [<amount>+] (bigger | smaller)
                              | (enlarge | shrink) <object> [by <amount>+]
                              | stop) [<after>];
)";

// The decoder searches the minimal graph of the grammar: the grammar's sentences (all of them up to six
// words), no null arcs, one arc per word out of a state.
TEST(WordGraph, TheSearchedGraphOfAGrammarIsMinimalWithTheSameSentences) {
    for (const Engine::SpeechGrammar& grammar :
         {Engine::SpeechGrammar::FromText(CommandGrammar), Engine::SpeechGrammar::FromFile(SpeechTest::GrammarPath())}) {
        SCOPED_TRACE(grammar.origin);
        const WordGraph parsed = Engine::Detail::GrammarWordGraph(grammar);
        const WordGraph searched = Engine::Detail::SearchWordGraph(grammar);
        EXPECT_EQ(SentencesUpTo(searched, 6), SentencesUpTo(parsed, 6));
        ExpectDeterministic(searched);
        EXPECT_LT(searched.states, parsed.states);
    }
}

// A grammar with weights is searched as the parser built it, and still heard.
TEST(WordGraph, AWeightedGrammarIsSearchedAsParsed) {
    const auto grammar = Engine::SpeechGrammar::FromText(
        "#JSGF V1.0;\ngrammar g;\npublic <a> = /3/ stop | /1/ (open the door) | /1/ (open the window);\n");
    EXPECT_THROW(Engine::Detail::GrammarWordGraph(grammar), Engine::ArgumentException);
    const WordGraph searched = Engine::Detail::SearchWordGraph(grammar);
    const auto open = std::find(searched.words.begin(), searched.words.end(), "open") - searched.words.begin();
    EXPECT_EQ(std::count_if(searched.arcs.begin(), searched.arcs.end(),
                            [&](const WordGraph::Arc& arc) { return arc.from == searched.start && arc.word == open; }),
              2)
        << "the parser's two arcs for \"open\", not merged";
    Engine::SpeechModel model(SpeechTest::ModelDir(), grammar);
    Engine::SpeechRecognizer recognizer(model, 16000.0f);
    EXPECT_EQ(SpeechTest::Recognise(recognizer, SpeechTest::Speak("open the door")).sentence, "open the door");
}

// Over the minimal graph the phrases before a command are heard, and speech that is no sentence still
// takes the garbage path, also after a phrase that leads back to where a sentence begins.
TEST(WordGraph, PhrasesBeforeACommandAreHeardAndOtherSpeechIsNothing) {
    Engine::SpeechModel model(SpeechTest::ModelDir(), Engine::SpeechGrammar::FromText(CommandGrammar));
    Engine::SpeechRecognizer recognizer(model, 16000.0f);
    EXPECT_EQ(SpeechTest::Recognise(recognizer, SpeechTest::Speak("please make it bigger")).sentence, "please make it bigger");
    EXPECT_EQ(SpeechTest::Recognise(recognizer, SpeechTest::Speak("the weather is nice today")).sentence, "");
}

} // namespace

} // namespace WordGraphTests
