/*
 * Estimates body points from the head pose alone, then measures a hand against them. HeadCenter is
 * the base of both chest points, and ChestForward leads through ChestRight to the shoulders. The
 * functions keep no state and work in the space of the poses passed in, so head and hand must
 * share one space.
 */
#include "packages/gestures/UserDataUtils.h"

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "packages/common/math/VerrinMathGeometry.h"

namespace Verrin::Gestures {

using Engine::Vector3;

Vector3 UserDataUtils::HeadCenter(const Common::PoseData& head) {
    return Vector3(head.Position) - Vector3(head.Forward()) * HeadCenterDepth;
}

// The drop follows the y axis and not the head's own down direction, so tilting the head moves the
// chest only as far as it moves the head centre.
Vector3 UserDataUtils::UpperChest(const Common::PoseData& head) {
    return HeadCenter(head) + Vector3(0.0f, -Human::AverageHeadHeight, 0.0f);
}

Vector3 UserDataUtils::Chest(const Common::PoseData& head) {
    return HeadCenter(head) + Vector3(0.0f, -ChestDrop, 0.0f);
}

Vector3 UserDataUtils::ChestForward(const Common::PoseData& head) {
    Vector3 forward = head.Forward();
    forward.y = 0.0f;
    // Without normalising, the shoulders would draw together as the head pitches: a forward of (0,
    // 0.8, 0.6) flattens to length 0.6.
    return forward.normalized();
}

Vector3 UserDataUtils::ChestRight(const Common::PoseData& head) {
    // The operand order sets the side: a forward of +z gives +x. Swapping the operands would
    // exchange left and right shoulders.
    return Vector3::Cross(Vector3::up(), ChestForward(head));
}

Vector3 UserDataUtils::ShoulderPosition(const Common::PoseData& head, Common::Hand hand) {
    float side = 0.0f;
    switch (hand) {
    case Common::Hand::Left:
        side = -1.0f;
        break;
    case Common::Hand::Right:
        side = 1.0f;
        break;
    default:
        ThrowHandOutOfRange();
    }
    return UpperChest(head) + ChestRight(head) * (side * Human::AverageShoulderWidth * 0.5f);
}

void UserDataUtils::ShoulderLine(const Common::PoseData& head, Vector3& lineStart, Vector3& lineEnd) {
    const Vector3 upperChest = UpperChest(head);
    const Vector3 halfWidth = ChestRight(head) * (Human::AverageShoulderWidth * 0.5f);
    lineStart = upperChest - halfWidth;
    lineEnd = upperChest + halfWidth;
}

float UserDataUtils::HandExtendedness(const Common::PoseData& head, float height, Vector3 handPosition,
                                      Common::Hand hand) {
    const float armLength = ArmLength(height);
    // Avoids a zero divisor below. At height 1.7 the arm length is 0.655, so a distance of 0.4025
    // gives 0.2525 / 0.505 = 0.5.
    if (armLength == ExtendednessDeadZone) return 0.0f;
    const float distance = Common::VerrinMathGeometry::DistancePointLine(handPosition, ShoulderPosition(head, hand),
                                                                          UpperChest(head));
    return Engine::Mathf::Clamp01((distance - ExtendednessDeadZone) / (armLength - ExtendednessDeadZone));
}

float UserDataUtils::HandRaisedAmount(const Common::PoseData& head, float height, Vector3 handPosition) {
    const float armLength = ArmLength(height);
    if (armLength == 0.0f) return 0.0f;
    const float upperChestHeight = UpperChest(head).y;
    // Adding the arm length moves the lowest reach to 0: at height 1.7, a hand 0.3275 above the
    // upper chest gives 0.9825 / 1.31 = 0.75.
    return Engine::Mathf::Clamp01((handPosition.y - upperChestHeight + armLength) / (2.0f * armLength));
}

Vector3 UserDataUtils::DirectionTo(Vector3 from, Vector3 to) { return (to - from).normalized(); }

Scene::User::IUserHand* UserDataUtils::GetUserHand(const Scene::User::IUserInfo& userInfo, Common::Hand hand) {
    switch (hand) {
    case Common::Hand::Left:
        return userInfo.LeftHand();
    case Common::Hand::Right:
        return userInfo.RightHand();
    }
    // Reached only by a value that is neither Left nor Right; the call never returns, so no result
    // is needed.
    ThrowHandOutOfRange();
}

UserTrackingPoint UserDataUtils::AsUserTrackingPoint(Common::Hand hand) {
    switch (hand) {
    case Common::Hand::Left:
        return UserTrackingPoint::LeftHand;
    case Common::Hand::Right:
        return UserTrackingPoint::RightHand;
    }
    ThrowHandOutOfRange();
}

void UserDataUtils::ThrowHandOutOfRange() { throw Engine::ArgumentOutOfRangeException("hand"); }

} // namespace Verrin::Gestures
