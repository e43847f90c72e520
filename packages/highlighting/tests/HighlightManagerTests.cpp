// Outlines of scene objects: one per object, replaced by a later start, stopped only by the highlight
// that names them, gone with their object.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "packages/highlighting/HighlightManager.h"
#include "engine/tween/Tween.h"

namespace {

using Engine::Color;
using Engine::SceneObject;
using Verrin::Highlighting::Highlight;
using Verrin::Highlighting::HighlightManager;

class HighlightTest : public EngineTesting::EngineFixture {};

TEST_F(HighlightTest, ALaterStartReplacesTheOutlineAndTheOldHighlightNoLongerStopsIt) {
    SceneObject* chair = SceneObject::Create("Chair");
    // Both starts name the same object, so the second has to retire the first. From then on the
    // old handle reads as inactive although nobody stopped it.
    const Highlight first = HighlightManager::StartHighlight(*chair, Color::red(), HighlightManager::AllViewers);
    const Highlight second = HighlightManager::StartHighlight(*chair, Color::blue(), 1);
    EXPECT_FALSE(HighlightManager::IsActive(first));
    EXPECT_TRUE(HighlightManager::IsActive(second));

    // Stopping through the replaced handle has to be ignored. If a stop went by object instead of
    // by highlight, this call would take the blue outline away and the lookup below would fail.
    HighlightManager::StopHighlight(first);
    HighlightManager::Outline outline;
    ASSERT_TRUE(HighlightManager::TryGetOutline(*chair, outline));
    EXPECT_EQ(outline.Color, Color::blue());
    EXPECT_EQ(outline.VisionMask, 1);

    HighlightManager::StopHighlight(second);
    EXPECT_FALSE(HighlightManager::TryGetOutline(*chair, outline));
    // A repeated stop and a stop of a default-constructed highlight must both pass quietly,
    // leaving the count at 0.
    HighlightManager::StopHighlight(second);
    HighlightManager::StopHighlight(Highlight{});
    EXPECT_EQ(HighlightManager::ActiveCount(), 0);
}

TEST_F(HighlightTest, OutlinesOfSeveralObjectsAreKeptApartAndGoWithTheirObjects) {
    SceneObject* chair = SceneObject::Create("Chair");
    SceneObject* table = SceneObject::Create("Table");
    const Highlight onChair = HighlightManager::StartHighlight(*chair, Color::red(), HighlightManager::AllViewers);
    const Highlight onTable = HighlightManager::StartHighlight(*table, Color::green(), HighlightManager::AllViewers);
    EXPECT_EQ(HighlightManager::ActiveCount(), 2);

    // No stop is called and no frame runs before the checks, so the chair's outline has to count
    // as gone as soon as its object is destroyed.
    Engine::Object::DestroyImmediate(chair);
    EXPECT_FALSE(HighlightManager::IsActive(onChair));
    EXPECT_TRUE(HighlightManager::IsActive(onTable));
    EXPECT_EQ(HighlightManager::ActiveCount(), 1);
}

// A fading start begins at zero alpha and reaches the colour's alpha over the fade time; the colour's
// red, green and blue can change meanwhile without stopping the fade.
TEST_F(HighlightTest, AFadingStartRisesFromZeroToTheColoursAlphaAndKeepsFadingThroughAColourChange) {
    SceneObject* lamp = SceneObject::Create("Lamp");
    const Highlight highlight = HighlightManager::StartAndFadeInHighlight(*lamp, Color(1, 0, 0, 0.8f), 1.0f,
                                                                          HighlightManager::VisionMask::VRUser);
    HighlightManager::Outline outline;
    ASSERT_TRUE(HighlightManager::TryGetOutline(*lamp, outline));
    // The lookup already finds the outline while it is invisible: red is in place from the start
    // and only the alpha waits for the fade.
    EXPECT_EQ(outline.Color, Color(1, 0, 0, 0));
    EXPECT_EQ(outline.VisionMask, 1);

    // A fade of 1 second takes 50 frames here. The bounds below are wide instead of asking for
    // exactly 0.4, so they do not depend on the tween's easing.
    Frames(25); // half the fade
    const float halfway = highlight.Color().a;
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.8f);
    // Passing the current alpha back in keeps this call from making the fade jump.
    highlight.SetColor(Color(0, 0, 1, halfway));
    // 25 + 30 = 55 frames, past the 50 the fade needs. The result is still blue, so the tween may
    // write only the alpha; writing a whole stored colour would bring red back.
    Frames(30);
    EXPECT_EQ(highlight.Color(), Color(0, 0, 1, 0.8f));

    const Highlight both = HighlightManager::StartAndFadeInHighlight(
        *SceneObject::Create("Bench"), Color::red(), 1.0f,
        HighlightManager::VisionMask::VRUser | HighlightManager::VisionMask::CoopUser);
    ASSERT_TRUE(HighlightManager::TryGetOutline(*SceneObject::Find("Bench"), outline));
    EXPECT_EQ(outline.VisionMask, 3) << "the flags combine";
    HighlightManager::StopHighlight(both);

    const Highlight atOnce = HighlightManager::StartAndFadeInHighlight(*SceneObject::Create("Bell"), Color::green(), 0.0f,
                                                                       HighlightManager::VisionMask::All);
    EXPECT_EQ(atOnce.Color(), Color::green()) << "no fade time: shown at once";
}

// Disabling keeps the outline (not drawn) until it is enabled again or stopped; stopping ends its fade,
// and a stopped highlight's operations change nothing.
TEST_F(HighlightTest, ADisabledOutlineIsNotDrawnUntilEnabledAndAStoppedOneIgnoresEveryChange) {
    SceneObject* door = SceneObject::Create("Door");
    const Highlight highlight =
        HighlightManager::StartAndFadeInHighlight(*door, Color::white(), 2.0f, HighlightManager::VisionMask::All);
    HighlightManager::Outline outline;
    highlight.SetIsEnabled(false);
    EXPECT_FALSE(highlight.IsEnabled());
    EXPECT_TRUE(HighlightManager::IsActive(highlight));
    EXPECT_FALSE(HighlightManager::TryGetOutline(*door, outline));
    // A disabled highlight is still active for IsActive, yet neither the lookup nor the count
    // includes it.
    EXPECT_EQ(HighlightManager::ActiveCount(), 0);
    highlight.SetIsEnabled(true);
    EXPECT_TRUE(HighlightManager::TryGetOutline(*door, outline));

    HighlightManager::StopHighlight(highlight);
    // No frame has run since the start, so the 2 second fade would still be going if stopping had
    // not ended it.
    EXPECT_EQ(Engine::TweenManager::ActiveCount(), 0) << "the fade ended with it";
    highlight.SetIsEnabled(true);
    highlight.SetColor(Color::red());
    highlight.UpdateFadeColor(1.0f);
    EXPECT_FALSE(highlight.IsEnabled());
    // A stopped highlight reads as the clear colour, so neither the red nor the alpha of 1 set
    // above was taken.
    EXPECT_EQ(highlight.Color(), Color::clear());
    EXPECT_FALSE(HighlightManager::TryGetOutline(*door, outline));
}

} // namespace
