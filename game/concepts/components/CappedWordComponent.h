#pragma once
// On a displayed word of the voice text ring: the number the spoken amount was capped to.
#include <cstdint>

namespace WildWeave {

struct CappedWordComponent {
    int32_t NumberCappedTo = 0;
};

} // namespace WildWeave
