#pragma once
// Body points and hand measures that no tracker reports, estimated from the head and hand poses of a
// user with the average proportions of Human: the head centre, the chest, the shoulders, how far an
// arm is stretched out and how high a hand is raised. Also picks a hand's pose or rig object and
// looks back in time from a frame.
//
// The user is any type shaped as a user descriptor (a UserFrame, the live rig through IUserInfo), read
// as the template's own type, so a frame is read in place with no virtual call or copy. Results are in
// the space of the descriptor's poses: rig-local for a frame. "Up" is the +y axis of that space.
//
// Edge cases: a head looking straight up or down has zero chest directions, so both shoulders lie on
// the upper chest; a direction whose length is at most 1e-5 is the zero vector, never a failure.
// Errors: a hand other than Left or Right throws ArgumentOutOfRangeException naming "hand". No state;
// a live rig is read on the main thread.
#include <concepts>

#include "engine/math/Vector3.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/PoseScale.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/Human.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/UserFrame.h"
#include "packages/gestures/UserTrackingPoint.h"
#include "packages/scene/user/IUserHand.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Gestures {

// The reads of a user descriptor: the rig root's pose and scale, the head and hand poses, the height.
template <class T>
concept UserDescriptor = requires(const T& user) {
    { user.PoseScale() } -> std::convertible_to<Common::PoseScale>;
    { user.HeadPose() } -> std::convertible_to<Common::PoseData>;
    { user.LeftHandPose() } -> std::convertible_to<Common::PoseData>;
    { user.RightHandPose() } -> std::convertible_to<Common::PoseData>;
    { user.Height() } -> std::convertible_to<float>;
};

// A frame without a history stands for the average human.
static_assert(UserFrame::AverageHeight == Human::AverageHeight);

struct UserDataUtils {
    // 0.132 m behind the headset along the head's forward axis.
    template <UserDescriptor TUser>
    static Engine::Vector3 GetEstimatedHeadCenter(const TUser& user) {
        return HeadCenter(user.HeadPose());
    }
    // Human::AverageHeadHeight below the head centre.
    template <UserDescriptor TUser>
    static Engine::Vector3 GetEstimatedUpperChestPosition(const TUser& user) {
        return UpperChest(user.HeadPose());
    }
    // 0.345 m below the head centre.
    template <UserDescriptor TUser>
    static Engine::Vector3 GetEstimatedChestPosition(const TUser& user) {
        return Chest(user.HeadPose());
    }
    // The head's forward axis made level and normalised; zero when the head looks straight up or down.
    template <UserDescriptor TUser>
    static Engine::Vector3 GetEstimatedChestForwardDirection(const TUser& user) {
        return ChestForward(user.HeadPose());
    }
    // Up crossed with the chest forward direction: unit length, or zero with it.
    template <UserDescriptor TUser>
    static Engine::Vector3 GetEstimatedChestRightDirection(const TUser& user) {
        return ChestRight(user.HeadPose());
    }
    // Half the shoulder width from the upper chest, along chest right for Right and against it for Left.
    template <UserDescriptor TUser>
    static Engine::Vector3 GetEstimatedShoulderPosition(const TUser& user, Common::Hand hand) {
        return ShoulderPosition(user.HeadPose(), hand);
    }
    // The left shoulder into lineStart, the right one into lineEnd.
    template <UserDescriptor TUser>
    static void GetEstimatedShoulderLine(const TUser& user, Engine::Vector3& lineStart, Engine::Vector3& lineEnd) {
        ShoulderLine(user.HeadPose(), lineStart, lineEnd);
    }
    // The arm span is the height.
    template <UserDescriptor TUser>
    static float GetEstimatedArmSpan(const TUser& user) {
        return user.Height();
    }
    // (arm span - shoulder width) / 2: 0.655 m at the average height.
    template <UserDescriptor TUser>
    static float GetEstimatedArmLength(const TUser& user) {
        return ArmLength(user.Height());
    }

