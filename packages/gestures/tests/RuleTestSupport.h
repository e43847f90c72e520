#pragma once
// Frames for the rule tests: standalone frames at chosen timestamps, a probe condition that counts its
// evaluations, and a body history recorded by hand, one frame per chosen time step.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/gestures/DynamicCondition.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/UserFrame.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace RuleTest {

using Verrin::Gestures::UserFrame;

// A frame of no history at time t, its left hand leftY metres up.
inline UserFrame At(float t, float leftY = 0.0f) {
    UserFrame frame = UserFrame::Identity();
    frame.Timestamp = t;
    frame.LocalLeft.Position.y = leftY;
    return frame;
}

// A condition whose answer the test sets, counting the frames it was asked on.
struct Probe {
    bool answer = true;
    int evaluations = 0;
    std::shared_ptr<Verrin::Gestures::DynamicCondition> condition =
        std::make_shared<Verrin::Gestures::DynamicCondition>([this](const UserFrame&) {
            ++evaluations;
            return answer;
        });
    explicit Probe(bool value = true) : answer(value) {}
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
};

// A real history over a loaded rig, appended by hand: each Append steps the frame loop by dt (so the
// frame's timestamp is the sum of the steps so far) and stores the left hand at leftY (and the right
// hand at rightY).
class RecordedHistory : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        history.SetUserInfo(user);
    }
    void TearDown() override { Engine::Application::Reset(); }

    const UserFrame& Append(float dt, float leftY) {
        Engine::FrameLoop::Step(dt);
        rig.left->transform().SetLocalPosition({0.0f, leftY, 0.0f});
        history.Tick();
        return history.GetFrame(0.0f);
    }
    // The same with the right hand at rightY.
    const UserFrame& Append(float dt, float leftY, float rightY) {
        rig.right->transform().SetLocalPosition({0.0f, rightY, 0.0f});
        return Append(dt, leftY);
    }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    Verrin::Gestures::RuntimeUserHistory history;
};

} // namespace RuleTest
