/*
 * Reads a JSON description into a new InputActionAsset and hands it over only once all of it has
 * been accepted. Control schemes are read first because binding groups are checked against them;
 * then come the maps, each with its actions and their bindings. Helpers fetch lists and texts and
 * refuse a wrong shape with a message saying where it was found.
 */
#include "engine/input/InputActionDataAsset.h"

#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// Being noreturn, it can end a function that returns a value, as ActionType does.
[[noreturn]] void Refuse(const std::string& where, const std::string& why) {
    throw std::invalid_argument(where + ": " + why);
}

// A missing key reads as an empty list, but a key with any other type, null included, is refused.
// The empty list is static because a reference to it is returned.
const nlohmann::json& Array(const nlohmann::json& json, const char* key, const std::string& where) {
    static const nlohmann::json empty = nlohmann::json::array();
    const auto it = json.find(key);
    if (it == json.end()) return empty;
    if (!it->is_array()) Refuse(where, std::string("'") + key + "' must be a list");
    return *it;
}

// find gives end on a value that is not an object, so this also refuses a scheme, map or action of
// the wrong shape when its name is read.
std::string Text(const nlohmann::json& json, const char* key, const std::string& where) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) Refuse(where, std::string("'") + key + "' must be a text");
    return it->get<std::string>();
}

// Only a missing type falls back to Button; one that is not a string or not a known name is
// refused.
InputActionType ActionType(const nlohmann::json& json, const std::string& where) {
    const auto it = json.find("type");
    if (it == json.end()) return InputActionType::Button;
    const std::string type = it->is_string() ? it->get<std::string>() : std::string();
    if (type == "Button") return InputActionType::Button;
    if (type == "Value") return InputActionType::Value;
    if (type == "PassThrough") return InputActionType::PassThrough;
    Refuse(where, "'type' must be \"Button\", \"Value\" or \"PassThrough\"");
}

std::vector<std::string> Groups(const nlohmann::json& binding, const InputActionAsset& asset, const std::string& where) {
    std::vector<std::string> groups;
    for (const nlohmann::json& group : Array(binding, "groups", where)) {
        if (!group.is_string()) Refuse(where, "a group must be a text");
        groups.push_back(group.get<std::string>());
        // Relies on every scheme having been added to the asset before the first binding is read.
        if (asset.FindControlScheme(groups.back()) == nullptr) Refuse(where, "no control scheme is named '" + groups.back() + "'");
    }
    return groups;
}

void AddBinding(InputAction& action, const nlohmann::json& binding, const InputActionAsset& asset, const std::string& where) {
    if (!binding.is_object()) Refuse(where, "a binding must be an object");
    std::vector<std::string> groups = Groups(binding, asset, where);
    // The presence of "composite" decides the kind of binding; a "path" beside it is not read.
    if (binding.contains("composite")) {
        if (Text(binding, "composite", where) != "2DVector") Refuse(where, "the only composite is \"2DVector\"");
        action.AddVector2Composite(Text(binding, "up", where), Text(binding, "down", where), Text(binding, "left", where),
                                   Text(binding, "right", where), std::move(groups));
    } else {
        action.AddBinding(Text(binding, "path", where), std::move(groups));
    }
}

} // namespace

std::shared_ptr<InputActionAsset> InputActionDataAsset::Parse(const nlohmann::json& json) {
    if (!json.is_object()) Refuse("the asset", "must be an object");
    auto asset = std::make_shared<InputActionAsset>();
    try {
        for (const nlohmann::json& scheme : Array(json, "controlSchemes", "the control schemes")) {
            const std::string name = Text(scheme, "name", "a control scheme");
            std::vector<InputDeviceRequirement> devices;
            for (const nlohmann::json& device : Array(scheme, "devices", "scheme '" + name + "'")) {
                // A bare layout name is a required device; the object form may mark it optional.
                if (device.is_string()) devices.push_back({device.get<std::string>(), false});
                else if (device.is_object()) devices.push_back({Text(device, "layout", "scheme '" + name + "'"), device.value("optional", false)});
                else Refuse("scheme '" + name + "'", "a device must be a layout name or {\"layout\", \"optional\"}");
            }
            asset->AddControlScheme(name, std::move(devices));
        }
        for (const nlohmann::json& mapJson : Array(json, "maps", "the maps")) {
            // The reference stays valid while more maps are added, because the asset holds each
            // map through a unique_ptr.
            InputActionMap& map = asset->AddActionMap(Text(mapJson, "name", "a map"));
            for (const nlohmann::json& actionJson : Array(mapJson, "actions", "map '" + map.name() + "'")) {
                const std::string where = "action '" + map.name() + "/" + Text(actionJson, "name", "an action of '" + map.name() + "'") + "'";
                // Text has already established that the name is a string, so at and get cannot
                // fail here.
                InputAction& action = map.AddAction(actionJson.at("name").get<std::string>(), ActionType(actionJson, where));
                for (const nlohmann::json& binding : Array(actionJson, "bindings", where)) AddBinding(action, binding, *asset, where);
            }
        }
    } catch (const std::invalid_argument&) {
        // A refusal from the helpers passes unchanged. The handler below converts the rest, such
        // as the JSON library's type error when "optional" is not a boolean.
        throw;
    } catch (const std::exception& e) {
        // Unknown paths and names used twice.
        throw std::invalid_argument(e.what());
    }
    return asset;
}

// A free function in the asset's namespace, where the JSON library finds it by argument-dependent
// lookup. Parse finishes before SetActions runs, so an exception leaves the previous actions in
// place.
void from_json(const nlohmann::json& json, InputActionDataAsset& asset) { asset.SetActions(InputActionDataAsset::Parse(json)); }

} // namespace Engine
