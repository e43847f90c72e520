// The courtyard's looks, its practice props and the rig's locomotion input as the runner plays them: the
// glow lamps share the one animator and material their installers bind and pulse while seen, the banner
// scrolls, the practice sword breaks on the training dummy, the teleport button carries the player across
// the courtyard and does nothing while the player's input is off, and a pinched tracked hand swiped
// sideways snaps the play space.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/animation/Animator.h"
#include "engine/di/Installer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/events/SetUserInputEvent.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/courtyard/animation/AnimatedTextureOffset.h"
#include "game/courtyard/animation/MaterialColorSineAnimation.h"
#include "game/courtyard/structure/ChildEntity.h"
#include "game/courtyard/structure/Sword.h"
#include "game/flow/events/SceneEvents.h"
#include "game/snippets/locomotion/HandTrackingSnapRotation.h"
#include "game/snippets/locomotion/LocomotionInputHandler.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/common/types/Hand.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/locomotion-telepath/Telepath.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/scene/user/UserInfo.h"

namespace CourtyardStructureBootTests {

namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Input::InputSource;

class CourtyardStructureBootTest : public GameTest::GameBoot {
protected:
    void BootInCourtyard() {
        Boot(true);
        ASSERT_TRUE(EnterCourtyard()) << "the courtyard loads";
    }
    static SceneObject& Named(const char* name) {
        SceneObject* found = SceneObject::Find(name);
        if (found == nullptr) throw std::logic_error(std::string("the courtyard has no ") + name);
        return *found;
    }
    static Engine::Color Emission(const Engine::Renderer& renderer) {
        Engine::MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        return block.GetColor("_EmissionColor");
    }
    // Where a controller must be tracked for its node to be at `world`.
    static Vector3 ControllerFor(Vector3 world) { return Named("TrackingSpace").transform().InverseTransformPoint(world); }
    static Engine::Transform& PlaySpace() {
        return *Scene().Resolve<Verrin::Scene::User::UserInfo>()->GameObject()->transform().parent();
    }
    static Verrin::Locomotion::Telepath* TheTelepath() {
        const auto modes = Engine::SceneManager::FindObjectsOfType<Verrin::Locomotion::Telepath>(true);
        return modes.size() == 1 ? modes.front() : nullptr;
    }
    // The right controller 3 m above a point of the floor, looking straight down.
    static void AimRightAt(Vector3 groundPoint) {
        PlaceController(InputSource::RightHand, ControllerFor(groundPoint + Vector3(0, 3, 0)),
                        Quaternion::LookRotation(Vector3::down(), Vector3::forward()));
    }
    static void PressA(bool down) { Controller(InputSource::RightHand).buttons = down ? Engine::HeadsetButton::One : 0; }
};

// The scene's tracked hands, shadowing the headset's, so the rig sees scripted hands.
class ScriptedHandsInstaller final : public Engine::DI::Installer {
public:
    explicit ScriptedHandsInstaller(std::shared_ptr<Verrin::Input::Tests::ScriptedHandTracking> tracking)
        : _tracking(std::move(tracking)) {}
    void InstallBindings() override { Container().Bind<Verrin::Input::IHandTrackingInput>().FromInstance(_tracking); }

private:
    std::shared_ptr<Verrin::Input::Tests::ScriptedHandTracking> _tracking;
};

} // namespace

TEST_F(CourtyardStructureBootTest, APinchedTrackedHandSwipingToTheRightTurnsThePlaySpaceOnce) {
    const auto tracking = std::make_shared<Verrin::Input::Tests::ScriptedHandTracking>();
    Engine::GameRuntime::AddSceneInstaller(WildWeave::MainSceneName,
                                           [tracking] { return std::make_shared<ScriptedHandsInstaller>(tracking); });
    Boot(true);
    Engine::Transform& root = Scene().Resolve<Verrin::Scene::User::UserInfo>()->GameObject()->transform();
    const float yaw = root.rotation().eulerAngles().y;
    // The right hand tracked, pinched (thumb and index pads together), swept 0.4 m to the right at 2 m/s.
    Verrin::Input::HandTrackingData& hand = tracking->data[InputSource::RightHand];
    hand.RootPose().Rotation = Quaternion::identity();
    hand.RootPose().Scale = 1.0f;
    tracking->valid[InputSource::RightHand] = true;
    tracking->SetLevel(InputSource::RightHand, Verrin::Input::HandTrackingLevel::High);
    Vector3 at(0.0f, 1.2f, 0.3f);
    for (int i = 0; i < 10; ++i) {
        at.x += 2.0f * FrameDelta;
        hand.RootPose().Position = Verrin::Common::Position(at);
        Frame();
    }
    Frames(10);
    const float turned = std::remainder(root.rotation().eulerAngles().y - yaw, 360.0f);
    EXPECT_NEAR(turned, -60.0f, 0.5f) << "one snap, against the swipe's side";
    tracking->SetLevel(InputSource::RightHand, Verrin::Input::HandTrackingLevel::None);
}

