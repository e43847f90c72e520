#pragma once
// Suggestion collections: each holds suggestions written as templates and says how much they fit an
// entity (0 when they do not apply). A collection parses its templates into suggestions once, on the
// first use of Count or GetVoiceSuggestion, and keeps them for its life.
//
// A template is a format text with numbered holes "{0}", "{1}" ... and its arguments: a word object
// takes a word of its own; any other argument is text merged into the constant words around it.
// Spaces around a hole are trimmed from the constant words (one each side) or dropped when they are
// all a constant word would hold. A combined template groups templates under one id, each weighing
// 1/n. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/voice/suggestions/ContextWeightBuilder.h"
#include "game/voice/suggestions/VoiceSuggestion.h"
#include "game/voice/suggestions/VoiceSuggestionTemplatesAsset.h"

namespace Verrin::WildWeave::Voice {

struct SuggestionTemplate {
    using Argument = std::variant<WordPtr, std::string>;
    std::string Format;
    std::vector<Argument> Arguments;
};

struct CombinedSuggestions {
    std::vector<SuggestionTemplate> Suggestions;
};

using SuggestionTemplateEntry = std::variant<SuggestionTemplate, CombinedSuggestions>;

class IVoiceSuggestionCollection {
public:
    virtual ~IVoiceSuggestionCollection() = default;
    virtual int32_t Count() = 0;
    virtual const VoiceSuggestionPtr& GetVoiceSuggestion(int32_t index) = 0;
    virtual float ComputeWeightForContext(const SuggestionContext& context) = 0;

protected:
    IVoiceSuggestionCollection() = default;
    IVoiceSuggestionCollection(const IVoiceSuggestionCollection&) = default;
    IVoiceSuggestionCollection& operator=(const IVoiceSuggestionCollection&) = default;
};

class VoiceSuggestionCollection : public IVoiceSuggestionCollection {
public:
    int32_t Count() override { return static_cast<int32_t>(Suggestions().size()); }
    // ArgumentOutOfRangeException outside the suggestions.
    const VoiceSuggestionPtr& GetVoiceSuggestion(int32_t index) override;

protected:
    virtual std::vector<VoiceSuggestionPtr> GetVoiceSuggestions() = 0;

private:
    const std::vector<VoiceSuggestionPtr>& Suggestions();

    std::vector<VoiceSuggestionPtr> _suggestions;
    bool _built = false;
};

class BaseVoiceSuggestionCollection : public VoiceSuggestionCollection {
public:
    float ComputeWeightForContext(const SuggestionContext& context) override;

    // Parses templates in order; every template (or combined group) takes the next id of the run.
    static std::vector<VoiceSuggestionPtr> ParseTemplates(const std::vector<SuggestionTemplateEntry>& templates);

    // The templates of authored data, with the words they name taken from NamedWord.
    std::vector<SuggestionTemplateEntry> FromData(const VoiceSuggestionTemplatesAsset& asset);

protected:
    std::vector<VoiceSuggestionPtr> GetVoiceSuggestions() override { return ParseTemplates(BuildSuggestions()); }

    virtual void BuildWeightForContext(ContextWeightBuilder& builder) = 0;
    // By default the templates of the loaded VoiceSuggestionTemplatesAsset named CollectionName();
    // none (and an error in the log) when no such asset is loaded.
    virtual std::vector<SuggestionTemplateEntry> BuildSuggestions();
    // The name of the collection's templates asset.
    virtual std::string_view CollectionName() const { return {}; }
    // A word the templates name: "target", "rel?", "abs?", "verb?"; a collection adds its own.
    // ArgumentException for any other name.
    virtual WordPtr NamedWord(std::string_view name);

    static ContextWeightBuilder ComputeWeight(const SuggestionContext& context) { return ContextWeightBuilder(context); }

    // The word objects every collection shares.
    static const WordPtr& target();
    static const WordPtr& relativeAmount();
    static const WordPtr& absoluteAmount();
    static const WordPtr& verbAmount();

    static WordPtr optional(WordPtr word, float chance);
    static WordPtr optional(std::string_view text, float chance);
    static WordPtr either(std::initializer_list<std::string_view> words);
    static WordPtr either(std::vector<WordPtr> words);
    static SuggestionTemplateEntry combine(std::vector<SuggestionTemplate> templates) {
        return CombinedSuggestions{std::move(templates)};
    }
};

} // namespace Verrin::WildWeave::Voice
