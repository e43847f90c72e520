#include "game/voice/suggestions/VoiceSuggestionCollection.h"

#include <cctype>
#include <charconv>

#include "engine/base/Exceptions.h"
#include "packages/common/collections/CollectionPools.h"

namespace Verrin::WildWeave::Voice {

namespace {

bool IsAllWhitespace(const std::string& text) {
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

void FlushPending(std::string& pending, std::vector<WordPtr>& words, bool keepWhitespace) {
    if (pending.empty()) return;
    if (keepWhitespace || !IsAllWhitespace(pending)) words.push_back(std::make_shared<ConstantStringWord>(pending));
    pending.clear();
}

VoiceSuggestionPtr Parse(const SuggestionTemplate& entry, uint32_t id, float weight, std::string& pending) {
    std::vector<WordPtr>* words = nullptr;
    auto scoped = Common::ListPool<WordPtr>::Get(words);
    const std::string& format = entry.Format;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '{') {
            pending.push_back(format[i]);
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string::npos) throw Engine::FormatException("A suggestion's hole has no '}': " + format);
        int32_t index = -1;
        const auto [end, error] = std::from_chars(format.data() + i + 1, format.data() + close, index);
        if (error != std::errc() || end != format.data() + close || index < 0 ||
            index >= static_cast<int32_t>(entry.Arguments.size()))
            throw Engine::FormatException("A suggestion's hole names no argument: " + format);
        const SuggestionTemplate::Argument& argument = entry.Arguments[static_cast<std::size_t>(index)];
        if (const WordPtr* word = std::get_if<WordPtr>(&argument)) {
            FlushPending(pending, *words, false);
            words->push_back(*word);
        } else {
            pending += std::get<std::string>(argument);
        }
        i = close;
    }
    FlushPending(pending, *words, true);
    return std::make_shared<VoiceSuggestion>(std::vector<WordPtr>(words->begin(), words->end()), id, weight);
}

} // namespace

const std::vector<VoiceSuggestionPtr>& VoiceSuggestionCollection::Suggestions() {
    if (!_built) {
        _suggestions = GetVoiceSuggestions();
        _built = true;
    }
    return _suggestions;
}

const VoiceSuggestionPtr& VoiceSuggestionCollection::GetVoiceSuggestion(int32_t index) {
    const std::vector<VoiceSuggestionPtr>& suggestions = Suggestions();
    if (index < 0 || index >= static_cast<int32_t>(suggestions.size())) throw Engine::ArgumentOutOfRangeException("index");
    return suggestions[static_cast<std::size_t>(index)];
}

float BaseVoiceSuggestionCollection::ComputeWeightForContext(const SuggestionContext& context) {
    ContextWeightBuilder builder = ComputeWeight(context);
    BuildWeightForContext(builder);
    return builder.Value();
}

std::vector<VoiceSuggestionPtr> BaseVoiceSuggestionCollection::ParseTemplates(const std::vector<SuggestionTemplateEntry>& templates) {
    std::vector<VoiceSuggestionPtr> suggestions;
    std::string pending;
    for (const SuggestionTemplateEntry& entry : templates) {
        if (const auto* combined = std::get_if<CombinedSuggestions>(&entry)) {
            if (combined->Suggestions.empty()) continue;
            const uint32_t id = VoiceSuggestion::GetNextID();
            const float weight = 1.0f / static_cast<float>(combined->Suggestions.size());
            for (const SuggestionTemplate& member : combined->Suggestions) suggestions.push_back(Parse(member, id, weight, pending));
        } else {
            suggestions.push_back(Parse(std::get<SuggestionTemplate>(entry), VoiceSuggestion::GetNextID(), 1.0f, pending));
        }
    }
    return suggestions;
}

const WordPtr& BaseVoiceSuggestionCollection::target() {
    static const WordPtr word = std::make_shared<TargetVoiceSuggestionWord>();
    return word;
}
const WordPtr& BaseVoiceSuggestionCollection::relativeAmount() {
    static const WordPtr word = std::make_shared<AmountVoiceSuggestionWord>(AmountVoiceSuggestionWord::Type::Relative);
    return word;
}
const WordPtr& BaseVoiceSuggestionCollection::absoluteAmount() {
    static const WordPtr word = std::make_shared<AmountVoiceSuggestionWord>(AmountVoiceSuggestionWord::Type::Absolute);
    return word;
}
const WordPtr& BaseVoiceSuggestionCollection::verbAmount() {
    static const WordPtr word = std::make_shared<AmountVoiceSuggestionWord>(AmountVoiceSuggestionWord::Type::Verb);
    return word;
}

WordPtr BaseVoiceSuggestionCollection::optional(WordPtr word, float chance) {
    return std::make_shared<ChanceVoiceSuggestionWord>(std::move(word), chance);
}
WordPtr BaseVoiceSuggestionCollection::optional(std::string_view text, float chance) {
    return optional(std::make_shared<ConstantStringWord>(text), chance);
}
WordPtr BaseVoiceSuggestionCollection::either(std::initializer_list<std::string_view> words) {
    std::vector<WordPtr> list;
    for (const std::string_view word : words) list.push_back(std::make_shared<ConstantStringWord>(word));
    return either(std::move(list));
}
WordPtr BaseVoiceSuggestionCollection::either(std::vector<WordPtr> words) { return std::make_shared<VariationWord>(std::move(words)); }

} // namespace Verrin::WildWeave::Voice
