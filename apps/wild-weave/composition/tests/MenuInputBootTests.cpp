// The menu's input as the runner composes it: the menu button opens and leaves the menu, and on the
// headset the player's finger, pushed through the world-space panel in front of the head, presses the
// menu's buttons like a touch screen; the menu's ambience follows it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/uitk/Button.h"
#include "engine/uitk/UIDocument.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/menu/MenuOpenComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace MenuInputBootTests {

using namespace GameTest;
using Engine::Vector3;
using Engine::UIElements::DisplayStyle;
using Engine::UIElements::VisualElement;
using Verrin::Input::InputSource;

namespace {

class MenuInputBootTest : public GameBoot {
protected:
    MenuInputBootTest() { leaveMenuOnBoot = false; }

    static Engine::UIElements::UIDocument& Document() {
        return *Engine::SceneObject::Find("Menu")->GetComponent<Engine::UIElements::UIDocument>();
    }
    static VisualElement& Element(const char* page, const char* name) { return *Document().rootVisualElement()->Q(page)->Q(name); }
    static bool Shown(const char* page) { return Document().rootVisualElement()->Q(page)->display() == DisplayStyle::Flex; }

    // The right hand where its pointing finger's segment (a joint 0.1 m ahead of the hand, the tip
    // 0.02 m further) stands `depth` metres in front of the panel's point under the element's centre;
    // a negative depth pushes it through.
    static void PointAt(const VisualElement& element, float depth) {
        Engine::SceneObject* panel = Engine::SceneObject::Find("Menu Panel");
        ASSERT_NE(panel, nullptr);
        const Engine::Rect box = element.worldBound();
        const Engine::Vector2 size = panel->GetComponent<Engine::SpriteRenderer>()->size();
        const float u = (box.x() + box.width() * 0.5f) / 1920.0f;
        const float v = (box.y() + box.height() * 0.5f) / 1080.0f;
        const Vector3 onPanel = panel->transform().TransformPoint({(u - 0.5f) * size.x, (0.5f - v) * size.y, 0.0f});
        const Vector3 toward = panel->transform().forward();
        const Vector3 hand = onPanel - toward * (0.11f + depth);
        const Engine::Transform& space = *Engine::SceneObject::Find("Menu VR Rig")->transform().Find("Height Pivot/Tracking Space");
        Move(InputSource::RightHand, space.InverseTransformPoint(hand));
    }
    // The fingertip through the panel (the joint still before it) and back out, a few frames each.
    static void Press(const VisualElement& element) {
        PointAt(element, -0.005f);
        Frames(3);
        PointAt(element, 0.2f);
        Frames(3);
    }
};

} // namespace

TEST_F(MenuInputBootTest, TheFingerPressesTheTermsAndPlayThroughThePanelAndTheMenuCloses) {
    Boot(true);
    // The panels hear touches through the project-wide "UI" map, which the open menu enables and the
    // finger handler masks to touch and headset bindings.
    const Engine::InputActionMap* ui = Engine::InputSystem::actions()->FindActionMap("UI");
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->enabled());
    ASSERT_TRUE(ui->bindingMask());
    EXPECT_EQ(*ui->bindingMask(), (std::vector<std::string>{"Touch", "XR"}));
    const auto context = Scene().Resolve<Verrin::Entities::Entity>();
    const auto pause = Scene().Resolve<Verrin::WildWeave::PauseManager>();
    ASSERT_TRUE(context->Has<Verrin::Menu::MenuOpenComponent>());
    Engine::SceneObject* rig = Engine::SceneObject::Find("Menu VR Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->activeSelf()) << "the headset's rig is the active one";
    ASSERT_TRUE(Shown("Eula")) << "a new player starts on the terms";

    Press(Element("Eula", "accept-button"));
    ASSERT_TRUE(Shown("Landing")) << "the finger accepted the terms";
    EXPECT_TRUE(context->Has<Verrin::Menu::MenuOpenComponent>());
    EXPECT_TRUE(pause->GetState());

    Press(Element("Landing", "back-landing-button"));
    For(1.0f);
    EXPECT_FALSE(context->Has<Verrin::Menu::MenuOpenComponent>()) << "the finger pressed play";
    EXPECT_FALSE(pause->GetState()) << "the game runs again";
    EXPECT_FALSE(rig->activeSelf());
}

TEST_F(MenuInputBootTest, TheMenuButtonOpensTheMenuAndOnTheLandingLeavesItWhileTheAmbienceFollows) {
    leaveMenuOnBoot = true;
    Boot(true);
    const auto context = Scene().Resolve<Verrin::Entities::Entity>();
    const auto pause = Scene().Resolve<Verrin::WildWeave::PauseManager>();
    Engine::AudioSource* ambience = Engine::SceneObject::Find("Menu")->GetComponent<Engine::AudioSource>();
    ASSERT_FALSE(context->Has<Verrin::Menu::MenuOpenComponent>());
    For(1.2f);
    EXPECT_FALSE(ambience->isPlaying()) << "faded out and paused with the first closing";
    auto pressMenu = [] {
        Feed().leftTouch.buttons = Engine::HeadsetButton::Start;
        Frames(2);
        Feed().leftTouch.buttons = 0;
        For(1.0f);
    };
    pressMenu();
    EXPECT_TRUE(context->Has<Verrin::Menu::MenuOpenComponent>()) << "the menu button opens the menu";
    EXPECT_TRUE(pause->GetState());
    EXPECT_TRUE(Shown("Landing"));
    EXPECT_TRUE(ambience->isPlaying());
    EXPECT_NEAR(ambience->volume(), 0.3f, 1e-3f);
    pressMenu();
    EXPECT_FALSE(context->Has<Verrin::Menu::MenuOpenComponent>()) << "on the landing it leaves the menu";
    EXPECT_FALSE(pause->GetState());
    For(1.2f);
    EXPECT_FALSE(ambience->isPlaying());
}

} // namespace MenuInputBootTests
