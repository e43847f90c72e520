/*
 * Recognises a question word at the start of an utterance and records whether it asks what or who.
 * GetMatches proposes one or two words, and AddComponents then derives the component from the
 * first word alone. ToJsgf builds its rule from the same three arrays, so an edit to an array
 * changes both matching and grammar.
 */
#include "game/voice/intents/InterrogativeWord.h"

#include <algorithm>

#include "packages/intents/Intent.h"
#include "packages/intents/graph/JsgfBuilder.h"

namespace Verrin::WildWeave::Voice::Intents {

namespace {

template <std::size_t N>
bool In(const std::array<std::u16string_view, N>& words, std::u16string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

template <std::size_t N>
std::string Alternatives(const std::array<std::u16string_view, N>& words) {
    std::string body;
    for (const std::u16string_view word : words) body += (body.empty() ? "" : " | ") + Grammar::JsgfBuilder::Token(word);
    return body;
}

} // namespace

void InterrogativeWord::GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const {
    // The count is tested first because words[0] does not exist in an empty utterance.
    if (words.WordCount() == 0 || !(In(What, words[0]) || In(Who, words[0]))) return;
    matches.Add(Grammar::Match(1));
    if (words.WordCount() >= 2 && In(Is, words[1])) matches.Add(Grammar::Match(2));
}

void InterrogativeWord::AddComponents(const Grammar::SplitUtterance& words, Grammar::Intent& intent, Grammar::Match) const {
    if (words.WordCount() == 0) return;
    // Anything outside What becomes Who, so this relies on GetMatches having accepted the word:
    // "whose" gives Who, but so would an unrelated word.
    intent.Set(InterrogativeComponent{In(What, words[0]) ? Interrogative::What : Interrogative::Who});
}

bool InterrogativeWord::Equals(const Grammar::UtteranceWord* other) const {
    return dynamic_cast<const InterrogativeWord*>(other) != nullptr;
}

std::string InterrogativeWord::ToJsgf(Grammar::JsgfBuilder& builder) const {
    return builder.Rule(std::string(ShortTypeName()), "(" + Alternatives(What) + " | " + Alternatives(Who) + ") [" + Alternatives(Is) + "]");
}

} // namespace Verrin::WildWeave::Voice::Intents
