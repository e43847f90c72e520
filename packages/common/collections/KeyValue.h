#pragma once
// A plain key/value pair that persists as the two fields "Key" and "Value".
#include <utility>

#include "engine/core/Json.h"

namespace Verrin::Common {

template <class TKey, class TValue>
struct KeyValue {
    TKey Key{};
    TValue Value{};

    KeyValue() = default;
    KeyValue(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}

    friend bool operator==(const KeyValue&, const KeyValue&) = default;
};

template <class TKey, class TValue>
void to_json(nlohmann::json& json, const KeyValue<TKey, TValue>& pair) {
    json = nlohmann::json{{"Key", pair.Key}, {"Value", pair.Value}};
}

template <class TKey, class TValue>
void from_json(const nlohmann::json& json, KeyValue<TKey, TValue>& pair) {
    json.at("Key").get_to(pair.Key);
    json.at("Value").get_to(pair.Value);
}

} // namespace Verrin::Common