TEST_F(CourtyardStructureBootTest, TheGlowLampsShareTheInstalledAnimatorAndMaterialAndPulseWhileSeen) {
    BootInCourtyard();
    SceneObject& lamps = Named("Glow Lamps");
    auto* animator = lamps.GetComponent<Engine::Animator>();
    auto* shared = lamps.GetComponent<::WildWeave::CombineMaterialsToSingleInstance>();
    ASSERT_NE(shared, nullptr);
    // Whatever asks the courtyard's context gets that one instance, each time.
    EXPECT_EQ(Scene().Resolve<Engine::Animator>().get(), animator);
    EXPECT_EQ(Scene().Resolve<Engine::Animator>().get(), Scene().Resolve<Engine::Animator>().get());
    EXPECT_EQ(Scene().Resolve<::WildWeave::CombineMaterialsToSingleInstance>().get(), shared);

    auto* left = Named("Left Glow Lamp").GetComponent<Engine::MeshRenderer>();
    auto* right = Named("Right Glow Lamp").GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(shared->GetSharedMaterial(), nullptr);
    EXPECT_EQ(left->sharedMaterial(), shared->GetSharedMaterial());
    EXPECT_EQ(right->sharedMaterial(), shared->GetSharedMaterial()) << "one material copy for both lamps";

    // In front of the player at the courtyard's spawn: seen, and pulsing over the frames.
    EXPECT_TRUE(left->isVisible());
    EXPECT_TRUE(left->sceneObject().GetComponent<::WildWeave::MaterialColorSineAnimation>()->IsAnimated());
    std::vector<float> reds;
    for (int i = 0; i < 5; ++i) {
        For(0.25f);
        reds.push_back(Emission(*left).r);
    }
    float lowest = reds.front(), highest = reds.front();
    for (const float r : reds) {
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        EXPECT_GE(r, -1e-4f);
        EXPECT_LE(r, 1.0f + 1e-4f);
    }
    EXPECT_GT(highest - lowest, 0.3f) << "the emission pulses";
    EXPECT_NEAR(Emission(*right).r, Emission(*left).r, 1e-4f) << "both lamps pulse together";

    // The banner is one of its two materials and its texture scrolls.
    auto* banner = Named("Courtyard Banner").GetComponent<Engine::MeshRenderer>();
    const std::string material = banner->sharedMaterial()->name();
    EXPECT_TRUE(material == "Banner Red" || material == "Banner Blue") << material;
    Engine::MaterialPropertyBlock block;
    banner->GetPropertyBlock(block);
    const float before = block.GetVector("_MainTex_ST").z;
    For(0.5f);
    banner->GetPropertyBlock(block);
    EXPECT_NEAR(std::fmod(block.GetVector("_MainTex_ST").z - before + 1.0f, 1.0f), 0.05f, 0.01f);
}

