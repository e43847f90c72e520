#pragma once
// A loaded user (root, head, two hands) on a manual clock, with scripted hand tracking, finger curls
// and teleport pose, and a locomotion mode and manager that record what they are asked.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Log.h"
#include "engine/input/InputTracking.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/input/actions/Base_InputAction_Pose.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/locomotion/ILocomotion.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/UserInfo.h"

namespace SnippetsTest {

using Engine::Vector3;
using Verrin::Input::HandTrackingLevel;
using Verrin::Input::InputSource;

// Adds a thumb pose to the package's scripted tracking, which supplies the levels and the joint
// data.
class ScriptedHandTracking final : public Verrin::Input::Tests::ScriptedHandTracking {
public:
    // The thumb tip `out` metres outside the index finger's base (towards the thumb's side).
    void SetThumbOut(InputSource source, float out) {
        Verrin::Input::HandJoints& joints = data[source].Joints();
        joints[Verrin::Input::HandJointType::IndexProximal].Pose.position = Vector3::zero();
        // The thumb's side is negative x for the right hand and positive x for the left. An `out`
        // of 0.04 puts the right thumb tip at x = -0.04, with the index base at zero.
        const float side = source == InputSource::RightHand ? -1.0f : 1.0f;
        joints[Verrin::Input::HandJointType::ThumbTip].Pose.position = Vector3(side * out, 0.0f, 0.0f);
    }
};

class ScriptedFingerCurls final : public Verrin::Input::IFingerCurlsInput {
public:
    const Verrin::Input::FingerCurls& TryGetState(InputSource source, bool& isValid) override {
        // One flag serves both hands, and the curls are returned even when it is false, so the
        // caller has to check it.
        isValid = valid;
        // Indexing creates an entry for a source that was never set. The returned reference stays
        // good while others are added, as map nodes do not move.
        return curls[source];
    }
    Verrin::Input::FingerCurlsTrackingLevel GetTrackingLevel(InputSource) const override {
        return Verrin::Input::FingerCurlsTrackingLevel::Full;
    }
    // Every finger at the same curl.
    void SetAll(InputSource source, float curl) { curls[source].Values.fill(curl); }

    bool valid = true;
    std::map<InputSource, Verrin::Input::FingerCurls> curls;
};

// Every source gets the same pose and counts as tracked, so a test moves the action by assigning
// `pose`.
class ScriptedPose final : public Verrin::Input::Base_InputAction_Pose {
public:
    Verrin::Common::PoseData GetState(InputSource) const override { return pose; }
    bool IsTracked(InputSource) const override { return true; }
    InputSource LastSource() const override { return InputSource::None; }
    Verrin::Common::PoseData pose{Vector3::zero(), Engine::Quaternion::identity()};
};

// One call a mode received: what, with the controller's world position, and which controller.
struct LocomotionCall {
    std::string Kind;
    // Copied at the time of the call, because the controller may move before the test looks.
    Vector3 Position;
    // Not owned: it is there to compare which transform was passed, and is valid only as long as
    // its owner.
    const Verrin::Common::ITransform* Controller = nullptr;
    InputSource Source = InputSource::None;
};

// Stands in for a locomotion mode as a real component, so it can sit on an object beside the code
// under test. The run speed reads back as written, the global multiplier stays at 1 whatever is
// set, and Reset leaves the recorded calls alone.
class RecordingLocomotion : public Engine::SceneComponent, public Verrin::Locomotion::ILocomotion {
public:
    float RunSpeedMultiplier() const override { return runSpeed; }
    void SetRunSpeedMultiplier(float value) override { runSpeed = value; }
    float GlobalSpeedMultiplier() const override { return 1.0f; }
    void SetGlobalSpeedMultiplier(float) override {}
    bool IsContinuous() const override { return continuous; }
    void Reset() override {}
    void StartLocomoting(Verrin::Common::ITransform& c, InputSource s) override { Record("Start", c, s); }
    void StopLocomoting(Verrin::Common::ITransform& c, InputSource s) override { Record("Stop", c, s); }
    void CancelLocomotion(Verrin::Common::ITransform& c, InputSource s) override { Record("Cancel", c, s); }

