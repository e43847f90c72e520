/*
 * Computes a hand's curls from its controller's grip and touch sensors into the curls inherited
 * from the base class. The time stamp of each hand lets later requests at the same unscaled time
 * reuse them.
 */
#include "packages/input-headset/OVRFingerCurlsInput.h"

#include <algorithm>

#include "engine/input/HeadsetRuntime.h"
#include "engine/scene/Time.h"
#include "packages/input-headset/ConvertOVRInputSources.h"

namespace Verrin::Input {

using Engine::HeadsetRuntime;
using Engine::HeadsetTouch;

const FingerCurls& OVRFingerCurlsInput::TryGetStateController(InputSource inputSource, bool& isValid) {
    if (!IsHand(inputSource)) {
        isValid = false;
        // A reference has to be returned, so other sources get the left curls; isValid tells the
        // caller to ignore them.
        return LeftFingerCurls;
    }
    const bool left = inputSource == InputSource::LeftHand;
    FingerCurls& curls = left ? LeftFingerCurls : RightFingerCurls;
    double& lastUpdate = left ? _leftLastUpdate : _rightLastUpdate;
    const double now = Engine::Time::unscaledTimeAsDouble();
    if (!(now > lastUpdate)) {
        isValid = true;
        return curls;
    }
    const uint32_t controller = ConvertOVRInputSources::Convert(inputSource);
    const Engine::HeadsetNode node = ConvertOVRInputSources::ConvertToNode(inputSource);
    if (!HeadsetRuntime::IsControllerConnected(controller) ||
        !(HeadsetRuntime::GetNodeOrientationTracked(node) || HeadsetRuntime::GetNodePositionTracked(node))) {
        isValid = false;
        return curls;
    }
    // Stamped only after the connection and tracking checks, so a failed request is tried again
    // even within the same frame.
    lastUpdate = now;
    // An untouched grip of 0 gives 0.15, while 0.6 stays 0.6; a touching thumb or index takes the
    // same value.
    const float grip =
        std::max(HeadsetRuntime::Get(Engine::HeadsetAxis1D::PrimaryHandTrigger, controller), MinimumGrip);
    curls.MiddleCurl() = grip;
    curls.RingCurl() = grip;
    curls.LittleCurl() = grip;
    constexpr uint32_t thumbTouches =
        HeadsetTouch::One | HeadsetTouch::Two | HeadsetTouch::PrimaryThumbRest | HeadsetTouch::PrimaryThumbstick;
    curls.ThumbCurl() = HeadsetRuntime::GetTouch(thumbTouches, controller) ? grip : 0.0f;
    curls.IndexCurl() = HeadsetRuntime::GetTouch(HeadsetTouch::PrimaryIndexTrigger, controller) ? grip : 0.0f;
    isValid = true;
    return curls;
}

} // namespace Verrin::Input
