#pragma once
// The standalone headset's runtime as a scripted stand-in: controllers with buttons, touch sensors and
// axes, tracked nodes with poses and velocities, tracked hands with their state and skeletons, eye gazes
// and face expression weights, and controller vibration.
//
// The feed (tests, the game runner) writes Feed() and the skeletons; the input update at the start of
// each frame latches the feed, so every read in a frame sees the same state, and button presses and
// releases count for the frame that latched them. Node, hand and skeleton poses are in the runtime's own
// right-handed convention (game code converts them); eye gaze poses are in the engine's convention.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/haptics/ControllerVibration.h"
#include "engine/math/Pose.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Controller masks.
struct HeadsetController {
    static constexpr uint32_t None = 0;
    static constexpr uint32_t LTouch = 1;
    static constexpr uint32_t RTouch = 2;
    static constexpr uint32_t LHand = 32;
    static constexpr uint32_t RHand = 64;
    static constexpr uint32_t All = 0xFFFFFFFFu;
};

enum class HeadsetNode : int32_t {
    None = -1, EyeLeft = 0, EyeRight = 1, EyeCenter = 2, HandLeft = 3, HandRight = 4,
    TrackerZero = 5, TrackerOne = 6, TrackerTwo = 7, TrackerThree = 8, Head = 9,
    DeviceObjectZero = 10, TrackedKeyboard = 11, Count = 12
};

enum class HeadsetHand : int32_t { None = -1, HandLeft = 0, HandRight = 1 };

// Virtual buttons of one controller (flags).
struct HeadsetButton {
    static constexpr uint32_t One = 1;                  // A or X
    static constexpr uint32_t Two = 2;                  // B or Y
    static constexpr uint32_t Start = 4;                // menu
    static constexpr uint32_t PrimaryIndexTrigger = 8;  // trigger
    static constexpr uint32_t PrimaryHandTrigger = 16;  // grip
    static constexpr uint32_t PrimaryThumbstick = 32;   // stick press
};

// Raw buttons name the physical button of either controller.
enum class HeadsetRawButton : int32_t { A, B, X, Y, Start, LIndexTrigger, RIndexTrigger, LHandTrigger, RHandTrigger, LThumbstick, RThumbstick };

struct HeadsetTouch {
    static constexpr uint32_t One = 1;
    static constexpr uint32_t Two = 2;
    static constexpr uint32_t PrimaryThumbRest = 4;
    static constexpr uint32_t PrimaryThumbstick = 8;
    static constexpr uint32_t PrimaryIndexTrigger = 16;
};

enum class HeadsetAxis1D : int32_t { PrimaryIndexTrigger, PrimaryHandTrigger };
enum class HeadsetAxis2D : int32_t { PrimaryThumbstick };

struct HeadsetControllerState {
    bool connected = false;
    uint32_t buttons = 0; // HeadsetButton flags held
    uint32_t touches = 0; // HeadsetTouch flags touched
    float indexTrigger = 0.0f;
    float handTrigger = 0.0f;
    Vector2 thumbstick;
};

struct HeadsetNodeState {
    bool orientationTracked = false;
    bool positionTracked = false;
    Pose pose;
    Vector3 velocity;
    Vector3 angularVelocity;
};

// The runtime's hand bones.
enum class HandBone : int32_t {
    WristRoot = 0, ForearmStub = 1, Thumb0 = 2, Thumb1 = 3, Thumb2 = 4, Thumb3 = 5, Index1 = 6, Index2 = 7, Index3 = 8,
    Middle1 = 9, Middle2 = 10, Middle3 = 11, Ring1 = 12, Ring2 = 13, Ring3 = 14, Pinky0 = 15, Pinky1 = 16,
    Pinky2 = 17, Pinky3 = 18, ThumbTip = 19, IndexTip = 20, MiddleTip = 21, RingTip = 22, PinkyTip = 23, Max = 24
};

