#pragma once
// A data asset: how an ice spike trap fires. Read from its data-asset JSON (AssetTypeName):
//
//   {"type": "TrapTypeObject", "name": ..., "spikePositionParent": <template key>,
//    "spawningFrequency": 0.4, "projectileSpeed": 12, "maxCount": 5, "shouldAimAtUser": true}
//
// The formation template's direct children are the formations, their children the launch positions.
// Parts left out keep their defaults (no template, 0 s, speed 0, 5, false). Reading refuses
// (ArgumentException, the loader drops the asset) a field of the wrong kind, a frequency or speed that is
// not finite, and a key that names no loaded template. Main thread only.
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "packages/common/assets/Prefab.h"

namespace WildWeave::Prototypes {

class TrapTypeObject final : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "TrapTypeObject";

    explicit TrapTypeObject(std::string name = "Trap Object") : Engine::Object(std::move(name)) {}

    // Editor data.
    Verrin::Common::Prefab spikePositionParent;
    float spawningFrequency = 0.0f;
    float projectileSpeed = 0.0f;
    int32_t maxCount = 5;
    bool shouldAimAtUser = false;

    friend void from_json(const nlohmann::json& json, TrapTypeObject& trapType);
};

} // namespace WildWeave::Prototypes
