/*
 * Turns a JSON haptic pattern into a list of events, kept in the order of the text. A malformed
 * structure ends the parse with a FormatException, so no partial pattern is returned. Entries
 * without an event and events of an unknown type are skipped instead.
 */
#include "packages/input-phone/HapticPatternText.h"

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"

namespace Verrin::Input::HapticPatternText {

namespace {

// A missing key gives the fallback, but a key that holds anything other than a number, null
// included, is an error.
float Number(const nlohmann::json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw Engine::FormatException(std::string("Haptic pattern: \"") + key + "\" is not a number.");
    return it->get<float>();
}

} // namespace

Engine::HapticPattern Parse(std::string_view text) {
    // The last argument turns off the parser's own exceptions, so bad text comes back as a
    // discarded value and is reported as a FormatException.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) throw Engine::FormatException("Haptic pattern: the text is not valid JSON.");
    if (!root.is_object() || !root.contains("Pattern") || !root["Pattern"].is_array())
        throw Engine::FormatException("Haptic pattern: a \"Pattern\" array is missing.");

    Engine::HapticPattern pattern;
    for (const nlohmann::json& entry : root["Pattern"]) {
        if (!entry.is_object()) throw Engine::FormatException("Haptic pattern: an entry is not an object.");
        auto found = entry.find("Event");
        if (found == entry.end()) continue;
        const nlohmann::json& event = *found;
        if (!event.is_object() || !event.contains("EventType") || !event["EventType"].is_string())
            throw Engine::FormatException("Haptic pattern: an event has no \"EventType\".");
        const std::string type = event["EventType"].get<std::string>();
        Engine::HapticEvent parsed;
        // Other types are skipped before their numbers are read, so a bad value inside one raises
        // no error.
        if (type == "HapticTransient")
            parsed.type = Engine::HapticEventType::Transient;
        else if (type == "HapticContinuous")
            parsed.type = Engine::HapticEventType::Continuous;
        else
            continue;
        parsed.time = Number(event, "Time", 0.0f);
        // An EventDuration on a transient is neither used nor checked.
        parsed.duration = parsed.type == Engine::HapticEventType::Continuous ? Number(event, "EventDuration", 0.0f) : 0.0f;
        // These stay in force for whatever the parameters leave out: a lone sharpness of 0.8 gives
        // intensity 1 and sharpness 0.8.
        parsed.intensity = 1.0f;
        parsed.sharpness = 0.5f;
        if (auto parameters = event.find("EventParameters"); parameters != event.end()) {
            if (!parameters->is_array()) throw Engine::FormatException("Haptic pattern: \"EventParameters\" is not an array.");
            for (const nlohmann::json& parameter : *parameters) {
                if (!parameter.is_object() || !parameter.contains("ParameterID") || !parameter["ParameterID"].is_string())
                    throw Engine::FormatException("Haptic pattern: a parameter has no \"ParameterID\".");
                const std::string id = parameter["ParameterID"].get<std::string>();
                // The current value serves as the fallback, so a parameter without a value changes
                // nothing. If an id is repeated the last value wins, and other ids are ignored.
                if (id == "HapticIntensity")
                    parsed.intensity = Number(parameter, "ParameterValue", parsed.intensity);
                else if (id == "HapticSharpness")
                    parsed.sharpness = Number(parameter, "ParameterValue", parsed.sharpness);
            }
        }
        pattern.events.push_back(parsed);
    }
    return pattern;
}

} // namespace Verrin::Input::HapticPatternText
