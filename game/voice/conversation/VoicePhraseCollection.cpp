/*
 * Fills a phrase collection from JSON, one entry at a time. Each entry gets a readable position
 * that the helpers put into their error text, and the first bad value ends the whole read through
 * Refuse.
 */
#include "game/voice/conversation/VoicePhraseCollection.h"

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "packages/common/assets/AssetRegistry.h"

namespace Verrin::WildWeave::Voice {

namespace {

// Never returns, which lets the callers use a value straight after its check without an else
// branch.
[[noreturn]] void Refuse(const VoicePhraseCollection& collection, const std::string& what) {
    throw Engine::ArgumentException("The voice phrases '" + collection.name() + "' " + what + ".");
}

std::string ReadText(const nlohmann::json& value, const std::string& where, const VoicePhraseCollection& collection) {
    if (!value.is_string()) Refuse(collection, "give " + where + " as text");
    return value.get<std::string>();
}

// A missing, null or empty key gives an empty handle and is no error. Any other key must already
// be in the registry, so the sounds have to be loaded before the phrases that name them.
Engine::Handle<::Verrin::Audio::AudioAsset> ReadResponse(const nlohmann::json& phrase, const std::string& where,
                                                          const VoicePhraseCollection& collection) {
    const auto it = phrase.find("Response");
    if (it == phrase.end() || it->is_null()) return {};
    if (!it->is_string()) Refuse(collection, "give the Response of " + where + " as a sound asset key or null");
    const std::string& key = it->get_ref<const std::string&>();
    if (key.empty()) return {};
    auto* asset = ::Verrin::Common::AssetRegistry::Find<::Verrin::Audio::AudioAsset>(key);
    if (asset == nullptr) Refuse(collection, "name no loaded sound asset ('" + key + "') as the Response of " + where);
    return Engine::Handle<::Verrin::Audio::AudioAsset>(asset);
}

} // namespace

void from_json(const nlohmann::json& json, VoicePhraseCollection& collection) {
    std::vector<VoicePhrase> phrases;
    // A missing or null list is accepted and leaves the collection with no phrases.
    if (const auto it = json.find("VoicePhrases"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) Refuse(collection, "give VoicePhrases as a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& entry = (*it)[i];
            // Counted from zero: the third entry of the list is reported as "phrase 2".
            const std::string where = "phrase " + std::to_string(i);
            if (!entry.is_object()) Refuse(collection, "give " + where + " as an object");
            VoicePhrase phrase;
            // Id and Alternatives may be left out or null and then stay empty, but a null inside
            // the Alternatives list is refused, because ReadText accepts only strings.
            if (const auto id = entry.find("Id"); id != entry.end() && !id->is_null())
                phrase.Id = ReadText(*id, "the Id of " + where, collection);
            if (const auto alternatives = entry.find("Alternatives"); alternatives != entry.end() && !alternatives->is_null()) {
                if (!alternatives->is_array()) Refuse(collection, "give the Alternatives of " + where + " as a list");
                for (const nlohmann::json& alternative : *alternatives)
                    phrase.Alternatives.push_back(ReadText(alternative, "every alternative of " + where, collection));
            }
            phrase.Response = ReadResponse(entry, where, collection);
            phrases.push_back(std::move(phrase));
        }
    }
    // Assigned only after every entry was read, so a refusal halfway leaves the collection's
    // earlier phrases untouched.
    collection.VoicePhrases = std::move(phrases);
}

} // namespace Verrin::WildWeave::Voice
