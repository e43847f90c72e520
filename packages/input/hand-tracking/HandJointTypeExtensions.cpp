/*
 * Maps fingers to joint numbers and joints to their parents by fixed tables and arithmetic. Both
 * rely on the numbering of HandJointType, five joints per finger after the thumb, so renumbering
 * that enum means changing this code too.
 */
#include "packages/input/hand-tracking/HandJointTypeExtensions.h"

#include <array>

#include "engine/base/Exceptions.h"

namespace Verrin::Input::HandJointTypeExtensions {

namespace {

// Indexed by joint number. Each metacarpal (1, 5, 10, 15, 20) hangs from the wrist, 0; every other
// finger joint follows the one before it.
constexpr std::array<int, 25> Parents{-1, 0,  1, 2,  3,  0,  5,  6, 7,  8,  0,  10, 11,
                                      12, 13, 0, 15, 16, 17, 18, 0, 20, 21, 22, 23};

int CheckedFinger(Common::Finger finger) {
    const int f = static_cast<int>(finger);
    if (f < 0 || f >= static_cast<int>(Common::Finger::Count)) throw Engine::ArgumentOutOfRangeException("finger");
    return f;
}

} // namespace

int GetParent(HandJointType jointType) {
    const int i = static_cast<int>(jointType);
    return i < 0 || i >= static_cast<int>(Parents.size()) ? -1 : Parents[static_cast<std::size_t>(i)];
}

HandJointType Metacarpal(Common::Finger finger) {
    // A table, because the thumb breaks the pattern: finger * 5 would give 0, the wrist.
    constexpr std::array<int, 5> joints{1, 5, 10, 15, 20};
    return static_cast<HandJointType>(joints[static_cast<std::size_t>(CheckedFinger(finger))]);
}

HandJointType Proximal(Common::Finger finger) {
    constexpr std::array<int, 5> joints{2, 6, 11, 16, 21};
    return static_cast<HandJointType>(joints[static_cast<std::size_t>(CheckedFinger(finger))]);
}

HandJointType Intermediate(Common::Finger finger) {
    const int f = CheckedFinger(finger);
    if (f == static_cast<int>(Common::Finger::Thumb))
        throw Engine::ArgumentOutOfRangeException("finger", "The thumb has no intermediate joint.");
    // The index finger, 1, gives 7. The thumb would give 2, its proximal joint, hence the check
    // above.
    return static_cast<HandJointType>(f * 5 + 2);
}

HandJointType Distal(Common::Finger finger) { return static_cast<HandJointType>(CheckedFinger(finger) * 5 + 3); }

HandJointType Tip(Common::Finger finger) { return static_cast<HandJointType>(CheckedFinger(finger) * 5 + 4); }

} // namespace Verrin::Input::HandJointTypeExtensions
