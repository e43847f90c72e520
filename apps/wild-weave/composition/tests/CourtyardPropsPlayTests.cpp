// The courtyard's push button, volume knob and sticky grenades as the runner plays them: the scripted
// headset's palm presses the button and twists the knob (each with its haptic on that hand), the flat
// screen's interaction presses and steps them, and a sticky grenade whose pin the hand pulled is thrown
// onto the ground, sticks there, sounds and blinks through its safety time and lies armed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/PushButton.h"
#include "game/courtyard/VolumeKnob.h"
#include "game/explosive/ExplosiveTicker.h"
#include "game/explosive/grenade/GrenadePin.h"
#include "game/explosive/grenade/StickyGrenade.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/IUserInfo.h"

namespace CourtyardPropsPlayTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsInteractedComponent;
using Verrin::Input::InputSource;
using WildWeave::PushButton;
using WildWeave::StickyGrenade;
using WildWeave::VolumeKnob;

// The palm's trigger sphere lies 0.05 ahead of the hand.
constexpr Vector3 Palm{0, 0, 0.05f};

class CourtyardPropsPlayTest : public GameTest::GameBoot {
protected:
    void BootInCourtyard(bool headset) {
        Boot(headset);
        ASSERT_TRUE(EnterCourtyard()) << "the courtyard loads";
    }
    // Where a controller must be tracked for its hand's point `local` to reach `world`.
    static Vector3 ControllerFor(Vector3 world, Vector3 local = Palm) {
        const Engine::Transform& space = Engine::SceneObject::Find("TrackingSpace")->transform();
        return space.InverseTransformPoint(world) - local;
    }
    static Entity EntityOf(const Engine::Component& component) {
        Entity entity;
        Verrin::Entities::TryGetEntity(component, entity);
        return entity;
    }
};

} // namespace

TEST_F(CourtyardPropsPlayTest, TheRightPalmPressesTheButtonWithAClickAndALaterLightTouchReleasesIt) {
    BootInCourtyard(true);
    PushButton* button = Only<PushButton>();
    ASSERT_NE(button, nullptr) << "the courtyard places one push button";
    int pressed = 0, released = 0;
    button->PressedEvent().Add(WildWeave::ButtonEventHandler::DelegateType::FromLambda(this, [&](PushButton&) { ++pressed; }));
    button->ReleasedEvent().Add(WildWeave::ButtonEventHandler::DelegateType::FromLambda(this, [&](PushButton&) { ++released; }));
    Verrin::Input::HapticActionSO* click = button->_pressButtonHaptic.Get();
    ASSERT_NE(click, nullptr);
    const Vector3 cap = button->transform().position();

    Move(InputSource::RightHand, ControllerFor(cap + Vector3(0, 0.2f, 0)));
    For(0.2f);
    EXPECT_EQ(pressed, 0);
    // Down onto the cap: it presses within a few frames, and the click plays on the right hand.
    Move(InputSource::RightHand, ControllerFor(cap + Vector3(0, 0.082f, 0)));
    bool clicked = false;
    for (int frame = 0; frame < 15 && pressed == 0; ++frame) {
        Frame();
        clicked = click->IsExecuting(InputSource::RightHand);
    }
    ASSERT_EQ(pressed, 1);
    EXPECT_TRUE(clicked) << "the press haptic on the pushing hand";
    EXPECT_TRUE(button->isPressed());
    EXPECT_LT(button->transform().position().y, cap.y - 0.008f) << "the cap went in with the palm";

    // Lifted at once: the cap springs back, but with no touch after the cooldown nothing releases it.
    Move(InputSource::RightHand, ControllerFor(cap + Vector3(0, 0.3f, 0)));
    For(1.0f);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(released, 0);
    EXPECT_NEAR(button->transform().position().y, cap.y, 1e-4f);
    // A light touch (the palm just on the cap) does.
    Move(InputSource::RightHand, ControllerFor(cap + Vector3(0, 0.094f, 0)));
    For(0.3f);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(pressed, 1);
}

TEST_F(CourtyardPropsPlayTest, TheRightHandTwistsTheKnobOnWithItsHapticsAndTurnsTheVolumeUp) {
    BootInCourtyard(true);
    VolumeKnob* knob = Only<VolumeKnob>();
    ASSERT_NE(knob, nullptr) << "the courtyard places one volume knob";
    std::vector<bool> switched;
    knob->PowerChangedEvent().Add(Engine::Delegate<void(bool)>::FromLambda(this, [&](bool on) { switched.push_back(on); }));
    Verrin::Input::HapticActionSO* onOff = knob->_onOffHaptic.Get();
    Verrin::Input::HapticActionSO* step = knob->_stepHaptic.Get();
    ASSERT_NE(onOff, nullptr);
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(knob->IsPoweredOn());
    EXPECT_NEAR(knob->Value(), 0.0f, 1e-3f);

    const Vector3 at = ControllerFor(knob->transform().position());
    Move(InputSource::RightHand, at);
    For(0.3f);
    Close(InputSource::RightHand, true);
    For(0.3f);
    auto* grabbable = knob->sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>();
    ASSERT_TRUE(grabbable->IsGrabbed()) << "the right hand holds the knob";

    // The wrist turns about the vertical a few degrees a frame, one way and, if that is the knob's
    // low end, the other.
    bool felt = false;
    for (const float sign : {1.0f, -1.0f}) {
        for (int i = 1; i <= 20; ++i) {
            PlaceController(InputSource::RightHand, at, Quaternion::AngleAxis(sign * 4.0f * static_cast<float>(i), Vector3::up()));
            Frame();
            felt = felt || onOff->IsExecuting(InputSource::RightHand) || step->IsExecuting(InputSource::RightHand);
        }
        if (knob->Value() > 0.2f) break;
        PlaceController(InputSource::RightHand, at);
        For(0.2f);
    }
    EXPECT_GT(knob->Value(), 0.2f) << "the twist turned it up";
    EXPECT_TRUE(knob->IsPoweredOn());
    EXPECT_GT(knob->Volume(), 0.0f);
    ASSERT_FALSE(switched.empty());
    EXPECT_TRUE(switched.back());
    EXPECT_TRUE(felt) << "the switch or a step was felt in the right hand";
}

