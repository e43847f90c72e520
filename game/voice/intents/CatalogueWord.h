#pragma once
// What the catalogue's table words share: the text a run of leading words spans, and table keys in the
// lower case the cleaned sentence is in.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Unicode.h"
#include "packages/common/collections/ListExtensions.h"
#include "packages/intents/graph/JsgfBuilder.h"
#include "packages/intents/classifier/SplitUtterance.h"

namespace Verrin::WildWeave::Voice::Intents {
// The grammar package, whose namespace ends in the same name as this one.
namespace Grammar = ::Verrin::Intents;
} // namespace Verrin::WildWeave::Voice::Intents

namespace Verrin::WildWeave::Voice::Intents::Detail {

// From the start of word `start` to the end of word `start + count - 1`, the spaces between included.
inline std::u16string_view WordsText(const Grammar::SplitUtterance& words, int32_t start, int32_t count) {
    return words[Common::IndexRange{Common::IndexPosition::FromStart(start), Common::IndexPosition::FromStart(start + count)}];
}

inline std::u16string Key(std::string_view text) { return Engine::Unicode::ToLowerInvariant(Engine::Unicode::Utf8ToUtf16(text)); }

inline std::string Utf8(std::u16string_view text) { return Engine::Unicode::Utf16ToUtf8(text); }

// A table phrase as JSGF tokens, one per word.
inline std::string JsgfPhrase(std::u16string_view phrase) {
    std::string tokens;
    std::size_t start = 0;
    while (start <= phrase.size()) {
        std::size_t end = phrase.find(u' ', start);
        if (end == std::u16string_view::npos) end = phrase.size();
        if (end > start) {
            if (!tokens.empty()) tokens += ' ';
            tokens += Grammar::JsgfBuilder::Token(phrase.substr(start, end - start));
        }
        start = end + 1;
    }
    return tokens;
}

// The JSGF alternatives of every key of a table.
template <class Table>
std::string JsgfAlternatives(Table& table) {
    std::string body;
    for (auto entries = table.GetEnumerator(); entries.MoveNext();) {
        if (!body.empty()) body += " | ";
        body += JsgfPhrase(entries.Current().first);
    }
    return body;
}

} // namespace Verrin::WildWeave::Voice::Intents::Detail
