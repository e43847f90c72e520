/*
 * Drives a real DialogDisplay frame by frame and checks what a player would see: instance ids,
 * button indexes, the order of the open and close transitions, and where the panel stands relative
 * to the head. The fixture builds the rig first, then the dialog by hand, and collects the answers
 * of the closed event in a list. Tests then open the dialog, step simulated frames of fixed length
 * and compare heights, alphas and positions with values worked out from those frames. Tests that
 * loop over cases rebuild the whole fixture for each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/InjectingTemplateInstantiator.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "packages/scene/user/IUserHead.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/testing/RigTestSupport.h"
#include "packages/ui/DialogInstance.h"
#include "packages/ui/dialog/DialogDisplay.h"
#include "packages/ui/widgets/UIHoldButton.h"

namespace DialogDisplayTests {

using Engine::Vector3;
using Verrin::UI::DialogDisplay;
using Verrin::UI::DialogInstance;

// Seconds per simulated frame. The expected values below are tied to it: 0.24 s is 12 frames, for
// example.
constexpr float Delta = 0.02f;
constexpr float BackgroundHeight = 360.0f;

// The dialog's panel (canvas, background, content group, texts, buttons row) on a rig of the rig
// manager's display mode, its buttons made from a small template through the container.
class DialogTest : public Verrin::Scene::User::Tests::RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        // Needed because looping tests call SetUp again on the same fixture object, where the
        // answers of the previous case would otherwise remain.
        answers.clear();
    }
    void TearDown() override {
        // The time scale is global, so the paused case would leave time stopped for the tests
        // after it.
        Engine::Time::SetTimeScale(1.0f);
        RigFixture::TearDown();
    }

    // Builds the rig, the button template and the dialog, in that order. Call it once after SetUp
    // and before touching the dialog or the pointers below. Without the headset no loader is
    // started, which gives the flat-screen rig.
    void Make(bool headset, float yOffset = 0.0f) {
        if (headset) StartLoader("Oculus Loader");
        MakeManager();
        ASSERT_TRUE(User()->IsLoaded());
        const std::shared_ptr<Verrin::Scene::User::IUserInfo> user = User();
        // These bindings have to exist before the dialog is injected further down, since that is
        // where it gets its user and its template instantiator.
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(user);
        container->Bind<Engine::ObjectTemplateInstantiator>().To<Engine::InjectingTemplateInstantiator>().AsSingle();

        buttonTemplate = Engine::ObjectTemplate::Create("Button");
        Engine::SceneObject& root = buttonTemplate->root();
        root.AddComponent<Engine::LayoutElement>()->SetPreferredWidth(100.0f);
        root.AddComponent<Verrin::UI::UIHoldButton>();
        // The caption sits on a child of the button, which is where Captions() looks for the text.
        Engine::SceneObject::Create("Caption", &root.transform())->AddComponent<Engine::RichText>();

        Engine::SceneObject* object = Engine::SceneObject::Create("Dialog");
        object->SetActive(false); // wakes with its editor data, as a template's copy does
        Engine::SceneObject* panel = Engine::SceneObject::Create("Canvas", &object->transform());
        canvas = panel->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::WorldSpace);
        background = Engine::SceneObject::Create("Background", &panel->transform())->AddComponent<Engine::RectTransform>();
        Engine::SceneObject* content = Engine::SceneObject::Create("Content", &panel->transform());
        group = content->AddComponent<Engine::CanvasGroup>();
        title = Engine::SceneObject::Create("Title", &content->transform())->AddComponent<Engine::RichText>();
        message = Engine::SceneObject::Create("Message", &content->transform())->AddComponent<Engine::RichText>();
        auto* buttons = Engine::SceneObject::Create("Buttons", &content->transform())->AddComponent<Engine::RectTransform>();
        dialog = object->AddComponent<DialogDisplay>();
        dialog->SetBackground(background);
        dialog->SetBackgroundHeight(BackgroundHeight);
        dialog->SetCanvas(canvas);
        dialog->SetContentGroup(group);
        dialog->SetTitleText(title);
        dialog->SetMessageText(message);
        dialog->SetButtonTemplate(buttonTemplate);
        dialog->SetButtonsParent(buttons);
        // The distance in front of the head that the headset tests expect, 0.6.
        dialog->SetZOffset(0.6f);
        dialog->SetYOffset(yOffset);
        // Injection comes after the setters and before activation, so the dialog has its
        // references, settings and services by the time it wakes.
        container->Inject(*dialog);
        object->SetActive(true);
        // Records the index passed with each closed event, in order, so a test can tell both which
        // button answered and how often an answer came.
        dialog->SubscribeClosedEvent(Verrin::UI::UserClosedDialogEventHandler::FromLambda(this, [this](int i) { answers.push_back(i); }));
        finger = Engine::SceneObject::Create("Finger")->AddComponent<Engine::SphereCollider>();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Delta);
    }
    // Rounds to the nearest whole frame. Plain truncation could lose a frame when the float
    // division lands just below a whole number, such as 11.9999 for 0.24 / 0.02.
    static void For(float seconds) { Frames(static_cast<int>(std::lround(seconds / Delta))); }

    // The transform of the head's camera; tests move and turn it to play the user's head.
    Engine::Transform& HeadObject() { return User()->Head()->Camera()->transform(); }
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (Verrin::UI::UIHoldButton* b : dialog->MadeButtons())
            captions.push_back(b->sceneObject().GetComponentInChildren<Engine::RichText>()->text());
        return captions;
    }
    // Two fingers in the button for its hold.
    void Hold(Verrin::UI::UIHoldButton& button) {
        // The same collider enters twice to stand for the two fingers. The 1.1 s that follow are
        // 55 frames, enough for the hold to complete in the test that uses it.
        button.OnTriggerEnter(*finger);
        button.OnTriggerEnter(*finger);
        For(1.1f);
    }

    // Set anew by Make. After a TearDown and SetUp within a test they still point at the previous
    // case's objects until Make runs again.
    Engine::ObjectTemplate* buttonTemplate = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* background = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::RichText* title = nullptr;
    Engine::RichText* message = nullptr;
    DialogDisplay* dialog = nullptr;
    Engine::SphereCollider* finger = nullptr;
    std::vector<int> answers;
};

TEST(DialogInstanceTest, IdsCountUpFromOneAndNullIsZero) {
    const DialogInstance a = DialogInstance::New();
    const DialogInstance b = DialogInstance::New();
    // Just a lower bound, because ids may have been handed out earlier in the same process; the
    // step of one between neighbours is what is exact.
    EXPECT_GE(a.id(), 1u);
    EXPECT_EQ(b.id(), a.id() + 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(DialogInstance::Null().id(), 0u);
    EXPECT_EQ(DialogInstance::Null(), DialogInstance());
}

TEST_F(DialogTest, OpenGivesTheNextInstanceAndClosingClearsIt) {
    Make(true);
    const DialogInstance first = dialog->Open("One", "", {"OK"});
    // Opening over an open dialog takes a new id at once, without waiting for the old content to
    // leave.
    const DialogInstance second = dialog->Open("Two", "", {"OK"});
    const DialogInstance third = dialog->Open("Three", "", {"OK"});
    EXPECT_EQ(second.id(), first.id() + 1);
    EXPECT_EQ(third.id(), first.id() + 2);
    EXPECT_EQ(dialog->CurrentInstance(), third);
    dialog->Close();
    EXPECT_TRUE(dialog->CurrentInstance().IsNull());
    dialog->Open("Four", "", {"OK"});
    // Gives the transition time to finish, so that the button exists before it is pressed.
    For(1.0f);
    dialog->PressButton(0);
    EXPECT_TRUE(dialog->CurrentInstance().IsNull()) << "a button closed it";
    // One entry in all: neither the two replaced dialogs nor the one closed by code reported an
    // answer.
    EXPECT_EQ(answers, std::vector<int>{0});
}

TEST_F(DialogTest, AnEmptyCaptionMakesNoButtonButKeepsItsIndex) {
    Make(true);
    dialog->Open("Choose", "Which one?", {"Yes", "", "No"});
    For(1.0f);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(title->text(), "Choose");
    EXPECT_EQ(message->text(), "Which one?");
    EXPECT_THROW(dialog->PressButton(1), Engine::ArgumentOutOfRangeException) << "the empty caption has no button";

    // Position 1 among the made buttons is "No", whose index in the caption list is 2. The answer
    // must be the caption index, not the position in the row.
    Hold(*dialog->MadeButtons()[1]);
    EXPECT_EQ(answers, std::vector<int>{2});
    EXPECT_EQ(dialog->LastButtonIndexPressed(), 2);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(dialog->CurrentInstance().IsNull());
    // Covers the whole close, about 0.1 s of fading and 0.5 s of shrinking, after which the
    // buttons are gone and the canvas is off.
    For(1.0f);
    EXPECT_TRUE(dialog->MadeButtons().empty()) << "the buttons went with the close";
    EXPECT_FALSE(canvas->enabled());

    dialog->Open("Again", "", {"OK"});
    For(1.0f);
    EXPECT_EQ(dialog->LastButtonIndexPressed(), 2) << "kept until the next press";
    dialog->Close();
    EXPECT_EQ(dialog->LastButtonIndexPressed(), 2) << "a close by the game is no press";
}

TEST_F(DialogTest, OpeningAndClosingRunInUnscaledTime) {
    struct Case {
        const char* name;
        float timeScale;
    };
    // Both cases expect the same numbers, which proves that a time scale of 0 doesn't hold up the
    // transitions.
    for (const Case& c : {Case{"running", 1.0f}, Case{"paused", 0.0f}}) {
        SCOPED_TRACE(c.name);
        // Ends the fixture state that the framework or the previous case set up, then starts
        // afresh. The last case is torn down by the framework itself.
        TearDown();
        SetUp();
        Make(true);
        Engine::Time::SetTimeScale(c.timeScale);
        EXPECT_FALSE(canvas->enabled()) << "closed on creation";
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
        dialog->Open("Title", "Message", {"OK"});
        EXPECT_TRUE(dialog->IsOpen());
        EXPECT_TRUE(canvas->enabled());
        // 12 frames of 0.02 s out of a 0.5 s transition give 0.48, so the background is 360 * 0.48
        // = 172.8 high while the content is still invisible.
        For(0.24f);
        EXPECT_NEAR(dialog->scaleTransitionTime(), 0.48f, 1e-4f);
        EXPECT_NEAR(background->rect().height(), BackgroundHeight * 0.48f, 0.01f) << "the background grows first";
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
        // Now 26 frames or 0.52 s in, just past the end, so the transition time must stop at
        // exactly 1.
        For(0.28f);
        EXPECT_FLOAT_EQ(dialog->scaleTransitionTime(), 1.0f);
        EXPECT_NEAR(background->rect().height(), BackgroundHeight, 1e-3f);
        For(0.12f);
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "then the content fades in";

        dialog->Close();
        EXPECT_FALSE(dialog->IsOpen());
        // 3 frames are 0.06 s of the 0.1 s fade, leaving an alpha of 1 - 0.6 = 0.4. The background
        // must not have started to shrink yet.
        For(0.06f);
        EXPECT_NEAR(group->alpha(), 0.4f, 1e-3f) << "the content fades out first";
        EXPECT_FLOAT_EQ(dialog->scaleTransitionTime(), 1.0f);
        For(0.06f);
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
        For(0.52f);
        EXPECT_FLOAT_EQ(dialog->scaleTransitionTime(), 0.0f);
        EXPECT_NEAR(background->rect().height(), 0.0f, 1e-3f);
        EXPECT_FALSE(canvas->enabled());
        EXPECT_FALSE(dialog->IsClosing());
    }
}

TEST_F(DialogTest, OpeningWhileShownFirstClosesTheOldContent) {
    Make(true);
    dialog->Open("First", "", {"A", "B"});
    For(1.0f);
    dialog->Open("Second", "", {"C"});
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Title(), "Second");
    Frames(1);
    EXPECT_TRUE(dialog->MadeButtons().empty()) << "the old buttons disappear at once";
    bool faded = false, shrunk = false, regrown = false;
    // 100 frames are 2 s, room for a full close and a full opening of about 0.6 s each.
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        const float t = dialog->scaleTransitionTime();
        if (!faded && t < 1.0f) {
            EXPECT_FLOAT_EQ(dialog->contentAlpha(), 0.0f) << "faded out before shrinking";
            faded = true;
        }
        // Updated before the button check below, so new buttons may appear in the very frame in
        // which the shrink reaches 0, but not earlier.
        if (faded && !shrunk && t == 0.0f) shrunk = true;
        if (!dialog->MadeButtons().empty() && !regrown) {
            EXPECT_TRUE(shrunk) << "the new buttons come after the shrink";
            regrown = true;
        }
    }
    EXPECT_TRUE(faded && shrunk && regrown);
    EXPECT_EQ(Captions(), std::vector<std::string>{"C"});
    EXPECT_EQ(title->text(), "Second");
    EXPECT_FLOAT_EQ(dialog->scaleTransitionTime(), 1.0f);
    EXPECT_FLOAT_EQ(dialog->contentAlpha(), 1.0f);
    EXPECT_TRUE(canvas->enabled());
}

TEST_F(DialogTest, LeaningTowardsThePanelDoesNotPushItButSteppingBackPullsIt) {
    Make(true);
    Engine::Transform& head = HeadObject();
    dialog->Open("Title", "", {"OK"});
    For(1.0f);
    const Vector3 shown = dialog->transform().position();
    EXPECT_NEAR((shown - head.position()).magnitude(), 0.6f, 1e-3f) << "ahead of the head";

    // The gap closes from 0.6 to 0.3, and the panel has to stay where it was.
    head.SetPosition(head.position() + Vector3(0.0f, 0.0f, 0.3f));
    For(2.0f);
    EXPECT_NEAR((dialog->transform().position() - shown).magnitude(), 0.0f, 1e-3f) << "the lean leaves it in place";

    // The head ends 0.3 behind its starting point, so the gap is 0.9 and the panel has to come
    // back by 0.3.
    head.SetPosition(head.position() - Vector3(0.0f, 0.0f, 0.6f));
    Frames(1);
    const float afterOneFrame = dialog->transform().position().z;
    EXPECT_LT(afterOneFrame, shown.z);
    // The first frame may cover less than 0.05 of those 0.3, which rules out a jump.
    EXPECT_GT(afterOneFrame, shown.z - 0.05f) << "pulled smoothly, not at once";
    For(10.0f);
    EXPECT_NEAR(dialog->transform().position().z, head.position().z + 0.6f, 0.01f);
}

TEST_F(DialogTest, HeadTurnsWithinTheDeadZoneLeaveThePanelWhereItIs) {
    struct Case {
        float yaw;
        float panelYaw; // the panel's bearing from the head after the turn
    };
    // The panel follows only as far as needed to stay 22.5 degrees from the gaze: a turn of 60
    // puts it at 37.5 and one of -90 at -67.5, while 20 either way moves nothing.
    for (const Case c : {Case{20.0f, 0.0f}, Case{-20.0f, 0.0f}, Case{60.0f, 37.5f}, Case{-90.0f, -67.5f}}) {
        SCOPED_TRACE(c.yaw);
        TearDown();
        SetUp();
        Make(true);
        Engine::Transform& head = HeadObject();
        dialog->Open("Title", "", {"OK"});
        For(1.0f);
        head.SetRotation(Engine::Quaternion::Euler(0.0f, c.yaw, 0.0f));
        For(0.5f);
        const Vector3 to = dialog->transform().position() - head.position();
        // Height is dropped so that the angle is pure yaw, positive to the right like the yaw
        // given to Euler.
        const float bearing = Vector3::SignedAngle(Vector3::forward(), Vector3(to.x, 0.0f, to.z), Vector3::up());
        EXPECT_NEAR(bearing, c.panelYaw, 0.05f);
        // The angle left between gaze and panel: 20 for the small turns, 22.5 for the large ones.
        // The sign is not compared.
        EXPECT_NEAR(std::fabs(dialog->horizontalAngle()), std::fabs(c.yaw - c.panelYaw), 0.05f);
        // Facing away from the head.
        EXPECT_GT(Vector3::Dot(dialog->transform().forward(), to.normalized()), 0.99f);
    }
}

TEST_F(DialogTest, OnTheFlatScreenThePanelStandsAheadOfTheCameraFacingIt) {
    Make(false);
    Engine::Camera* camera = User()->Head()->Camera();
    ASSERT_NE(camera, nullptr);
    camera->sceneObject().SetTag("MainCamera");
    // Pitch and yaw are both nonzero, so the checks below also prove that the panel follows the
    // camera's tilt.
    camera->transform().SetRotation(Engine::Quaternion::Euler(10.0f, 30.0f, 0.0f));
    dialog->Open("Title", "", {"OK"});
    Frames(2);
    const Engine::Transform& eye = camera->transform();
    // One full unit along the camera's forward; the 0.6 set in Make doesn't apply on the flat
    // screen.
    EXPECT_NEAR((dialog->transform().position() - (eye.position() + eye.forward())).magnitude(), 0.0f, 1e-4f);
    EXPECT_GT(Vector3::Dot(dialog->transform().forward(), eye.forward()), 0.999f) << "its front towards the camera";
}

} // namespace DialogDisplayTests
