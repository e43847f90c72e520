/*
 * Turns authored template data into suggestions and serves them by index. The first request runs
 * BuildSuggestions, FromData, ParseTemplates and Parse in turn, and the result is cached; weights
 * are computed afresh for each context and leave that cache alone. Subclasses steer the work
 * through CollectionName, NamedWord and BuildWeightForContext. Building calls virtual methods, so
 * it has to wait until the derived object is fully constructed.
 */
#include "game/voice/suggestions/VoiceSuggestionCollection.h"

#include <cctype>
#include <charconv>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/collections/CollectionPools.h"

namespace Verrin::WildWeave::Voice {

namespace {

// The cast to unsigned char is needed because std::isspace is undefined for negative values, which
// a plain char can hold for non-ASCII text.
bool IsAllWhitespace(const std::string& text) {
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// Ends the constant text gathered so far. The buffer is cleared even when a blank run is dropped,
// so the space between two word holes does not leak into the next constant word.
void FlushPending(std::string& pending, std::vector<WordPtr>& words, bool keepWhitespace) {
    if (pending.empty()) return;
    if (keepWhitespace || !IsAllWhitespace(pending)) words.push_back(std::make_shared<ConstantStringWord>(pending));
    pending.clear();
}

// Scans the format once, gathering plain text in pending until a word hole ends it. With "make {0}
// {1}", a target word and the text "bigger", it yields three words: one from "make ", the target,
// and one from " bigger". The caller lends pending so its storage is reused; it must arrive empty,
// and the last flush leaves it empty again.
VoiceSuggestionPtr Parse(const SuggestionTemplate& entry, uint32_t id, float weight, std::string& pending) {
    std::vector<WordPtr>* words = nullptr;
    auto scoped = Common::ListPool<WordPtr>::Get(words);
    const std::string& format = entry.Format;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Only '{' is special: there is no escape for it, and a '}' outside a hole is ordinary
        // text.
        if (format[i] != '{') {
            pending.push_back(format[i]);
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string::npos) throw Engine::FormatException("A suggestion's hole has no '}': " + format);
        int32_t index = -1;
        const auto [end, error] = std::from_chars(format.data() + i + 1, format.data() + close, index);
        // The number must fill the whole hole. "{}" and "{ 0}" fail to parse, "{1x}" stops short
        // of the brace, and "{-1}" parses but is out of range.
        if (error != std::errc() || end != format.data() + close || index < 0 ||
            index >= static_cast<int32_t>(entry.Arguments.size()))
            throw Engine::FormatException("A suggestion's hole names no argument: " + format);
        const SuggestionTemplate::Argument& argument = entry.Arguments[static_cast<std::size_t>(index)];
        if (const WordPtr* word = std::get_if<WordPtr>(&argument)) {
            FlushPending(pending, *words, false);
            words->push_back(*word);
        } else {
            // Text arguments join the pending run without a flush, and are not scanned again, so
            // braces inside them stay literal.
            pending += std::get<std::string>(argument);
        }
        i = close;
    }
    // The tail is flushed with blanks kept, unlike the text before a word hole.
    FlushPending(pending, *words, true);
    // The words are copied out because the pooled list is only borrowed for this call.
    return std::make_shared<VoiceSuggestion>(std::vector<WordPtr>(words->begin(), words->end()), id, weight);
}

} // namespace

const std::vector<VoiceSuggestionPtr>& VoiceSuggestionCollection::Suggestions() {
    // A separate flag lets an empty result count as built. It is set after the build, so an
    // exception leaves the collection unbuilt and the next call tries again.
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

// Runs afresh on each call: the subclass applies its rules to the builder, and the value is read
// only afterwards.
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
            // An empty group is skipped before it takes an id or divides by its size.
            if (combined->Suggestions.empty()) continue;
            const uint32_t id = VoiceSuggestion::GetNextID();
            // A group of four gives each member 0.25, so the group as a whole weighs 1, the same
            // as a single template.
            const float weight = 1.0f / static_cast<float>(combined->Suggestions.size());
            for (const SuggestionTemplate& member : combined->Suggestions) suggestions.push_back(Parse(member, id, weight, pending));
        } else {
            suggestions.push_back(Parse(std::get<SuggestionTemplate>(entry), VoiceSuggestion::GetNextID(), 1.0f, pending));
        }
    }
    return suggestions;
}

std::vector<SuggestionTemplateEntry> BaseVoiceSuggestionCollection::BuildSuggestions() {
    const std::string_view name = CollectionName();
    const auto* asset = Common::AssetRegistry::Find<VoiceSuggestionTemplatesAsset>(name);
    // The empty list returned here is cached like any other, so the asset must be loaded before
    // the collection is first used.
    if (asset == nullptr) {
        Engine::Log::Error("The voice suggestion templates \"" + std::string(name) + "\" are not loaded.");
        return {};
    }
    return FromData(*asset);
}

std::vector<SuggestionTemplateEntry> BaseVoiceSuggestionCollection::FromData(const VoiceSuggestionTemplatesAsset& asset) {
    // Arguments are appended in authored order because the holes refer to them by position. The
    // lambda captures this so that NamedWord reaches the subclass's own words.
    const auto convert = [this](const SuggestionTemplateData& data) {
        SuggestionTemplate result{data.Format, {}};
        for (const SuggestionArgumentData& argument : data.Arguments) {
            switch (argument.Kind) {
            case SuggestionArgumentData::Kind::Text: result.Arguments.emplace_back(argument.Text); break;
            case SuggestionArgumentData::Kind::Word: result.Arguments.emplace_back(NamedWord(argument.Text)); break;
            case SuggestionArgumentData::Kind::Optional: result.Arguments.emplace_back(optional(argument.Text, 0.5f)); break;
            case SuggestionArgumentData::Kind::Either: {
                std::vector<WordPtr> words;
                for (const std::string& word : argument.Words) words.push_back(std::make_shared<ConstantStringWord>(word));
                result.Arguments.emplace_back(either(std::move(words)));
                break;
            }
            }
        }
        return result;
    };
    std::vector<SuggestionTemplateEntry> templates;
    for (const SuggestionTemplateEntryData& entry : asset._templates) {
        // Only a lone member not marked as combined becomes a plain template. Two or more members
        // form a group even without the mark, and an entry with none becomes an empty group that
        // ParseTemplates skips.
        if (!entry.Combined && entry.Members.size() == 1) {
            templates.emplace_back(convert(entry.Members.front()));
            continue;
        }
        CombinedSuggestions combined;
        for (const SuggestionTemplateData& member : entry.Members) combined.Suggestions.push_back(convert(member));
        templates.emplace_back(std::move(combined));
    }
    return templates;
}

// The names ending in '?' wrap a shared word in a new half-chance word. Overrides test their own
// names first and pass the rest here, where an unknown one throws.
WordPtr BaseVoiceSuggestionCollection::NamedWord(std::string_view name) {
    if (name == "target") return target();
    if (name == "rel?") return optional(relativeAmount(), 0.5f);
    if (name == "abs?") return optional(absoluteAmount(), 0.5f);
    if (name == "verb?") return optional(verbAmount(), 0.5f);
    throw Engine::ArgumentException("The voice suggestion templates name no word \"" + std::string(name) + "\".", "name");
}

const WordPtr& BaseVoiceSuggestionCollection::target() {
    // Created on the first call and then shared by all collections, so no suggestion may treat
    // this word as its own.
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
