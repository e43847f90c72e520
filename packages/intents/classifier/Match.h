#pragma once
// One way in which a grammar word consumes some leading words of what is left of a sentence
// (IntentClassifier::Match).
#include <cstdint>

namespace Verrin::Intents {

struct Match {
    // How many leading words are consumed; 0 for a word that matches without consuming.
    uint8_t WordCount = 0;
    // A byte the word may set when it reports the match and read back when it adds components.
    uint8_t ExtraData = 0;

    constexpr Match() noexcept = default;
    constexpr Match(uint8_t wordCount) noexcept : WordCount(wordCount) {}
    constexpr Match(uint8_t wordCount, uint8_t extraData) noexcept : WordCount(wordCount), ExtraData(extraData) {}

    friend constexpr bool operator==(Match, Match) noexcept = default;
    constexpr int32_t GetHashCode() const noexcept { return (static_cast<int32_t>(WordCount) * 397) ^ ExtraData; }
};

} // namespace Verrin::Intents