TEST_F(CourtyardPropsPlayTest, OnTheFlatScreenAnInteractionHoldsTheButtonInAndStepsTheKnob) {
    BootInCourtyard(false);
    PushButton* button = Only<PushButton>();
    VolumeKnob* knob = Only<VolumeKnob>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(knob, nullptr);
    int pressed = 0, released = 0;
    button->PressedEvent().Add(WildWeave::ButtonEventHandler::DelegateType::FromLambda(this, [&](PushButton&) { ++pressed; }));
    button->ReleasedEvent().Add(WildWeave::ButtonEventHandler::DelegateType::FromLambda(this, [&](PushButton&) { ++released; }));
    const float rest = button->transform().localPosition().y;

    const Entity cap = EntityOf(*button);
    cap.Add(IsInteractedComponent(Entity::Null));
    For(0.2f);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_NEAR(button->transform().localPosition().y, rest - button->_pushDistance, 1e-4f) << "held fully in";
    cap.Remove<IsInteractedComponent>();
    For(0.2f);
    EXPECT_EQ(released, 1);
    EXPECT_NEAR(button->transform().localPosition().y, rest, 1e-4f);

    const Entity knobEntity = EntityOf(*knob);
    for (const float expected : {0.2f, 0.4f}) {
        knobEntity.Add(IsInteractedComponent(Entity::Null));
        For(0.1f);
        knobEntity.Remove<IsInteractedComponent>();
        For(0.1f);
        EXPECT_NEAR(knob->Value(), expected, 1e-3f);
    }
    EXPECT_TRUE(knob->IsPoweredOn());
    EXPECT_NEAR(knob->Volume(), (0.4f - 0.1f) / 0.9f, 1e-3f);
}

TEST_F(CourtyardPropsPlayTest, AThrownStickyGrenadeSticksToTheGroundAndLiesArmedAfterItsSafetyTime) {
    BootInCourtyard(true);
    const std::vector<StickyGrenade*> grenades = Engine::SceneManager::FindObjectsOfType<StickyGrenade>();
    ASSERT_EQ(grenades.size(), 2u) << "two sticky grenades to pick up";
    StickyGrenade& grenade = *grenades.front();
    Engine::SceneObject& object = grenade.sceneObject();
    auto* body = object.GetComponent<Engine::RigidBody>();
    auto* pin = object.GetComponentInChildren<WildWeave::GrenadePin>();
    ASSERT_NE(pin, nullptr);

    // The left palm down to it, the grip closed: held. The index trigger pulls the pin.
    Move(InputSource::LeftHand, ControllerFor(object.transform().position()));
    For(0.3f);
    Close(InputSource::LeftHand, true);
    For(0.5f);
    ASSERT_TRUE(object.GetComponent<Verrin::Interaction::Interactables::Grabbable>()->IsGrabbed()) << "in the left hand";
    Controller(InputSource::LeftHand).buttons = Engine::HeadsetButton::PrimaryHandTrigger | Engine::HeadsetButton::PrimaryIndexTrigger;
    For(0.1f);
    ASSERT_TRUE(pin->HasBeenPulled());
    Controller(InputSource::LeftHand).buttons = Engine::HeadsetButton::PrimaryHandTrigger;
    For(0.1f);
    EXPECT_FALSE(grenade.Ticker()->IsTicking()) << "a sticky grenade's pin lights no fuse";
    EXPECT_FALSE(grenade.IsAttached()) << "the hand is the player's: it does not stick to it";

    // Let go and thrown off to the left, away from the player: it lands and sticks to the ground.
    Close(InputSource::LeftHand, false);
    Frame();
    body->SetVelocity({-6.0f, 3.0f, 0.0f});
    for (int frame = 0; frame < 150 && !grenade.IsAttached(); ++frame) Frame();
    ASSERT_TRUE(grenade.IsAttached());
    ASSERT_NE(grenade.ObjectAttachedTo(), nullptr);
    EXPECT_EQ(grenade.ObjectAttachedTo()->name(), "Floor");
    const Vector3 stuckAt = object.transform().position();
    const Vector3 player = Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform().position();
    ASSERT_GT(Vector3::Distance(Vector3(stuckAt.x, 0, stuckAt.z), Vector3(player.x, 0, player.z)), 4.0f);

    // Its safety time, then armed; nobody near, so its fuse waits.
    For(1.0f);
    EXPECT_TRUE(grenade.SafetyTimerOn());
    For(5.0f);
    ASSERT_TRUE(grenade.CanExplode());
    EXPECT_FALSE(grenade.HasBeenTriggered());
    EXPECT_NEAR(object.transform().position().x, stuckAt.x, 0.02f) << "held where it stuck";

    // Its idle blink: the light flashes every second while it waits.
    const Engine::Light* light = object.GetComponent<Engine::Light>();
    float brightest = 0.0f;
    for (int frame = 0; frame < 70; ++frame) {
        Frame();
        brightest = std::max(brightest, light->intensity());
    }
    EXPECT_GT(brightest, 5.0f);
    EXPECT_FALSE(grenade.Ticker()->IsTicking());
}

} // namespace CourtyardPropsPlayTests
