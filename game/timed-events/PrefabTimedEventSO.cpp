/*
 * Fills a prefab timed event from JSON. Helpers read the fields, giving a default for an absent
 * one and throwing through Refuse for a malformed one. SetData comes last, so a refused document
 * leaves the event's data untouched. Templates must be loaded beforehand, since their keys are
 * resolved at once.
 */
#include "game/timed-events/PrefabTimedEventSO.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/scene/ObjectTemplate.h"
#include "packages/common/assets/AssetRegistry.h"

namespace WildWeave {

namespace {

[[noreturn]] void Refuse(const PrefabTimedEventSO& timedEvent, const std::string& what) {
    throw Engine::ArgumentException("The timed event '" + timedEvent.name() + "' " + what + ".");
}

// Only an absent field takes the fallback; an explicit null is refused, as is 3.0, which JSON
// parses as a floating-point number.
int32_t ReadInt(const nlohmann::json& json, const char* field, int32_t fallback, const PrefabTimedEventSO& timedEvent) {
    const auto it = json.find(field);
    if (it == json.end()) return fallback;
    if (!it->is_number_integer()) Refuse(timedEvent, std::string("gives ") + field + " as no whole number");
    // An unsigned value above INT64_MAX would turn negative when converted: 18446744073709551615
    // would pass as -1. Capped instead, it fails the range check below.
    const int64_t value = it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                              ? INT64_MAX
                              : it->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        Refuse(timedEvent, std::string("gives ") + field + " outside the 32-bit range");
    return static_cast<int32_t>(value);
}

IntervalTime ReadInterval(const nlohmann::json& json, const char* field, const PrefabTimedEventSO& timedEvent) {
    const auto it = json.find(field);
    if (it == json.end() || it->is_null()) return {};
    if (!it->is_object()) Refuse(timedEvent, std::string("gives ") + field + " as no object");
    // The parts are held to the 32-bit range only, so 1 hour and 90 minutes is accepted and counts
    // as 9000 seconds.
    return IntervalTime{ReadInt(*it, "Days", 0, timedEvent), ReadInt(*it, "Hours", 0, timedEvent),
                        ReadInt(*it, "Minutes", 0, timedEvent), ReadInt(*it, "Seconds", 0, timedEvent)};
}

Verrin::Common::Prefab ReadPrefab(const nlohmann::json& json, const PrefabTimedEventSO& timedEvent) {
    const auto it = json.find("_prefabToSpawn");
    if (it == json.end() || it->is_null()) return Verrin::Common::Prefab::Null;
    if (!it->is_string()) Refuse(timedEvent, "gives _prefabToSpawn as no template key");
    const std::string& key = it->get_ref<const std::string&>();
    // An empty key means no template, like an absent field or null, whereas an unknown key is an
    // error.
    if (key.empty()) return Verrin::Common::Prefab::Null;
    if (auto* objectTemplate = Verrin::Common::AssetRegistry::Find<Engine::ObjectTemplate>(key))
        return Verrin::Common::Prefab(objectTemplate);
    // Refuse is marked noreturn, which is why this path needs no return value.
    Refuse(timedEvent, "names no loaded template ('" + key + "')");
}

} // namespace

// The JSON library finds this by argument-dependent look-up, so it must stay in the event's
// namespace, outside the unnamed one.
void from_json(const nlohmann::json& json, PrefabTimedEventSO& timedEvent) {
    const IntervalTime interval = ReadInterval(json, "_interval", timedEvent);
    const IntervalTime offset = ReadInterval(json, "_offsetTime", timedEvent);
    Verrin::Common::Prefab prefab = ReadPrefab(json, timedEvent);
    const int32_t amountToPrewarm = ReadInt(json, "_amountToPrewarm", 1, timedEvent);
    timedEvent.SetData(interval, offset, std::move(prefab), amountToPrewarm);
}

} // namespace WildWeave
