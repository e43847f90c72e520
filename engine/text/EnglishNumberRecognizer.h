#pragma once
// Finds the numbers in English text, spoken or written: "2", "2.5", "twenty one", "twenty-one",
// "a hundred", "two hundred and five", "three thousand four hundred", "one point five", "5 million".
// Each result gives the number's first character, its last character (inclusive) and its value as
// invariant text ("21", "2.5"), which TryParseInvariant reads back. Words are matched without regard
// to ASCII case; words of a number may be separated by white space or one hyphen.
//
// Scope: cardinal numbers up to the billions, decimals with "point" and digit words, digits with at
// most one "." followed by a scale word or not. Not recognised: ordinals ("third"), fractions ("a
// half"), negative numbers, group separators ("1,000"), and "a" before anything but a scale word.
// Thread-safe; it keeps no state.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct RecognizedNumber {
    int32_t Start = 0;
    // Inclusive: the index of the number's last character.
    int32_t End = 0;
    double Value = 0;

    // The value as invariant text, the recogniser's "value" resolution.
    std::string ValueText() const;
};

class EnglishNumberRecognizer {
public:
    // Every number of the text, left to right, none overlapping.
    static std::vector<RecognizedNumber> Recognize(std::u16string_view text);
    // The first number of the text, without building the list.
    static std::optional<RecognizedNumber> RecognizeFirst(std::u16string_view text) noexcept;
    // The number that begins at the text's first character, if one does: the first result when it
    // starts at 0, found without scanning the rest of the text.
    static std::optional<RecognizedNumber> RecognizeAtStart(std::u16string_view text) noexcept;
};

} // namespace Engine
