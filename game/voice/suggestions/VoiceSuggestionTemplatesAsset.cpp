/*
 * Reads a suggestion template asset from JSON: from_json walks the entries, ReadTemplate reads one
 * format with its arguments, and ReadArgument decides the kind of each argument. Missing required
 * keys and wrong types surface as exceptions from the JSON library, which nothing here catches.
 */
#include "game/voice/suggestions/VoiceSuggestionTemplatesAsset.h"

#include <nlohmann/json.hpp>

namespace Verrin::WildWeave::Voice {

namespace {

// The keys are tried in the order word, optional, either, so an object with both "word" and
// "optional" is read as a word. Whatever matches none of them, a number for instance, reaches the
// at call and throws.
SuggestionArgumentData ReadArgument(const nlohmann::json& json) {
    SuggestionArgumentData argument;
    if (json.is_string()) {
        argument.Text = json.get<std::string>();
        return argument;
    }
    if (const auto word = json.find("word"); word != json.end()) {
        argument.Kind = SuggestionArgumentData::Kind::Word;
        argument.Text = word->get<std::string>();
    } else if (const auto optional = json.find("optional"); optional != json.end()) {
        argument.Kind = SuggestionArgumentData::Kind::Optional;
        argument.Text = optional->get<std::string>();
    } else {
        argument.Kind = SuggestionArgumentData::Kind::Either;
        argument.Words = json.at("either").get<std::vector<std::string>>();
    }
    return argument;
}

SuggestionTemplateData ReadTemplate(const nlohmann::json& json) {
    SuggestionTemplateData data;
    data.Format = json.at("format").get<std::string>();
    // Arguments may be left out, which gives an empty list; the format may not.
    for (const auto& argument : json.value("arguments", nlohmann::json::array())) data.Arguments.push_back(ReadArgument(argument));
    return data;
}

} // namespace

void from_json(const nlohmann::json& json, VoiceSuggestionTemplatesAsset& asset) {
    // Reading into an asset that already has templates replaces them rather than adding to them.
    asset._templates.clear();
    for (const auto& entry : json.at("_templates")) {
        SuggestionTemplateEntryData data;
        if (const auto combined = entry.find("combined"); combined != entry.end()) {
            // The flag follows the key, not the number of members, so a group of one still counts
            // as combined.
            data.Combined = true;
            for (const auto& member : *combined) data.Members.push_back(ReadTemplate(member));
        } else {
            data.Members.push_back(ReadTemplate(entry));
        }
        asset._templates.push_back(std::move(data));
    }
}

} // namespace Verrin::WildWeave::Voice
