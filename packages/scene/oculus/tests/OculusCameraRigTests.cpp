/*
 * Checks the headset rig against a scripted hand-tracking service and a runtime rig whose anchors
 * are updated by hand. The fixture builds one small injected rig, and the tests drive it along two
 * paths: SetLevel raises level changes that move the hand containers, and UpdateAnchors makes the
 * rig write root poses to the anchors. The last test builds its own template and checks that a
 * copy leaves the template's tree alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/HeadsetCameraRig.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/scene/oculus/OculusCameraRig.h"

using Verrin::Input::HandTrackingLevel;
using Verrin::Input::InputSource;
using Verrin::Input::Tests::ScriptedHandTracking;
using Verrin::Scene::Oculus::OculusCameraRig;

namespace {

// Holds one live rig with two hand containers. The tracking service is shared with the container,
// so what a test scripts on it is what the rig reads.
class OculusRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::HeadsetRuntime::Reset();
        Engine::Log::SetEchoToStderr(false);
        container = Engine::DI::DiContainer::Create();
        tracking->valid.clear(); // no valid data until a test gives some
        container->Bind<Verrin::Input::IHandTrackingInput>().FromInstance(tracking);

        root = Engine::SceneObject::Create("Headset Rig");
        // Kept inactive while components are added, so that Awake and OnEnable run only after the
        // containers, runtime rig and service are set.
        root->SetActive(false);
        ovr = root->AddComponent<Engine::HeadsetCameraRig>();
        Engine::SceneObject* camera = Engine::SceneObject::Create("Camera", &root->transform());
        left = &Engine::SceneObject::Create("Left", &root->transform())->transform();
        right = &Engine::SceneObject::Create("Right", &root->transform())->transform();
        // The left start pose differs from zero in both position and rotation, so a test can tell
        // restoring it from zeroing it.
        left->SetLocalPosition({-0.1f, 0, 0.05f});
        left->SetLocalRotation(Engine::Quaternion::Euler(10, 0, 0));
        rig = root->AddComponent<OculusCameraRig>();
        rig->SetCamera(camera->AddComponent<Engine::Camera>());
        rig->SetHandContainers(left, right);
        rig->SetOvrCameraRig(ovr);
        container->Inject(*rig);
        // Activation makes the rig store its start poses and then subscribe; from here on the
        // tests can send level changes.
        root->SetActive(true);
    }
    void TearDown() override { Engine::Application::Reset(); }

    std::shared_ptr<ScriptedHandTracking> tracking = std::make_shared<ScriptedHandTracking>();
    std::shared_ptr<Engine::DI::DiContainer> container;
    Engine::SceneObject* root = nullptr;
    Engine::HeadsetCameraRig* ovr = nullptr;
    OculusCameraRig* rig = nullptr;
    Engine::Transform* left = nullptr;
    Engine::Transform* right = nullptr;
};

} // namespace

// Follows the left container through a full cycle of levels, comparing exactly because the rig
// assigns stored values without arithmetic.
TEST_F(OculusRigTest, HandContainerGoesToZeroWhileTrackedAndBackToItsStartPose) {
    const Engine::Vector3 start = left->localPosition();
    const Engine::Quaternion startRotation = left->localRotation();
    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::High);
    EXPECT_TRUE(left->localPosition().ExactlyEquals(Engine::Vector3::zero()));
    EXPECT_TRUE(left->localRotation().ExactlyEquals(Engine::Quaternion::identity()));
    // Lost leaves the container at zero; it is the following None that brings the start pose back.
    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::Lost);
    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::None);
    EXPECT_TRUE(left->localPosition().ExactlyEquals(start));
    EXPECT_TRUE(left->localRotation().ExactlyEquals(startRotation));

    // Not a hand: nothing moves.
    right->SetLocalPosition({1, 2, 3});
    // Without the rig's hand check, Head would count as "not left" and the right container would
    // go from (1, 2, 3) to zero.
    tracking->SetLevel(InputSource::Head, HandTrackingLevel::High);
    EXPECT_TRUE(right->localPosition().ExactlyEquals(Engine::Vector3(1, 2, 3)));
}

// Covers each condition that must hold before a root pose reaches the anchor: a level of at least
// Low, valid data and an enabled rig.
TEST_F(OculusRigTest, TrackedRootPoseGoesToTheAnchorFromLowUp) {
    Engine::Transform* anchor = ovr->leftHandAnchor();
    ASSERT_NE(anchor, nullptr);
    auto& pose = tracking->data[InputSource::LeftHand].RootPose();
    pose.Position = Verrin::Common::Position(0.3f, 1.2f, 0.4f);
    pose.Rotation = Engine::Quaternion::Euler(0, 45, 0);
    tracking->valid[InputSource::LeftHand] = true;

    // A marker position far from the scripted pose, so an unwanted write would show.
    anchor->SetLocalPosition({9, 9, 9});
    // The level is set directly in the map, since the anchor path asks for it on every update and
    // needs no change event.
    tracking->levels[InputSource::LeftHand] = HandTrackingLevel::Lost;
    ovr->UpdateAnchors();
    EXPECT_TRUE(anchor->localPosition().ExactlyEquals(Engine::Vector3(9, 9, 9)));

    tracking->levels[InputSource::LeftHand] = HandTrackingLevel::Low;
    ovr->UpdateAnchors();
    EXPECT_TRUE(anchor->localPosition().ExactlyEquals(Engine::Vector3(0.3f, 1.2f, 0.4f)));
    EXPECT_TRUE(anchor->localRotation().ExactlyEquals(Engine::Quaternion::Euler(0, 45, 0)));

    // Invalid data, or a disabled rig component, leaves the anchor alone.
    anchor->SetLocalPosition({9, 9, 9});
    // The level is still Low here, so only the invalid data can hold the pose back.
    tracking->valid[InputSource::LeftHand] = false;
    ovr->UpdateAnchors();
    EXPECT_TRUE(anchor->localPosition().ExactlyEquals(Engine::Vector3(9, 9, 9)));
    // Data is made valid again so that only the disabled component can explain the unmoved anchor.
    tracking->valid[InputSource::LeftHand] = true;
    rig->SetEnabled(false);
    ovr->UpdateAnchors();
    // Tests the other subscription too: with the rig disabled, this change must not zero the left
    // container, which stays at (-0.1, 0, 0.05).
    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::High);
    EXPECT_TRUE(anchor->localPosition().ExactlyEquals(Engine::Vector3(9, 9, 9)));
    EXPECT_FALSE(left->localPosition().ExactlyEquals(Engine::Vector3::zero()));
}

// A rig made from a template moves its own anchors and hand containers, not the template's.
TEST_F(OculusRigTest, ACopyOfTheRigTemplateWorksOnItsOwnTree) {
    // The template has the containers below the anchors and the anchors below a common space, so
    // every reference the copy needs lies inside its own tree.
    Engine::ObjectTemplate* rigTemplate = Engine::ObjectTemplate::Create("Headset Rig");
    Engine::SceneObject& templateRoot = rigTemplate->root();
    Engine::SceneObject* space = Engine::SceneObject::Create("Space", &templateRoot.transform());
    Engine::SceneObject* eye = Engine::SceneObject::Create("Eye", &space->transform());
    Engine::SceneObject* leftAnchor = Engine::SceneObject::Create("LeftAnchor", &space->transform());
    Engine::SceneObject* rightAnchor = Engine::SceneObject::Create("RightAnchor", &space->transform());
    Engine::SceneObject* leftContainer = Engine::SceneObject::Create("LeftContainer", &leftAnchor->transform());
    // A non-zero offset lets the final checks tell the copy's zeroed container from the template's
    // untouched one.
    leftContainer->transform().SetLocalPosition({0.1f, 0, 0});
    Engine::SceneObject* rightContainer = Engine::SceneObject::Create("RightContainer", &rightAnchor->transform());
    auto* runtimeRig = templateRoot.AddComponent<Engine::HeadsetCameraRig>();
    runtimeRig->SetAnchors(&space->transform(), &eye->transform(), &leftAnchor->transform(), &rightAnchor->transform());
    auto* templateRig = templateRoot.AddComponent<OculusCameraRig>();
    templateRig->SetCamera(eye->AddComponent<Engine::Camera>());
    templateRig->SetHandContainers(&leftContainer->transform(), &rightContainer->transform());
    templateRig->SetOvrCameraRig(runtimeRig);

    Engine::SceneObject* holder = Engine::SceneObject::Create("Holder");
    // An inactive parent holds back the copy's Awake and OnEnable until the service is injected;
    // otherwise it would enable without a subscription.
    holder->SetActive(false);
    Engine::SceneObject* copy = Engine::Instantiate(*rigTemplate, &holder->transform());
    auto* copied = copy->GetComponent<OculusCameraRig>();
    container->Inject(*copied);
    holder->SetActive(true);
    // Looked up by name in the copy's own tree, which gives the checks below a reference that does
    // not depend on the rig's remapped pointers.
    Engine::Transform* copiedAnchor = copy->transform().Find("Space")->Find("LeftAnchor");
    EXPECT_EQ(copied->Camera()->sceneObject().name(), "Eye");
    EXPECT_NE(copied->Camera(), templateRig->Camera());
    EXPECT_EQ(copied->LeftHandContainer(), copiedAnchor->Find("LeftContainer"));

    auto& pose = tracking->data[InputSource::LeftHand].RootPose();
    pose.Position = Verrin::Common::Position(0.3f, 1.2f, 0.4f);
    tracking->valid[InputSource::LeftHand] = true;
    // Serves both paths: the event zeroes the copy's container, and the stored level lets the next
    // anchor update through.
    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::High);
    copy->GetComponent<Engine::HeadsetCameraRig>()->UpdateAnchors();
    EXPECT_TRUE(copiedAnchor->localPosition().ExactlyEquals(Engine::Vector3(0.3f, 1.2f, 0.4f)));
    EXPECT_TRUE(copied->LeftHandContainer()->localPosition().ExactlyEquals(Engine::Vector3::zero()));
    // The template's anchor would be at (0.3, 1.2, 0.4) if the copy still used the template's
    // runtime rig.
    EXPECT_TRUE(leftAnchor->transform().localPosition().ExactlyEquals(Engine::Vector3::zero()));
    EXPECT_TRUE(leftContainer->transform().localPosition().ExactlyEquals(Engine::Vector3(0.1f, 0, 0)));
}