    // The hand's pose as the descriptor gives it.
    template <UserDescriptor TUser>
    static Common::PoseData GetHandPose(const TUser& user, Common::Hand hand) {
        switch (hand) {
        case Common::Hand::Left:
            return user.LeftHandPose();
        case Common::Hand::Right:
            return user.RightHandPose();
        }
        ThrowHandOutOfRange();
    }
    // The frame's own LocalLeft or LocalRight.
    static const Common::PoseData& GetHandPose(const UserFrame& frame, Common::Hand hand) {
        switch (hand) {
        case Common::Hand::Left:
            return frame.LocalLeft;
        case Common::Hand::Right:
            return frame.LocalRight;
        }
        ThrowHandOutOfRange();
    }

    // 0 with the hand within 0.15 m of the segment from its shoulder to the upper chest, 1 at an arm's
    // length or more from it, linear between; always 0 when the arm length is exactly 0.15.
    template <UserDescriptor TUser>
    static float GetHandExtendedness(const TUser& user, Common::Hand hand) {
        const Common::PoseData& pose = GetHandPose(user, hand);
        return HandExtendedness(user.HeadPose(), user.Height(), pose.Position, hand);
    }
    // 0 with the hand an arm's length below the upper chest, 0.5 level with it, 1 an arm's length
    // above, clamped; always 0 when the arm length is 0.
    template <UserDescriptor TUser>
    static float GetHandRaisedAmount(const TUser& user, Common::Hand hand) {
        const Common::PoseData& pose = GetHandPose(user, hand);
        return HandRaisedAmount(user.HeadPose(), user.Height(), pose.Position);
    }

    // Unit directions to the hand; zero when the hand is (within 1e-5 of) the start point.
    template <UserDescriptor TUser>
    static Engine::Vector3 GetShoulderToHandDirection(const TUser& user, Common::Hand hand) {
        const Common::PoseData& pose = GetHandPose(user, hand);
        return DirectionTo(ShoulderPosition(user.HeadPose(), hand), pose.Position);
    }
    template <UserDescriptor TUser>
    static Engine::Vector3 GetUpperChestToHandDirection(const TUser& user, Common::Hand hand) {
        const Common::PoseData& pose = GetHandPose(user, hand);
        return DirectionTo(UpperChest(user.HeadPose()), pose.Position);
    }
    template <UserDescriptor TUser>
    static Engine::Vector3 GetHeadToHandDirection(const TUser& user, Common::Hand hand) {
        const Common::PoseData& pose = GetHandPose(user, hand);
        return DirectionTo(HeadCenter(user.HeadPose()), pose.Position);
    }

    // The rig's hand object; null when the rig has no such hand.
    static Scene::User::IUserHand* GetUserHand(const Scene::User::IUserInfo& userInfo, Common::Hand hand);
    static UserTrackingPoint AsUserTrackingPoint(Common::Hand hand);

    // The frame duration seconds before this one, looked up from the frame's own moment.
    static const UserFrame& Delay(const UserFrame& frame, float duration) { return frame.GetFrame(duration); }
    static const UserFrame& GetLatestFrame(const IUserHistory& history) { return history.GetFrame(0.0f); }

private:
    static constexpr float HeadCenterDepth = 0.132f;
    static constexpr float ChestDrop = 0.345f;
    static constexpr float ExtendednessDeadZone = 0.15f;

    static Engine::Vector3 HeadCenter(const Common::PoseData& head);
    static Engine::Vector3 UpperChest(const Common::PoseData& head);
    static Engine::Vector3 Chest(const Common::PoseData& head);
    static Engine::Vector3 ChestForward(const Common::PoseData& head);
    static Engine::Vector3 ChestRight(const Common::PoseData& head);
    static Engine::Vector3 ShoulderPosition(const Common::PoseData& head, Common::Hand hand);
    static void ShoulderLine(const Common::PoseData& head, Engine::Vector3& lineStart, Engine::Vector3& lineEnd);
    static float ArmLength(float height) { return (height - Human::AverageShoulderWidth) * 0.5f; }
    static float HandExtendedness(const Common::PoseData& head, float height, Engine::Vector3 handPosition,
                                  Common::Hand hand);
    static float HandRaisedAmount(const Common::PoseData& head, float height, Engine::Vector3 handPosition);
    static Engine::Vector3 DirectionTo(Engine::Vector3 from, Engine::Vector3 to);
    [[noreturn]] static void ThrowHandOutOfRange();
};

} // namespace Verrin::Gestures
