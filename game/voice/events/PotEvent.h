#pragma once
// Raised by the cauldron as its brewing steps (colour, boil, vapour, success) go by.
#include <cstdint>

namespace WildWeave {

// The cauldron's state.
enum class PotState : int32_t {
    Idle = 0,
    ProcessColor = 1,
    ProcessBoil = 2,
    ProcessVapor = 3,
    DecideResult = 4,
    Failure = 5,
    Success = 6,
    Restart = 7,
    MagicalEvent = 8,
};

struct PotEvent {
    PotState _PotState = PotState::Idle;
};

} // namespace WildWeave
