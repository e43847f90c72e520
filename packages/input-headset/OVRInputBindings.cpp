/*
 * Builds the handlers that turn controller input and hand gestures into action values. The
 * factories check their arguments once, and the returned lambdas then run on each query with the
 * source and its previous state. Most of them are stateless and use that previous state, if at
 * all, for hysteresis. StickDirection and MenuGesture also hold shared memory, which copies of the
 * same handler have in common.
 */
#include "packages/input-headset/OVRInputBindings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "packages/input-headset/ConvertOVRInputSources.h"
#include "packages/input/hand-tracking/HandJointsExtensions.h"

namespace Verrin::Input {

using Engine::HeadsetRuntime;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Works for shared pointers and std::function alike, as both test false when empty. The factories
// call it before moving the argument into the lambda, so a null fails at creation and not at the
// first query.
template <class T>
void Require(const T& value, const char* name) {
    if (!value) throw Engine::ArgumentNullException(name);
}

// Lost counts as a hand too, so controller buttons stay released through a short loss of tracking
// and come back only at None.
bool TrackedAsHand(const IHandTrackingInput& handTracking, InputSource source) {
    return handTracking.GetTrackingLevel(source) != HandTrackingLevel::None;
}

} // namespace

OVRInputBindings::BooleanBinding OVRInputBindings::Button(std::shared_ptr<IHandTrackingInput> handTracking,
                                                          uint32_t button) {
    Require(handTracking, "handTracking");
    return [handTracking = std::move(handTracking), button](InputSource source, bool) {
        if (!IsHand(source) || TrackedAsHand(*handTracking, source)) return false;
        return HeadsetRuntime::Get(button, ConvertOVRInputSources::Convert(source));
    };
}

OVRInputBindings::BooleanBinding OVRInputBindings::RawButton(std::shared_ptr<IHandTrackingInput> handTracking,
                                                             Engine::HeadsetRawButton button,
                                                             InputSource controllerHand) {
    Require(handTracking, "handTracking");
    if (!IsHand(controllerHand)) throw Engine::ArgumentOutOfRangeException("controllerHand", "A hand is needed.");
    return [handTracking = std::move(handTracking), button, controllerHand](InputSource source, bool) {
        // The runtime call below names no controller, so this comparison is what ties the button
        // to one hand.
        if (source != controllerHand || TrackedAsHand(*handTracking, source)) return false;
        return HeadsetRuntime::Get(button);
    };
}

OVRInputBindings::Vector1Binding OVRInputBindings::Axis(Engine::HeadsetAxis1D axis) {
    return [axis](InputSource source, float) {
        if (!IsHand(source)) return 0.0f;
        return HeadsetRuntime::Get(axis, ConvertOVRInputSources::Convert(source));
    };
}

OVRInputBindings::Vector2Binding OVRInputBindings::Stick() {
    return [](InputSource source, Vector2) {
        if (!IsHand(source)) return Vector2();
        return HeadsetRuntime::Get(Engine::HeadsetAxis2D::PrimaryThumbstick, ConvertOVRInputSources::Convert(source));
    };
}

OVRInputBindings::BooleanBinding OVRInputBindings::StickDirection(Vector2 direction, float maxAngle) {
    // Written as a negated comparison so that a direction with a NaN part is refused as well.
    if (!(direction.sqrMagnitude() > Vector2::kEpsilon * Vector2::kEpsilon))
        throw Engine::ArgumentException("The stick direction needs a length.", "direction");
    if (!std::isfinite(maxAngle)) throw Engine::ArgumentException("The cone angle must be finite.", "maxAngle");
    // One latch per hand: a resting stick must not release the other hand's push.
    auto latched = std::make_shared<std::array<bool, 2>>();
    return [latched, direction, maxAngle](InputSource source, bool prevState) {
        // Must precede the latch lookup, which uses the source as an index into a two-element
        // array.
        if (!IsHand(source)) return false;
        bool& latch = (*latched)[static_cast<std::size_t>(source)];
        const Vector2 stick =
            HeadsetRuntime::Get(Engine::HeadsetAxis2D::PrimaryThumbstick, ConvertOVRInputSources::Convert(source));
        const float magnitude = stick.magnitude();
        // Once latched, only the magnitude counts. A push to 0.8 in the direction reads true, a
        // swing sideways at 0.5 still does, and 0.2 clears the latch and falls through to false,
        // being below both press limits.
        if (latch) {
            if (!(magnitude < StickReleasedMagnitude)) return true;
            latch = false;
        }
        const float angle = Vector2::Angle(direction, stick.normalized());
        // The lower limit matters when the state is true without this latch, as under Either,
        // which passes on the combined state: a stick at 0.65 then takes over from the other
        // binding, but would not start a press.
        const float needed = prevState ? StickHeldMagnitude : StickPressedMagnitude;
        if (!(magnitude > needed && angle < maxAngle)) return false;
        latch = true;
        return true;
    };
}

