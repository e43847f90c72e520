// The tracked-hand locomotion gesture of one hand, a whole frame of the loop at 90 frames per second with
// the detection component alone: the hand held in the gesture (the shape of one finger range matched,
// the palm up, the thumb out) with the mode's path being aimed; and the hand open (the shape's
// resemblance read and refused). Reports time and allocations per frame.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/snippets/hands/LocomotionGestureDetection.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/Entity.h"
#include "packages/gestures/HandGestureSO.h"
#include "packages/input/actions/Base_InputAction_Pose.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/locomotion/ILocomotion.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace {

using Engine::Vector3;
using Verrin::Input::InputSource;

constexpr float FrameTime = 1.0f / 90.0f;

// Reports one fixed set of curls, valid and fully tracked, whichever source is asked for. The
// state is returned by reference to the member, so this object must outlive any use of the result.
class Curls final : public Verrin::Input::IFingerCurlsInput {
public:
    const Verrin::Input::FingerCurls& TryGetState(InputSource, bool& isValid) override {
        isValid = true;
        return curls;
    }
    Verrin::Input::FingerCurlsTrackingLevel GetTrackingLevel(InputSource) const override {
        return Verrin::Input::FingerCurlsTrackingLevel::Full;
    }
    Verrin::Input::FingerCurls curls;
};

// A pose that is tracked for every source and never changes, so the aiming input is the same in
// each frame.
class Pose final : public Verrin::Input::Base_InputAction_Pose {
public:
    Verrin::Common::PoseData GetState(InputSource) const override { return pose; }
    bool IsTracked(InputSource) const override { return true; }
    InputSource LastSource() const override { return InputSource::None; }
    Verrin::Common::PoseData pose{Vector3(0.1f, 1.2f, 0.3f), Engine::Quaternion::identity()};
};

// Stands in for the locomotion mode the gesture would start. Its setters and StopLocomoting do
// nothing; the one thing it records is how often it was told to start, which RunGesture reports.
class Mode final : public Engine::SceneComponent, public Verrin::Locomotion::ILocomotion {
public:
    float RunSpeedMultiplier() const override { return 0.0f; }
    void SetRunSpeedMultiplier(float) override {}
    float GlobalSpeedMultiplier() const override { return 1.0f; }
    void SetGlobalSpeedMultiplier(float) override {}
    bool IsContinuous() const override { return false; }
    void Reset() override {}
    void StartLocomoting(Verrin::Common::ITransform&, InputSource) override { ++starts; }
    void StopLocomoting(Verrin::Common::ITransform&, InputSource) override {}
    int starts = 0;
};

// Hands out the mode in current and ignores everything else, so no position change reaches the rig
// through it.
class Manager final : public Verrin::Locomotion::ILocomotionManager {
public:
    void SubscribeSetPositionEvent(const Verrin::Locomotion::SetPositionEventHandler&) override {}
    void UnsubscribeSetPositionEvent(const Verrin::Locomotion::SetPositionEventHandler&) override {}
    float GlobalSpeedMultiplier() const override { return 1.0f; }
    void SetGlobalSpeedMultiplier(float) override {}
    Verrin::Locomotion::LocomotionName CurrentLocomotionName() const override {
        return Verrin::Locomotion::LocomotionName::None;
    }
    Verrin::Locomotion::ILocomotion* CurrentLocomotion() const override { return current; }
    void SetPosition(Vector3, Engine::Quaternion) override {}
    void ResetPositionToZero() override {}
    // Not owned: it points to a component on the "Mode" scene object, which has to stay alive
    // while frames are stepped.
    Verrin::Locomotion::ILocomotion* current = nullptr;
};