    // The kinds in the order they arrived, so a test can compare a whole sequence such as Start,
    // Stop at once.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const LocomotionCall& c : calls) kinds.push_back(c.Kind);
        return kinds;
    }

    bool continuous = false;
    float runSpeed = 0.0f;
    std::vector<LocomotionCall> calls;

private:
    void Record(const char* kind, Verrin::Common::ITransform& c, InputSource s) { calls.push_back({kind, c.position(), &c, s}); }
};

class ScriptedLocomotionManager final : public Verrin::Locomotion::ILocomotionManager {
public:
    void SubscribeSetPositionEvent(const Verrin::Locomotion::SetPositionEventHandler&) override {}
    void UnsubscribeSetPositionEvent(const Verrin::Locomotion::SetPositionEventHandler&) override {}
    float GlobalSpeedMultiplier() const override { return 1.0f; }
    void SetGlobalSpeedMultiplier(float) override {}
    // Stays None even when `current` is set; code under test has to go by the pointer.
    Verrin::Locomotion::LocomotionName CurrentLocomotionName() const override {
        return Verrin::Locomotion::LocomotionName::None;
    }
    Verrin::Locomotion::ILocomotion* CurrentLocomotion() const override { return current; }
    void SetPosition(Vector3, Engine::Quaternion) override {}
    void ResetPositionToZero() override {}

    // Not owned, and null until a test sets it, which stands for having no active mode.
    Verrin::Locomotion::ILocomotion* current = nullptr;
};

class SnippetScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Scene, physics and tracking state are global to the process, so they are cleared before
        // anything is created; objects made earlier would not belong to this test's scene.
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::InputTracking::Reset();
        Engine::Log::SetEchoToStderr(false);
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        root = Engine::SceneObject::Create("User Root");
        // Off the origin, so that world and user-relative positions differ: a hand at local zero
        // is at x = 2 in the world.
        root->transform().SetPosition({2, 0, 0});
        head = Engine::SceneObject::Create("Head", &root->transform());
        head->transform().SetLocalPosition({0, 1.6f, 0});
        left = Engine::SceneObject::Create("Left", &root->transform());
        right = Engine::SceneObject::Create("Right", &root->transform());
        // Only the root is known at this point; the head and hands follow in LoadUser.
        user->SetRootTransform(&root->transform());
    }
    void TearDown() override {
        // The pause is global and SetUp does not lift it, so a test that paused would otherwise
        // stop time for the next one.
        Verrin::Common::VerrinTime::SetPause(false);
        Engine::Application::Reset();
    }

    void LoadUser() {
        using UserInfo = Verrin::Scene::User::UserInfo;
        Engine::Transform& l = left->transform();
        Engine::Transform& r = right->transform();
        // Sets the head and both hands together. Each hand uses its one transform for all of its
        // reference points, so moving `left` or `right` moves them all.
        user->SetReferences(
            std::make_unique<UserInfo::UserHead>(*user, *head, nullptr),
            std::make_unique<UserInfo::UserHand>(*user, InputSource::LeftHand, *left, l, l, l, l, nullptr),
            std::make_unique<UserInfo::UserHand>(*user, InputSource::RightHand, *right, r, r, r, r, nullptr));
    }

    // An inactive object, to be given its components' services before it wakes.
    static Engine::SceneObject* Inactive(const char* name) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->SetActive(false);
        return object;
    }
    static void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(dt);
    }
    // Frames of dt until `seconds` have passed.
    static void Seconds(float seconds, float dt = 0.1f) {
        // Stopping half a step early keeps rounding in the float sum from adding or dropping a
        // frame: 1.2 s at 0.1 s gives 12 frames, and 0.1 s gives exactly one.
        for (float t = 0.0f; t < seconds - 0.5f * dt; t += dt) Engine::FrameLoop::Step(dt);
    }

    std::shared_ptr<Engine::ManualClock> clock;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* head = nullptr;
    Engine::SceneObject* left = nullptr;
    Engine::SceneObject* right = nullptr;
};

} // namespace SnippetsTest
