/*
 * Checks how a rich text label turns markup into shown characters, sizes and stored style values.
 * The tests put a label on a fresh scene object, call its setters and compare the getters or the
 * preferred size, while tag stripping and character counting are called as static functions. Sizes
 * rest on one fixed rule, half the font size per character and 1.2 times the font size per line,
 * so expected numbers can be worked out by hand. Rejected values are tested for the exception and,
 * in several cases, for the old value staying in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace Engine {
namespace {

class RichTextTest : public UiTest::UiFixture {};

TEST_F(RichTextTest, LabelTagsAreTakenOutAndOtherBracketsShown) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    // Tag names match without regard to case, and the whole name must match: "<bold>" is kept
    // although it begins like "<b>". An unclosed bracket or an empty name is plain text too.
    for (Case c : {Case{"<b>bold</b> <COLOR=#ff0000>red</color>", "bold red"},
                   Case{"<gradient=\"Yellow to green\">4</gradient>", "4"},
                   Case{"<shake a=0.01>!@#</shake>", "<shake a=0.01>!@#</shake>"}, // not a label tag
                   Case{"a < b > c", "a < b > c"},
                   Case{"<b", "<b"},
                   Case{"<>x</>", "<>x</>"},
                   Case{"<bold>", "<bold>"}}) {
        EXPECT_EQ(RichText::StripTags(c.markup), c.shown) << c.markup;
    }
}

TEST_F(RichTextTest, PreferredSizeFollowsCharactersLinesAndFontSize) {
    auto* label = SceneObject::Create("Word")->AddComponent<RichText>();
    label->SetFontSize(10);
    EXPECT_EQ(label->GetPreferredValues("ten"), Vector2(15, 12));
    EXPECT_EQ(label->GetPreferredValues("<color=red>ten</color>"), label->GetPreferredValues("ten"));
    EXPECT_EQ(label->GetPreferredValues("a\nlonger"), Vector2(30, 24));
    // Empty text has no height at all, not the height of one empty line.
    EXPECT_EQ(label->GetPreferredValues(""), Vector2(0, 0));
    // A character outside ASCII is one character, however many bytes it takes.
    EXPECT_EQ(label->GetPreferredValues("\xF0\x9F\x92\xA9"), Vector2(5, 12));
    label->SetText("<b>4</b>");
    EXPECT_EQ(label->characterCount(), 1);
    EXPECT_EQ(label->preferredSize(), Vector2(5, 12));
}

TEST_F(RichTextTest, ColourAlphaAndFaceAreSeparateAndChecked) {
    auto* label = SceneObject::Create("Word")->AddComponent<RichText>();
    label->SetColor(Color(1, 0, 0, 1));
    label->SetAlpha(0.35f);
    EXPECT_EQ(label->color(), Color(1, 0, 0, 0.35f));
    // The face colour is a separate value: tinting and fading the label leave it white.
    EXPECT_EQ(label->faceColor(), Color(1, 1, 1, 1));
    EXPECT_THROW(label->SetColor(Color(NAN, 0, 0, 1)), ArgumentException);
    EXPECT_THROW(label->SetAlpha(INFINITY), ArgumentException);
    EXPECT_THROW(label->SetFontSize(0), ArgumentOutOfRangeException);
    EXPECT_THROW(label->SetFontSize(NAN), ArgumentOutOfRangeException);
    // The colour setters that threw must not have stored part of their input, so the last good
    // colour is still there.
    EXPECT_EQ(label->color(), Color(1, 0, 0, 0.35f));
}

TEST_F(RichTextTest, ALabelAlwaysHasARectangleAndACopyKeepsItsValues) {
    SceneObject* word = SceneObject::Create("Word");
    auto* label = word->AddComponent<RichText>();
    label->SetText("ten");
    label->SetFontSize(12);
    // No rectangle was added by hand; the label already has one.
    label->rectTransform().SetSizeDelta(Vector2(18, 14));
    SceneObject* copy = Instantiate(*word);
    auto* copied = copy->GetComponent<RichText>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), "ten");
    EXPECT_EQ(copied->fontSize(), 12.0f);
    EXPECT_EQ(copied->rectTransform().sizeDelta(), Vector2(18, 14));
    std::vector<RectTransform*> rects;
    copy->GetComponents(rects);
    EXPECT_EQ(rects.size(), 1u); // the copied rectangle, not a second one
}


TEST_F(RichTextTest, CharactersAreGraphemeClustersAndMarginsAddToTheSize) {
    struct Case {
        const char* text;
        std::size_t characters;
    };
    for (Case c : {Case{"abc", 3}, Case{"a\r\nb", 3},               // CR LF is one break
                   Case{"e\xCC\x81t\xC3\xA9", 3},                  // e + combining acute, t, precomposed e-acute
                   Case{"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", 1},    // a flag: two regional indicators
                   Case{"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x94\xA7!", 2}, // woman + ZWJ + wrench, then "!"
                   Case{"", 0}}) {
        EXPECT_EQ(RichText::CountCharacters(c.text), c.characters) << c.text;
    }
    auto* label = SceneObject::Create("Word")->AddComponent<RichText>();
    label->SetFontSize(10);
    // The widest line holds two characters: "e" with both its accents counts once, then "x". That
    // gives 2 * 5 = 10 by 2 * 12 = 24.
    EXPECT_EQ(label->GetPreferredValues("e\xCC\x81\xCC\x81x\r\nab"), Vector2(10, 24)); // the CR takes no room
    label->SetMargin(Vector4(1, 2, 3, 4));
    // The first and third margin components widen the label (1 + 3 = 4), the second and fourth
    // make it taller (2 + 4 = 6).
    EXPECT_EQ(label->GetPreferredValues("ab"), Vector2(10 + 4, 12 + 6));
    EXPECT_THROW(label->SetMargin(Vector4(NAN, 0, 0, 0)), ArgumentException);
    EXPECT_EQ(label->margin(), Vector4(1, 2, 3, 4));
}

TEST_F(RichTextTest, StyleValuesAreKeptAndVisibleCharactersCapTheCount) {
    auto* label = SceneObject::Create("Word")->AddComponent<RichText>();
    label->SetText("<b>four</b> words");
    label->SetFontStyle(FontStyles::Bold | FontStyles::Italic);
    EXPECT_TRUE(HasStyle(label->fontStyle(), FontStyles::Bold));
    EXPECT_FALSE(HasStyle(label->fontStyle(), FontStyles::Underline));
    label->SetColorGradientPreset(TextColorGradient{"Yellow to green", Color(1, 1, 0, 1), Color(1, 1, 0, 1), Color(0, 1, 0, 1), Color(0, 1, 0, 1)});
    ASSERT_TRUE(label->colorGradientPreset().has_value());
    EXPECT_EQ(label->colorGradientPreset()->name, "Yellow to green");
    label->SetColorGradientPreset(std::nullopt);
    EXPECT_FALSE(label->colorGradientPreset().has_value());
    // Tags are not counted: "four words" has 10 characters. With no cap set, all of them count as
    // visible.
    EXPECT_EQ(label->visibleCharacterCount(), 10);
    label->SetMaxVisibleCharacters(3);
    EXPECT_EQ(label->visibleCharacterCount(), 3);
    EXPECT_THROW(label->SetMaxVisibleCharacters(-1), ArgumentOutOfRangeException);
    EXPECT_EQ(label->maxVisibleCharacters(), 3);
}

} // namespace
} // namespace Engine
