/*
 * Gives each achievement a fixed number, with None at 0 as the id held by a default-made
 * AchievementUnlockedEvent. The numbers are written out, so adding an entry does not shift the
 * others. The event's hash code is this number, and the tests pin 16 for USED_HAND_TRACKING and 28
 * for USE_CO_OP_MODE.
 */
#pragma once
// The game's achievements. A value's name is also the achievement's name at the store.
#include <cstdint>
#include <string_view>

namespace Managers::Achievements {

enum class Achievements : int32_t {
    None = 0,
    BREW_HALF_SPELLS = 1,
    BREW_ALL_SPELLS = 2,
    ARMOR_CATCHER = 3,
    THROW_BONEWICK_OUT_WINDOW = 4,
    TELEPORT_ELEVATED = 5,
    TELEPORT_HALLWAY = 6,
    TELEPORT_TRIAL = 7,
    TELEPORT_SECRET = 8,
    COMPLETE_RUINS = 9,
    DRINK_ALL_POTIONS = 10,
    FRUIT_CANNON_NO_MISS = 11,
    CROSSBOW_GAME_NO_MISS = 12,
    FINISH_SCAVENGER_HUNT = 13,
    FIND_FIVE_WHISPERING_ARTIFACTS = 14,
    FIND_TEN_WHISPERING_ARTIFACTS = 15,
    USED_HAND_TRACKING = 16,
    USED_HAND_TRACKING_FEATURES = 17,
    ELECTRIFIED_BONEWICK = 18,
    SNAPPED_OBJECTS = 19,
    DISINTEGRATE_BONEWICK = 20,
    BONEWICK_RETURNS = 21,
    FINISH_10_FORTRESS_LEVELS = 22,
    FINISH_25_FORTRESS_LEVELS = 23,
    FINISH_ALL_FORTRESS_LEVELS = 24,
    DEFEAT_FORTRESS_ENEMIES = 25,
    USE_ALL_WW_POWERS = 26,
    USE_ALL_VOICE_COMMANDS = 27,
    USE_CO_OP_MODE = 28,
};

} // namespace Managers::Achievements
