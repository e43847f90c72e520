/*
 * Checks the component that types a label's text out letter by letter and runs tagged effects over
 * it. Each test gives text to ShowText, advances the clock through FrameLoop::Step and compares
 * letter visibility, effect ranges or the letters recorded by the fixture's listener. No letter
 * appears inside ShowText itself; showing happens in the frame update, so a step must come before
 * letters are expected. The first letter is due at once and later ones after one wait each, which
 * explains the step lengths used throughout.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnimation.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace Engine {
namespace {

class TextAnimationTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        // Must run first: it resets the engine and installs the manual clock, so the objects below
        // have to be created after it.
        UiFixture::SetUp();
        SceneObject* word = SceneObject::Create("Word");
        label = word->AddComponent<RichText>();
        animation = word->AddComponent<TextAnimation>();
        animation->SetWaitPerCharacter(0.1f);
        // Records what listeners are told, in order, so a letter raised twice or skipped shows up
        // in the string. It is the first listener added, so it has already recorded a letter when
        // listeners added by a test run.
        animation->onCharacterVisible().Add(Delegate<void(char32_t)>::FromLambda(this, [this](char32_t c) { shown.push_back(c); }));
    }
    std::vector<bool> Visible() const {
        std::vector<bool> v;
        for (int i = 0; i < animation->letterCount(); ++i) v.push_back(animation->IsLetterVisible(i));
        return v;
    }
    RichText* label = nullptr;
    TextAnimation* animation = nullptr;
    std::u32string shown;
};

TEST_F(TextAnimationTest, TypesOneLetterPerWaitAndRaisesEachOnce) {
    animation->ShowText("<b>hi</b> you");
    EXPECT_EQ(label->text(), "<b>hi</b> you"); // label tags stay for the label
    EXPECT_EQ(animation->letterCount(), 6);
    EXPECT_FALSE(animation->anyLetterVisible()); // nothing before the first update
    FrameLoop::Step(0.05f);
    EXPECT_EQ(shown, U"h");
    // Total time is now 0.1 s, exactly one wait, and that is enough for the second letter.
    FrameLoop::Step(0.05f);
    EXPECT_EQ(shown, U"hi");
    EXPECT_TRUE(animation->isTyping());
    FrameLoop::Step(0.3f); // one long frame catches up: letters 3 to 5 at 0.2, 0.3 and 0.4 s
    EXPECT_EQ(shown, U"hi yo");
    FrameLoop::Step(0.1f);
    EXPECT_EQ(shown, U"hi you");
    EXPECT_FALSE(animation->isTyping());
    FrameLoop::Step(0.3f);
    EXPECT_EQ(shown, U"hi you");
}

TEST_F(TextAnimationTest, DisappearingHidesShownLettersInOrderAndStopsTyping) {
    animation->ShowText("abcd");
    FrameLoop::Step(0.05f);
    FrameLoop::Step(0.1f); // a, b shown
    animation->StartDisappearingText();
    EXPECT_TRUE(animation->isDisappearing());
    // Hiding begins with the first update, as typing does: "a" goes at once and "b" one wait
    // later, in the 0.1 s step below.
    FrameLoop::Step(0.01f);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(animation->anyLetterVisible());
    FrameLoop::Step(0.1f);
    EXPECT_FALSE(animation->anyLetterVisible());
    EXPECT_FALSE(animation->isDisappearing());
    EXPECT_EQ(shown, U"ab"); // c and d never showed
    animation->StartDisappearingText(); // nothing left: stays idle
    EXPECT_FALSE(animation->isDisappearing());
}

TEST_F(TextAnimationTest, AnimationTagsBecomeEffectsOverTheShownCharacters) {
    animation->ShowText("<gradient=\"Yellow to green\">{vertexp bot=true}{fade d=0.4}4{/vertexp}{/fade}</gradient> "
                        "<shake a=0.01>!@#</shake>{unknown}");
    // Label tags and the unknown tag stay in the text, while known animation tags are removed
    // whether written with braces or angle brackets.
    EXPECT_EQ(label->text(), "<gradient=\"Yellow to green\">4</gradient> !@#{unknown}");
    EXPECT_EQ(label->parsedText(), "4 !@#{unknown}");
    // Effects are listed in the order their tags open. The closing tags here are crossed,
    // {/vertexp} before {/fade}, and are still paired by name.
    ASSERT_EQ(animation->effects().size(), 3u);
    const TextEffect& vertexp = animation->effects()[0];
    EXPECT_EQ(vertexp.tag, "vertexp");
    EXPECT_EQ(vertexp.kind, TextEffectKind::Appearance);
    EXPECT_TRUE(vertexp.fromBottom);
    EXPECT_EQ(vertexp.firstCharacter, 0);
    EXPECT_EQ(vertexp.endCharacter, 1);
    const TextEffect& fade = animation->effects()[1];
    EXPECT_FLOAT_EQ(fade.duration, 0.4f);
    const TextEffect& shake = animation->effects()[2];
    EXPECT_EQ(shake.kind, TextEffectKind::Behaviour);
    EXPECT_FLOAT_EQ(shake.amplitude, 0.01f);
    // Ranges index the shown text "4 !@#{unknown}" and leave out the end: "4" is 0, the space is
    // 1, and "!@#" covers 2 to 4, so the end is 5.
    EXPECT_EQ(shake.firstCharacter, 2);
    EXPECT_EQ(shake.endCharacter, 5);
    EXPECT_EQ(shake.parameters, (std::vector<std::pair<std::string, std::string>>{{"a", "0.01"}}));
}

TEST_F(TextAnimationTest, AppearanceRunsOverItsDurationWithTheShortestEffectLast) {
    // With no wait, every letter is shown in the first update.
    animation->SetWaitPerCharacter(0);
    animation->ShowText("{fade d=0.4}a{/fade}b");
    FrameLoop::Step(0.02f);
    EXPECT_EQ(animation->LetterAppearance(0), 0.0f); // just shown
    EXPECT_EQ(animation->LetterAppearance(1), 1.0f); // no appearance effect
    FrameLoop::Step(0.2f);
    // Progress counts from the frame that showed the letter, not from ShowText: 0.2 / 0.4 = 0.5.
    // The next step brings it to 0.5 s, past the duration, and the value stops at 1.
    EXPECT_NEAR(animation->LetterAppearance(0), 0.5f, 1e-5f);
    FrameLoop::Step(0.3f);
    EXPECT_EQ(animation->LetterAppearance(0), 1.0f);
}

TEST_F(TextAnimationTest, OpenAndStrayTagsAndBadParametersAreHandled) {
    LogCapture log;
    animation->ShowText("{/fade}ab<shake a=lots>cd");
    EXPECT_EQ(label->text(), "abcd");
    // The stray closing tag is dropped from the text and makes no effect, so just the shake is
    // left.
    ASSERT_EQ(animation->effects().size(), 1u);
    EXPECT_EQ(animation->effects()[0].endCharacter, 4); // left open: to the end
    // An unreadable number falls back to the default amplitude and is logged. The negative
    // duration further down falls back as well, to 0.5.
    EXPECT_FLOAT_EQ(animation->effects()[0].amplitude, 1.0f);
    EXPECT_TRUE(log.Contains(LogType::Error, "a=lots"));

    animation->ShowText("{fade d=-1}x");
    EXPECT_FLOAT_EQ(animation->effects()[0].duration, 0.5f);
    EXPECT_THROW((void)animation->IsLetterVisible(1), ArgumentOutOfRangeException);
    EXPECT_THROW((void)animation->IsLetterVisible(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(animation->SetWaitPerCharacter(-0.1f), ArgumentOutOfRangeException);
}

TEST_F(TextAnimationTest, NewTextFromAListenerRestartsAndAThrowingListenerIsContained) {
    LogCapture log;
    animation->SetWaitPerCharacter(0);
    animation->onCharacterVisible().Add(Delegate<void(char32_t)>::FromLambda(&log, [](char32_t) { throw std::runtime_error("boom"); }));
    int calls = 0;
    // Runs although the listener before it throws for the same letter. It restarts the text while
    // "a" is being raised, so "b" and "c" of the old text must never reach the listeners.
    animation->onCharacterVisible().Add(Delegate<void(char32_t)>::FromLambda(&calls, [&](char32_t c) {
        if (++calls == 1 && c == U'a') animation->ShowText("xy");
    }));
    animation->ShowText("abc");
    FrameLoop::Step(0.02f);
    EXPECT_EQ(shown, U"a"); // the old pass ended when the new text came
    EXPECT_EQ(label->text(), "xy");
    // The new text waits for the next update; it does not start within the pass that was
    // interrupted.
    EXPECT_FALSE(animation->anyLetterVisible());
    FrameLoop::Step(0.02f);
    EXPECT_EQ(shown, U"axy");
    EXPECT_TRUE(log.Contains(LogType::Exception, "boom"));
}

TEST_F(TextAnimationTest, WithoutALabelShowingIsAnError) {
    auto* lonely = SceneObject::Create("Lonely")->AddComponent<TextAnimation>();
    EXPECT_THROW(lonely->ShowText("x"), InvalidOperationException);
}

TEST_F(TextAnimationTest, UnscaledTimeTypesWhileTheGameIsStopped) {
    Time::SetTimeScale(0);
    animation->ShowText("ab");
    FrameLoop::Step(0.05f);
    FrameLoop::Step(0.1f);
    // The first letter needs no elapsed time, so it shows even at time scale 0. The second needs
    // 0.1 s of scaled time, which never passes.
    EXPECT_EQ(shown, U"a");
    animation->SetUseUnscaledTime(true);
    FrameLoop::Step(0.1f);
    EXPECT_EQ(shown, U"ab");
}


TEST_F(TextAnimationTest, ALetterIsAWholeCharacterWithItsMarks) {
    // "e" + combining acute, then a flag (two regional indicators), then "x".
    animation->ShowText("{fade d=0.4}e\xCC\x81{/fade}\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7<shake a=2>x</shake>");
    ASSERT_EQ(animation->letterCount(), 3);
    EXPECT_EQ(animation->LetterText(0), "e\xCC\x81");
    EXPECT_EQ(animation->LetterText(1), "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7");
    // For a letter of several code points this gives the first one. Listeners get that same single
    // code point, which is why the flag appears below as one regional indicator.
    EXPECT_EQ(animation->LetterAt(1), U'\U0001F1EB');
    ASSERT_EQ(animation->effects().size(), 2u);
    EXPECT_EQ(animation->effects()[0].firstCharacter, 0);
    EXPECT_EQ(animation->effects()[0].endCharacter, 1);
    EXPECT_EQ(animation->effects()[1].firstCharacter, 2);
    EXPECT_EQ(animation->effects()[1].endCharacter, 3);
    // Label and animation must split text alike, or effect ranges and visibility would point at
    // the wrong characters.
    EXPECT_EQ(label->characterCount(), animation->letterCount());
    FrameLoop::Step(0.05f);
    EXPECT_EQ(shown, U"e"); // the mark comes with its letter, not as a letter of its own
    EXPECT_EQ(animation->visibleLetterCount(), 1);
    // Total 0.25 s passes both remaining due times, 0.1 and 0.2 s.
    FrameLoop::Step(0.2f);
    EXPECT_EQ(shown, U"e\U0001F1EBx");
}

} // namespace
} // namespace Engine