enum class HandConfidence : int32_t { Low = 0, High = 1 };

struct HeadsetHandState {
    // Status bits.
    static constexpr uint32_t HandTracked = 1;
    static constexpr uint32_t InputStateValid = 2;
    static constexpr uint32_t SystemGestureInProgress = 64;
    static constexpr uint32_t DominantHand = 128;
    static constexpr uint32_t MenuPressed = 256;

    uint32_t status = 0;
    Pose rootPose;
    std::array<Quaternion, static_cast<std::size_t>(HandBone::Max)> boneRotations{};
    uint32_t pinches = 0;
    std::array<float, 5> pinchStrength{};
    Pose pointerPose;
    float handScale = 1.0f;
    HandConfidence handConfidence = HandConfidence::Low;
    std::array<HandConfidence, 5> fingerConfidences{};
    double requestedTimeStamp = 0.0;
    double sampleTimeStamp = 0.0;

    HeadsetHandState() { boneRotations.fill(Quaternion::identity()); }
};

enum class SkeletonType : int32_t { None = -1, HandLeft = 0, HandRight = 1, Body = 2 };

struct SkeletonBone {
    int16_t id = 0;
    int16_t parentBoneIndex = -1;
    Pose pose; // bind pose, local to the parent
};

struct HeadsetSkeleton {
    SkeletonType type = SkeletonType::None;
    std::vector<SkeletonBone> bones;
};

struct EyeGazeState {
    Pose pose;
    float confidence = 0.0f;
    bool isValid = false;
};

struct EyeGazesState {
    std::array<EyeGazeState, 2> eyeGazes{}; // left, right
    double time = 0.0;
};

struct FaceState {
    std::vector<float> expressionWeights;
    std::array<float, 2> expressionWeightConfidences{};
    bool isValid = false;
    bool isEyeFollowingBlendshapesValid = false;
    double time = 0.0;
};

// What the headset's system reports of its microphone's mute switch.
enum class HeadsetMicrophoneMute : int32_t { Unknown = 0, Unmuted = 1, MutedByUser = 2, MutedOther = 3 };

struct HeadDeviceInfo {
    bool valid = false;
    std::string name;
    std::string manufacturer;
};

// Passthrough capability flags.
struct PassthroughCapabilityFlags {
    static constexpr uint32_t Passthrough = 1;
    static constexpr uint32_t Color = 2;
    static constexpr uint32_t Depth = 4;
};

// One surface of the room model the runtime holds: pose (engine convention) and size in metres.
struct HeadsetRoomPlane {
    Pose pose;
    Vector2 size{1.0f, 1.0f};
};

struct HeadsetRoom {
    HeadsetRoomPlane floor, ceiling;
    std::vector<HeadsetRoomPlane> walls;
};

// The runtime's notice that setting a component on a spatial anchor has completed.
struct SpaceSetComponentStatus {
    uint64_t space = 0;
    int32_t componentType = 0;
    bool enabled = false;
    bool success = false;
};

// What the feed scripts.
struct HeadsetState {
    HeadsetControllerState leftTouch, rightTouch, leftHand, rightHand;
    bool handTrackingEnabled = false;
    std::array<HeadsetNodeState, static_cast<std::size_t>(HeadsetNode::Count)> nodes{};
    std::optional<HeadsetHandState> leftHandState, rightHandState;
    std::optional<EyeGazesState> eyeGazes;
    std::optional<FaceState> face;
    bool eyeTrackingSupported = false;
    bool faceTrackingSupported = false;
    int32_t headsetType = 0;
    HeadDeviceInfo headDevice;
    // The headset's proximity sensor: whether it is being worn. Worn unless the feed says otherwise.
    bool userPresent = true;
    // Unknown unless the feed says: not every runtime reports it.
    HeadsetMicrophoneMute microphoneMute = HeadsetMicrophoneMute::Unknown;
    uint32_t passthroughCapabilities = 0; // PassthroughCapabilityFlags
    // The room model the scene manager loads (none: no room has been set up).
    std::optional<HeadsetRoom> room;
    // Anchor notices: raised once each by the latch that takes them, then gone from the feed.
    std::vector<SpaceSetComponentStatus> spaceComponentStatuses;

