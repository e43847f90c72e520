#pragma once
// An optional override set in data: a flag and a value, read with a fallback. The value is kept
// (and stored) while the flag is off. Stored as {"_shouldOverride", "_value"}.
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Verrin::Common {

template <class T>
class OverrideProperty {
public:
    OverrideProperty() = default;
    // Also the conversion from T: the flag stays off, so the value is only a preset until someone
    // turns the override on.
    OverrideProperty(T value) : _value(std::move(value)) {}
    OverrideProperty(T value, bool shouldOverride) : _shouldOverride(shouldOverride), _value(std::move(value)) {}

    bool ShouldOverride() const noexcept { return _shouldOverride; }
    // The stored value, whatever the flag.
    const T& Value() const noexcept { return _value; }
    T GetValue(T defaultValue) const { return _shouldOverride ? _value : std::move(defaultValue); }

    // The stored value, whatever the flag.
    operator T() const { return _value; }
    // The flag. For OverrideProperty<bool> the conversion gives the value; ask ShouldOverride().
    explicit operator bool() const noexcept
        requires(!std::is_same_v<T, bool>)
    {
        return _shouldOverride;
    }

    friend bool operator==(const OverrideProperty&, const OverrideProperty&) = default;

    friend void to_json(nlohmann::json& json, const OverrideProperty& property) {
        json = nlohmann::json::object();
        json["_shouldOverride"] = property._shouldOverride;
        json["_value"] = property._value;
    }
    // Missing fields keep what the property holds.
    friend void from_json(const nlohmann::json& json, OverrideProperty& property) {
        OverrideProperty read = property;
        if (auto it = json.find("_shouldOverride"); it != json.end()) it->get_to(read._shouldOverride);
        if (auto it = json.find("_value"); it != json.end()) it->get_to(read._value);
        property = std::move(read);
    }

private:
    bool _shouldOverride = false;
    T _value{};
};

} // namespace Verrin::Common
