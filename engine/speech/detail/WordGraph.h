#pragma once
// A grammar's sentences as a graph of words: states joined by arcs that each say one word, or none (a
// null arc). MinimalWordGraph turns it into the smallest graph that accepts the same word sequences:
// no null arcs, at most one arc per word out of a state, no two states with the same futures, and no
// state from which no sentence can end. The recogniser searches that graph: its cost per frame grows
// with the states and the arcs leaving each, and the graph the grammar parser builds repeats every
// alternative's words in full and links them by null arcs.
//
// Arcs carry no weights: a graph with weighted arcs has another meaning than its word sequences and
// is not a case for this (the caller keeps it as it is).
//
// Errors: ArgumentException for a graph without states or flags; ArgumentOutOfRangeException for an
// arc or start state outside the graph, or a word outside the table;
// InvalidOperationException when the deterministic graph would pass `stateLimit` states (a grammar
// whose alternatives multiply; the caller keeps the graph it has). Pure functions, any thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/speech/SpeechModel.h"

namespace Engine::Detail {

struct WordGraph {
    struct Arc {
        int32_t from = 0;
        int32_t to = 0;
        int32_t word = -1; // an index into words; -1 for a null arc
    };

    int32_t states = 0;
    int32_t start = 0;
    std::vector<bool> accepting; // one flag per state
    std::vector<Arc> arcs;
    std::vector<std::string> words;
};

WordGraph MinimalWordGraph(const WordGraph& graph, std::size_t stateLimit = 100000);

// The graph the grammar parser builds of the public rule of `grammar`, and the one a decoder searches
// (without its garbage path): the minimal graph of the first, or the first itself where that cannot
// be made (weights are then left out of the copy). The SpeechModel's errors for a grammar that does
// not parse or has no single public rule; GrammarWordGraph: ArgumentException for a weighted grammar.
WordGraph GrammarWordGraph(const SpeechGrammar& grammar);
WordGraph SearchWordGraph(const SpeechGrammar& grammar);

} // namespace Engine::Detail
