/*
 * Defines the two hand poses with fixed numbers, a list to loop over and a name for each.
 */
#pragma once
#include <array>

namespace WildWeave {

enum class HandPose {
    Point = 0,
    SmallGrab = 1,
};

inline constexpr std::array<HandPose, 2> AllHandPoses{HandPose::Point, HandPose::SmallGrab};
// Anything other than Point is named "SmallGrab", so a new pose needs its own branch here and an
// entry in AllHandPoses.
inline constexpr const char* HandPoseName(HandPose pose) { return pose == HandPose::Point ? "Point" : "SmallGrab"; }

} // namespace WildWeave
