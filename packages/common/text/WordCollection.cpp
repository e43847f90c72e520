/*
 * Turns words into hashes of their cleaned text and uses those as dictionary keys. UTF-8 input
 * becomes UTF-16, is cut to MaxWordLength units, cleaned into a stack buffer and hashed. Building
 * a collection and looking a word up must take these steps in the same order, or stored keys would
 * no longer match. The text itself is not kept, so entries cannot be turned back into words.
 */
#include "packages/common/text/WordCollection.h"

#include <algorithm>
#include <istream>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/text/Unicode.h"
#include "packages/common/text/HashHelpers.h"

namespace Verrin::Common {

namespace {

// The cut comes before cleaning, which is what lets every caller use a fixed buffer. The result is
// a view into text and is valid only as long as text is.
std::u16string_view FirstUnits(std::u16string_view text) {
    return text.substr(0, std::min<std::size_t>(text.size(), WordCollection::MaxWordLength));
}

// Lines as a text reader splits them: at "\n", "\r\n" or "\r"; no empty line after a final break.
bool ReadLine(std::istream& in, std::string& line) {
    // The caller reuses one string for all lines.
    line.clear();
    // Held as an int so that the end of the stream stays distinct from the byte 0xFF.
    int c = in.get();
    // Nothing at all left means no line. A break met at once still counts as an empty line, and
    // text without a final break is still returned.
    if (c == std::char_traits<char>::eof()) return false;
    for (; c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n') break;
        if (c == '\r') {
            // Looks before taking, so that a lone "\r" does not swallow the first character of the
            // next line.
            if (in.peek() == '\n') in.get();
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    return true;
}

bool StartsWithByteOrderMark(std::string_view line) { return line.starts_with("\xEF\xBB\xBF"); }

} // namespace

int32_t WordCollection::CleanUpText(std::u16string_view input, std::span<char16_t> output) {
    // Checked before anything is written, so a failed call leaves output untouched. Cleaning
    // yields at most one unit per input unit, so a buffer of the input's length is enough.
    if (output.size() < input.size())
        throw Engine::ArgumentException("output.Length must be equal to or greater than the input.Length.");
    std::size_t written = 0;
    for (char16_t unit : input) {
        // Apostrophe and hyphen are punctuation themselves, so they must be let through before the
        // general test drops them.
        const bool allowed = unit == _allowedPunctuation[0] || unit == _allowedPunctuation[1];
        if (!allowed && Engine::Unicode::IsPunctuation(unit)) continue;
        output[written++] = Engine::Unicode::ToLowerInvariant(unit);
    }
    return static_cast<int32_t>(written);
}

std::string WordCollection::CleanUpText(std::string_view text) {
    const std::u16string units = Engine::Unicode::Utf8ToUtf16(text);
    const std::u16string_view input = FirstUnits(units);
    char16_t buffer[MaxWordLength];
    // The span is sized to the input, which satisfies the length check above; only the units
    // actually written are read afterwards.
    const int32_t length = CleanUpText(input, std::span<char16_t>(buffer, input.size()));
    return Engine::Unicode::Utf16ToUtf8(std::u16string_view(buffer, static_cast<std::size_t>(length)));
}

// The lookups and FromDictionary get their keys here. A word that cleans to nothing is no failure:
// it yields the hash of the empty text.
int32_t WordCollection::GetCleanedHash(std::u16string_view word) {
    const std::u16string_view input = FirstUnits(word);
    char16_t buffer[MaxWordLength];
    const int32_t length = CleanUpText(input, std::span<char16_t>(buffer, input.size()));
    return HashHelpers::GetFixedHashCode(std::u16string_view(buffer, static_cast<std::size_t>(length)));
}

bool WordCollection::Contains(std::u16string_view word) const { return _wordHashes.ContainsKey(GetCleanedHash(word)); }

bool WordCollection::Contains(std::string_view word) const {
    // Only the first MaxWordLength units take part in the hash, so a stack buffer suffices.
    char16_t units[MaxWordLength];
    const std::size_t n = Engine::Unicode::Utf8ToUtf16(word, std::span<char16_t>(units, MaxWordLength));
    return Contains(std::u16string_view(units, n));
}

bool WordCollection::TryGetValue(std::u16string_view word, int8_t& value) const {
    return _wordHashes.TryGetValue(GetCleanedHash(word), value);
}

bool WordCollection::TryGetValue(std::string_view word, int8_t& value) const {
    // Converts only as much as can matter, as in Contains, so the cut in GetCleanedHash then
    // removes nothing.
    char16_t units[MaxWordLength];
    const std::size_t n = Engine::Unicode::Utf8ToUtf16(word, std::span<char16_t>(units, MaxWordLength));
    return TryGetValue(std::u16string_view(units, n), value);
}

WordCollection WordCollection::FromDictionary(const std::unordered_map<std::string, int8_t>& words) {
    WordCollection collection;
    // The number of words is an upper bound on the entries, because keys that clean alike share
    // one.
    collection._wordHashes = DictionarySlim<int32_t, int8_t>(static_cast<int32_t>(words.size()));
    for (const auto& [word, value] : words)
        collection._wordHashes.GetOrAddValueRef(GetCleanedHash(Engine::Unicode::Utf8ToUtf16(word))) = value;
    return collection;
}

WordCollection WordCollection::FromLineStream(std::istream& wordStream) {
    WordCollection collection;
    std::string line;
    char16_t buffer[MaxWordLength];
    for (bool first = true; ReadLine(wordStream, line); first = false) {
        // Left in place, the mark would become U+FEFF, which is not punctuation, and the first
        // word would be stored under a different hash.
        if (first && StartsWithByteOrderMark(line)) line.erase(0, 3);
        const std::u16string units = Engine::Unicode::Utf8ToUtf16(line);
        const std::u16string_view input = FirstUnits(units);
        // Cleans here instead of calling GetCleanedHash because the length is needed to skip empty
        // results. The hash below must stay the same as the one made there.
        const int32_t length = CleanUpText(input, std::span<char16_t>(buffer, input.size()));
        if (length == 0) continue;
        // The returned reference is not used: the call alone adds the entry with the value 0, and
        // a repeated line finds the one already there.
        collection._wordHashes.GetOrAddValueRef(
            HashHelpers::GetFixedHashCode(std::u16string_view(buffer, static_cast<std::size_t>(length))));
    }
    return collection;
}

void to_json(nlohmann::json& json, const WordCollection& collection) {
    // This name is part of the stored format and must match the one read in from_json.
    json = nlohmann::json{{"_wordHashes", collection._wordHashes}};
}

void from_json(const nlohmann::json& json, WordCollection& collection) {
    // at() throws when the key is absent, before the table is touched.
    json.at("_wordHashes").get_to(collection._wordHashes);
}

} // namespace Verrin::Common