// Builds the whole scene for one left hand and times the frame loop. The two benchmarks differ
// only in curl, so a difference between their results comes from whether the finger shape matches.
void RunGesture(benchmark::State& state, float curl) {
    Engine::Application::Reset();
    auto user = std::make_shared<Verrin::Scene::User::UserInfo>();
    const auto rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
    rig.Load(*user);
    // The detection gets a raw pointer to this gesture, so the local owner has to last until the
    // frames are done. It is released on return, after the final reset.
    auto gesture = std::make_unique<Verrin::Gestures::HandGestureSO>("Teleport shape");
    gesture->_indexRange = {{0.5f, 0.8f}, true};
    Verrin::Entities::Entity hand = Verrin::Entities::Entity::CreateEmpty();
    // The entity carries the hand as a value. It has to name the same hand as the tracking data
    // filled in below, which is given for LeftHand alone.
    hand.AddOrReplaceValue(InputSource::LeftHand);
    auto* mode = Engine::SceneObject::Create("Mode")->AddComponent<Mode>();
    auto manager = std::make_shared<Manager>();
    manager->current = mode;
    auto curls = std::make_shared<Curls>();
    // All the curl values are set alike, although the gesture sets up only its index range.
    curls->curls.Values.fill(curl);
    auto pose = std::make_shared<Pose>();
    auto tracking = std::make_shared<Verrin::Input::Tests::ScriptedHandTracking>();
    tracking->levels[InputSource::LeftHand] = Verrin::Input::HandTrackingLevel::High;
    Verrin::Input::HandJoints& joints = tracking->data[InputSource::LeftHand].Joints();
    // With the index joint at the origin and the thumb tip 0.05 away along x, the thumb stands
    // clear of the hand.
    joints[Verrin::Input::HandJointType::IndexProximal].Pose.position = Vector3::zero();
    joints[Verrin::Input::HandJointType::ThumbTip].Pose.position = Vector3(0.05f, 0.0f, 0.0f);

    Engine::SceneObject* object = Engine::SceneObject::Create("Left Gesture");
    // The object stays inactive until every setter has run, so the component is first activated
    // with all its inputs in place.
    object->SetActive(false);
    auto* detection = object->AddComponent<Snippets::LocomotionGestureDetection>();
    detection->SetLocomotionGesture(gesture.get());
    // The start limit lies 15 degrees below the cancel limit set next.
    detection->SetTeleportMaxTwistAngleToStart(45.0f);
    detection->SetTeleportMinTwistAngleToCancel(60.0f);
    detection->SetUserInfo(user);
    detection->SetHandEntity(hand);
    detection->SetLocomotionManager(manager);
    detection->SetFingerCurls(curls);
    detection->SetTeleportPoseAction(pose);
    detection->SetHandTrackingInput(tracking);
    object->SetActive(true);
    // Half a turn about z takes the object's up axis from (0, 1, 0) to (0, -1, 0). It is set
    // before the first step, so every frame sees the hand already turned.
    object->transform().SetRotation(Engine::Quaternion::Euler(0, 0, 180)); // the palm up

    // Ten frames, about 0.11 seconds, run before the measurement, so first-frame setup is left out
    // of the reported time and allocations.
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(FrameTime);
    {
        // The block closes the scope right after the loop, keeping the counters and the final
        // reset out of the allocation count.
        Bench::AllocationScope allocations(state);
        for (auto _ : state) Engine::FrameLoop::Step(FrameTime);
    }
    // These counters tell which path the run really measured: whether the gesture was active after
    // the last frame, and how often the mode was started, warm-up included. Both are read through
    // pointers to scene components, so they come before the reset.
    state.counters["active"] = detection->IsLocomotionActive() ? 1 : 0;
    state.counters["starts"] = mode->starts;
    Engine::Application::Reset();
}

// 0.65 lies within the gesture's index range of 0.5 to 0.8.
void BM_LocomotionGestureHeld(benchmark::State& state) { RunGesture(state, 0.65f); }
BENCHMARK(BM_LocomotionGestureHeld);

// 0.2 lies below the lower bound of 0.5, so the shape does not match.
void BM_LocomotionGestureOpen(benchmark::State& state) { RunGesture(state, 0.2f); }
BENCHMARK(BM_LocomotionGestureOpen);

} // namespace
