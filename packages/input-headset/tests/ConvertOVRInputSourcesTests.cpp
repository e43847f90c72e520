/*
 * Pins the mapping between input sources and the runtime's controllers, hands and nodes in both
 * directions, and the change of handedness applied to poses. The directions are not inverses of
 * each other: several runtime values fold onto one source or onto None. Values outside the enums
 * are covered too, since some conversions fall back to None while others throw.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/testing/HeadsetFixture.h"
#include "packages/input-headset/ConvertOVRInputSources.h"

namespace Verrin::Input {
namespace {

using Engine::HeadsetController;
using Engine::HeadsetHand;
using Engine::HeadsetNode;
using C = ConvertOVRInputSources;

TEST(ConvertOVRInputSources, SourcesToControllersHandsAndNodes) {
    struct Row {
        InputSource source;
        uint32_t controller;
        HeadsetHand hand;
        HeadsetNode node;
    };
    // Head has a node but no controller or hand, while Any has a controller mask but no single
    // hand or node.
    const Row rows[] = {
        {InputSource::LeftHand, HeadsetController::LTouch, HeadsetHand::HandLeft, HeadsetNode::HandLeft},
        {InputSource::RightHand, HeadsetController::RTouch, HeadsetHand::HandRight, HeadsetNode::HandRight},
        {InputSource::Head, HeadsetController::None, HeadsetHand::None, HeadsetNode::Head},
        {InputSource::Any, HeadsetController::All, HeadsetHand::None, HeadsetNode::None},
        {InputSource::None, HeadsetController::None, HeadsetHand::None, HeadsetNode::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.source));
        EXPECT_EQ(C::Convert(row.source), row.controller);
        EXPECT_EQ(C::ConvertToHand(row.source), row.hand);
        EXPECT_EQ(C::ConvertToNode(row.source), row.node);
    }
    // This value matches no row above. Only the controller conversion tolerates it; the other two
    // throw.
    const auto outside = static_cast<InputSource>(9);
    EXPECT_EQ(C::Convert(outside), HeadsetController::None);
    EXPECT_THROW(C::ConvertToHand(outside), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(C::ConvertToNode(outside), Engine::ArgumentOutOfRangeException);
}

TEST(ConvertOVRInputSources, ControllersHandsAndNodesBackToSources) {
    EXPECT_EQ(C::Convert(HeadsetController::All), InputSource::Any);
    EXPECT_EQ(C::Convert(HeadsetController::None), InputSource::None);
    EXPECT_EQ(C::Convert(HeadsetController::LTouch), InputSource::LeftHand);
    EXPECT_EQ(C::Convert(HeadsetController::RTouch), InputSource::RightHand);
    // The way back matches whole controller values: a tracked hand's device gives None, and both
    // touch controllers together give None rather than Any.
    EXPECT_EQ(C::Convert(HeadsetController::LHand), InputSource::None);
    EXPECT_EQ(C::Convert(HeadsetController::LTouch | HeadsetController::RTouch), InputSource::None);

    EXPECT_EQ(C::ConvertToNode(HeadsetHand::None), HeadsetNode::None);
    EXPECT_EQ(C::ConvertToNode(HeadsetHand::HandLeft), HeadsetNode::HandLeft);
    EXPECT_EQ(C::ConvertToNode(HeadsetHand::HandRight), HeadsetNode::HandRight);
    EXPECT_THROW(C::ConvertToNode(static_cast<HeadsetHand>(2)), Engine::ArgumentOutOfRangeException);

    // Runs from -1 up to and including Count, so the end marker is checked as well. EyeCenter and
    // Head share a source, so converting EyeCenter to a source and back yields Head.
    for (int n = -1; n <= static_cast<int>(HeadsetNode::Count); ++n) {
        const auto node = static_cast<HeadsetNode>(n);
        SCOPED_TRACE(n);
        switch (node) {
        case HeadsetNode::EyeCenter:
        case HeadsetNode::Head: EXPECT_EQ(C::Convert(node), InputSource::Head); break;
        case HeadsetNode::HandLeft: EXPECT_EQ(C::Convert(node), InputSource::LeftHand); break;
        case HeadsetNode::HandRight: EXPECT_EQ(C::Convert(node), InputSource::RightHand); break;
        case HeadsetNode::TrackedKeyboard: EXPECT_THROW(C::Convert(node), Engine::ArgumentOutOfRangeException); break;
        // A node added to the enum lands here and is expected to give None until it gets a case of
        // its own.
        default: EXPECT_EQ(C::Convert(node), InputSource::None);
        }
    }
    EXPECT_THROW(C::Convert(static_cast<HeadsetNode>(13)), Engine::ArgumentOutOfRangeException);
}

TEST(ConvertOVRInputSources, PosesChangeHandednessByEitherFlip) {
    // Distinct components expose a swapped axis as well as a missed sign. The rotation's squared
    // length is 0.95, not 1, and it is expected back with only signs changed: the z flip negates x
    // and y, the x flip negates y and z, and w keeps its sign.
    const Engine::Pose runtime({1, 2, 3}, {0.1f, 0.2f, 0.3f, 0.9f});
    const Engine::Pose z = C::ToPose(runtime, false);
    EXPECT_EQ(z.position, Engine::Vector3(1, 2, -3));
    EXPECT_EQ(z.rotation, Engine::Quaternion(-0.1f, -0.2f, 0.3f, 0.9f));
    const Engine::Pose x = C::ToPose(runtime, true);
    EXPECT_EQ(x.position, Engine::Vector3(-1, 2, 3));
    EXPECT_EQ(x.rotation, Engine::Quaternion(0.1f, -0.2f, -0.3f, 0.9f));
}

} // namespace
} // namespace Verrin::Input
