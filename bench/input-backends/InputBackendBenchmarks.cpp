// One frame of the headset back-end for both tracked hands: the runtime latches its state, then a
// boolean, a one-axis and a two-axis action ask their binding once per hand, the pose action reports
// both hands with velocity estimation (one reused hand-state buffer), the hand tracker reads both hand
// states and converts both hands' joints, and the teleport pose aims from both pointers. Time and heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "packages/input-headset/OVRHandTrackingInput.h"
#include "packages/input-headset/OVR_InputAction_Boolean.h"
#include "packages/input-headset/OVR_InputAction_Pose.h"
#include "packages/input-headset/OVR_InputAction_TeleportPose.h"
#include "packages/input-headset/OVR_InputAction_Vector1.h"
#include "packages/input-headset/OVR_InputAction_Vector2.h"

namespace InputBackendBenchmarks {

using namespace Verrin::Input;
using Engine::HeadsetRuntime;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Shared by the four handlers below, which do nothing but count, so the cost measured is that of
// raising the changes and not of handling them. It is not cleared between runs.
int g_calls = 0;
void OnBoolean(IInputAction_Boolean&, InputSource, bool) { ++g_calls; }
void OnVector1(IInputAction_Vector1&, InputSource, float) { ++g_calls; }
void OnVector2(IInputAction_Vector2&, InputSource, Engine::Vector2) { ++g_calls; }
void OnPose(IInputAction_Pose&, InputSource, const Verrin::Common::PoseData&) { ++g_calls; }

// Makes a flat skeleton: bone 0 is the root with parent -1, and every other bone hangs directly
// from it. The y offset grows by 0.002 a bone, so bone 5 sits at 0.01.
Engine::HeadsetSkeleton HandSkeleton(Engine::SkeletonType type) {
    Engine::HeadsetSkeleton skeleton;
    skeleton.type = type;
    for (int16_t i = 0; i < static_cast<int16_t>(Engine::HandBone::Max); ++i)
        skeleton.bones.push_back({i, static_cast<int16_t>(i == 0 ? -1 : 0),
                                  Engine::Pose({0.01f, 0.002f * i, 0.02f}, Quaternion::identity())});
    return skeleton;
}

// Writes one frame of input for both hands into the feed, with t varying the values. Both hand
// states must already exist, because they are dereferenced without a check.
void FeedHands(Engine::HeadsetState& feed, float t) {
    for (bool left : {true, false}) {
        Engine::HeadsetNodeState& node =
            feed.node(left ? Engine::HeadsetNode::HandLeft : Engine::HeadsetNode::HandRight);
        node.orientationTracked = node.positionTracked = true;
        node.pose = Engine::Pose({left ? -0.2f : 0.2f + t, 1.1f, 0.3f}, Quaternion::Euler(t * 10.0f, 20, 0));
        Engine::HeadsetHandState& state = *(left ? feed.leftHandState : feed.rightHandState);
        state.status = Engine::HeadsetHandState::HandTracked;
        state.handConfidence = Engine::HandConfidence::High;
        state.pointerPose = Engine::Pose({left ? -0.2f : 0.2f, 1.2f, 0.35f + t}, Quaternion::Euler(0, 15, 0));
        // Every bone gets the same rotation, which changes with t, so the joints differ from one
        // frame to the next.
        for (Quaternion& bone : state.boneRotations) bone = Quaternion::Euler(t * 5.0f, 0, 3);
        (left ? feed.leftHand : feed.rightHand).connected = true;
        (left ? feed.leftHand : feed.rightHand).indexTrigger = t;
    }
}

void BM_HeadsetBackEndBothTrackedHandsOneFrame(benchmark::State& state) {
    Engine::Application::Reset();
    HeadsetRuntime::Reset();
    Engine::HeadsetState& feed = HeadsetRuntime::Feed();
    feed.handTrackingEnabled = true;
    // Creates the optional hand states that FeedHands writes through; this has to come before the
    // first frame.
    feed.leftHandState.emplace();
    feed.rightHandState.emplace();
    HeadsetRuntime::SetSkeleton(HandSkeleton(Engine::SkeletonType::HandLeft));
    HeadsetRuntime::SetSkeleton(HandSkeleton(Engine::SkeletonType::HandRight));

    using Engine::HeadsetController;
    // Any source other than LeftHand is mapped to the right hand. The action lambdas below hold
    // this by reference, so it is declared before them and outlives them.
    const auto mask = [](InputSource hand) {
        return hand == InputSource::LeftHand ? HeadsetController::LHand : HeadsetController::RHand;
    };
    // The fed trigger equals t, which first exceeds 0.5 at step 41 of the cycle (41 * 0.0123 =
    // 0.5043) and falls back to 0 when the cycle wraps.
    OVR_InputAction_Boolean grab([&](InputSource hand, bool) {
        return HeadsetRuntime::Get(Engine::HeadsetAxis1D::PrimaryIndexTrigger, mask(hand)) > 0.5f;
    });
    OVR_InputAction_Vector1 handClose([&](InputSource hand, float) {
        return HeadsetRuntime::Get(Engine::HeadsetAxis1D::PrimaryIndexTrigger, mask(hand));
    });
    // FeedHands does not write the thumbsticks, so this action measures asking for a value that
    // the feed leaves alone.
    OVR_InputAction_Vector2 move([&](InputSource hand, Engine::Vector2) {
        return HeadsetRuntime::Get(Engine::HeadsetAxis2D::PrimaryThumbstick, mask(hand));
    });
    // Shared with the teleport action, which is built on it. The frame ticks this pose and only
    // queries the teleport pose.
    auto rawPose = std::make_shared<OVR_InputAction_Pose>();
    OVR_InputAction_TeleportPose teleport(rawPose, nullptr, nullptr);
    OVRHandTrackingInput hands;
    grab.SubscribeOnChange(BooleanInputChangeHandler::From(&OnBoolean));
    handClose.SubscribeOnChange(Vector1InputChangeHandler::From(&OnVector1));
    move.SubscribeOnChange(Vector2InputChangeHandler::From(&OnVector2));
    rawPose->SubscribeOnChange(PoseInputChangeHandler::From(&OnPose));

    // The order matters: the feed is filled, then latched, then the actions and the tracker tick
    // on the latched state, and last the results are read. The input repeats every 97 frames;
    // frame 100, for example, has t = 3 * 0.0123 = 0.0369.
    const auto frame = [&](int i) {
        FeedHands(feed, static_cast<float>(i % 97) * 0.0123f);
        HeadsetRuntime::Latch();
        grab.Tick();
        handClose.Tick();
        move.Tick();
        rawPose->Tick();
        hands.Tick();
        bool valid = false;
        // Taking the address keeps the call from being optimised away without copying the hand
        // data.
        benchmark::DoNotOptimize(&hands.TryGetData(InputSource::LeftHand, valid));
        benchmark::DoNotOptimize(&hands.TryGetData(InputSource::RightHand, valid));
        benchmark::DoNotOptimize(teleport.GetState(InputSource::LeftHand));
        benchmark::DoNotOptimize(teleport.GetState(InputSource::RightHand));
    };
    // A real frame gives the time a delta; the first frames make the skeletons and pose histories.
    Engine::FrameLoop::Step(0.0139f);
    // These frames run before the allocation scope opens, so one-time buffers are not charged to
    // the measured frames.
    for (int i = 0; i < 3; ++i) frame(i);

    int i = 3;
    {
        Bench::AllocationScope allocations(state);
        // The counter goes on from the warm-up, so the input keeps changing; the first timed frame
        // gets 4.
        for (auto _ : state) frame(++i);
    }
    benchmark::DoNotOptimize(g_calls);
    HeadsetRuntime::Reset();
    Engine::Application::Reset();
}
BENCHMARK(BM_HeadsetBackEndBothTrackedHandsOneFrame);

} // namespace

} // namespace InputBackendBenchmarks
