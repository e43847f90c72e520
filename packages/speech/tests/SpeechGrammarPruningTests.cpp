// The grammar fitted to a dictionary: what needs a word the dictionary lacks, or a <VOID>, is left out,
// and the rest matches as before.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Exceptions.h"
#include "packages/speech/SpeechGrammarPruning.h"

using Verrin::Speech::PruneSpeechGrammar;

namespace {

// The cases count on "zork", "embiggen" and "blarg" being absent; adding one of them here would
// change what is pruned.
const std::set<std::string> Dictionary = {"make", "this", "that", "bigger", "smaller", "hey", "you", "there", "stop",
                                          "all", "of", "what's", "a", "lot"};

// The set compares std::string only, so the view is copied for the lookup.
bool Known(std::string_view word) { return Dictionary.count(std::string(word)) != 0; }

// Cuts off the header, whose last line "grammar g;" is 11 characters with its line break. Text
// without that line comes back whole, so a failed comparison shows all of it.
std::string Body(const std::string& text) {
    const auto at = text.find("grammar g;\n");
    return at == std::string::npos ? text : text.substr(at + 11);
}

// Each row gives rules and the exact text expected after the header, layout included: an empty
// line before each rule, and further top-level alternatives on lines of their own. What can match
// nothing differs from what cannot match. In "(this | [zork])" the second choice shrinks to
// nothing, so the list becomes "[this]". In "(zork)+ stop" at least one "zork" is required, so the
// whole sequence goes, whereas "<w>*" may repeat zero times and only drops out.
const struct {
    const char* name;
    const char* rules;
    const char* pruned;
} Cases[] = {
    {"nothing to prune", "public <u> = make (this | that) bigger;", "\npublic <u> = make (this | that) bigger;\n"},
    {"an unknown word leaves its alternative", "public <u> = make (this | zork) bigger | stop;",
     "\npublic <u> = make this bigger\n    | stop;\n"},
    {"a sequence needing an unknown word goes", "public <u> = make this embiggen | stop;", "\npublic <u> = stop;\n"},
    {"an optional unknown word becomes nothing", "public <u> = make this [zork] bigger;", "\npublic <u> = make this bigger;\n"},
    {"a repeated unknown word becomes nothing", "public <u> = <b>* stop;\n<b> = hey [zork];",
     "\npublic <u> = <b>* stop;\n\n<b> = hey;\n"},
    {"a rule of only <VOID> goes with what needs it",
     "public <u> = make <w> bigger | make this <w>* smaller;\n<w> = <VOID>;", "\npublic <u> = make this smaller;\n"},
    {"a rule left empty makes its references nothing", "public <u> = make this <e> bigger;\n<e> = [zork];",
     "\npublic <u> = make this bigger;\n"},
    {"an alternative left empty makes its list optional", "public <u> = make (this | [zork]) bigger;",
     "\npublic <u> = make [this] bigger;\n"},
    {"a required repetition of an unknown word fails its sequence", "public <u> = (zork)+ stop | hey;",
     "\npublic <u> = hey;\n"},
    {"through chains of rules", "public <u> = <a> | stop;\n<a> = <b> there;\n<b> = <VOID>;", "\npublic <u> = stop;\n"},
    {"comments and nesting", "// a comment\npublic <u> = ((make | /* one */ zork) [all [of]]) (this | that)+;",
     "\npublic <u> = make [all [of]] (this | that)+;\n"},
    {"words with apostrophes", "public <u> = what's that;", "\npublic <u> = what's that;\n"},
};

} // namespace

TEST(SpeechGrammarPruning, WhatTheDictionaryCannotSayIsLeftOutAndTheRestKept) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        const auto pruned = PruneSpeechGrammar(std::string("#JSGF V1.0 UTF-8;\n\ngrammar g;\n") + c.rules, Known);
        // The 30 characters are the header as it was passed in: 17 for the first line, two line
        // breaks and 11 for the declaration.
        EXPECT_EQ(pruned.text.substr(0, 30), "#JSGF V1.0 UTF-8;\n\ngrammar g;\n");
        EXPECT_EQ(Body(pruned.text), c.pruned);
    }
}

// Three of the four alternatives fall away: two need missing words and "make <w>" needs a rule
// that is only <VOID>. "zork" occurs twice and is listed once, and "blarg" precedes it because the
// list is sorted. <x> is reported as dropped although nothing refers to it.
TEST(SpeechGrammarPruning, TheMissingWordsAndDroppedRulesAreNamedOnce) {
    const auto pruned = PruneSpeechGrammar(
        "#JSGF V1.0;\ngrammar g;\npublic <u> = zork this | make <w> | blarg zork | stop;\n<w> = <VOID>;\n<x> = blarg;", Known);
    EXPECT_EQ(pruned.missingWords, (std::vector<std::string>{"blarg", "zork"}));
    EXPECT_EQ(pruned.droppedRules, (std::vector<std::string>{"w", "x"}));
    EXPECT_EQ(Body(pruned.text), "\npublic <u> = stop;\n");
}

// Each row has to fail for its own reason, so the message is checked as well as the exception
// type. An ordinary rule left empty is dropped, but the first row empties the public rule, and
// then no grammar would remain.
TEST(SpeechGrammarPruning, GrammarsItCannotFitAreRefusedWithTheReason) {
    const struct {
        const char* name;
        const char* grammar;
        const char* message;
    } Bad[] = {
        {"no sentence left", "grammar g;\npublic <u> = zork | <VOID>;", "has no sentence left"},
        {"an undefined rule", "grammar g;\npublic <u> = make <nowhere>;", "undefined rule <nowhere>"},
        {"a tag", "grammar g;\npublic <u> = stop {halt};", "tags, weights and quoted tokens"},
        {"a weight", "grammar g;\npublic <u> = /2/ stop | hey;", "tags, weights and quoted tokens"},
        {"an import", "grammar g;\nimport <other.*>;\npublic <u> = stop;", "imports are not taken"},
        {"an unclosed group", "grammar g;\npublic <u> = (stop | hey;", "no ')'"},
        {"an empty alternative", "grammar g;\npublic <u> = stop | ;", "an empty alternative"},
        {"no declaration", "public <u> = stop;", "no grammar declaration"},
        {"a rule defined twice", "grammar g;\npublic <u> = stop;\n<u> = hey;", "a second definition of <u>"},
    };
    for (const auto& c : Bad) {
        SCOPED_TRACE(c.name);
        try {
            PruneSpeechGrammar(c.grammar, Known);
            // Reached only when nothing was thrown. An exception of an unrelated type passes the
            // handler below and fails the test by itself.
            ADD_FAILURE() << "accepted";
        } catch (const Engine::ArgumentException& e) {
            // Looks for a part of the message, so the wording around it may change.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
