/*
 * Reads a JSON word list from disk, checks its shape and each value, and returns it as a shared
 * word collection. Bad input ends in an exception, not in a partial list.
 */
#include "game/voice/intents/SentimentWords.h"

#include <fstream>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"

namespace Verrin::WildWeave::Voice::Intents {

std::shared_ptr<Common::WordCollection> LoadSentimentWords(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) throw Engine::FileNotFoundException("The sentiment word list " + path.string() + " cannot be read.");
    const std::string where = "The sentiment word list " + path.string();
    nlohmann::json json;
    try {
        // Syntax errors leave as the engine's FormatException, so the message can name the file.
        json = nlohmann::json::parse(file);
    } catch (const nlohmann::json::exception& error) {
        throw Engine::FormatException(where + " is no JSON: " + error.what());
    }
    if (!json.is_object() || !json.contains("words") || !json.at("words").is_object())
        throw Engine::FormatException(where + " has no \"words\" object.");
    std::unordered_map<std::string, int8_t> words;
    for (const auto& [word, value] : json.at("words").items()) {
        // The type test must come first: get on a text value would throw the JSON library's own
        // exception. 128 is refused because it does not fit an int8_t.
        if (!value.is_number_integer() || value.get<int64_t>() < -128 || value.get<int64_t>() > 127)
            throw Engine::FormatException(where + " gives \"" + word + "\" a value that is no integer from -128 to 127.");
        words[word] = static_cast<int8_t>(value.get<int64_t>());
    }
    return std::make_shared<Common::WordCollection>(Common::WordCollection::FromDictionary(words));
}

} // namespace Verrin::WildWeave::Voice::Intents
