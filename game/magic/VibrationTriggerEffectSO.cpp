/*
 * Fills the effect from JSON through TriggerEffectFields. A field read here must also stand in the
 * WarnUnknown list, or its key is reported as unknown.
 */
#include "game/magic/VibrationTriggerEffectSO.h"

#include <nlohmann/json.hpp>

#include "game/magic/TriggerEffectFields.h"

namespace WildWeave {

void from_json(const nlohmann::json& json, VibrationTriggerEffectSO& effect) {
    const TriggerEffectFields fields(json, effect, VibrationTriggerEffectSO::AssetTypeName);
    fields.Read("_position", effect._position, 0, 9);
    fields.Read("_amplitude", effect._amplitude, 1, 8);
    fields.Read("_frequency", effect._frequency, 1, 255);
    fields.WarnUnknown({"_position", "_amplitude", "_frequency"});
}

} // namespace WildWeave
