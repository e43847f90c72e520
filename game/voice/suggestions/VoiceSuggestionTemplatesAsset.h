#pragma once
// The templates of one suggestion collection as authored data, named after its collection:
//
//   {"type": "VoiceSuggestionTemplates", "name": "SizeVoiceSuggestions", "_templates": [
//     {"format": "Make {0} {1} {2}", "arguments": [{"word": "target"}, {"word": "rel?"}, {"either": ["bigger", "smaller"]}]},
//     {"combined": [{"format": ...}, ...]}]}
//
// An argument is a text (merged into the words around it), {"word": <name>} (a word the collection
// names: "target", "rel?", "abs?", "verb?" and the collection's own), {"optional": <text>} (shown half
// the time) or {"either": [<text>...]}. The collection turns them into words when it builds; a
// malformed entry fails the asset's read (the loader logs it and leaves the asset out).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace Verrin::WildWeave::Voice {

struct SuggestionArgumentData {
    enum class Kind { Text, Word, Optional, Either };
    Kind Kind = Kind::Text;
    std::string Text; // the text, the word's name or the optional text
    std::vector<std::string> Words; // Either
};

struct SuggestionTemplateData {
    std::string Format;
    std::vector<SuggestionArgumentData> Arguments;
};

// One template, or a combined group of several.
struct SuggestionTemplateEntryData {
    bool Combined = false;
    std::vector<SuggestionTemplateData> Members;
};

class VoiceSuggestionTemplatesAsset final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "VoiceSuggestionTemplates";
    explicit VoiceSuggestionTemplatesAsset(std::string name = "Voice Suggestion Templates") : Engine::Object(std::move(name)) {}

    std::vector<SuggestionTemplateEntryData> _templates;

    friend void from_json(const nlohmann::json& json, VoiceSuggestionTemplatesAsset& asset);
};

} // namespace Verrin::WildWeave::Voice
