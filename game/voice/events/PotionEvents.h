#pragma once
// Raised by the potion effect: when a potion was drunk successfully and when its effect ends.
#include "game/tower-spells/types/PotionMagicType.h"

namespace WildWeave {

struct PotionEffectFinishedEvent {
    PotionMagicType Type = PotionMagicType::None;

    PotionEffectFinishedEvent() = default;
    explicit PotionEffectFinishedEvent(PotionMagicType type) : Type(type) {}
};

struct PotionDrunkEvent {
    PotionMagicType _PotionType = PotionMagicType::None;
};

} // namespace WildWeave
