/*
 * Shared by the readers of the trigger effect assets: each calls Read once per field, then
 * WarnUnknown with the same names. A bad value does not throw; both report through Warn and
 * loading goes on.
 */
#include "game/magic/TriggerEffectFields.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace WildWeave {

// min must be 0 or more, since both bounds are compared as unsigned, and max at most 255, so that
// the final cast loses nothing.
void TriggerEffectFields::Read(std::string_view name, uint8_t& value, int min, int max) const {
    const auto it = _json.find(name);
    if (it == _json.end()) return;
    const auto range = std::to_string(min) + ".." + std::to_string(max);
    // A number written as 3.0 counts as a float here and is refused.
    if (!it->is_number_integer()) {
        Warn(std::string(name) + " is not a whole number in " + range + "; it keeps " + std::to_string(value) + ".");
        return;
    }
    // Read as the widest integer, so that a huge number is refused rather than wrapped.
    const bool negative = it->is_number_unsigned() ? false : it->get<int64_t>() < 0;
    const uint64_t read = negative ? 0 : it->get<uint64_t>();
    if (negative || read < static_cast<uint64_t>(min) || read > static_cast<uint64_t>(max)) {
        Warn(std::string(name) + " " + it->dump() + " is outside " + range + "; it keeps " + std::to_string(value) + ".");
        return;
    }
    value = static_cast<uint8_t>(read);
}

void TriggerEffectFields::WarnUnknown(std::initializer_list<std::string_view> fields) const {
    for (const auto& [key, unused] : _json.items()) {
        if (key == "type" || key == "name") continue;
        if (std::find(fields.begin(), fields.end(), key) == fields.end())
            Warn("it has no field '" + key + "'; the value is ignored.");
    }
}

void TriggerEffectFields::Warn(const std::string& what) const {
    Engine::Log::Warning(std::string(_typeName) + " '" + _asset.name() + "': " + what, &_asset);
}

} // namespace WildWeave