TEST_F(CourtyardStructureBootTest, ThePracticeSwordBreaksOnTheTrainingDummyWhoseHeadIsPartOfIt) {
    BootInCourtyard();
    SceneObject& dummy = Named("Training Dummy");
    Verrin::Entities::Entity dummyEntity, headEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(dummy, dummyEntity));
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(Named("Dummy Head"), headEntity));
    Verrin::Entities::Components::ChildEntityComponent link;
    ASSERT_TRUE(headEntity.TryGet(link));
    EXPECT_EQ(link.ParentEntity(), dummyEntity) << "the head is part of the dummy";
    EXPECT_FLOAT_EQ(dummy.GetComponent<Engine::RigidBody>()->sleepThreshold(), 0.01f);

    SceneObject& sword = Named("Practice Sword");
    const Engine::Handle<SceneObject> swordHandle = &sword;
    auto* grabbable = sword.GetComponent<Verrin::Interaction::Interactables::Grabbable>();
    // The controller placed so that the right hand's grab point is on the sword.
    const auto grabHandler = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    const Vector3 grabOffset = grabHandler->Transform().position() - Named("RightHandAnchor").transform().position();
    const Vector3 hilt = sword.transform().position() - grabOffset;
    Move(InputSource::RightHand, ControllerFor(hilt));
    For(0.3f);
    Close(InputSource::RightHand, true);
    For(0.3f);
    ASSERT_TRUE(grabbable->IsGrabbed()) << "the right hand holds the sword";

    // Lifted to the dummy's height, then swung into its body at 3 m/s.
    Vector3 hand = hilt + Vector3(0, 0.9f, 0);
    Move(InputSource::RightHand, ControllerFor(hand));
    For(0.5f);
    const Vector3 dummyStart = dummy.transform().position();
    for (int i = 0; i < 60 && !sword.GetComponent<::WildWeave::Sword>()->HasHit(); ++i) {
        hand.z += 3.0f * FrameDelta;
        Move(InputSource::RightHand, ControllerFor(hand), {0, 0, 3.0f});
        Frame();
    }
    ASSERT_TRUE(sword.GetComponent<::WildWeave::Sword>()->HasHit()) << "the sword reached the dummy";
    Frames(2);
    EXPECT_FALSE(grabbable->IsGrabbed()) << "the hand let go";
    For(1.2f);
    EXPECT_EQ(swordHandle.Get(), nullptr) << "broken a second after the hit";
    EXPECT_GT(Vector3::Distance(dummy.transform().position(), dummyStart), 0.005f) << "the blow pushed the dummy";
}

TEST_F(CourtyardStructureBootTest, TheTeleportButtonCarriesThePlayerAndDoesNothingWhileInputIsOff) {
    BootInCourtyard();
    Verrin::Locomotion::Telepath* telepath = TheTelepath();
    ASSERT_NE(telepath, nullptr);
    ASSERT_TRUE(telepath->sceneObject().activeInHierarchy()) << "with controllers the arc-and-dash is the mode";
    ASSERT_NE(telepath->sceneObject().GetComponent<Snippets::LocomotionInputHandler>(), nullptr);
    EXPECT_NE(Engine::SceneManager::FindObjectsOfType<Snippets::HandTrackingSnapRotation>().size(), 0u);

    // A held, the arc aims down at a point 3 m ahead; let go, the player dashes there.
    const Vector3 start = PlaySpace().position();
    const Vector3 target = start + Vector3(0, 0, 3);
    AimRightAt(target);
    Frames(2);
    PressA(true);
    Frames(3);
    ASSERT_TRUE(telepath->IsDrawingPath());
    Frames(10);
    PressA(false);
    Frame();
    for (int i = 0; i < 2000 && telepath->IsUserMoving(); ++i) Frame();
    const Vector3 moved = PlaySpace().position() - start;
    EXPECT_GT(moved.z, 2.0f) << "carried toward the aim";

    // Input switched off (as a scene transition does): the locomotion object is off, the button is dead.
    Verrin::Entities::Events::EntityEvents::Invoke(::WildWeave::SetUserInputEvent{false});
    Frame();
    EXPECT_FALSE(telepath->sceneObject().activeInHierarchy());
    const Vector3 stopped = PlaySpace().position();
    AimRightAt(stopped + Vector3(0, 0, 3));
    PressA(true);
    Frames(10);
    PressA(false);
    For(2.0f);
    EXPECT_LT(Vector3::Distance(PlaySpace().position(), stopped), 1e-3f);

    Verrin::Entities::Events::EntityEvents::Invoke(::WildWeave::SetUserInputEvent{true});
    Frame();
    EXPECT_TRUE(telepath->sceneObject().activeInHierarchy()) << "back on with the input";
}

} // namespace CourtyardStructureBootTests
