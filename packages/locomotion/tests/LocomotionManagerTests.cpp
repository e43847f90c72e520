/*
 * Runs a LocomotionManager on a test rig with four fake modes, each on its own scene object. The
 * tests change the shared save record or the scripted hand tracking and then look at which object
 * is active, what the manager reports and what reached the fakes. No frame is stepped between a
 * change and its check, so the manager has to react within the call that made the change. The last
 * two tests cover placing the user, once with a complete rig and once with parts of it gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/scene/FrameLoop.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/locomotion/LocomotionManager.h"
#include "packages/locomotion/tests/LocomotionTestSupport.h"
#include "packages/scene/user/testing/RigTestSupport.h"

namespace LocomotionManagerTests {

using namespace Verrin::Locomotion;
using Verrin::Input::HandTrackingLevel;
using Verrin::Input::InputSource;
using Verrin::Input::Tests::ScriptedHandTracking;
using Verrin::Locomotion::Tests::FakeMode;

namespace {

// Builds the scene around the rig before any manager exists. Tests must take the record from this
// container, since the manager follows that same single instance.
class LocomotionManagerTest : public Verrin::Scene::User::Tests::RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        container->Bind<LocomotionSaveData>().AsSingle();
        container->Bind<Verrin::Input::IHandTrackingInput>().FromInstance(tracking);
        // Height container Q, play space P, and the rig container as P's first child.
        height = Engine::SceneObject::Create("Height");
        playSpace = Engine::SceneObject::Create("Play Space", &height->transform());
        rigContainer->transform().SetParent(&playSpace->transform(), false);
        // The order fixes the indexes used below: modes[0] is Telepath and modes[2] is Teleport,
        // and On() lists its flags in the same order.
        const LocomotionName names[] = {LocomotionName::Telepath, LocomotionName::TelepathSmooth,
                                        LocomotionName::Teleport, LocomotionName::SmoothMovementHead};
        for (LocomotionName name : names) {
            Engine::SceneObject* object = Engine::SceneObject::Create("Mode " + std::to_string(static_cast<int>(name)));
            modes.push_back(object->AddComponent<FakeMode>());
            entries.push_back({name, object});
        }
    }

    // Call it after any record change that should already be in place when the manager starts.
    // With vr set, the loader is started before the rig's manager is made.
    LocomotionManager* MakeLocomotion(bool vr) {
        if (vr) StartLoader("Oculus Loader");
        MakeManager();
        Engine::SceneObject* object = Engine::SceneObject::Create("Locomotion");
        // The object stays inactive until the mode list and the injected members are set, so that
        // activation finds both in place.
        object->SetActive(false);
        LocomotionManager* manager = object->AddComponent<LocomotionManager>();
        manager->SetLocomotions(entries);
        container->Inject(*manager);
        object->SetActive(true);
        return manager;
    }

    std::shared_ptr<LocomotionSaveData> Record() { return container->Resolve<LocomotionSaveData>(); }

    // Which mode objects are on.
    std::vector<bool> On() const {
        std::vector<bool> on;
        for (const auto& entry : entries) on.push_back(entry._reference->activeSelf());
        return on;
    }

    std::shared_ptr<ScriptedHandTracking> tracking = std::make_shared<ScriptedHandTracking>();
    Engine::SceneObject* height = nullptr;
    Engine::SceneObject* playSpace = nullptr;
    std::vector<FakeMode*> modes;
    std::vector<LocomotionManager::Locomotion> entries;
};

} // namespace

// The recorded Teleport is passed over: the choice is None and there is no current mode, yet
// CurrentLocomotionName still answers Telepath.
TEST_F(LocomotionManagerTest, WithoutVirtualRealityEveryModeIsOff) {
    Record()->SetCurrentLocomotion(LocomotionName::Teleport);
    LocomotionManager* manager = MakeLocomotion(false);
    EXPECT_EQ(manager->GetLocomotionToUse(), LocomotionName::None);
    EXPECT_EQ(On(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(manager->CurrentLocomotion(), nullptr);
    EXPECT_EQ(manager->CurrentLocomotionName(), LocomotionName::Telepath);
}

TEST_F(LocomotionManagerTest, ChoosesByRecordAndLeftHandTracking) {
    LocomotionManager* manager = MakeLocomotion(true);
    auto record = Record();
    EXPECT_EQ(On(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(manager->CurrentLocomotion(), modes[0]);

    // At level None the controller mode decides; Lost, Low and High all count as hand tracking.
    // Then the hand mode applies, or the controller mode when the hand mode is None, and a smooth
    // movement result turns into Telepath. So SmoothMovementHead with no hand mode gives
    // SmoothMovementHead without hands but Telepath with them.
    const struct {
        LocomotionName controller;
        LocomotionName hand;
        HandTrackingLevel left;
        LocomotionName chosen;
    } cases[] = {
        {LocomotionName::SmoothMovementHead, LocomotionName::None, HandTrackingLevel::None,
         LocomotionName::SmoothMovementHead},
        {LocomotionName::SmoothMovementHead, LocomotionName::None, HandTrackingLevel::High, LocomotionName::Telepath},
        {LocomotionName::Teleport, LocomotionName::TelepathSmooth, HandTrackingLevel::Lost,
         LocomotionName::TelepathSmooth},
        {LocomotionName::Teleport, LocomotionName::None, HandTrackingLevel::Low, LocomotionName::Teleport},
        {LocomotionName::Teleport, LocomotionName::SmoothMovementController, HandTrackingLevel::Low,
         LocomotionName::Telepath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.chosen));
        record->SetCurrentHandLocomotion(c.hand);
        record->SetCurrentLocomotion(c.controller);
        tracking->SetLevel(InputSource::LeftHand, c.left);
        // Asks for the choice and for the applied state separately, as a correct choice could
        // still fail to switch the objects.
        EXPECT_EQ(manager->GetLocomotionToUse(), c.chosen);
        EXPECT_EQ(manager->CurrentLocomotionName(), c.chosen);
        int on = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i]._reference->activeSelf(), entries[i]._name == c.chosen);
            on += entries[i]._reference->activeSelf() ? 1 : 0;
        }
        // Catches two modes left on, or none, after a switch.
        EXPECT_EQ(on, 1);
    }
    // Only the left hand is asked.
    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::None);
    // The last case left Teleport as controller mode and SmoothMovementController as hand mode.
    // Had the right hand counted, the answer would be Telepath.
    tracking->SetLevel(InputSource::RightHand, HandTrackingLevel::High);
    EXPECT_EQ(manager->CurrentLocomotionName(), LocomotionName::Teleport);
}

TEST_F(LocomotionManagerTest, SpeedGoesToTheCurrentModeAndFollowsSwitches) {
    LocomotionManager* manager = MakeLocomotion(true);
    manager->SetGlobalSpeedMultiplier(1.5f);
    EXPECT_EQ(modes[0]->speed, 1.5f);
    Record()->SetCurrentLocomotion(LocomotionName::Teleport);
    EXPECT_EQ(manager->CurrentLocomotion(), modes[2]);
    // The speed was set while Telepath was current. This fake's speed starts at 0, so 1.5 shows
    // that the switch carried it over.
    EXPECT_EQ(modes[2]->speed, 1.5f);

    // Switched off, the manager no longer follows the record.
    manager->SetEnabled(false);
    Record()->SetCurrentLocomotion(LocomotionName::Telepath);
    EXPECT_EQ(manager->CurrentLocomotion(), modes[2]);
    // Nothing sets the record between this call and the check, so enabling has to read the record
    // again and not wait for its next event.
    manager->SetEnabled(true);
    EXPECT_EQ(manager->CurrentLocomotion(), modes[0]);
}

TEST_F(LocomotionManagerTest, SetPositionPutsTheHeadOverThePointFacingTheYaw) {
    LocomotionManager* manager = MakeLocomotion(true);
    auto user = User();
    // The head off the rig's centre, the rig already turned.
    Engine::Transform& headTransform = user->Head()->Camera()->transform();
    // With the head off centre, the rig turned and the play space moved, putting just the rig's
    // origin on the target would miss. The head's own x and z have to be brought there.
    headTransform.SetLocalPosition({0.4f, 1.6f, -0.3f});
    rigContainer->transform().SetRotation(Engine::Quaternion::Euler(0, 20, 0));
    playSpace->transform().SetLocalPosition({7, 0, 7});

    std::vector<Engine::Vector3> heard;
    manager->SubscribeSetPositionEvent(SetPositionEventHandler::FromLambda(
        &heard, [&](Engine::Vector3 position, Engine::Quaternion) { heard.push_back(position); }));
    const Engine::Vector3 target(3.0f, 0.5f, -2.0f);
    manager->SetPosition(target, Engine::Quaternion::Euler(0, 70, 0));

    const Engine::Vector3 head = headTransform.position();
    EXPECT_NEAR(head.x, target.x, 1e-4f);
    EXPECT_NEAR(head.z, target.z, 1e-4f);
    // DeltaAngle compares across the 360 degree wrap, so a yaw read as 430 or -290 would also
    // match 70.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(headTransform.rotation().eulerAngles().y, 70.0f), 0.0f, 1e-3f);
    // The target's y goes to the height container. The head's y is not compared with it, since the
    // head keeps its own height above the floor.
    EXPECT_NEAR(height->transform().localPosition().y, 0.5f, 1e-6f);
    EXPECT_EQ(modes[0]->resets, 1);
    ASSERT_EQ(heard.size(), 1u);
    // Listeners get the requested point bit for bit, not one worked back from the moved
    // transforms.
    EXPECT_TRUE(heard[0].ExactlyEquals(target));

    // Starts from the pose left by the call above, so both the offset and the 70 degree yaw have
    // to be undone.
    manager->ResetPositionToZero();
    EXPECT_NEAR(headTransform.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(headTransform.position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(headTransform.rotation().eulerAngles().y, 0.0f), 0.0f, 1e-3f);
}

TEST_F(LocomotionManagerTest, SetPositionWithoutThePlaySpaceObjectsOrAHeadIsLogged) {
    LocomotionManager* manager = MakeLocomotion(true);
    int heard = 0;
    manager->SubscribeSetPositionEvent(
        SetPositionEventHandler::FromLambda(&heard, [&](Engine::Vector3, Engine::Quaternion) { ++heard; }));
    {
        // Without a parent, the rig container no longer leads up to the play space and the height
        // container.
        rigContainer->transform().SetParent(nullptr, false);
        Engine::LogCapture log;
        manager->SetPosition(Engine::Vector3::one(), Engine::Quaternion::identity());
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "cannot be repositioned"));
        // Put back so that the second refusal can come only from the destroyed head.
        rigContainer->transform().SetParent(&playSpace->transform(), false);
    }
    {
        // The head's object destroyed while the user is still loaded.
        Engine::Object::DestroyImmediate(&User()->Head()->Camera()->sceneObject());
        Engine::LogCapture log;
        manager->SetPosition(Engine::Vector3::one(), Engine::Quaternion::identity());
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "cannot be repositioned"));
    }
    // Both refusals come before any side effect: the current mode is not reset and no listener
    // hears of a move.
    EXPECT_EQ(modes[0]->resets, 0);
    EXPECT_EQ(heard, 0);
}

} // namespace LocomotionManagerTests
