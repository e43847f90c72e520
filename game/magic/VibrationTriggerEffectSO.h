#pragma once
// A vibrating trigger. Stored as {"type": "VibrationTriggerEffectSO", "name": ..., "_position": 0..9,
// "_amplitude": 1..8, "_frequency": 1..255}; a value that is missing keeps its default, one that is
// not a whole number within its range is logged against the asset and keeps its default too. Read-only
// once loaded. Main thread only.
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "game/magic/BaseTriggerEffectSO.h"

namespace WildWeave {

class VibrationTriggerEffectSO final : public BaseTriggerEffectSO {
public:
    static constexpr const char* AssetTypeName = "VibrationTriggerEffectSO";

    VibrationTriggerEffectSO() = default;
    explicit VibrationTriggerEffectSO(std::string name) : BaseTriggerEffectSO(std::move(name)) {}

    void ExecuteEffect(Verrin::Input::InputSource) override {}

    // Where the trigger's stiffness starts changing.
    uint8_t position() const noexcept { return _position; }
    uint8_t amplitude() const noexcept { return _amplitude; }
    uint8_t frequency() const noexcept { return _frequency; }

    friend void from_json(const nlohmann::json& json, VibrationTriggerEffectSO& effect);

private:
    uint8_t _position = 0;
    uint8_t _amplitude = 1;
    uint8_t _frequency = 1;
};

} // namespace WildWeave
