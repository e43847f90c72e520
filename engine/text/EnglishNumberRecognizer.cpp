/*
 * Turns runs of letters and digits into tokens, sorts each token into a kind of number word and
 * adds the words up to a value. Recognize and RecognizeFirst go through Scan, which walks the text
 * and tries ReadNumber at its tokens; RecognizeAtStart calls ReadNumber directly on a token at
 * index 0. ReadNumber follows the words with AdjacentToken and Classify and reports the span it
 * used. No state is shared between calls: positions travel in Token values that index into the
 * caller's text.
 */
#include "engine/text/EnglishNumberRecognizer.h"

#include <array>
#include <cmath>

#include "engine/text/FormatInvariant.h"

namespace Engine {

namespace {

// A token is a run of ASCII letters, or of digits with at most one inner ".".
struct Token {
    int32_t start = 0;
    int32_t end = 0; // exclusive
    bool digits = false;
};

// Just ASCII counts, so an accented letter separates tokens as punctuation does.
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsGap(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u00A0'; }

// The token that starts at or after `from`; false at the end of the text.
bool NextToken(std::u16string_view text, int32_t from, Token& token) {
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t i = from;
    while (i < length && !IsLetter(text[i]) && !IsDigit(text[i])) ++i;
    if (i >= length) return false;
    token.start = i;
    if (IsLetter(text[i])) {
        while (i < length && IsLetter(text[i])) ++i;
        token.digits = false;
    } else {
        bool point = false;
        while (i < length) {
            if (IsDigit(text[i])) {
                ++i;
            } else if (text[i] == u'.' && !point && i + 1 < length && IsDigit(text[i + 1])) {
                // A point is taken once, and with a digit after it: "3." gives the token "3", and
                // "1.2.3" gives "1.2" and then "3".
                point = true;
                ++i;
            } else {
                break;
            }
        }
        token.digits = true;
    }
    token.end = i;
    // A token glued to other letters or digits ("2nd", "abc1") is no number token.
    return true;
}

// The token right after `previous`, when only white space or one hyphen stands between them.
bool AdjacentToken(std::u16string_view text, const Token& previous, Token& token) {
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t i = previous.end;
    int hyphens = 0;
    while (i < length && (IsGap(text[i]) || text[i] == u'-')) {
        // White space may surround the hyphen, so "twenty - one" joins while "twenty--one" does
        // not.
        if (text[i] == u'-' && ++hyphens > 1) return false;
        ++i;
    }
    // Something must stand between the tokens: in "5million" the two touch, so they are not
    // adjacent in this sense.
    if (i == previous.end || i >= length) return false;
    if (!IsLetter(text[i]) && !IsDigit(text[i])) return false;
    return NextToken(text, i, token) && token.start == i;
}

// Case is folded on the text's side alone, so `word` must be given in lower-case ASCII. The length
// test comes first and keeps the indexing inside the token.
bool Equals(std::u16string_view text, const Token& token, std::string_view word) {
    if (token.end - token.start != static_cast<int32_t>(word.size())) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        char16_t c = text[token.start + static_cast<int32_t>(k)];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<char16_t>(word[k])) return false;
    }
    return true;
}

// The index is the value, so the order must not change: "twelve" stands at index 12.
constexpr std::array<std::string_view, 20> kSmall = {
    "zero",    "one",     "two",       "three",    "four",     "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Index i stands for 20 + 10 * i, so "forty" at index 2 is 40.
constexpr std::array<std::string_view, 8> kTens = {"twenty", "thirty",  "forty",  "fifty",
                                                   "sixty",  "seventy", "eighty", "ninety"};

enum class Kind { None, Small, Tens, Hundred, Scale, And, A, Point, Digits };

struct Word {
    Kind kind = Kind::None;
    double value = 0;
};

// Gives Kind::None for a word that plays no part in a number, and for a digit token that is longer
// than the buffer or does not parse.
Word Classify(std::u16string_view text, const Token& token) {
    if (token.digits) {
        double value = 0;
        std::array<char, 64> ascii{};
        const int32_t length = token.end - token.start;
        if (length > static_cast<int32_t>(ascii.size())) return {};
        // Digit tokens hold nothing but ASCII digits and ".", so narrowing the characters loses
        // nothing.
        for (int32_t i = 0; i < length; ++i) ascii[i] = static_cast<char>(text[token.start + i]);
        if (!TryParseInvariant(std::string_view(ascii.data(), static_cast<std::size_t>(length)), value)) return {};
        return {Kind::Digits, value};
    }
    for (std::size_t i = 0; i < kSmall.size(); ++i)
        if (Equals(text, token, kSmall[i])) return {Kind::Small, static_cast<double>(i)};
    for (std::size_t i = 0; i < kTens.size(); ++i)
        if (Equals(text, token, kTens[i])) return {Kind::Tens, static_cast<double>(20 + 10 * i)};
    if (Equals(text, token, "hundred")) return {Kind::Hundred, 100};
    if (Equals(text, token, "thousand")) return {Kind::Scale, 1e3};
    if (Equals(text, token, "million")) return {Kind::Scale, 1e6};
    if (Equals(text, token, "billion")) return {Kind::Scale, 1e9};
    if (Equals(text, token, "and")) return {Kind::And, 0};
    if (Equals(text, token, "a")) return {Kind::A, 1};
    if (Equals(text, token, "point")) return {Kind::Point, 0};
    return {};
}

// Reads the number that begins with `first`; false when no number begins there.
bool ReadNumber(std::u16string_view text, const Token& first, RecognizedNumber& number) {
    const Word head = Classify(text, first);
    Token token = first;
    Token last = first;
    Token next;

    // Digits take at most one scale word: "5 million" is 5000000, while "5 hundred thousand" stops
    // at 500. A following "point" is not read here, since it belongs to numbers in words.
    if (head.kind == Kind::Digits) {
        double value = head.value;
        if (AdjacentToken(text, token, next)) {
            const Word scale = Classify(text, next);
            if (scale.kind == Kind::Hundred || scale.kind == Kind::Scale) {
                value *= scale.value;
                last = next;
            }
        }
        number = {first.start, last.end - 1, value};
        return true;
    }
    if (head.kind != Kind::Small && head.kind != Kind::Tens && head.kind != Kind::A) return false;

    // The value is built in groups. In "two hundred and five thousand", "two" sets small to 2,
    // "hundred" moves it to group as 200, "five" sets small to 5, and "thousand" closes the group
    // with total = 205 * 1000 = 205000.
    double total = 0;         // the closed scale groups
    double group = 0;         // hundreds of the open group
    double small = 0;         // below one hundred in the open group
    bool hasTens = false;     // tens placed since the last hundred or scale
    bool hasSmall = false;    // a word below twenty placed since then
    bool hasHundred = false;  // the open group has its hundreds
    bool anyNumberWord = false;
    // Starts above the largest scale word, so any scale may come first; later ones must be
    // smaller.
    double lastScale = 1e12;
    bool zero = false;

    Word word = head;
    // A word that does not fit leaves `taken` false and ends the number before it. What was read
    // so far stands, and Scan may begin another number at the refused word.
    for (;;) {
        bool taken = false;
        switch (word.kind) {
        case Kind::Small:
            if (zero) break;
            if (word.value == 0) {
                // Zero stands alone: "twenty zero" reads as 20 and then 0, and once `zero` is set
                // no further whole-number word is accepted.
                if (anyNumberWord) break;
                zero = true;
            }
            // A word of one to nine may follow a tens word, so "twenty one" is 21, but "twenty
            // twelve" is 20 and then 12, and "one two" is 1 and then 2.
            if (hasSmall || (hasTens && word.value >= 10) || (hasTens && word.value == 0)) break;
            small += word.value;
            hasSmall = true;
            taken = true;
            break;
        case Kind::Tens:
            // Tens must come before the small word, so "five twenty" is two numbers.
            if (zero || hasTens || hasSmall) break;
            small += word.value;
            hasTens = true;
            taken = true;
            break;
        case Kind::A:
            // "a" only opens a number, and only before a scale word.
            if (anyNumberWord || !AdjacentToken(text, token, next)) break;
            {
                const Kind following = Classify(text, next).kind;
                if (following != Kind::Hundred && following != Kind::Scale) break;
            }
            // "a" counts as one, so the hundred or scale word after it multiplies as it would
            // after "one".
            small = 1;
            hasSmall = true;
            taken = true;
            break;
        case Kind::Hundred:
            // Hundred needs a single word from one to nine before it: "twelve hundred" stops at
            // 12.
            if (zero || hasHundred || !(hasSmall || hasTens) || small < 1 || small > 9 || hasTens) break;
            group = small * 100;
            small = 0;
            hasSmall = hasTens = false;
            hasHundred = true;
            taken = true;
            break;
        case Kind::Scale:
            // Scales must fall from left to right and need something to multiply. "two thousand
            // million" therefore stops at 2000.
            if (zero || word.value >= lastScale || (group + small) <= 0 || !(hasSmall || hasTens || hasHundred)) break;
            total += (group + small) * word.value;
            lastScale = word.value;
            // Opening a fresh group lets it have its own hundreds: "three thousand four hundred"
            // is 3000 + 400.
            group = small = 0;
            hasSmall = hasTens = hasHundred = false;
            taken = true;
            break;
        case Kind::And: {
            // "and" only joins a hundred or a scale to the words below a hundred after it.
            if (hasSmall || hasTens || !(hasHundred || total > 0)) break;
            if (!AdjacentToken(text, token, next)) break;
            const Kind following = Classify(text, next).kind;
            if (following != Kind::Small && following != Kind::Tens) break;
            taken = true;
            break;
        }
        default:
            break;
        }
        if (!taken) break;
        // `last` moves on value words alone, so a joining word is not left hanging at the end of
        // the span: "a hundred and zero" ends at "hundred", because the zero is refused.
        if (word.kind != Kind::And && word.kind != Kind::A) {
            anyNumberWord = true;
            last = token;
        }
        if (!AdjacentToken(text, token, next)) break;
        token = next;
        word = Classify(text, token);
        if (word.kind == Kind::Point) break;
    }
    if (!anyNumberWord) return false;
    double value = total + group + small;

    // "point" and digit words after a whole number: one point five, two point zero five.
    Token point;
    // The search restarts from `last`, the end of the accepted words, and not from the token where
    // the loop stopped.
    if (AdjacentToken(text, last, point) && Classify(text, point).kind == Kind::Point) {
        Token digit = point;
        double scale = 0.1;
        double fraction = 0;
        Token lastDigit = point;
        bool anyDigit = false;
        while (AdjacentToken(text, digit, next)) {
            const Word w = Classify(text, next);
            // One digit per word: "one point ten" stays 1, as "ten" is above 9.
            if (w.kind != Kind::Small || w.value > 9) break;
            // For "two point zero five" this adds 0 * 0.1 and then 5 * 0.01, giving 2.05.
            fraction += w.value * scale;
            scale /= 10;
            digit = lastDigit = next;
            anyDigit = true;
        }
        // Without a digit word after it, "point" stays outside the number: "two point" ends at
        // "two".
        if (anyDigit) {
            value += fraction;
            last = lastDigit;
        }
    }
    // The token's end is exclusive and the result's End inclusive, hence the minus one.
    number = {first.start, last.end - 1, value};
    return true;
}

// Hands accepted numbers to `sink` from left to right; the sink returns false to stop the scan.
template <class Sink>
void Scan(std::u16string_view text, Sink&& sink) {
    int32_t from = 0;
    Token token;
    while (NextToken(text, from, token)) {
        // A token glued to a letter or digit before it is part of another word.
        const bool glued = token.start > 0 && (IsLetter(text[token.start - 1]) || IsDigit(text[token.start - 1]));
        RecognizedNumber number;
        if (!glued && ReadNumber(text, token, number)) {
            const int32_t after = number.End + 1;
            // In "2nd" the "2" is refused here because a letter follows it, and "nd" is then
            // refused as glued to the "2".
            const bool gluedAfter = after < static_cast<int32_t>(text.size()) && (IsLetter(text[after]) || IsDigit(text[after]));
            if (!gluedAfter) {
                if (!sink(number)) return;
                // Continuing after the whole number keeps results from overlapping. A refused
                // start moves on by one token instead, so a later word can still begin a number.
                from = after;
                continue;
            }
        }
        from = token.end;
    }
}

} // namespace

std::string RecognizedNumber::ValueText() const { return FormatInvariant(Value); }

std::vector<RecognizedNumber> EnglishNumberRecognizer::Recognize(std::u16string_view text) {
    std::vector<RecognizedNumber> numbers;
    Scan(text, [&](const RecognizedNumber& number) {
        numbers.push_back(number);
        return true;
    });
    return numbers;
}

std::optional<RecognizedNumber> EnglishNumberRecognizer::RecognizeFirst(std::u16string_view text) noexcept {
    std::optional<RecognizedNumber> first;
    Scan(text, [&](const RecognizedNumber& number) {
        first = number;
        // Returning false ends the scan at the first number.
        return false;
    });
    return first;
}

std::optional<RecognizedNumber> EnglishNumberRecognizer::RecognizeAtStart(std::u16string_view text) noexcept {
    Token token;
    // Leading white space or punctuation is enough to give no result, since the token must start
    // at index 0.
    if (!NextToken(text, 0, token) || token.start != 0) return std::nullopt;
    RecognizedNumber number;
    if (!ReadNumber(text, token, number)) return std::nullopt;
    const int32_t after = number.End + 1;
    // The same test for a glued end as in Scan, which this method bypasses.
    if (after < static_cast<int32_t>(text.size()) && (IsLetter(text[after]) || IsDigit(text[after]))) return std::nullopt;
    return number;
}

} // namespace Engine
