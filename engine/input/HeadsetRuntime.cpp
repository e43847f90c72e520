/*
 * Serves headset input from three snapshots: the feed that scripts write, the current state that
 * reads answer from, and the previous state that button edges are compared with. Latch shifts them
 * along and raises the anchor notices it took from the feed. Button, touch and axis queries go
 * through AnyController, which pairs the current and previous state of each controller in a mask.
 * Skeletons and the eye and face tracking switches sit outside the snapshots, so changes to them
 * show at once.
 */
#include "engine/input/HeadsetRuntime.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace Engine {

namespace {

// Reset clears all of this by one assignment; the vibration and the callback list are held apart
// and cleared through their own calls.
struct Tracking {
    HeadsetState feed;
    HeadsetState current;
    HeadsetState previous;
    // One slot per SkeletonType, HandLeft 0 to Body 2. Latch leaves them alone, so a skeleton
    // stays until it is replaced or Reset runs.
    std::array<std::optional<HeadsetSkeleton>, 3> skeletons;
    bool eyeTracking = false;
    bool faceTracking = false;
};

// A service: outlives the scene content and the runtime's services (haptics executors among them, whose
// pass threads end with them) that still stop the vibration as they go.
struct RuntimeState {
    Tracking tracking;
    ControllerVibration vibration;
    CallbackList<void(const SpaceSetComponentStatus&)> spaceStatusComplete;
};

RuntimeState& State() { return EngineState::Get<RuntimeState>(TeardownRank::Services); }
Tracking& R() { return State().tracking; }
ControllerVibration& Vibration() { return State().vibration; }

// Controllers are visited in this order. Mask bits outside these four match nothing, which is why
// All can simply set every bit.
constexpr uint32_t kMasks[] = {HeadsetController::LTouch, HeadsetController::RTouch, HeadsetController::LHand,
                               HeadsetController::RHand};

const HeadsetControllerState& ControllerOf(const HeadsetState& s, uint32_t mask) {
    switch (mask) {
    case HeadsetController::LTouch: return s.leftTouch;
    case HeadsetController::RTouch: return s.rightTouch;
    case HeadsetController::LHand: return s.leftHand;
    // Callers pass only entries of kMasks, so this case stands for RHand alone.
    default: return s.rightHand;
    }
}

// Runs test on the current and previous state of each controller in the mask and stops at the
// first true. A test that returns false throughout therefore sees them all, which the axis reads
// use to find a maximum.
template <class Test>
bool AnyController(uint32_t controllerMask, Test test) {
    for (uint32_t m : kMasks) {
        if ((controllerMask & m) == 0) continue;
        const HeadsetControllerState& now = ControllerOf(R().current, m);
        const HeadsetControllerState& before = ControllerOf(R().previous, m);
        // A disconnected controller counts as a default state with nothing held. One that drops
        // out with a button held thus gives GetUp in that frame, and one that connects with a
        // button held gives GetDown. The substitute is a temporary, so test must not keep a
        // reference to it.
        if (test(now.connected ? now : HeadsetControllerState{}, before.connected ? before : HeadsetControllerState{}))
            return true;
    }
    return false;
}

struct RawMapping {
    uint32_t controller;
    uint32_t button;
};

// A and X both map to One, and B and Y to Two; only the controller half of the result tells them
// apart. Raw buttons map to the two touch controllers, not to LHand or RHand.
RawMapping MapRaw(HeadsetRawButton b) {
    using C = HeadsetController;
    using B = HeadsetButton;
    switch (b) {
    case HeadsetRawButton::A: return {C::RTouch, B::One};
    case HeadsetRawButton::B: return {C::RTouch, B::Two};
    case HeadsetRawButton::X: return {C::LTouch, B::One};
    case HeadsetRawButton::Y: return {C::LTouch, B::Two};
    case HeadsetRawButton::Start: return {C::LTouch, B::Start};
    case HeadsetRawButton::LIndexTrigger: return {C::LTouch, B::PrimaryIndexTrigger};
    case HeadsetRawButton::RIndexTrigger: return {C::RTouch, B::PrimaryIndexTrigger};
    case HeadsetRawButton::LHandTrigger: return {C::LTouch, B::PrimaryHandTrigger};
    case HeadsetRawButton::RHandTrigger: return {C::RTouch, B::PrimaryHandTrigger};
    case HeadsetRawButton::LThumbstick: return {C::LTouch, B::PrimaryThumbstick};
    case HeadsetRawButton::RThumbstick: return {C::RTouch, B::PrimaryThumbstick};
    }
    // Every enumerator returns above, so only a cast value outside the enum gets here.
    throw ArgumentOutOfRangeException("button");
}

// None is -1 and Count is 12, so the accepted range 0 to 11 matches the size of the nodes array.
std::size_t NodeIndex(HeadsetNode node) {
    const auto i = static_cast<int32_t>(node);
    if (i < 0 || i >= static_cast<int32_t>(HeadsetNode::Count)) throw ArgumentOutOfRangeException("node");
    return static_cast<std::size_t>(i);
}

// A skeleton left at its default type None (-1) makes SetSkeleton throw here, before any slot
// changes.
std::size_t SkeletonIndex(SkeletonType type) {
    const auto i = static_cast<int32_t>(type);
    if (i < 0 || i > 2) throw ArgumentOutOfRangeException("type");
    return static_cast<std::size_t>(i);
}

} // namespace

