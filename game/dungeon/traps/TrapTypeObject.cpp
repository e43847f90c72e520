/*
 * Turns a trap's JSON settings into a TrapTypeObject. Every field is parsed and checked into a
 * local first, and the object is written only once all have passed, so a refusal leaves it as it
 * was. Refusals carry the asset's name in the exception.
 */
#include "game/dungeon/traps/TrapTypeObject.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/scene/ObjectTemplate.h"
#include "packages/common/assets/AssetRegistry.h"

namespace WildWeave::Prototypes {

namespace {

[[noreturn]] void Refuse(const TrapTypeObject& trapType, const std::string& what) {
    throw Engine::ArgumentException("The trap type '" + trapType.name() + "' " + what + ".");
}

float ReadFloat(const nlohmann::json& json, const char* field, const TrapTypeObject& trapType) {
    const auto it = json.find(field);
    // An absent number reads as 0; an explicit null is refused, unlike for the template key.
    if (it == json.end()) return 0.0f;
    if (!it->is_number()) Refuse(trapType, std::string("gives ") + field + " as no number");
    const double value = it->get<double>();
    // Checked as a double before narrowing: 1e39 is finite there but exceeds the largest float,
    // about 3.4e38.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        Refuse(trapType, std::string("gives ") + field + " as no finite number");
    return static_cast<float>(value);
}

} // namespace

void from_json(const nlohmann::json& json, TrapTypeObject& trapType) {
    if (!json.is_object()) Refuse(trapType, "is no object");
    Verrin::Common::Prefab formation;
    if (const auto it = json.find("spikePositionParent"); it != json.end() && !it->is_null()) {
        if (!it->is_string()) Refuse(trapType, "gives spikePositionParent as no template key");
        const std::string& key = it->get_ref<const std::string&>();
        // A lookup only: the template has to be loaded before the trap type is read.
        auto* objectTemplate = Verrin::Common::AssetRegistry::Find<Engine::ObjectTemplate>(key);
        if (objectTemplate == nullptr) Refuse(trapType, "names no loaded template ('" + key + "')");
        formation = Verrin::Common::Prefab(objectTemplate);
    }
    const float frequency = ReadFloat(json, "spawningFrequency", trapType);
    const float speed = ReadFloat(json, "projectileSpeed", trapType);
    int32_t maxCount = 5;
    if (const auto it = json.find("maxCount"); it != json.end()) {
        // A value written as 5.0 is stored as floating point and refused too.
        if (!it->is_number_integer()) Refuse(trapType, "gives maxCount as no whole number");
        // Unsigned values above INT64_MAX are capped before the signed read. Otherwise
        // 18446744073709551615 would turn into -1 and pass the range check below; capped, it is
        // refused.
        const int64_t value = it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : it->get<int64_t>();
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            Refuse(trapType, "gives maxCount outside the 32-bit range");
        maxCount = static_cast<int32_t>(value);
    }
    bool aim = false;
    if (const auto it = json.find("shouldAimAtUser"); it != json.end()) {
        if (!it->is_boolean()) Refuse(trapType, "gives shouldAimAtUser as no true or false");
        aim = it->get<bool>();
    }
    trapType.spikePositionParent = formation;
    trapType.spawningFrequency = frequency;
    trapType.projectileSpeed = speed;
    trapType.maxCount = maxCount;
    trapType.shouldAimAtUser = aim;
}

} // namespace WildWeave::Prototypes
