#pragma once
// Fits a JSGF grammar to a pronunciation dictionary before the recogniser loads it. The recogniser
// refuses a grammar with a word its dictionary lacks (and then hears nothing at all), and its grammar
// builder leaks what it allocates for every <VOID>. So each word the dictionary lacks counts as <VOID>,
// and every <VOID> is pruned away: a sequence that needs one goes, an alternative list loses it, an
// optional part or repetition of it becomes nothing, and a rule left with nothing to match goes with
// every reference to it. What stays matches exactly the sentences of the grammar that the dictionary
// can say.
//
// Takes the subset of JSGF that the phrase graph's build step writes: rule definitions (public or not)
// of words, rule references, ( ) groups, [ ] optional parts, | alternatives and the * and + repetitions.
// Errors: ArgumentException for other syntax (tags, weights, quoted tokens, imports), for an undefined
// rule, and when the public rule itself has nothing left to match. Any thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Verrin::Speech {

struct PrunedSpeechGrammar {
    std::string text;
    // The words the dictionary lacks, sorted, each once.
    std::vector<std::string> missingWords;
    // The rules that had nothing left to match and were left out.
    std::vector<std::string> droppedRules;
};

PrunedSpeechGrammar PruneSpeechGrammar(std::string_view grammar, const std::function<bool(std::string_view)>& isKnownWord);

} // namespace Verrin::Speech
