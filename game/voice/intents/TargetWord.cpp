/*
 * Recognises a phrase that points at an object and writes its parts to the intent. GetMatches
 * tries the prefixes of the utterance, longest first, through TryMatch, which looks for a
 * registered label at the end of the prefix and checks the words before it. The number of label
 * words travels in the match's extra byte, and AddComponents uses it to split the phrase without a
 * second search. Labels and specifiers live in engine state, while demonstratives and possessives
 * are fixed tables built at first use.
 */
#include "game/voice/intents/TargetWord.h"

#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"
#include "engine/text/Unicode.h"
#include "packages/intents/Intent.h"
#include "packages/intents/graph/JsgfBuilder.h"

namespace Verrin::WildWeave::Voice::Intents {

namespace {
// The dictionaries serve as sets: only the presence of a key matters. labelMaxWords sits beside
// them so that it starts and ends together with the labels it describes.
struct TargetWordTables {
    Grammar::FastStringDictionary<bool> labels;
    Grammar::FastStringDictionary<bool> specifiers;
    int32_t labelMaxWords = 0;
};

TargetWordTables& TargetTables() { return Engine::EngineState::Get<TargetWordTables>(Engine::TeardownRank::Services); }
} // namespace

Grammar::FastStringDictionary<bool>& TargetWord::Labels() { return TargetTables().labels; }

Grammar::FastStringDictionary<bool>& TargetWord::Specifiers() { return TargetTables().specifiers; }

int32_t TargetWord::LabelMaxWords() noexcept { return TargetTables().labelMaxWords; }

const Grammar::FastStringDictionary<Demonstrative>& TargetWord::Demonstratives() {
    static const Grammar::FastStringDictionary<Demonstrative> demonstratives = [] {
        Grammar::FastStringDictionary<Demonstrative> table;
        table.Add("this", Demonstrative::This);
        table.Add("that", Demonstrative::That);
        table.Add("these", Demonstrative::These);
        table.Add("those", Demonstrative::Those);
        table.Add("it", Demonstrative::It);
        table.Add("him", Demonstrative::Him);
        table.Add("her", Demonstrative::Her);
        table.Add("them", Demonstrative::Them);
        table.Add("the", Demonstrative::The);
        table.Add("a", Demonstrative::A);
        // Shares the value of "a", so the component does not tell the two apart.
        table.Add("an", Demonstrative::A);
        return table;
    }();
    return demonstratives;
}

const Grammar::FastStringDictionary<Possessive>& TargetWord::Possessives() {
    static const Grammar::FastStringDictionary<Possessive> possessives = [] {
        Grammar::FastStringDictionary<Possessive> table;
        table.Add("my", Possessive::My);
        table.Add("your", Possessive::Your);
        table.Add("his", Possessive::His);
        table.Add("her", Possessive::Her);
        table.Add("its", Possessive::Its);
        table.Add("their", Possessive::Their);
        return table;
    }();
    return possessives;
}

void TargetWord::RegisterLabel(std::string_view label) {
    WW_ASSERT_MAIN_THREAD("TargetWord::RegisterLabel");
    const std::u16string key = Detail::Key(label);
    int32_t words = 1;
    for (const char16_t unit : key) words += Engine::Unicode::IsWhiteSpace(unit) ? 1 : 0;
    Labels().Add(key);
    // The bound only grows: "red ball" sets it to 2, and "ball" registered afterwards leaves it
    // there.
    if (int32_t& most = TargetTables().labelMaxWords; words > most) most = words;
}

void TargetWord::RegisterSpecifier(std::string_view specifier) {
    WW_ASSERT_MAIN_THREAD("TargetWord::RegisterSpecifier");
    Specifiers().Add(Detail::Key(specifier));
}

bool TargetWord::TryGetDemonstrative(std::u16string_view word, Demonstrative& demonstrative) {
    return Demonstratives().TryGetValue(word, demonstrative);
}

bool TargetWord::TryGetPossessive(std::u16string_view word, Possessive& possessive) {
    return Possessives().TryGetValue(word, possessive);
}

bool TargetWord::IsLabel(std::u16string_view text) { return Labels().ContainsKey(text); }
bool TargetWord::IsSpecifier(std::u16string_view text) { return Specifiers().ContainsKey(text); }

// Tries label lengths m from k down. With the label "ball" and the specifiers "big" and "red",
// "the big red ball" has k = 4 and matches at m = 1: "the" is the lead word (s = 1), words 1 and 2
// are specifiers, and labelWords becomes 1.
bool TargetWord::TryMatch(const Grammar::SplitUtterance& words, int32_t k, int32_t& labelWords) {
    Demonstrative demonstrative{};
    if (k == 1 && TryGetDemonstrative(words[0], demonstrative)) {
        // "the", "a" and "an" need a label after them.
        labelWords = 0;
        return demonstrative != Demonstrative::The && demonstrative != Demonstrative::A;
    }
    const int32_t most = LabelMaxWords();
    for (int32_t m = k; m >= 1; --m) {
        // No label is longer than this, so no text is built for such lengths. Without labels the
        // bound is 0 and every length is skipped.
        if (m > most) continue;
        if (!IsLabel(Detail::WordsText(words, k - m, m))) continue;
        if (m == k) {
            labelWords = m;
            return true;
        }
        Possessive possessive{};
        // Only the first word may be a lead word; the others before the label must be specifiers.
        // In "my hat" s equals k - m, so nothing is left to check.
        const int32_t s = TryGetDemonstrative(words[0], demonstrative) || TryGetPossessive(words[0], possessive) ? 1 : 0;
        bool specifiers = true;
        for (int32_t i = s; i < k - m && specifiers; ++i) specifiers = IsSpecifier(words[i]);
        if (specifiers) {
            labelWords = m;
            return true;
        }
    }
    return false;
}

// One utterance can give several matches. With the label "ball", "this ball" gives 2 words with 1
// label word, then 1 word with 0 for "this" alone.
void TargetWord::GetMatches(const Grammar::SplitUtterance& words, Grammar::SpanList<Grammar::Match>& matches) const {
    for (int32_t k = words.WordCount(); k >= 1; --k) {
        int32_t labelWords = 0;
        if (TryMatch(words, k, labelWords))
            matches.Add(Grammar::Match(static_cast<uint8_t>(k), static_cast<uint8_t>(labelWords)));
    }
}

void TargetWord::AddComponents(const Grammar::SplitUtterance& words, Grammar::Intent& intent, Grammar::Match match) const {
    const int32_t count = words.WordCount();
    const int32_t m = match.ExtraData;
    // Keeps count - m below from going negative.
    if (count == 0 || m > count) return;
    int32_t s = 0;
    // When the label fills the phrase, its first word belongs to the label and is not read as a
    // lead word.
    if (m < count) {
        Demonstrative demonstrative{};
        Possessive possessive{};
        if (TryGetDemonstrative(words[0], demonstrative)) {
            intent.Set(DemonstrativeComponent{demonstrative});
            // A lone demonstrative has no label, and going on would write an empty one.
            if (count == 1) return;
            s = 1;
        } else if (TryGetPossessive(words[0], possessive)) {
            intent.Set(PossessiveComponent{possessive});
            s = 1;
        }
    }
    intent.Set(TargetLabelComponent{Detail::Utf8(Detail::WordsText(words, count - m, m))});
    for (int32_t i = s; i < count - m; ++i) intent.AddToList(TargetSpecifierComponent{Detail::Utf8(words[i])});
}

bool TargetWord::Equals(const Grammar::UtteranceWord* other) const { return dynamic_cast<const TargetWord*>(other) != nullptr; }

// Mirrors TryMatch: a bare demonstrative, or an optional lead word, any number of specifiers and a
// label. In JSGF <VOID> can never be spoken, so until the labels are filled in only the bare
// demonstratives can be recognised.
std::string TargetWord::ToJsgf(Grammar::JsgfBuilder& builder) const {
    // The labels and specifiers are filled in by the recogniser with the live words.
    const std::string labels = builder.Rule("TargetLabel", "<VOID>");
    const std::string specifiers = builder.Rule("TargetSpecifier", "<VOID>");
    return builder.Rule(std::string(ShortTypeName()),
                        "this | that | these | those | it | him | her | them | "
                        "[the | a | an | this | that | these | those | my | your | his | her | its | their] " +
                            specifiers + "* " + labels);
}

} // namespace Verrin::WildWeave::Voice::Intents
