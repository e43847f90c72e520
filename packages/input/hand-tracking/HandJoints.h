/*
 * Stores a hand's joints in one array and offers checked access by number or type and unchecked
 * access by name. The named accessors are generated from a single macro list, once for reading and
 * once for writing, so both classes have the same names. The list must match the enumerators of
 * HandJointType, as each name is used both as a method and as an enumerator.
 */
#pragma once
// The 25 joints of a hand, by HandJointType or by index 0..24 (anything else throws
// ArgumentOutOfRangeException naming "jointIndex"), and by name. HandJointsReadOnly hands out read-only
// references; HandJoints is the same storage with writable ones (a producer keeps HandJoints and hands
// out the read-only base, so no copy is made).
#include <array>
#include <cstdint>

#include "engine/base/Exceptions.h"
#include "packages/input/hand-tracking/HandJoint.h"
#include "packages/input/hand-tracking/HandJointType.h"

// clang-format off
#define VERRIN_HAND_JOINT_NAMES(X)                                                                                     \
    X(Wrist)                                                                                                           \
    X(ThumbMetacarpal) X(ThumbProximal) X(ThumbDistal) X(ThumbTip)                                                     \
    X(IndexMetacarpal) X(IndexProximal) X(IndexIntermediate) X(IndexDistal) X(IndexTip)                                \
    X(MiddleMetacarpal) X(MiddleProximal) X(MiddleIntermediate) X(MiddleDistal) X(MiddleTip)                           \
    X(RingMetacarpal) X(RingProximal) X(RingIntermediate) X(RingDistal) X(RingTip)                                     \
    X(LittleMetacarpal) X(LittleProximal) X(LittleIntermediate) X(LittleDistal) X(LittleTip)
// clang-format on

namespace Verrin::Input {

class HandJointsReadOnly {
public:
    static constexpr int32_t JointCount = static_cast<int32_t>(HandJointType::Count);

    const HandJoint& operator[](int32_t jointIndex) const { return _joints[Checked(jointIndex)]; }
    const HandJoint& operator[](HandJointType jointType) const { return (*this)[static_cast<int32_t>(jointType)]; }

// Needs no range check, since the index is a constant taken from the enum.
#define VERRIN_READ_JOINT(name)                                                                                        \
    const HandJoint& name() const noexcept { return _joints[static_cast<std::size_t>(HandJointType::name)]; }
    VERRIN_HAND_JOINT_NAMES(VERRIN_READ_JOINT)
#undef VERRIN_READ_JOINT

protected:
    // The check comes before the cast: a negative index turned into std::size_t would become a
    // huge one.
    static std::size_t Checked(int32_t jointIndex) {
        if (jointIndex < 0 || jointIndex >= JointCount) throw Engine::ArgumentOutOfRangeException("jointIndex");
        return static_cast<std::size_t>(jointIndex);
    }

    std::array<HandJoint, static_cast<std::size_t>(HandJointType::Count)> _joints{};
};

// Adds no fields, so a base reference to it sees later writes at once.
class HandJoints : public HandJointsReadOnly {
public:
    using HandJointsReadOnly::operator[];
    // Declaring operator[] here would hide the base overloads; the using line above keeps them, so
    // a const HandJoints can still be read by index.
    HandJoint& operator[](int32_t jointIndex) { return _joints[Checked(jointIndex)]; }
    HandJoint& operator[](HandJointType jointType) { return (*this)[static_cast<int32_t>(jointType)]; }

// The using brings back the const accessor that the writable one of the same name would hide.
#define VERRIN_WRITE_JOINT(name)                                                                                       \
    using HandJointsReadOnly::name;                                                                                    \
    HandJoint& name() noexcept { return _joints[static_cast<std::size_t>(HandJointType::name)]; }
    VERRIN_HAND_JOINT_NAMES(VERRIN_WRITE_JOINT)
#undef VERRIN_WRITE_JOINT
};

} // namespace Verrin::Input

#undef VERRIN_HAND_JOINT_NAMES
