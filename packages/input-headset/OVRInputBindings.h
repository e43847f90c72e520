#pragma once
// The binding handlers of the headset actions: each reads one control of the source's own controller
// (left hand: left controller, right hand: right controller) or one gesture of the source's tracked
// hand, given the source's state so far. Only the hands are asked; any other source reads released or
// zero.
//
// - Button: the controller's button, read false while the hand tracking reports any level but None for
//   the source (the hand is tracked as a hand, so its controller is not in use).
// - Axis, Stick: the controller's analogue value, whatever the hand tracking says.
// - StickDirection: true once the stick is pushed past 0.75 (0.6 while already true) within maxAngle
//   degrees of the direction; from then on it stays true until that stick comes back below 0.25,
//   wherever it points. Each hand latches on its own.
// - Fist: the tracked hand's middle, ring and little curls on average above 0.9, lowered toward 0.7 as
//   the palm turns away from the head and to 90 % of that while already a fist. Level None reads false;
//   a lost hand, or one without curls, keeps its state.
// - Pinch: the pads of the thumb and the finger closer than 0.03 on a hand tracked at Low or High.
// - MenuGesture: the runtime's menu status of the tracked hand (the right hand's for every source but
//   the left).
// - Either: the second binding is asked only when the first reads false.
//
// Main thread only, as the actions' ticks are. The handlers keep their state (latches, the hand-state
// buffer) in themselves: make one per action.
#include <functional>
#include <memory>

#include "engine/input/HeadsetRuntime.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "packages/common/types/Finger.h"
#include "packages/input-headset/OVR_InputAction_Boolean.h"
#include "packages/input-headset/OVR_InputAction_Vector1.h"
#include "packages/input-headset/OVR_InputAction_Vector2.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace Verrin::Input {

class OVRInputBindings {
public:
    OVRInputBindings() = delete;

    using BooleanBinding = OVR_InputAction_Boolean::BindingHandler;
    using Vector1Binding = OVR_InputAction_Vector1::BindingHandler;
    using Vector2Binding = OVR_InputAction_Vector2::BindingHandler;

    static constexpr float StickPressedMagnitude = 0.75f;
    static constexpr float StickHeldMagnitude = 0.6f;
    static constexpr float StickReleasedMagnitude = 0.25f;
    static constexpr float FistThreshold = 0.9f;
    static constexpr float FistThresholdPalmAway = 0.2f; // taken off with the palm facing away from the head
    static constexpr float FistHeldFactor = 0.9f;
    static constexpr float PinchDistance = 0.03f;

    // Where a hand is, for the fist: the head's and the hand's positions and the palm's down direction,
    // in one space. A part that is missing is the zero vector (the fist then takes the middle threshold).
    struct HandPlacement {
        Engine::Vector3 HeadPosition;
        Engine::Vector3 HandPosition;
        Engine::Vector3 PalmDown;
    };
    using HandPlacementProvider = std::function<HandPlacement(InputSource hand)>;

    // Null inputs are programming errors: ArgumentNullException naming the argument.
    static BooleanBinding Button(std::shared_ptr<IHandTrackingInput> handTracking, uint32_t button);
    // A physical button of one controller, read for that controller's hand only.
    static BooleanBinding RawButton(std::shared_ptr<IHandTrackingInput> handTracking, Engine::HeadsetRawButton button,
                                    InputSource controllerHand);
    static Vector1Binding Axis(Engine::HeadsetAxis1D axis);
    static Vector2Binding Stick();
    // ArgumentException for a direction of (nearly) zero length or a non-finite angle.
    static BooleanBinding StickDirection(Engine::Vector2 direction, float maxAngle);
    static BooleanBinding Fist(std::shared_ptr<IHandTrackingInput> handTracking,
                               std::shared_ptr<IFingerCurlsInput> fingerCurls, HandPlacementProvider placement);
    // ArgumentOutOfRangeException for the thumb itself or a value that is no finger.
    static BooleanBinding Pinch(std::shared_ptr<IHandTrackingInput> handTracking, Common::Finger finger);
    static BooleanBinding MenuGesture();
    static BooleanBinding Either(BooleanBinding first, BooleanBinding second);
    static BooleanBinding Never();

    // The fist's threshold for a hand at that placement, before the held factor.
    static float FistThresholdAt(const HandPlacement& placement);
};

} // namespace Verrin::Input