    HeadsetNodeState& node(HeadsetNode n);
    HeadsetControllerState& controller(uint32_t singleMask);
};

class HeadsetRuntime {
public:
    // The next frame's state (the feed); installs the input update.
    static HeadsetState& Feed();
    // Skeletons the runtime can report from now on (null type clears nothing: set one per type).
    static void SetSkeleton(HeadsetSkeleton skeleton);
    // The state latched for this frame.
    static const HeadsetState& current();

    // Controllers: true if any controller in the mask holds / became held / was released this frame.
    static bool Get(uint32_t button, uint32_t controllerMask = HeadsetController::All);
    static bool GetDown(uint32_t button, uint32_t controllerMask = HeadsetController::All);
    static bool GetUp(uint32_t button, uint32_t controllerMask = HeadsetController::All);
    static bool Get(HeadsetRawButton button);
    static bool GetDown(HeadsetRawButton button);
    static bool GetUp(HeadsetRawButton button);
    static bool GetTouch(uint32_t touch, uint32_t controllerMask = HeadsetController::All);
    // The axis of the first connected controller in the mask with the largest magnitude.
    static float Get(HeadsetAxis1D axis, uint32_t controllerMask = HeadsetController::All);
    static Vector2 Get(HeadsetAxis2D axis, uint32_t controllerMask = HeadsetController::All);
    static bool IsControllerConnected(uint32_t controllerMask);
    static uint32_t GetConnectedControllers();

    // Nodes; None, Count and other values outside the table throw ArgumentOutOfRangeException.
    static bool GetNodeOrientationTracked(HeadsetNode node);
    static bool GetNodePositionTracked(HeadsetNode node);
    static const HeadsetNodeState& GetNodePoseStateRaw(HeadsetNode node);

    // Hands.
    static bool IsHandTrackingEnabled();
    // False when hand tracking is off or the runtime has no state for the hand this frame.
    static bool GetHandState(HeadsetHand hand, HeadsetHandState& out);
    static bool GetSkeleton(SkeletonType type, HeadsetSkeleton& out);

    // Eyes and face: reads succeed only while their tracking runs and the runtime has data.
    static bool eyeTrackingSupported();
    static bool eyeTrackingEnabled();
    static bool StartEyeTracking();
    static bool StopEyeTracking();
    static bool faceTrackingSupported();
    static bool faceTrackingEnabled();
    static bool StartFaceTracking();
    static bool StopFaceTracking();
    static bool GetEyeGazesState(EyeGazesState& out);
    static bool GetFaceState(FaceState& out);
    // A pose in tracking space (engine convention) relative to the head node's pose, which is first
    // brought from the runtime's convention into the engine's.
    static Pose ToHeadSpacePose(const Pose& trackingSpacePose);

    static int32_t headsetType();
    static const HeadDeviceInfo& headDevice();
    // Whether the headset is worn this frame.
    static bool isUserPresent();
    // The microphone's mute state this frame.
    static HeadsetMicrophoneMute microphoneMute();

    // PassthroughCapabilityFlags of this frame.
    static uint32_t GetPassthroughCapabilityFlags();
    // Raised in the input update for each anchor notice the feed held.
    static CallbackList<void(const SpaceSetComponentStatus&)>& SpaceSetComponentStatusComplete();

    // Vibration: recorded per controller mask. Any thread once the runtime's state exists (any call on the
    // main thread makes it); made on another thread, it throws InvalidOperationException.
    static void SetControllerVibration(float frequency, float amplitude, uint32_t controllerMask);
    static ControllerVibration& vibration();

    // The input update calls this.
    static void Latch();
    static void Reset();
};

} // namespace Engine
