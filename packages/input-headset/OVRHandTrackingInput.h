#pragma once
// The headset's tracked hands as the 25-joint hand model. Each tick follows the runtime: levels (None
// while hand tracking is off, Lost without a state or a tracked hand position, else High or Low by the
// hand's confidence) with an event per change, left before right. Joints are converted on the first
// request of a frame and then passed through the modifiers in ascending order, at most once per frame
// and hand.
//
// Joint poses are relative to the hand root. RootPose is the hand node's pose in the runtime's tracking
// space (turned by the root fix) with the runtime's hand scale; the user rig places the tracking space.
// Bones come from the runtime's skeletons (bind-pose positions) and hand state (rotations); the
// skeletons are read once, retried every frame until both are there. A skeleton with fewer than the
// runtime's 24 hand bones is refused with a logged error and read again the next frame.
#include <cstdint>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/di/ITickable.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/math/Quaternion.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace Verrin::Input {

class OVRHandTrackingInput : public IModifiableHandTrackingInput, public Engine::DI::ITickable {
public:
    // Euler angles applied about z, then x, then y.
    static constexpr Engine::Quaternion _rightHandJointRotationFix{0.0f, 0.7071068f, 0.0f, 0.7071068f};  // (0, 90, 0)
    static constexpr Engine::Quaternion _leftHandJointRotationFix{0.7071068f, 0.0f, -0.7071068f, 0.0f};  // (180, 90, 0)
    static constexpr Engine::Quaternion _rightHandRootRotationFix{0.0f, -0.7071068f, 0.0f, 0.7071068f};  // (0, -90, 0)
    static constexpr Engine::Quaternion _leftHandRootRotationFix{0.7071068f, 0.0f, 0.7071068f, 0.0f};    // (0, 90, 180)
    static constexpr Engine::Quaternion _rightHandWristRotationFix{0.0f, -0.7071068f, 0.0f, 0.7071068f}; // (0, -90, 0)
    static constexpr Engine::Quaternion _leftHandWristRotationFix{0.7071068f, 0.0f, -0.7071068f, 0.0f};  // (180, 90, 0)

    struct OrderedModifier {
        Engine::Ref<IHandTrackingModifier> Modifier;
        int32_t Order = 0;
        friend bool operator<(const OrderedModifier& a, const OrderedModifier& b) { return a.Order < b.Order; }
    };

    // After every modifier of equal or lower order.
    void AddModifier(Engine::Ref<IHandTrackingModifier> modifier, int order) override;
    // Every entry of the modifier.
    void RemoveModifier(const IHandTrackingModifier& modifier) override;
    void SubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler& handler) override {
        TrackingLevelChangedEvent.Add(handler);
    }
    void UnsubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler& handler) override {
        TrackingLevelChangedEvent.Remove(handler);
    }
    // Always the hand's stored data (the left hand's for other sources).
    const HandTrackingDataReadOnly& TryGetData(InputSource inputSource, bool& isValid) const override;
    HandTrackingLevel GetTrackingLevel(InputSource inputSource) const override;
    void Tick() override;

    bool IsInitialized() const noexcept { return _isInitialized; }

    Engine::CallbackList<void(InputSource, HandTrackingLevel)> TrackingLevelChangedEvent;

private:
    struct HandSlot {
        HandTrackingLevel trackingLevel = HandTrackingLevel::None;
        bool handStateValid = false;
        Engine::HeadsetHandState handState;
        HandTrackingData handData;
        bool jointsConverted = false;
        Engine::HeadsetSkeleton skeleton;
    };

    void GetHandState(InputSource inputSource, HandSlot& hand);
    bool ReadSkeleton(Engine::SkeletonType type, Engine::HeadsetSkeleton& skeleton);
    static HandTrackingLevel GetHandTrackingLevel(InputSource inputSource, const Engine::HeadsetHandState& state);
    static void ConvertHandData(const Engine::HeadsetHandState& state, const Engine::HeadsetSkeleton& skeleton,
                                HandTrackingData& data, bool isLeft);
    void SetLevel(InputSource inputSource, HandSlot& hand, HandTrackingLevel level);

    // Conversion is lazy, so requests (const) fill the hand data.
    mutable HandSlot _left, _right;
    bool _isInitialized = false;
    bool _skeletonRefusalLogged = false;
    std::vector<OrderedModifier> _modifiers;
};

} // namespace Verrin::Input
