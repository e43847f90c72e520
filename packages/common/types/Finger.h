#pragma once
// The five fingers of a hand, thumb first; Count is the number of fingers, not a finger.
namespace Verrin::Common {

enum class Finger {
    Thumb = 0,
    Index = 1,
    Middle = 2,
    Ring = 3,
    Little = 4,
    Count = 5,
};

} // namespace Verrin::Common
