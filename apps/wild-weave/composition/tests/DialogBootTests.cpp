// The game's modal dialog as the runner composes it: putting on the voice ring opens the consent
// question on the panel in front of the head with its hold buttons; the scripted hands held in the
// "Allow" button for the hold time answer it, and the panel closes and shrinks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/TerminalDialog.h"
#include "engine/camera/Camera.h"
#include "engine/audio/Microphone.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RichText.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/scene/user/IUserHead.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/ui/IDialog.h"
#include "packages/ui/dialog/DialogDisplay.h"
#include "packages/ui/widgets/UIHoldButton.h"

namespace DialogBootTests {

using namespace GameTest;
using Engine::Vector3;
using Verrin::Input::InputSource;
using Verrin::UI::DialogDisplay;

namespace {

class DialogBootTest : public GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        // Consent starts the capture, which needs a device.
        Engine::Microphone::SetDevices(std::vector<std::string>{"Headset Microphone"});
    }
    static DialogDisplay& Dialog() {
        auto* dialog = dynamic_cast<DialogDisplay*>(Scene().Resolve<Verrin::UI::IDialog>().get());
        if (dialog == nullptr) throw std::logic_error("the game's dialog is not the display");
        return *dialog;
    }
    static const Verrin::Common::ITransform& Head() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform(); }
    static bool Consented() { return Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->UserConsented(); }
    static std::string Caption(const Verrin::UI::UIHoldButton& button) {
        const auto* text = button.sceneObject().GetComponentInChildren<Engine::RichText>();
        return text != nullptr ? text->text() : std::string();
    }
};

} // namespace

TEST_F(DialogBootTest, TheRingsConsentQuestionIsAnsweredByHoldingTheHandsInItsButton) {
    Boot(true);
    Frames(10);
    DialogDisplay& dialog = Dialog();
    ASSERT_NE(dialog.canvas().Get(), nullptr) << "the shipped template names its canvas";
    EXPECT_FALSE(dialog.canvas().Get()->enabled()) << "nothing asked yet";

    PutOnTheRing();
    ASSERT_TRUE(dialog.IsOpen());
    EXPECT_EQ(dialog.Title(), "Voice interaction");
    For(1.0f);

    // The panel in front of the head, under the rig, its buttons made, shown and grown.
    const Vector3 toPanel = dialog.transform().position() - Head().position();
    const Vector3 forward = Vector3(Head().forward().x, 0.0f, Head().forward().z).normalized();
    EXPECT_GT(Vector3::Dot(Vector3(toPanel.x, 0.0f, toPanel.z).normalized(), forward), 0.99f);
    EXPECT_NEAR(Vector3(toPanel.x, 0.0f, toPanel.z).magnitude(), dialog.zOffset(), 0.01f);
    EXPECT_TRUE(dialog.canvas().Get()->enabled());
    EXPECT_FLOAT_EQ(dialog.contentAlpha(), 1.0f);
    EXPECT_NEAR(dialog.background().Get()->rect().height(), dialog.backgroundHeight(), 0.01f);
    EXPECT_EQ(dialog.titleText().Get()->text(), "Voice interaction");
    const std::vector<Verrin::UI::UIHoldButton*> buttons = dialog.MadeButtons();
    ASSERT_FALSE(buttons.empty());
    std::vector<std::string> captions;
    for (Verrin::UI::UIHoldButton* b : buttons) captions.push_back(Caption(*b));
    std::vector<std::string> shown;
    for (const std::string& c : dialog.Buttons())
        if (!c.empty()) shown.push_back(c);
    EXPECT_EQ(captions, shown);
    ASSERT_EQ(Caption(*buttons[0]), "Allow");
    EXPECT_TRUE(Scene().Resolve<Verrin::Entities::UserEntities>()->User.Has<Verrin::Speech::VoiceMagicBlockerComponent>());

    // The right hand's index tip goes into the button and stays for the hold.
    // Both scripted hands reach into the button: each brings its palm's trigger (the index tips
    // follow tracked hands only).
    const Vector3 button = buttons[0]->transform().position();
    for (const InputSource source : {InputSource::LeftHand, InputSource::RightHand}) {
        const bool left = source == InputSource::LeftHand;
        const auto grip = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(left ? Verrin::Common::Hand::Left
                                                                                             : Verrin::Common::Hand::Right);
        Move(source, Vector3(left ? -0.2f : 0.2f, 1.2f, 0.3f) + button - grip->Transform().position());
    }
    Frames(3);
    EXPECT_GE(buttons[0]->colliderCount(), 2) << "the hands are inside";
    EXPECT_FALSE(Consented()) << "not before the hold";
    For(0.5f);
    EXPECT_GT(buttons[0]->fillAmount(), 0.3f);
    EXPECT_TRUE(dialog.IsOpen());
    For(0.6f);

    EXPECT_TRUE(Consented()) << "the flow heard the answer";
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(dialog.LastButtonIndexPressed(), 0);
    EXPECT_TRUE(dialog.CurrentInstance().IsNull());
    Move(InputSource::LeftHand, {-0.2f, 1.2f, 0.3f});
    Move(InputSource::RightHand, {0.2f, 1.2f, 0.3f});
    For(1.0f);
    EXPECT_FALSE(dialog.canvas().Get()->enabled());
    EXPECT_FLOAT_EQ(dialog.scaleTransitionTime(), 0.0f);
    EXPECT_NEAR(dialog.background().Get()->rect().height(), 0.0f, 0.01f) << "shrunk";
    EXPECT_TRUE(dialog.MadeButtons().empty());
}

// On the flat screen the panel stands one user scale ahead of the camera, facing it, and the runner's
// terminal answers it through the button's press.
TEST_F(DialogBootTest, OnTheFlatScreenThePanelFacesTheCameraAndTheTerminalAnswersIt) {
    Boot(false);
    Frames(10);
    DialogDisplay& dialog = Dialog();
    PutOnTheRing();
    For(1.0f);
    ASSERT_TRUE(dialog.IsOpen());
    const Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const Engine::Transform& eye = camera->transform();
    const float scale = Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Scale();
    EXPECT_NEAR((dialog.transform().position() - (eye.position() + eye.forward() * scale)).magnitude(), 0.0f, 1e-3f);
    EXPECT_GT(Vector3::Dot(dialog.transform().forward(), eye.forward()), 0.99f) << "its front towards the camera";
    EXPECT_TRUE(dialog.canvas().Get()->enabled());
    ASSERT_FALSE(dialog.MadeButtons().empty());

    EXPECT_EQ(WildWeave::TerminalDialog::Press("allow"), "pressed \"Allow\" in \"Voice interaction\"");
    EXPECT_TRUE(Consented());
    EXPECT_EQ(dialog.LastButtonIndexPressed(), 0);
    For(1.0f);
    EXPECT_FALSE(dialog.canvas().Get()->enabled());
    EXPECT_TRUE(dialog.MadeButtons().empty());

    // An empty caption keeps its index but is no button the terminal offers or presses.
    dialog.Open("Pick", "", {"Yes", "", "No"});
    const auto shown = WildWeave::TerminalDialog().Poll();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->find("press 1"), std::string::npos) << *shown;
    EXPECT_NE(WildWeave::TerminalDialog::Press("1").find("has no button"), std::string::npos);
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_EQ(WildWeave::TerminalDialog::Press("2"), "pressed \"No\" in \"Pick\"");
    EXPECT_EQ(dialog.LastButtonIndexPressed(), 2);
}

} // namespace DialogBootTests
