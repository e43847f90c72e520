#pragma once
// The words of a voice suggestion. A word produces its text from the entity the suggestion is about
// and an iteration number, so one word can show different variants over time; Chance is the
// probability that the word is shown at all. Iterations may be negative: every index is taken with a
// non-negative modulo. Main thread only (the target word reseeds the engine's generator in a scope).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Voice {

// The entity a suggestion is about: an object, the user's entity or Entity::World for general hints.
struct SuggestionContext {
    ::Verrin::Entities::Entity Entity;
};

class VoiceSuggestionWord {
public:
    virtual ~VoiceSuggestionWord() = default;

    // Whether GenerateVariant can yield more than one text.
    virtual bool HasVariations() const = 0;
    virtual std::string GenerateVariant(const SuggestionContext& context, int32_t iteration) const = 0;

    float Chance = 1.0f;

protected:
    VoiceSuggestionWord() = default;
    VoiceSuggestionWord(const VoiceSuggestionWord&) = default;
    VoiceSuggestionWord& operator=(const VoiceSuggestionWord&) = default;
};

using WordPtr = std::shared_ptr<const VoiceSuggestionWord>;

// Appends a word with a single space before it, unless the text is empty or already ends in whitespace.
void AppendSuggestionWord(std::string& text, std::string_view word);

class ConstantStringWord final : public VoiceSuggestionWord {
public:
    // Trims exactly one leading and one trailing space, if present.
    explicit ConstantStringWord(std::string_view word);
    bool HasVariations() const override { return false; }
    std::string GenerateVariant(const SuggestionContext&, int32_t) const override { return _word; }
    const std::string& Text() const noexcept { return _word; }

private:
    std::string _word;
};

// With n words, iteration i shows word i mod n called with i / n (toward zero): nested variation words
// count like the digits of a mixed-radix counter.
class VariationWord final : public VoiceSuggestionWord {
public:
    explicit VariationWord(std::vector<WordPtr> words) : _words(std::move(words)) {}
    bool HasVariations() const override { return _words.size() > 1; }
    std::string GenerateVariant(const SuggestionContext& context, int32_t iteration) const override;

private:
    std::vector<WordPtr> _words;
};

// An optional word: the inner word with a chance of its own.
class ChanceVoiceSuggestionWord final : public VoiceSuggestionWord {
public:
    ChanceVoiceSuggestionWord(WordPtr word, float chance) : _word(std::move(word)) { Chance = chance; }
    bool HasVariations() const override { return _word->HasVariations(); }
    std::string GenerateVariant(const SuggestionContext& context, int32_t iteration) const override {
        return _word->GenerateVariant(context, iteration);
    }

private:
    WordPtr _word;
};

class AmountVoiceSuggestionWord final : public VoiceSuggestionWord {
public:
    enum class Type : int32_t { Absolute = 0, Relative = 1, Verb = 2 };

    explicit AmountVoiceSuggestionWord(Type type) : _type(type) {}
    bool HasVariations() const override { return true; }
    // ArgumentOutOfRangeException for a type outside the three.
    std::string GenerateVariant(const SuggestionContext& context, int32_t iteration) const override;

    // Before an adjective, before a comparative, before a lessening word or after a verb.
    static std::span<const std::string_view> Modifiers(Type type);

private:
    Type _type;
};

// "me" for an entity with an enabled UserComponent; otherwise, seeded by the iteration, "this" or
// "that", half the time followed by a label of weight 0.9 or more (and sometimes a specifier before it).
class TargetVoiceSuggestionWord final : public VoiceSuggestionWord {
public:
    static constexpr std::string_view User = "me";
    static constexpr std::string_view Demonstratives[] = {"this", "that"};

    bool HasVariations() const override { return true; }
    std::string GenerateVariant(const SuggestionContext& context, int32_t iteration) const override;
};

// The number of leading entries whose weight is at least 0.9; counting stops at the first lower one.
template <class List>
int32_t CountLeadingStrongWords(const List& words) {
    int32_t count = 0;
    for (const auto& entry : words) {
        if (entry._weight < 0.9f) break;
        ++count;
    }
    return count;
}

} // namespace Verrin::WildWeave::Voice
