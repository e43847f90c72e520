/*
 * Produces the texts of the words that make up a voice suggestion. Variants are picked by taking
 * the iteration modulo the number of choices, so a given iteration leads to the same variant
 * again; the target word also draws random numbers, but from a generator seeded with the
 * iteration. AppendSuggestionWord does the spacing when the target word joins several parts.
 */
#include "game/voice/suggestions/VoiceSuggestionWords.h"

#include <cctype>

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "packages/common/math/RandomScope.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/voice/LabelsComponent.h"

namespace Verrin::WildWeave::Voice {

using Common::VerrinMath;

void AppendSuggestionWord(std::string& text, std::string_view word) {
    // The cast is required because isspace is undefined for negative char values, which bytes
    // outside ASCII can have.
    if (!text.empty() && !std::isspace(static_cast<unsigned char>(text.back()))) text.push_back(' ');
    text.append(word);
}

ConstantStringWord::ConstantStringWord(std::string_view word) {
    if (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    // Emptiness is tested again because a lone space is already used up by the first trim.
    if (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    _word = std::string(word);
}

std::string VariationWord::GenerateVariant(const SuggestionContext& context, int32_t iteration) const {
    const int32_t n = static_cast<int32_t>(_words.size());
    if (n == 0) return {};
    // With two words, iteration 5 shows word 1 and passes 2 on, while iteration -3 also shows word
    // 1 and passes -1 on.
    return _words[static_cast<std::size_t>(VerrinMath::Mod(iteration, n))]->GenerateVariant(context, iteration / n);
}

namespace {
constexpr std::string_view AbsoluteModifiers[] = {"very", "really", "a little", "ridiculously", "super", "a bit"};
constexpr std::string_view RelativeModifiers[] = {"a lot", "a little", "ridiculously", "a bit", "way", "much"};
constexpr std::string_view VerbModifiers[] = {"a lot", "a little", "a bit"};
} // namespace

std::span<const std::string_view> AmountVoiceSuggestionWord::Modifiers(Type type) {
    switch (type) {
    case Type::Absolute: return AbsoluteModifiers;
    case Type::Relative: return RelativeModifiers;
    case Type::Verb: return VerbModifiers;
    }
    // Reached when an integer outside the enum was cast to Type.
    throw Engine::ArgumentOutOfRangeException("_type");
}

std::string AmountVoiceSuggestionWord::GenerateVariant(const SuggestionContext&, int32_t iteration) const {
    const std::span<const std::string_view> words = Modifiers(_type);
    return std::string(words[static_cast<std::size_t>(VerrinMath::Mod(iteration, static_cast<int32_t>(words.size())))]);
}

std::string TargetVoiceSuggestionWord::GenerateVariant(const SuggestionContext& context, int32_t iteration) const {
    const ::Verrin::Entities::Entity entity = context.Entity;
    if (entity.Has<::Verrin::Entities::Components::UserComponent>()) return std::string(User);
    // Seeding before the draws below makes the text repeatable: the same iteration and labels give
    // the same result.
    Common::RandomScope scope = Common::RandomScope::New(iteration);
    std::string text(Demonstratives[VerrinMath::Mod(iteration, 2)]);
    bool exists = false;
    const auto& labels = entity.TryGetByRef<::Verrin::Voice::LabelsComponent>(exists);
    if (!exists) return text;
    const float u1 = Engine::Random::value();
    // Counting stops at the first weight under 0.9, so strong labels must come first: weights 1.0,
    // 0.5, 0.95 count as one.
    const int32_t b = CountLeadingStrongWords(labels.Labels);
    // An entity with a strong label and a strong specifier shows the label in about half of the
    // iterations and the specifier in about 0.5 * 0.4 = 0.2 of them. A specifier never appears
    // without a label.
    if (u1 < 0.5f && b >= 1) {
        const float u2 = Engine::Random::value();
        const int32_t f = CountLeadingStrongWords(labels.Specifiers);
        if (u2 < 0.4f && f >= 1)
            AppendSuggestionWord(text, labels.Specifiers[static_cast<std::size_t>(VerrinMath::Mod(iteration, f))]._item);
        AppendSuggestionWord(text, labels.Labels[static_cast<std::size_t>(VerrinMath::Mod(iteration, b))]._item);
    }
    return text;
}

} // namespace Verrin::WildWeave::Voice
