#pragma once
// The skull's tip a tower spell's tutorial asks for: how to cast it by poking or by grabbing. Stored and
// exchanged by number, so the values stay as they are.
#include <cstdint>

namespace WildWeave {

enum class BonewickTutorial : int32_t {
    None = 0,
    Poke = 1,
    Grab = 2,
};

} // namespace WildWeave
