#pragma once
// A real body history over a loaded rig whose poses come from a raw pose action, as on a headset, so
// that a test scripts the head and hands (rig-local) and the reported velocity frame by frame, then
// appends the frame at the time the frame loop has reached.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/UserFrame.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserInfoInstaller.h"
#include "packages/scene/user/testing/UserRig.h"

namespace BodyMotion {

// 90 frames per second.
inline constexpr float Dt = 1.0f / 90.0f;

// Raise-hand poses, rig-local. Raised amount: 0.14 low, 0.68 high, 0.64 settled; the palm faces up
// when the hand's down does.
inline const Engine::Vector3 HandLow{0.25f, 0.9f, 0.3f};
inline const Engine::Vector3 HandHigh{0.25f, 1.6f, 0.3f};
inline const Engine::Vector3 HandSettled{0.25f, 1.55f, 0.3f};
inline const Engine::Quaternion PalmUp = Engine::Quaternion::Euler(0, 0, 180);

// A user of the average height standing at the rig's origin: head 1.6 m up looking along +z, so the
// upper chest is at (0, 1.37, -0.132) and an arm is 0.655 m long.
class ScriptedBody : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Input::IInputAction_Pose>().WithId("default/RawPose").FromInstance(pose);
        container->Install<Verrin::Scene::User::UserInfoInstaller>();
        user = container->Resolve<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        history->SetUserInfo(user);
    }
    void TearDown() override { Engine::Application::Reset(); }

    void SetHead(Engine::Vector3 position, Engine::Quaternion rotation = Engine::Quaternion::identity()) {
        rig.head->transform().SetLocalPosition(position);
        rig.head->transform().SetLocalRotation(rotation);
    }
    void SetHand(Verrin::Common::Hand hand, Engine::Vector3 position,
                 Engine::Quaternion rotation = Engine::Quaternion::identity()) {
        Engine::SceneObject* object = hand == Verrin::Common::Hand::Left ? rig.left : rig.right;
        object->transform().SetLocalPosition(position);
        object->transform().SetLocalRotation(rotation);
    }
    // The velocity every pose of the next frames reports.
    void SetVelocity(Engine::Vector3 velocity) { pose->Report(Verrin::Input::InputSource::RightHand, velocity); }

    // Steps the frame loop by dt and stores the scripted poses as the newest frame.
    const Verrin::Gestures::UserFrame& Append(float dt = Dt) {
        Engine::FrameLoop::Step(dt);
        history->Tick();
        return history->GetFrame(0.0f);
    }

    std::shared_ptr<InputTest::TestPose> pose = std::make_shared<InputTest::TestPose>();
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    std::shared_ptr<Verrin::Gestures::RuntimeUserHistory> history =
        std::make_shared<Verrin::Gestures::RuntimeUserHistory>();
};

} // namespace BodyMotion
