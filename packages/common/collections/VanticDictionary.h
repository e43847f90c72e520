#pragma once
// An ordinary hash map that persists itself as "_keyValues", a list of {"Key", "Value"} records:
// refilled before serialising, turned back into the map after loading. The list follows the map only
// at those two moments.
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ISerializationCallbackReceiver.h"
#include "engine/core/Json.h"

namespace Verrin::Common {

template <class TKey, class TValue>
class VanticDictionary : public std::unordered_map<TKey, TValue>, public Engine::ISerializationCallbackReceiver {
public:
    using Map = std::unordered_map<TKey, TValue>;

    struct KeyValuePair {
        TKey Key{};
        TValue Value{};

        KeyValuePair() = default;
        KeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}

        friend bool operator==(const KeyValuePair&, const KeyValuePair&) = default;

        friend void to_json(nlohmann::json& json, const KeyValuePair& pair) {
            json = nlohmann::json{{"Key", pair.Key}, {"Value", pair.Value}};
        }
        friend void from_json(const nlohmann::json& json, KeyValuePair& pair) {
            json.at("Key").get_to(pair.Key);
            json.at("Value").get_to(pair.Value);
        }
    };

    using Map::Map;

    void OnBeforeSerialize() override {
        _keyValues.clear();
        for (const auto& [key, value] : static_cast<const Map&>(*this)) _keyValues.emplace_back(key, value);
    }

    // Assignment by key: a key stored twice keeps its last value.
    void OnAfterDeserialize() override {
        Map::clear();
        for (const auto& pair : _keyValues) (*this)[pair.Key] = pair.Value;
    }

    const std::vector<KeyValuePair>& keyValues() const noexcept { return _keyValues; }
    std::vector<KeyValuePair>& keyValues() noexcept { return _keyValues; }

private:
    std::vector<KeyValuePair> _keyValues;
};

template <class TKey, class TValue>
void to_json(nlohmann::json& json, const VanticDictionary<TKey, TValue>& dictionary) {
    json = nlohmann::json{{"_keyValues", dictionary.keyValues()}};
}

// A missing "_keyValues" is damaged data: it fails here, before the map is touched.
template <class TKey, class TValue>
void from_json(const nlohmann::json& json, VanticDictionary<TKey, TValue>& dictionary) {
    json.at("_keyValues").get_to(dictionary.keyValues());
}

} // namespace Verrin::Common
