#pragma once
// A fixed vocabulary of words and phrases, each with a small signed value, kept as 32-bit hashes of
// the cleaned text only. Cleaning drops punctuation except apostrophes and hyphens and lower-cases
// unit by unit (culture-independent); spaces stay, so a phrase is one entry. Words are looked up by
// their first 256 UTF-16 units. Hash collisions are not detected.
//
// Persisted as {"_wordHashes": <the hash table's stored form>}.
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Json.h"
#include "packages/common/collections/DictionarySlim.h"

namespace Verrin::Common {

class WordCollection {
public:
    // Words longer than this are cut, not rejected.
    static constexpr int32_t MaxWordLength = 256;

    // Cleans input into output and returns the number of units written. output must be at least as
    // long as input.
    static int32_t CleanUpText(std::u16string_view input, std::span<char16_t> output);
    // Cleans the first 256 UTF-16 units of a UTF-8 text.
    static std::string CleanUpText(std::string_view text);

    int32_t Count() const noexcept { return _wordHashes.Count(); }

    bool Contains(std::u16string_view word) const;
    bool Contains(std::string_view word) const;
    // A null word counts as the empty text.
    bool Contains(const char* word) const { return Contains(std::string_view(word == nullptr ? "" : word)); }

    bool TryGetValue(std::u16string_view word, int8_t& value) const;
    bool TryGetValue(std::string_view word, int8_t& value) const;
    bool TryGetValue(const char* word, int8_t& value) const {
        return TryGetValue(std::string_view(word == nullptr ? "" : word), value);
    }

    // One entry per key, in the map's enumeration order: keys that clean to the same text keep the later
    // value; a key that cleans to nothing is stored under the hash of the empty text.
    static WordCollection FromDictionary(const std::unordered_map<std::string, int8_t>& words);
    // One entry per line, each with the value 0; lines that clean to nothing are skipped. Lines end at
    // "\n", "\r\n" or "\r"; a leading UTF-8 byte-order mark is not part of the first line.
    static WordCollection FromLineStream(std::istream& wordStream);

    friend void to_json(nlohmann::json& json, const WordCollection& collection);
    friend void from_json(const nlohmann::json& json, WordCollection& collection);

private:
    static int32_t GetCleanedHash(std::u16string_view word);

    static constexpr char16_t _allowedPunctuation[2] = {u'\'', u'-'};

    DictionarySlim<int32_t, int8_t> _wordHashes;
};

} // namespace Verrin::Common
