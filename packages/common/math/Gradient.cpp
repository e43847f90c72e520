/*
 * Converts gradients to and from JSON through the two free functions that nlohmann::json finds by
 * argument-dependent lookup. Both directions must agree on the key names.
 */
#include "packages/common/math/Gradient.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Verrin::Common {

namespace {

nlohmann::json ColorToJson(const Engine::Color& c) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }

// Every channel is required: at() throws when one is missing, unlike the optional top-level
// fields.
Engine::Color ColorFromJson(const nlohmann::json& json) {
    return {json.at("r").get<float>(), json.at("g").get<float>(), json.at("b").get<float>(), json.at("a").get<float>()};
}

} // namespace

void to_json(nlohmann::json& json, const Gradient& gradient) {
    nlohmann::json colorKeys = nlohmann::json::array();
    for (const GradientColorKey& key : gradient.colorKeys) colorKeys.push_back({{"color", ColorToJson(key.color)}, {"time", key.time}});
    nlohmann::json alphaKeys = nlohmann::json::array();
    for (const GradientAlphaKey& key : gradient.alphaKeys) alphaKeys.push_back({{"alpha", key.alpha}, {"time", key.time}});
    json = nlohmann::json::object();
    json["colorKeys"] = std::move(colorKeys);
    json["alphaKeys"] = std::move(alphaKeys);
    // Written as its number, so renumbering GradientMode would change the meaning of stored data.
    json["mode"] = static_cast<int32_t>(gradient.mode);
}

void from_json(const nlohmann::json& json, Gradient& gradient) {
    // Works on a copy that is moved into place last, so an exception from a malformed key leaves
    // the caller's gradient untouched.
    Gradient read = gradient;
    if (auto it = json.find("colorKeys"); it != json.end()) {
        // A list that is present replaces the old keys rather than adding to them; an empty array
        // leaves none.
        read.colorKeys.clear();
        // get_ref throws unless the field is an array, whereas looping over the json value itself
        // would accept null as empty.
        for (const nlohmann::json& key : it->get_ref<const nlohmann::json::array_t&>())
            read.colorKeys.push_back({ColorFromJson(key.at("color")), key.at("time").get<float>()});
    }
    if (auto it = json.find("alphaKeys"); it != json.end()) {
        read.alphaKeys.clear();
        for (const nlohmann::json& key : it->get_ref<const nlohmann::json::array_t&>())
            read.alphaKeys.push_back({key.at("alpha").get<float>(), key.at("time").get<float>()});
    }
    if (auto it = json.find("mode"); it != json.end()) read.mode = static_cast<GradientMode>(it->get<int32_t>());
    gradient = std::move(read);
}

} // namespace Verrin::Common