HeadsetNodeState& HeadsetState::node(HeadsetNode n) { return nodes[NodeIndex(n)]; }

// Combined masks are refused: LTouch | RTouch is 3, which matches no case.
HeadsetControllerState& HeadsetState::controller(uint32_t singleMask) {
    switch (singleMask) {
    case HeadsetController::LTouch: return leftTouch;
    case HeadsetController::RTouch: return rightTouch;
    case HeadsetController::LHand: return leftHand;
    case HeadsetController::RHand: return rightHand;
    default: throw ArgumentOutOfRangeException("singleMask", "Name exactly one controller.");
    }
}

// Latch copies the feed instead of emptying it, so what is written here holds for later frames
// until overwritten; a button set once stays held until its flag is cleared. Only the anchor
// notices are used up.
HeadsetState& HeadsetRuntime::Feed() {
    InputSystem::EnsureInstalled();
    return R().feed;
}

void HeadsetRuntime::SetSkeleton(HeadsetSkeleton skeleton) {
    const std::size_t i = SkeletonIndex(skeleton.type);
    R().skeletons[i] = std::move(skeleton);
}

const HeadsetState& HeadsetRuntime::current() { return R().current; }

bool HeadsetRuntime::Get(uint32_t button, uint32_t mask) {
    // With several flags in button, one held flag is enough.
    return AnyController(mask, [&](const auto& now, const auto&) { return (now.buttons & button) != 0; });
}
bool HeadsetRuntime::GetDown(uint32_t button, uint32_t mask) {
    return AnyController(mask, [&](const auto& now, const auto& before) {
        // Several flags are judged as a group on each controller. For One | Two (3), going from 1
        // to 3 is no press, since a flag of the group was already held; going from 0 to 1 is.
        return (now.buttons & button) != 0 && (before.buttons & button) == 0;
    });
}
bool HeadsetRuntime::GetUp(uint32_t button, uint32_t mask) {
    return AnyController(mask, [&](const auto& now, const auto& before) {
        // The mirror of GetDown: for One | Two, going from 3 to 1 is no release, while going from
        // 1 to 0 is.
        return (now.buttons & button) == 0 && (before.buttons & button) != 0;
    });
}
bool HeadsetRuntime::Get(HeadsetRawButton button) {
    const RawMapping m = MapRaw(button);
    return Get(m.button, m.controller);
}
bool HeadsetRuntime::GetDown(HeadsetRawButton button) {
    const RawMapping m = MapRaw(button);
    return GetDown(m.button, m.controller);
}
bool HeadsetRuntime::GetUp(HeadsetRawButton button) {
    const RawMapping m = MapRaw(button);
    return GetUp(m.button, m.controller);
}
bool HeadsetRuntime::GetTouch(uint32_t touch, uint32_t mask) {
    return AnyController(mask, [&](const auto& now, const auto&) { return (now.touches & touch) != 0; });
}

