#pragma once
// A trigger that resists between two positions. Stored as {"type": "WeaponTriggerEffectSO", "name": ...,
// "_startPosition": 2..7, "_endPosition": 3..8, "_amplitude": 1..8}; a value that is missing keeps its
// default, one that is not a whole number within its range is logged against the asset and keeps its
// default too. An end that is not past the start (as read) is logged and becomes start + 1, so the
// effect always spans at least one position. Read-only once loaded. Main thread only.
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "game/magic/BaseTriggerEffectSO.h"

namespace WildWeave {

class WeaponTriggerEffectSO final : public BaseTriggerEffectSO {
public:
    static constexpr const char* AssetTypeName = "WeaponTriggerEffectSO";

    WeaponTriggerEffectSO() = default;
    explicit WeaponTriggerEffectSO(std::string name) : BaseTriggerEffectSO(std::move(name)) {}

    void ExecuteEffect(Verrin::Input::InputSource) override {}

    uint8_t startPosition() const noexcept { return _startPosition; }
    uint8_t endPosition() const noexcept { return _endPosition; }
    uint8_t amplitude() const noexcept { return _amplitude; }

    friend void from_json(const nlohmann::json& json, WeaponTriggerEffectSO& effect);

private:
    uint8_t _startPosition = 2;
    uint8_t _endPosition = 3;
    uint8_t _amplitude = 1;
};

} // namespace WildWeave
