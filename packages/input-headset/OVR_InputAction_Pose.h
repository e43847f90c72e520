#pragma once
// The headset's pose action: the node poses of the hands and the head, converted to the engine's
// convention. Each tick reports every present hand (left, then right), changed or not, so its history
// holds the latest frames; a hand is present when its device (the tracked hand while hand tracking
// runs, else the touch controller) is connected and its node is tracked.
//
// Controllers report the runtime's velocities. Tracked hands are turned by a root fix and report finite
// differences of the poses the tick reported, refreshed only at high confidence and zeroed around
// tracking gaps (kept while time stands still), the turn taken the short way; GetState never
// refreshes them. A tick that finds a hand absent, or held as a controller, marks it untracked, and a
// tick differences only against a previous tick that reported the hand tracked, so the estimate starts
// again from zero when the hand is next tracked, whatever read it in between. Sources without a node
// (Any, None) read an untracked zero pose.
#include "engine/di/ITickable.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/input/actions/Base_InputAction_Pose.h"

namespace Verrin::Input {

class OVR_InputAction_Pose : public Base_InputAction_Pose, public Engine::DI::ITickable {
public:
    // Euler (0, -90, 0) and (0, 90, 180).
    static constexpr Engine::Quaternion _rightHandRootRotationFix{0.0f, -0.7071068f, 0.0f, 0.7071068f};
    static constexpr Engine::Quaternion _leftHandRootRotationFix{0.7071068f, 0.0f, 0.7071068f, 0.0f};

    Common::PoseData GetState(InputSource inputSource) const override;
    bool IsTracked(InputSource inputSource) const override;
    InputSource LastSource() const override { return _lastSource; }
    void Tick() override;

private:
    Common::PoseData GetPoseForNode(InputSource inputSource, Engine::HeadsetNode node, bool calculateVelocity) const;

    InputSource _lastSource = InputSource::None;
    // The tracked hands' state lives across reads, GetState's included.
    mutable Engine::Vector3 _leftVelocity, _leftAngularVelocity, _rightVelocity, _rightAngularVelocity;
    Engine::Pose _prevLeftPose, _prevRightPose;
    // Whether the tick before reported the hand as a tracked hand.
    bool _prevLeftPoseTracked = false;
    bool _prevRightPoseTracked = false;
    mutable bool _prevLeftIsTracked = false;
    mutable bool _prevRightIsTracked = false;
    mutable Engine::HeadsetHandState _handState;
};

} // namespace Verrin::Input
