/*
 * Reads the intercom lines from JSON into a local list and hands it over only at the end, so a
 * refusal part way leaves the object's earlier lines untouched.
 */
#include "game/dungeon/IntercomAudioObject.h"

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "packages/common/assets/AssetRegistry.h"

namespace WildWeave {

namespace {

[[noreturn]] void Refuse(const IntercomAudioObject& intercom, const std::string& what) {
    throw Engine::ArgumentException("The intercom lines '" + intercom.name() + "' " + what + ".");
}

// A missing field, a null and an empty key all give an empty handle. Anything else must be a
// string that names a loaded asset, or the whole read is refused with the field and entry index in
// the message.
Engine::Handle<Verrin::Audio::AudioAsset> ReadLine(const nlohmann::json& entry, const char* field, std::size_t index,
                                                    const IntercomAudioObject& intercom) {
    const auto it = entry.find(field);
    if (it == entry.end() || it->is_null()) return {};
    const std::string where = std::string(field) + " of entry " + std::to_string(index);
    if (!it->is_string()) Refuse(intercom, "give " + where + " as a sound asset key or null");
    const std::string& key = it->get_ref<const std::string&>();
    if (key.empty()) return {};
    auto* asset = Verrin::Common::AssetRegistry::Find<Verrin::Audio::AudioAsset>(key);
    if (asset == nullptr) Refuse(intercom, "name no loaded sound asset ('" + key + "') as " + where);
    return Engine::Handle<Verrin::Audio::AudioAsset>(asset);
}

} // namespace

void from_json(const nlohmann::json& json, IntercomAudioObject& intercom) {
    // A missing or null list leaves this empty, and the setter below then clears any lines the
    // object had.
    std::vector<IntercomLevelAudio> levelAudios;
    if (const auto it = json.find("_intercomLevelAudios"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) Refuse(intercom, "give _intercomLevelAudios as a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& entry = (*it)[i];
            if (!entry.is_object()) Refuse(intercom, "give entry " + std::to_string(i) + " as an object");
            // An entry with neither line is still added, so positions keep matching the levels.
            // Braces evaluate left to right, so a bad start line is reported before a bad end
            // line.
            levelAudios.push_back({ReadLine(entry, "StartAudioAsset", i, intercom), ReadLine(entry, "EndAudioAsset", i, intercom)});
        }
    }
    intercom.SetIntercomLevelAudios(std::move(levelAudios));
}

} // namespace WildWeave
