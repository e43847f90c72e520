#pragma once
// The JSON layer over nlohmann-json. A value is written by its own to_json(json&, const T&) and read
// by its own from_json(const json&, T&), found by argument-dependent lookup beside the type. For types
// that implement ISerializationCallbackReceiver the layer also calls OnBeforeSerialize before to_json
// and OnAfterDeserialize after from_json, wherever nlohmann-json converts such a value: through
// Serialize/Deserialize here, and nested inside other values (members, arrays, maps).
//
// OnBeforeSerialize runs on the object itself, also when it is reached through a const reference
// (its job is to refresh stored fields from run-time state), so never serialise an object that was
// defined const.
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/ISerializationCallbackReceiver.h"
#include "engine/core/Log.h"
#include "engine/base/TypeId.h"

namespace Engine {

namespace Detail {
// Outside namespace nlohmann, where its own to_json/from_json objects would hide the type's functions.
template <class BasicJsonType, class T>
void CallToJson(BasicJsonType& json, const T& value) {
    to_json(json, value);
}
template <class BasicJsonType, class T>
void CallFromJson(const BasicJsonType& json, T& value) {
    from_json(json, value);
}
} // namespace Detail

namespace Json {

// The value as JSON (callbacks included).
template <class T>
nlohmann::json Serialize(const T& value) {
    return nlohmann::json(value);
}

// Reads json into value (callbacks included). Throws nlohmann::json::exception when the JSON does
// not fit the type; value may then be partly read.
template <class T>
void Deserialize(const nlohmann::json& json, T& value) {
    json.get_to(value);
}

// The value as JSON text; indent -1 gives one line.
template <class T>
std::string Save(const T& value, int indent = -1) {
    return Serialize(value).dump(indent);
}

// Parses text and reads it into value. On malformed text or JSON that does not fit the type, logs an
// error naming the type and the fault, leaves value unchanged and returns false.
template <class T>
bool Load(std::string_view text, T& value) {
    static_assert(std::is_copy_constructible_v<T>, "Load reads into a copy; use Deserialize for other types");
    try {
        nlohmann::json json = nlohmann::json::parse(text);
        T loaded = value;
        Deserialize(json, loaded);
        value = std::move(loaded);
        return true;
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Could not load " + std::string(TypeId::Of<T>().CompilerName()) + " from JSON: " + e.what());
        return false;
    }
}

} // namespace Json
} // namespace Engine

NLOHMANN_JSON_NAMESPACE_BEGIN
template <class T>
struct adl_serializer<T, std::enable_if_t<std::is_base_of_v<Engine::ISerializationCallbackReceiver, T>>> {
    template <class BasicJsonType>
    static void to_json(BasicJsonType& json, const T& value) {
        const_cast<T&>(value).OnBeforeSerialize();
        Engine::Detail::CallToJson(json, value);
    }
    template <class BasicJsonType>
    static void from_json(const BasicJsonType& json, T& value) {
        Engine::Detail::CallFromJson(json, value);
        value.OnAfterDeserialize();
    }
};
NLOHMANN_JSON_NAMESPACE_END
