/*
 * Drives the subtitle display through real frames of 0.02 s on a manual clock, and checks the word
 * count helper and the logging service on their own. The fixture builds a fresh scene, user rig,
 * line template and panel for each of its tests, and injects the display by hand. Tests add lines,
 * step a set number of frames and then read states, heights and positions, so their waits depend
 * on how long a line takes to grow, fade and shrink. The rig starts unloaded, so the panel stands
 * still until a test loads it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContext.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/Physics.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"
#include "packages/ui/ISubtitle.h"
#include "packages/ui/LogSubtitles.h"
#include "packages/ui/SubtitlesExtensions.h"
#include "packages/ui/subtitles/SubtitleTextBehaviour.h"
#include "packages/ui/subtitles/SubtitlesDisplay.h"

namespace SubtitlesTests {

using Engine::Vector3;
using Verrin::UI::SubtitlesDisplay;
using Verrin::UI::SubtitleTextBehaviour;
using State = SubtitleTextBehaviour::State;

// Seconds per frame. The waits passed to For are whole multiples of it, so they come out as exact
// frame counts.
constexpr float Delta = 0.02f;
// A label of font size 10: each line of text is 12 high.
constexpr float LineHeight = 12.0f;

// Owns the world that the display tests share in shape but not in state: SetUp and TearDown both
// clear the global services, so a test does not depend on what ran before it.
class SubtitlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        // A fatal failure here makes the test framework skip the test body, which would otherwise
        // run without a scene.
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
        context = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), context);

        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        // Makes the rig without loading it; the head following test calls Load itself once it has
        // checked the panel at rest.
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        // Has to be bound before the Inject at the end of SetUp, which asks for this interface.
        context->Container().Bind<Verrin::Scene::User::IUserInfo>().FromInstance(
            std::static_pointer_cast<Verrin::Scene::User::IUserInfo>(user));

        lineTemplate = Engine::ObjectTemplate::Create("Subtitle Line");
        auto* label = lineTemplate->root().AddComponent<Engine::RichText>();
        label->SetFontSize(10.0f);
        auto* line = lineTemplate->root().AddComponent<SubtitleTextBehaviour>();
        line->SetTextComponent(label);

        Engine::SceneObject* panel = Engine::SceneObject::Create("Subtitles");
        Engine::SceneObject* stack = Engine::SceneObject::Create("Text Parent", &panel->transform());
        textParent = stack->AddComponent<Engine::RectTransform>();
        textParent->SetSizeDelta({200.0f, 0.0f});
        // The x and y scales differ, and the x position below is not 0, so a mixed up axis or a
        // dropped offset shows in the background test.
        stack->transform().SetLocalScale({0.001f, 0.002f, 1.0f});
        stack->transform().SetLocalPosition({0.05f, 0.0f, 0.0f});
        background = Engine::SceneObject::Create("Background", &panel->transform())->AddComponent<Engine::MeshRenderer>();
        display = panel->AddComponent<SubtitlesDisplay>();
        display->SetReferences(lineTemplate, textParent, background);
        display->SetZOffset(1.0f);
        display->SetYOffset(-0.2f);
        // The component was added directly, so nothing else here gives it the user info.
        context->Container().Inject(*display);
    }
    void TearDown() override {
        // The time scale is global, so a test that paused the game must not leave the next one
        // standing still.
        Engine::Time::SetTimeScale(1.0f);
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        context.reset();
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Delta);
    }
    // Rounds instead of truncating, because a float quotient such as 0.06 / 0.02 can land just
    // under 3 and would lose a frame.
    static void For(float seconds) { Frames(static_cast<int>(std::lround(seconds / Delta))); }

    // Throws on a null line, so a failed Add ends the test with a message and not with a null
    // dereference. The reference outlives the Ref passed in, as tests call this on a temporary.
    static SubtitleTextBehaviour& Line(const Engine::Ref<Verrin::UI::ISubtitle>& shown) {
        auto* line = dynamic_cast<SubtitleTextBehaviour*>(shown.Get());
        if (line == nullptr) throw std::logic_error("no line shown");
        return *line;
    }
    // Steps frames until the line is in `state` (at most five seconds' worth).
    static void Until(const SubtitleTextBehaviour& line, State state) {
        for (int i = 0; i < 250 && line.state() != state; ++i) Frames(1);
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on and
        // should check the state again if it depends on it.
        ASSERT_EQ(line.state(), state);
    }
    // In the stack's local units, before the parent's scale, so positions are plain multiples of
    // LineHeight.
    static float Y(const SubtitleTextBehaviour& line) { return line.transform().localPosition().y; }
    static float Alpha(const SubtitleTextBehaviour& line) { return line.text().Get()->alpha(); }

    std::shared_ptr<Engine::DI::SceneContext> context;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    // Set in SetUp and never deleted by the fixture.
    Engine::ObjectTemplate* lineTemplate = nullptr;
    Engine::RectTransform* textParent = nullptr;
    Engine::MeshRenderer* background = nullptr;
    SubtitlesDisplay* display = nullptr;
};

TEST(SubtitlesExtensionsTest, TheTimeFollowsTheWordCountWithAMinimum) {
    std::string fifty;
    // The last word is followed by a space too, which must not count as a fifty-first word.
    for (int i = 0; i < 50; ++i) fifty += "word ";
    struct Case {
        std::string text;
        int words;
        float seconds;
    };
    // The longer cases fit 0.36 s a word: 10 words give 3.6 s and 50 give 18 s. The others hold
    // mixed or no whitespace, and stay at the minimum.
    const Case cases[] = {
        {"two words", 2, 1.5f}, // 0.72 s by the formula, below the minimum
        {"  two \t\n  words   ", 2, 1.5f},
        {"", 0, 1.5f},
        {" \t ", 0, 1.5f},
        {"one two three four five six seven eight nine ten", 10, 3.6f},
        {fifty, 50, 18.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(Verrin::UI::SubtitlesExtensions::WordCount(c.text), c.words);
        EXPECT_NEAR(Verrin::UI::SubtitlesExtensions::DisplayTime(c.text), c.seconds, 1e-4f);
    }
}

TEST(LogSubtitlesTest, ALineIsLoggedWithItsDurationAndTheServiceIsTheLine) {
    Engine::LogCapture log;
    const auto subtitles = std::make_shared<Verrin::UI::LogSubtitles>();
    // Two words fall under the minimum time, which is where the 1.5 s in the expected message
    // comes from.
    const Engine::Ref<Verrin::UI::ISubtitle> line = Verrin::UI::SubtitlesExtensions::Add(*subtitles, "Hello there");
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Hello there (1.5s)"));
    EXPECT_EQ(line.Get(), static_cast<Verrin::UI::ISubtitle*>(subtitles.get()));
    // The service stands in for the line and ignores changes: after SetText its text still reads
    // empty.
    line->SetText("changed");
    line->ResetDuration();
    EXPECT_EQ(line->Text(), "");
    // The duration is rounded to one decimal, so 2.26 becomes 2.3.
    EXPECT_EQ(Verrin::UI::LogSubtitles::Message("x", 2.26f), "x (2.3s)");
    // Not owned by a shared_ptr, it cannot hand itself out as a checked line.
    Verrin::UI::LogSubtitles unowned;
    EXPECT_TRUE(unowned.Add("alone", 1.0f).IsNull());
}

TEST_F(SubtitlesTest, AnEmptyTextOrABadDurationShowsNothing) {
    std::vector<std::string> shown;
    const Engine::Subscription listening = display->LineShown().Subscribe(
        SubtitlesDisplay::LineEvent::DelegateType::FromLambda(display, [&](const std::string& text, float) { shown.push_back(text); }));
    // Both ways to refuse a line are covered: an empty text gives a null reference, a bad duration
    // throws.
    EXPECT_TRUE(display->Add("", 2.0f).IsNull());
    EXPECT_THROW(display->Add("late", -1.0f), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(display->Add("never", std::nanf("")), Engine::ArgumentOutOfRangeException);
    Frames(2);
    EXPECT_EQ(display->LineCount(), 0u);
    EXPECT_TRUE(shown.empty());
    // No child under the stack means that no line object was left there by the refused calls.
    EXPECT_EQ(textParent->transform().childCount(), 0);
}

TEST_F(SubtitlesTest, ALineGrowsFadesInStaysFadesOutShrinksAndGoesBackToItsPool) {
    std::vector<std::string> told;
    const auto record = [&](const char* what) {
        return SubtitlesDisplay::LineEvent::DelegateType::FromLambda(display, [&told, what](const std::string& text, float duration) {
            // Tenths of a second as an integer keep the expected strings short: 0.5 s is written
            // as 5.
            told.push_back(std::string(what) + " " + text + " " + std::to_string(static_cast<int>(duration * 10)));
        });
    };
    const Engine::Subscription shown = display->LineShown().Subscribe(record("shown"));
    const Engine::Subscription hidden = display->LineHidden().Subscribe(record("hidden"));

    const auto ref = display->Add("Hello", 0.5f);
    SubtitleTextBehaviour& line = Line(ref);
    // Checked before any frame has run, as Add raises LineShown before it returns.
    EXPECT_EQ(told, std::vector<std::string>{"shown Hello 5"});
    EXPECT_EQ(line.transform().parent(), &textParent->transform()) << "under the stack";
    EXPECT_EQ(line.state(), State::Growing);
    EXPECT_EQ(Alpha(line), 0.0f);
    EXPECT_EQ(line.Height(), 0.0f);

    // Three frames in, the line is partly grown. The waits add up from here: 0.14 s is in the fade
    // in and 0.26 s is displayed.
    For(0.06f);
    EXPECT_EQ(line.state(), State::Growing);
    EXPECT_GT(line.Height(), 0.0f);
    EXPECT_LT(line.Height(), LineHeight);
    EXPECT_EQ(Alpha(line), 0.0f) << "it fades in only once grown";
    EXPECT_EQ(line.text().Get()->rectTransform().sizeDelta().y, LineHeight) << "the label's rectangle is its preferred height";
    For(0.08f);
    EXPECT_EQ(line.state(), State::FadingIn);
    For(0.12f);
    EXPECT_EQ(line.state(), State::Displaying);
    // One more frame, 0.28 s in all, before alpha and height are read at their full values.
    Frames(1);
    EXPECT_EQ(Alpha(line), 1.0f);
    EXPECT_EQ(line.Height(), LineHeight);
    // At 0.78 s the half second of display is over. The fade is caught midway at 0.84 s, shrinking
    // at 0.90 s, and the line is gone by 1.02 s.
    For(0.5f);
    EXPECT_EQ(line.state(), State::FadingOut);
    For(0.06f);
    EXPECT_GT(Alpha(line), 0.0f);
    EXPECT_LT(Alpha(line), 1.0f);
    For(0.06f);
    EXPECT_EQ(line.state(), State::Shrinking);
    For(0.12f);
    EXPECT_EQ(display->LineCount(), 0u);
    EXPECT_EQ(told, (std::vector<std::string>{"shown Hello 5", "hidden Hello 5"}));
    // The object is inactive but not destroyed, so `line` can still be read here and compared
    // below.
    EXPECT_FALSE(line.sceneObject().activeSelf()) << "back in the pool";

    // The pool hands the same object out again, and an old reference then reads the new line.
    const auto again = display->Add("Again", 1.0f);
    EXPECT_EQ(&Line(again), &line);
    // A reference kept after LineHidden can therefore end up reading, or changing, a later
    // subtitle.
    EXPECT_EQ(ref->Text(), "Again");
    EXPECT_EQ(line.state(), State::Growing);
    EXPECT_EQ(line.Height(), 0.0f);
}

TEST_F(SubtitlesTest, TheNewestLineIsLowestAndTheTopShrinksAwayWithoutMovingTheOthers) {
    // Added in one frame: one, two and three lines of text; the oldest leaves first.
    SubtitleTextBehaviour& first = Line(display->Add("first", 0.5f));
    SubtitleTextBehaviour& second = Line(display->Add("second\nline", 2.0f));
    SubtitleTextBehaviour& third = Line(display->Add("third\nof\nthree", 2.0f));
    // Long enough for all three to reach full height, yet inside the first line's half second of
    // display.
    For(0.4f);
    ASSERT_EQ(third.state(), State::Displaying);
    EXPECT_EQ(Y(third), 0.0f);
    EXPECT_EQ(Y(second), 3 * LineHeight);
    // The newer lines below are 3 and 2 text lines high, so the oldest stands at 36 + 24 = 60.
    EXPECT_EQ(Y(first), 5 * LineHeight);
    EXPECT_EQ(display->Lines(), (std::vector<SubtitleTextBehaviour*>{&first, &second, &third})) << "oldest first";

    Until(first, State::Shrinking);
    For(0.04f);
    ASSERT_EQ(first.state(), State::Shrinking);
    EXPECT_GT(first.Height(), 0.0f);
    EXPECT_LT(first.Height(), LineHeight);
    EXPECT_EQ(Y(third), 0.0f);
    EXPECT_EQ(Y(second), 3 * LineHeight);
    // A line's own height only moves the lines above it, and the oldest has none.
    EXPECT_EQ(Y(first), 5 * LineHeight) << "the top line shrinks in place";
    For(0.1f);
    EXPECT_EQ(display->Lines(), (std::vector<SubtitleTextBehaviour*>{&second, &third}));
    EXPECT_EQ(Y(third), 0.0f);
    EXPECT_EQ(Y(second), 3 * LineHeight);
    // 24 for the second and 36 for the third leave 60, without the 12 of the first.
    EXPECT_FLOAT_EQ(textParent->rect().height(), 5 * LineHeight) << "the stack is as high as the lines left";
}

TEST_F(SubtitlesTest, ALowerLineLeavingLetsTheOlderOnesDown) {
    SubtitleTextBehaviour& older = Line(display->Add("older", 2.0f));
    SubtitleTextBehaviour& newer = Line(display->Add("newer\nline", 0.3f));
    // The newer line is displayed for 0.3 s only, so it is still at full height here and holds the
    // older one up at 24.
    For(0.4f);
    EXPECT_EQ(Y(older), 2 * LineHeight);
    // One second in all: the newer line has come and gone, while the older one with its 2 s is
    // still displayed.
    For(0.6f);
    EXPECT_EQ(display->Lines(), (std::vector<SubtitleTextBehaviour*>{&older}));
    EXPECT_EQ(Y(older), 0.0f);
    (void)newer;
}

TEST_F(SubtitlesTest, ResettingTheDurationBringsALineBackOnlyOnceItIsDisplayed) {
    SubtitleTextBehaviour& line = Line(display->Add("Hello", 0.5f));
    For(0.04f);
    ASSERT_EQ(line.state(), State::Growing);
    // A reset while the line is coming in must not skip the rest of the growth, and the same is
    // checked for the fade in.
    line.ResetDuration();
    EXPECT_EQ(line.state(), State::Growing) << "still coming in";
    For(0.12f);
    ASSERT_EQ(line.state(), State::FadingIn);
    line.ResetDuration();
    EXPECT_EQ(line.state(), State::FadingIn);

    For(0.7f);
    ASSERT_EQ(line.state(), State::FadingOut);
    ASSERT_LT(Alpha(line), 1.0f);
    line.ResetDuration();
    // The reset takes effect on the line's next step, so a frame has to pass before the state is
    // read.
    Frames(1);
    EXPECT_EQ(line.state(), State::Displaying);
    EXPECT_EQ(Alpha(line), 1.0f);
    // A whole duration from the reset.
    For(0.46f);
    EXPECT_EQ(line.state(), State::Displaying);
    For(0.06f);
    EXPECT_EQ(line.state(), State::FadingOut);

    // Shrinking comes back too: to full height.
    For(0.14f);
    ASSERT_EQ(line.state(), State::Shrinking);
    line.ResetDuration();
    Frames(1);
    // One frame is enough to go from partly shrunk to displayed at full height, without growing
    // again.
    EXPECT_EQ(line.state(), State::Displaying);
    EXPECT_EQ(line.Height(), LineHeight);
}

TEST_F(SubtitlesTest, ANewTextChangesTheLinesHeightFromTheNextFrame) {
    SubtitleTextBehaviour& older = Line(display->Add("older", 2.0f));
    const auto newer = display->Add("newer", 2.0f);
    For(0.4f);
    EXPECT_EQ(Y(older), LineHeight);
    newer->SetText("newer\nand longer");
    // The text changes at once, but the height is read only after a step, which also lifts the
    // older line from 12 to 24.
    EXPECT_EQ(newer->Text(), "newer\nand longer");
    Frames(1);
    EXPECT_EQ(Line(newer).Height(), 2 * LineHeight);
    EXPECT_EQ(Y(older), 2 * LineHeight);
}

TEST_F(SubtitlesTest, LinesHoldStillWhileTheGameIsPaused) {
    SubtitleTextBehaviour& line = Line(display->Add("Hello", 0.5f));
    For(0.06f);
    // Taken halfway through growing, so any progress during the pause would change it.
    const float height = line.Height();
    ASSERT_EQ(line.state(), State::Growing);
    Engine::Time::SetTimeScale(0.0f);
    // Frames keep running, for four times the line's own duration, but scaled time stands still.
    For(2.0f);
    EXPECT_EQ(line.state(), State::Growing);
    EXPECT_EQ(line.Height(), height);
    EXPECT_EQ(display->LineCount(), 1u);
    Engine::Time::SetTimeScale(1.0f);
    // Growing goes on from 0.06 s, so the line is at 0.36 s of its life and displayed.
    For(0.3f);
    EXPECT_EQ(line.state(), State::Displaying);
}

TEST_F(SubtitlesTest, TheBackgroundIsSizedToTheStackAndNotDrawnWithoutLines) {
    // The quad is switched off by LateUpdate, so a frame has to pass first.
    Frames(1);
    EXPECT_FALSE(background->enabled()) << "no line yet";
    display->Add("one", 0.2f);
    display->Add("two\nlines", 0.2f);
    For(0.3f);
    ASSERT_TRUE(background->enabled());
    // One and two lines of text make 36 units, which the scale turns into a quad 0.2 wide and
    // 0.072 high with its centre at 0.036.
    const float y = 3 * LineHeight;
    EXPECT_FLOAT_EQ(textParent->rect().height(), y);
    EXPECT_EQ(textParent->rect().width(), 200.0f) << "the width is kept";
    EXPECT_EQ(background->transform().localScale(), Vector3(200.0f * 0.001f, y * 0.002f, 0.0f));
    EXPECT_EQ(background->transform().localPosition(), Vector3(0.05f, y * 0.002f * 0.5f, 0.0f));
    Engine::MaterialPropertyBlock block;
    // Reads back what the display handed to the renderer, the same world size as the quad's scale.
    background->GetPropertyBlock(block);
    EXPECT_EQ(block.GetVector("_Dimensions"), Engine::Vector4(200.0f * 0.001f, y * 0.002f, 0.0f, 0.0f));
    For(0.6f);
    EXPECT_EQ(display->LineCount(), 0u);
    EXPECT_FALSE(background->enabled()) << "the last line has gone";
}

TEST_F(SubtitlesTest, ThePanelFollowsTheHeadsYawOutsideItsDeadZone) {
    Engine::Transform& panel = display->transform();
    panel.SetPosition({5.0f, 5.0f, 5.0f});
    Frames(1);
    EXPECT_EQ(panel.position(), Vector3(5.0f, 5.0f, 5.0f)) << "the rig has not loaded";

    rig.Load(*user);
    Engine::Transform& head = rig.head->transform();
    const auto turn = [&](float yaw, float pitch = 0.0f) {
        head.SetRotation(Engine::Quaternion::Euler(pitch, yaw, 0.0f));
        Frames(1);
    };
    const auto around = [&](float yaw, float distance) {
        // The point at `distance` from the head in direction `yaw`, lowered by the y offset of
        // -0.2 from SetUp. Pitch has no part in it, as the panel moves in the horizontal plane.
        return head.position() + Engine::Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3(0.0f, 0.0f, distance) + Vector3(0.0f, -0.2f, 0.0f);
    };
    // Placed straight ahead first, because the display works out its angle from where the panel
    // already stands.
    panel.SetPosition(around(0.0f, 1.0f));
    turn(0.0f);
    EXPECT_EQ(panel.position(), around(0.0f, 1.0f));
    EXPECT_NEAR(display->horizontalAngle(), 0.0f, 1e-3f);
    // The panel did not move in this frame, so the rotation, taken before the move, matches the
    // final position exactly.
    EXPECT_EQ(panel.forward(), (head.position() - panel.position()).normalized()) << "facing the head";

    turn(15.0f);
    EXPECT_EQ(panel.position(), around(0.0f, 1.0f)) << "within half the dead zone (22.5 degrees)";
    // Only the size of the angle is checked; the positions already prove the side.
    EXPECT_NEAR(std::fabs(display->horizontalAngle()), 15.0f, 0.01f);
    turn(60.0f);
    EXPECT_EQ(panel.position(), around(60.0f - 22.5f, 1.0f)) << "dragged along at the edge";
    EXPECT_NEAR(std::fabs(display->horizontalAngle()), 22.5f, 0.01f);
    // The panel stands at yaw 37.5, which is 47.5 degrees from the new view, so it is pulled to
    // the other edge at 12.5.
    turn(-10.0f);
    EXPECT_EQ(panel.position(), around(-10.0f + 22.5f, 1.0f)) << "turning back drags it from the other edge";

    // Looking down brings it closer, with the cosine of the pitch; a bigger user stands it further off.
    panel.SetPosition(around(0.0f, 1.0f));
    turn(0.0f, 60.0f);
    // The cosine of 60 degrees is 0.5, which halves the distance of 1.
    EXPECT_EQ(panel.position(), around(0.0f, 0.5f));
    head.SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    Frames(1);
    EXPECT_NEAR(panel.right().y, 0.0f, 1e-5f) << "it does not roll with the head";
    user->SetScale(2.0f);
    turn(0.0f);
    // The scale of 2 doubles both offsets, -0.2 to -0.4 and 1 to 2, and the turn has also taken
    // the roll back out of the head.
    EXPECT_EQ(panel.position(), head.position() + Vector3(0.0f, -0.4f, 2.0f));
}

} // namespace SubtitlesTests
