// Outlines of scene objects: one per object, replaced by a later start, stopped only by the highlight
// that names them, gone with their object.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "packages/highlighting/HighlightManager.h"

namespace {

using Engine::Color;
using Engine::SceneObject;
using Verrin::Highlighting::Highlight;
using Verrin::Highlighting::HighlightManager;

class HighlightTest : public EngineTesting::EngineFixture {};

TEST_F(HighlightTest, ALaterStartReplacesTheOutlineAndTheOldHighlightNoLongerStopsIt) {
    SceneObject* chair = SceneObject::Create("Chair");
    const Highlight first = HighlightManager::StartHighlight(*chair, Color::red(), HighlightManager::AllViewers);
    const Highlight second = HighlightManager::StartHighlight(*chair, Color::blue(), 1);
    EXPECT_FALSE(HighlightManager::IsActive(first));
    EXPECT_TRUE(HighlightManager::IsActive(second));

    HighlightManager::StopHighlight(first);
    HighlightManager::Outline outline;
    ASSERT_TRUE(HighlightManager::TryGetOutline(*chair, outline));
    EXPECT_EQ(outline.Color, Color::blue());
    EXPECT_EQ(outline.VisionMask, 1);

    HighlightManager::StopHighlight(second);
    EXPECT_FALSE(HighlightManager::TryGetOutline(*chair, outline));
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

    Engine::Object::DestroyImmediate(chair);
    EXPECT_FALSE(HighlightManager::IsActive(onChair));
    EXPECT_TRUE(HighlightManager::IsActive(onTable));
    EXPECT_EQ(HighlightManager::ActiveCount(), 1);
}

} // namespace