float HeadsetRuntime::Get(HeadsetAxis1D axis, uint32_t mask) {
    float best = 0.0f;
    AnyController(mask, [&](const auto& now, const auto&) {
        const float v = axis == HeadsetAxis1D::PrimaryIndexTrigger ? now.indexTrigger : now.handTrigger;
        // Magnitudes are compared but the signed value is kept, so -0.8 beats 0.5 and is returned
        // as -0.8. On a tie the controller earlier in kMasks wins.
        if (std::fabs(v) > std::fabs(best)) best = v;
        return false;
    });
    return best;
}

Vector2 HeadsetRuntime::Get(HeadsetAxis2D, uint32_t mask) {
    Vector2 best;
    AnyController(mask, [&](const auto& now, const auto&) {
        // The stick is taken whole, never x from one controller and y from another. Squared
        // lengths order the same as lengths: (0.5, 0.5) gives 0.5 and beats (0.6, 0) with 0.36.
        if (now.thumbstick.sqrMagnitude() > best.sqrMagnitude()) best = now.thumbstick;
        return false;
    });
    return best;
}

bool HeadsetRuntime::IsControllerConnected(uint32_t mask) {
    // Needs no check of its own for lost controllers, as AnyController's substitute state has
    // connected false.
    return AnyController(mask, [](const auto& now, const auto&) { return now.connected; });
}

uint32_t HeadsetRuntime::GetConnectedControllers() {
    uint32_t mask = 0;
    for (uint32_t m : kMasks)
        if (ControllerOf(R().current, m).connected) mask |= m;
    return mask;
}

bool HeadsetRuntime::GetNodeOrientationTracked(HeadsetNode node) { return R().current.nodes[NodeIndex(node)].orientationTracked; }
bool HeadsetRuntime::GetNodePositionTracked(HeadsetNode node) { return R().current.nodes[NodeIndex(node)].positionTracked; }
const HeadsetNodeState& HeadsetRuntime::GetNodePoseStateRaw(HeadsetNode node) { return R().current.nodes[NodeIndex(node)]; }

bool HeadsetRuntime::IsHandTrackingEnabled() { return R().current.handTrackingEnabled; }

// Writes out only on success, so after a false return the caller's variable still holds what it
// had. The hand is checked first, so a wrong value throws even while hand tracking is off.
bool HeadsetRuntime::GetHandState(HeadsetHand hand, HeadsetHandState& out) {
    if (hand != HeadsetHand::HandLeft && hand != HeadsetHand::HandRight) throw ArgumentOutOfRangeException("hand");
    const HeadsetState& s = R().current;
    if (!s.handTrackingEnabled) return false;
    const auto& state = hand == HeadsetHand::HandLeft ? s.leftHandState : s.rightHandState;
    if (!state) return false;
    out = *state;
    return true;
}

bool HeadsetRuntime::GetSkeleton(SkeletonType type, HeadsetSkeleton& out) {
    const auto& skeleton = R().skeletons[SkeletonIndex(type)];
    if (!skeleton) return false;
    out = *skeleton;
    return true;
}

bool HeadsetRuntime::eyeTrackingSupported() { return R().current.eyeTrackingSupported; }
bool HeadsetRuntime::eyeTrackingEnabled() { return R().eyeTracking; }
bool HeadsetRuntime::StartEyeTracking() {
    // The feed counts as well as the latched state, so a script can declare support and start
    // tracking before the next latch. With support in neither, this also switches off tracking
    // that was running.
    R().eyeTracking = R().current.eyeTrackingSupported || R().feed.eyeTrackingSupported;
    return R().eyeTracking;
}
bool HeadsetRuntime::StopEyeTracking() {
    // The result tells whether tracking was running, so a second stop in a row returns false.
    const bool was = R().eyeTracking;
    R().eyeTracking = false;
    return was;
}
bool HeadsetRuntime::faceTrackingSupported() { return R().current.faceTrackingSupported; }
bool HeadsetRuntime::faceTrackingEnabled() { return R().faceTracking; }
bool HeadsetRuntime::StartFaceTracking() {
    // Follows the same rule as StartEyeTracking, on a switch of its own.
    R().faceTracking = R().current.faceTrackingSupported || R().feed.faceTrackingSupported;
    return R().faceTracking;
}
bool HeadsetRuntime::StopFaceTracking() {
    const bool was = R().faceTracking;
    R().faceTracking = false;
    return was;
}

