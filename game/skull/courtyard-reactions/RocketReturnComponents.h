#pragma once
// The rocket game's marks on the scene entity that the skull's return answers. Plain values.
#include <cstdint>

namespace WildWeave {

// The skull's launch line ran to its end: the rocket of this kind flew with it.
struct BonewickHadSuccessfulRocketLaunchComponent {
    int32_t RocketIndex = 0;
};

// The rocket was destroyed with the skull in its seat.
struct BonewickExplodedInRocketComponent {};

} // namespace WildWeave