float OVRInputBindings::FistThresholdAt(const HandPlacement& placement) {
    const Vector3 direction = (placement.HandPosition - placement.HeadPosition).normalized();
    // Maps the dot product from -1..1 to 0..1. For a unit palm vector, 1 gives a threshold of 0.7,
    // 0 gives 0.8 and -1 gives 0.9.
    const float t = Vector3::Dot(direction, placement.PalmDown) * 0.5f + 0.5f;
    // A palm vector longer than one can push t out of 0..1; this line and the min below keep the
    // threshold between 0.7 and 0.9.
    if (t < 0.0f) return FistThreshold;
    return FistThreshold - FistThresholdPalmAway * std::min(t, 1.0f);
}

OVRInputBindings::BooleanBinding OVRInputBindings::Fist(std::shared_ptr<IHandTrackingInput> handTracking,
                                                        std::shared_ptr<IFingerCurlsInput> fingerCurls,
                                                        HandPlacementProvider placement) {
    Require(handTracking, "handTracking");
    Require(fingerCurls, "fingerCurls");
    Require(placement, "placement");
    return [handTracking = std::move(handTracking), fingerCurls = std::move(fingerCurls),
            placement = std::move(placement)](InputSource source, bool prevState) {
        if (!IsHand(source)) return false;
        const HandTrackingLevel level = handTracking->GetTrackingLevel(source);
        if (level == HandTrackingLevel::None) return false;
        // A hand lost for a moment neither opens nor makes a fist, so something held is not
        // dropped.
        if (level == HandTrackingLevel::Lost) return prevState;
        bool valid = false;
        const FingerCurls& curls = fingerCurls->TryGetState(source, valid);
        if (!valid) return prevState;
        // The average lets one finger make up for another: 0.9, 0.8 and 0.55 give 0.75. At a
        // threshold of 0.8 that does not start a fist, but it keeps one, as the held threshold is
        // 0.72.
        const float curl = (curls.MiddleCurl() + curls.RingCurl() + curls.LittleCurl()) / 3.0f;
        float threshold = FistThresholdAt(placement(source));
        if (prevState) threshold *= FistHeldFactor;
        return curl > threshold;
    };
}

OVRInputBindings::BooleanBinding OVRInputBindings::Pinch(std::shared_ptr<IHandTrackingInput> handTracking,
                                                         Common::Finger finger) {
    Require(handTracking, "handTracking");
    // The casts also catch integers outside the enumeration, and Count itself, before GetPulp is
    // ever given them.
    if (finger == Common::Finger::Thumb || static_cast<int>(finger) < 0 ||
        static_cast<int>(finger) >= static_cast<int>(Common::Finger::Count))
        throw Engine::ArgumentOutOfRangeException("finger", "A finger other than the thumb is needed.");
    return [handTracking = std::move(handTracking), finger](InputSource source, bool) {
        if (!IsHand(source)) return false;
        const HandTrackingLevel level = handTracking->GetTrackingLevel(source);
        // Unlike Fist, a lost hand releases the pinch, although TryGetData may still report valid
        // joints for it.
        if (level == HandTrackingLevel::None || level == HandTrackingLevel::Lost) return false;
        bool valid = false;
        const HandTrackingDataReadOnly& data = handTracking->TryGetData(source, valid);
        if (!valid) return false;
        const Vector3 thumb = HandJointsExtensions::GetPulp(data.Joints(), Common::Finger::Thumb);
        const Vector3 other = HandJointsExtensions::GetPulp(data.Joints(), finger);
        // Both points come from the same hand's joints, so the root pose and its hand scale do not
        // enter the distance. There is no hysteresis: the same limit starts and ends a pinch.
        return Vector3::Distance(thumb, other) < PinchDistance;
    };
}

OVRInputBindings::BooleanBinding OVRInputBindings::MenuGesture() {
    // One buffer for every query of this handler, as the runtime fills it whole.
    auto handState = std::make_shared<Engine::HeadsetHandState>();
    return [handState](InputSource source, bool) {
        const Engine::HeadsetHand hand =
            source == InputSource::LeftHand ? Engine::HeadsetHand::HandLeft : Engine::HeadsetHand::HandRight;
        // Asks the runtime directly, without the hand tracking input or its level; a failed read
        // counts as released, whatever the buffer still holds.
        if (!HeadsetRuntime::GetHandState(hand, *handState)) return false;
        return (handState->status & Engine::HeadsetHandState::MenuPressed) != 0;
    };
}

OVRInputBindings::BooleanBinding OVRInputBindings::Either(BooleanBinding first, BooleanBinding second) {
    Require(first, "first");
    Require(second, "second");
    return [first = std::move(first), second = std::move(second)](InputSource source, bool prevState) {
        // Both get the combined state, not their own. While the first reads true the second is not
        // run, so a latch inside it does not change during that time.
        return first(source, prevState) || second(source, prevState);
    };
}

OVRInputBindings::BooleanBinding OVRInputBindings::Never() {
    return [](InputSource, bool) { return false; };
}

} // namespace Verrin::Input