bool HeadsetRuntime::GetEyeGazesState(EyeGazesState& out) {
    // Data alone is not enough: gazes that were latched stay hidden until StartEyeTracking
    // succeeds.
    if (!R().eyeTracking || !R().current.eyeGazes) return false;
    out = *R().current.eyeGazes;
    return true;
}

bool HeadsetRuntime::GetFaceState(FaceState& out) {
    if (!R().faceTracking || !R().current.face) return false;
    out = *R().current.face;
    return true;
}

Pose HeadsetRuntime::ToHeadSpacePose(const Pose& pose) {
    // Gaze poses are in the engine's convention, the head node's in the runtime's: mirror the head's
    // z axis first, or the rays are only right while the head sits unturned at z = 0.
    const Pose& raw = R().current.nodes[NodeIndex(HeadsetNode::Head)].pose;
    // Mirroring z negates the position's z and the rotation's x and y. A raw head position of (0,
    // 1.6, -2) becomes (0, 1.6, 2), so with the head unturned a pose at (0, 1.6, 5) comes out at
    // (0, 0, 3).
    const Vector3 headPosition(raw.position.x, raw.position.y, -raw.position.z);
    const Quaternion headRotation(-raw.rotation.x, -raw.rotation.y, raw.rotation.z, raw.rotation.w);
    const Quaternion inverse = Quaternion::Inverse(headRotation);
    // The offset from the head is taken first and then turned by the inverse; the other way round,
    // the head's position would be subtracted in the wrong axes.
    return Pose(inverse * (pose.position - headPosition), inverse * pose.rotation);
}

int32_t HeadsetRuntime::headsetType() { return R().current.headsetType; }
const HeadDeviceInfo& HeadsetRuntime::headDevice() { return R().current.headDevice; }
bool HeadsetRuntime::isUserPresent() { return R().current.userPresent; }
HeadsetMicrophoneMute HeadsetRuntime::microphoneMute() { return R().current.microphoneMute; }

void HeadsetRuntime::SetControllerVibration(float frequency, float amplitude, uint32_t controllerMask) {
    Vibration().Set(frequency, amplitude, controllerMask);
}
ControllerVibration& HeadsetRuntime::vibration() { return Vibration(); }

uint32_t HeadsetRuntime::GetPassthroughCapabilityFlags() { return R().current.passthroughCapabilities; }

CallbackList<void(const SpaceSetComponentStatus&)>& HeadsetRuntime::SpaceSetComponentStatusComplete() {
    // Notices are raised only by Latch, which the input update calls, so subscribing makes sure
    // that the update is installed.
    InputSystem::EnsureInstalled();
    return State().spaceStatusComplete;
}

void HeadsetRuntime::Latch() {
    Tracking& r = R();
    // The old current state has to move to previous before the feed overwrites it, or GetDown and
    // GetUp would have nothing to compare with.
    r.previous = std::move(r.current);
    r.current = r.feed;
    // Cleared after the copy and before any handler runs, so each notice is taken by one latch and
    // those added by handlers remain for the next.
    r.feed.spaceComponentStatuses.clear();
    // The current state keeps this frame's notices; a handler feeding new ones has them raised next frame.
    const std::vector<SpaceSetComponentStatus> statuses = r.current.spaceComponentStatuses;
    // The loop walks a local copy because a handler that calls Reset would replace the current
    // state under it.
    for (const SpaceSetComponentStatus& status : statuses)
        State().spaceStatusComplete.InvokeGuarded([](const std::exception& e) { Log::Exception(e); }, status);
}

void HeadsetRuntime::Reset() {
    // Assigns into the existing object, so a reference obtained from Feed() earlier still refers
    // to the feed, now back at its defaults.
    R() = Tracking{};
    Vibration().Reset();
    // Subscribers are dropped too and have to register again after a reset.
    State().spaceStatusComplete.Clear();
}

} // namespace Engine
