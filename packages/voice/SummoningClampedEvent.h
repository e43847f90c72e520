#pragma once
// A summoning request was capped to this many objects; the voice text ring shows the cap.
#include <cstdint>

namespace Verrin::Voice {

struct SummoningClampedEvent {
    int32_t AmountToBeSummoned = 0;
};

} // namespace Verrin::Voice
