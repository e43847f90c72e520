#pragma once
// An ordinary hash set that persists itself as "_values", the list of its elements: refilled before
// serialising, turned back into the set (and emptied) after loading.
#include <unordered_set>
#include <vector>

#include "engine/core/ISerializationCallbackReceiver.h"
#include "engine/core/Json.h"

namespace Verrin::Common {

template <class T>
class SerializableHashSet : public std::unordered_set<T>, public Engine::ISerializationCallbackReceiver {
public:
    using Set = std::unordered_set<T>;

    using Set::Set;

    void OnBeforeSerialize() override {
        _values.clear();
        for (const T& value : static_cast<const Set&>(*this)) _values.push_back(value);
    }

    void OnAfterDeserialize() override {
        Set::clear();
        for (const T& value : _values) Set::insert(value);
        _values.clear();
    }

    const std::vector<T>& values() const noexcept { return _values; }
    std::vector<T>& values() noexcept { return _values; }

private:
    std::vector<T> _values;
};

template <class T>
void to_json(nlohmann::json& json, const SerializableHashSet<T>& set) {
    json = nlohmann::json{{"_values", set.values()}};
}

// A missing "_values" is damaged data: it fails here, before the set is touched.
template <class T>
void from_json(const nlohmann::json& json, SerializableHashSet<T>& set) {
    json.at("_values").get_to(set.values());
}

} // namespace Verrin::Common
