/*
 * Checks which local pose HandOffsetSetter gives a hand container as hand tracking comes and goes:
 * the offset of the current display mode for controllers, the identity for tracked hands. Most
 * cases run on a rig that is loaded before the setter wakes, while the last fixture has no rig
 * manager and loads its user afterwards. The scripted tracking drives the changes, and the
 * container's transform is where the results are read.
 */
#include <gtest/gtest.h>

#include "game/snippets/hands/HandOffsetSetter.h"
#include "game/snippets/hands/tests/HandSnippetsTestSupport.h"
#include "packages/scene/user/testing/RigTestSupport.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Snippets::HandOffsetSetter;
using SnippetsTest::ScriptedHandTracking;
using Verrin::Input::HandTrackingLevel;
using Verrin::Input::InputSource;
using Verrin::Scene::User::DisplayMode;

class HandOffsetSetterTest : public Verrin::Scene::User::Tests::RigFixture {
protected:
    // A flat-screen rig, loaded before the setter wakes.
    HandOffsetSetter* MakeSetter(std::vector<HandOffsetSetter::DisplayModeOffset> offsets) {
        // The rig comes first, so the setter finds a loaded user and a display mode when it is
        // enabled at the end.
        MakeManager();
        container = Engine::SceneObject::Create("Hand Container");
        // Neither the identity nor one of the offsets, so a container left alone can be told from
        // one that was set. Only the position is authored; the rotation stays at the identity.
        container->transform().SetLocalPosition(authored);
        Engine::SceneObject* object = Engine::SceneObject::Create("Offset Setter");
        // Kept inactive until the offsets and services are in, because waking is what makes the
        // setter apply a pose.
        object->SetActive(false);
        auto* setter = object->AddComponent<HandOffsetSetter>();
        setter->SetDisplayModeOffsets(std::move(offsets));
        setter->SetInputSource(InputSource::LeftHand);
        setter->SetHandContainer(&container->transform());
        setter->SetHandTrackingInput(tracking);
        setter->SetUserInfo(User());
        object->SetActive(true);
        return setter;
    }
    void ExpectPose(Vector3 position, Quaternion rotation) const {
        EXPECT_EQ(container->transform().localPosition(), position);
        // Rotations are compared by the angle between them, in degrees, so rounding in the
        // quaternions does not matter.
        EXPECT_NEAR(Quaternion::Angle(container->transform().localRotation(), rotation), 0.0f, 0.01f);
    }

    std::shared_ptr<ScriptedHandTracking> tracking = std::make_shared<ScriptedHandTracking>();
    Engine::SceneObject* container = nullptr;
    const Vector3 authored{1, 2, 3};
    const Vector3 grip{0, -0.02f, 0.05f};
    const Quaternion gripTurn = Quaternion::Euler(30, 0, 0);
};

TEST_F(HandOffsetSetterTest, ControllersTakeTheDisplayModesOffsetAndTrackedHandsTheIdentity) {
    MakeSetter({{DisplayMode::Oculus, {9, 9, 9}, Quaternion::identity()}, {DisplayMode::Monitor, grip, gripTurn}});
    ExpectPose(grip, gripTurn);

    // No frame runs between SetLevel and the check, so the setter has to react within the call
    // itself.
    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::Low);
    ExpectPose(Vector3::zero(), Quaternion::identity());
    // The other hand's changes are not this container's.
    tracking->SetLevel(InputSource::RightHand, HandTrackingLevel::None);
    ExpectPose(Vector3::zero(), Quaternion::identity());

    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::None);
    ExpectPose(grip, gripTurn);
}

TEST_F(HandOffsetSetterTest, WithoutAnEntryForTheDisplayModeControllerPlayKeepsTheAuthoredPose) {
    MakeSetter({{DisplayMode::Oculus, grip, gripTurn}});
    ExpectPose(authored, Quaternion::identity());
    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::High);
    ExpectPose(Vector3::zero(), Quaternion::identity());
    // With no Monitor entry there is no offset to go back to: the container keeps the identity
    // from the tracked phase, and the authored position does not return.
    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::None);
    ExpectPose(Vector3::zero(), Quaternion::identity());
}

TEST_F(HandOffsetSetterTest, TrackedHandsAtEnableKeepTheIdentity) {
    // Set before the setter exists, so there is no change for it to hear; it has to read the level
    // when it is enabled.
    tracking->levels[InputSource::LeftHand] = HandTrackingLevel::High;
    MakeSetter({{DisplayMode::Monitor, grip, gripTurn}});
    ExpectPose(Vector3::zero(), Quaternion::identity());
}

} // namespace

namespace {

class HandOffsetSetterLoadTest : public SnippetsTest::SnippetScene {};

// No rig manager: the display mode reads None, which the entry below names.
TEST_F(HandOffsetSetterLoadTest, AUserLoadedLaterWithTrackedHandsLeavesTheContainerAtTheIdentity) {
    auto tracking = std::make_shared<ScriptedHandTracking>();
    Engine::SceneObject* container = Engine::SceneObject::Create("Hand Container");
    Engine::SceneObject* object = Inactive("Offset Setter");
    auto* setter = object->AddComponent<HandOffsetSetter>();
    setter->SetDisplayModeOffsets({{DisplayMode::None, {0, 0, 0.05f}, Quaternion::Euler(30, 0, 0)}});
    setter->SetInputSource(InputSource::LeftHand);
    setter->SetHandContainer(&container->transform());
    setter->SetHandTrackingInput(tracking);
    setter->SetUserInfo(user);
    object->SetActive(true);

    // Written straight into the map instead of through SetLevel, so that loading the user is the
    // step under test.
    tracking->levels[InputSource::LeftHand] = HandTrackingLevel::High;
    LoadUser();
    // A new container already sits at zero, so this fails only if loading applies the 0.05
    // controller offset despite the tracked hands.
    EXPECT_EQ(container->transform().localPosition(), Vector3::zero());

    tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::None);
    EXPECT_EQ(container->transform().localPosition(), Vector3(0, 0, 0.05f));
}

} // namespace
