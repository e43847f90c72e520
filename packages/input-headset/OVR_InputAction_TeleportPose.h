#pragma once
// The pose locomotion aims with: a hand's pose moved by an offset in the hand's own frame, from the
// runtime's pointer pose while hand tracking runs (with the hand offset; zero velocities, never lost)
// or from the raw pose action's hand pose otherwise (with the controller offset). The left hand uses
// the offset mirrored across its x axis: position x negated and rotation (x, y, z, w) -> (-x, y, z, -w).
// Other sources read the raw pose. Everything but GetState is the raw pose action's, so notifications
// carry the raw pose and name the raw action as sender.
//
// A null or destroyed offset counts as identity. A pointer pose the runtime does not give this frame
// stays the last one read for that hand (the identity before any).
#include <memory>

#include "engine/input/HeadsetRuntime.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/input/actions/IInputAction_Pose.h"

namespace Verrin::Input {

class OVR_InputAction_TeleportPose : public IInputAction_Pose {
public:
    OVR_InputAction_TeleportPose(std::shared_ptr<IInputAction_Pose> poseAction,
                                 std::shared_ptr<Common::ITransform> controllerOffset,
                                 std::shared_ptr<Common::ITransform> handOffset);

    // The left hand's form of an offset.
    static Engine::Pose MirrorOffset(const Engine::Pose& offset);

    void SubscribeOnChange(const PoseInputChangeHandler& handler) override { _poseAction->SubscribeOnChange(handler); }
    void UnsubscribeOnChange(const PoseInputChangeHandler& handler) override {
        _poseAction->UnsubscribeOnChange(handler);
    }
    void AddListenerOnChange(const PoseInputChangeHandler& callback, InputSource inputSource) override {
        _poseAction->AddListenerOnChange(callback, inputSource);
    }
    void RemoveListenerOnChange(const PoseInputChangeHandler& callback, InputSource inputSource) override {
        _poseAction->RemoveListenerOnChange(callback, inputSource);
    }
    Common::PoseData GetState(InputSource inputSource) const override;
    bool IsTracked(InputSource inputSource) const override { return _poseAction->IsTracked(inputSource); }
    void GetEstimatedPeakVelocities(InputSource inputSource, Engine::Vector3& velocity,
                                    Engine::Vector3& angularVelocity) const override {
        _poseAction->GetEstimatedPeakVelocities(inputSource, velocity, angularVelocity);
    }
    InputSource LastSource() const override { return _poseAction->LastSource(); }

private:
    std::shared_ptr<IInputAction_Pose> _poseAction;
    std::shared_ptr<Common::ITransform> _controllerOffset;
    std::shared_ptr<Common::ITransform> _handOffset;
    mutable Engine::HeadsetHandState _handState;
    mutable Engine::Pose _leftPointerPose = Engine::Pose::identity();
    mutable Engine::Pose _rightPointerPose = Engine::Pose::identity();
};

} // namespace Verrin::Input
