#pragma once
// Reads the small-integer fields of the trigger effect assets. A value that is not a whole number
// within its range is warned about, naming the asset and the field, with the asset as the log's
// context, and the field keeps what it held; a field name the asset does not have is warned about too.
// Main thread only.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace WildWeave {

class TriggerEffectFields {
public:
    TriggerEffectFields(const nlohmann::json& json, const Engine::Object& asset, std::string_view typeName)
        : _json(json), _asset(asset), _typeName(typeName) {}

    // Reads `name` into `value` when present and within min..max.
    void Read(std::string_view name, uint8_t& value, int min, int max) const;
    // Warns about every key that is not one of the fields (nor "type" or "name").
    void WarnUnknown(std::initializer_list<std::string_view> fields) const;
    void Warn(const std::string& what) const;

private:
    const nlohmann::json& _json;
    const Engine::Object& _asset; // frame-local: lives for one from_json call
    std::string_view _typeName;
};

} // namespace WildWeave
