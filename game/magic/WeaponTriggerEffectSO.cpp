/*
 * Fills the effect from JSON through TriggerEffectFields, then compares the two positions, which
 * can each be in range and still clash.
 */
#include "game/magic/WeaponTriggerEffectSO.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/magic/TriggerEffectFields.h"

namespace WildWeave {

void from_json(const nlohmann::json& json, WeaponTriggerEffectSO& effect) {
    const TriggerEffectFields fields(json, effect, WeaponTriggerEffectSO::AssetTypeName);
    fields.Read("_startPosition", effect._startPosition, 2, 7);
    fields.Read("_endPosition", effect._endPosition, 3, 8);
    fields.Read("_amplitude", effect._amplitude, 1, 8);
    fields.WarnUnknown({"_startPosition", "_endPosition", "_amplitude"});
    if (effect._endPosition <= effect._startPosition) {
        // The start is at most 7, so start + 1 stays within 8. With a start of 7 and no end given,
        // the end still holds its default 3 and becomes 8.
        const auto end = static_cast<uint8_t>(effect._startPosition + 1);
        fields.Warn("_endPosition " + std::to_string(effect._endPosition) + " is not past _startPosition " +
                    std::to_string(effect._startPosition) + "; it becomes " + std::to_string(end) + ".");
        effect._endPosition = end;
    }
}

} // namespace WildWeave
