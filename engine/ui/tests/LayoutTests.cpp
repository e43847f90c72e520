#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace Engine {
namespace {

class LayoutTest : public UiTest::UiFixture {
protected:
    // A container 200 x 300 with its pivot at the top centre, as a column that grows downwards.
    VerticalLayoutGroup* MakeColumn() {
        column = SceneObject::Create("Column");
        auto* group = column->AddComponent<VerticalLayoutGroup>();
        RectTransform* rect = column->GetComponent<RectTransform>();
        rect->SetSizeDelta(Vector2(200, 300));
        rect->SetPivot(Vector2(0.5f, 1.0f));
        return group;
    }
    LayoutElement* AddRow(const std::string& name, float height) {
        SceneObject* row = SceneObject::Create(name, &column->transform());
        auto* element = row->AddComponent<LayoutElement>();
        element->SetPreferredHeight(height);
        row->GetComponent<RectTransform>()->SetSizeDelta(Vector2(100, 1));
        return element;
    }
    static float TopOf(const LayoutElement& e) {
        const RectTransform* r = e.GetComponent<RectTransform>();
        return r->anchoredPosition().y + (1.0f - r->pivot().y) * r->sizeDelta().y;
    }
    SceneObject* column = nullptr;
};

TEST_F(LayoutTest, RectangleKeepsSizePivotAndPositionOnTheTransform) {
    auto* rect = SceneObject::Create("Box")->AddComponent<RectTransform>();
    rect->SetSizeDelta(Vector2(40, 20));
    rect->SetPivot(Vector2(0.5f, 1.0f));
    EXPECT_EQ(rect->rect().y(), -20.0f);
    EXPECT_EQ(rect->rect().x(), -20.0f);
    rect->transform().SetLocalPosition(Vector3(1, 2, 3));
    rect->SetAnchoredPosition(Vector2(5, 6));
    EXPECT_EQ(rect->transform().localPosition(), Vector3(5, 6, 3)); // depth kept
    EXPECT_THROW(rect->SetSizeDelta(Vector2(NAN, 1)), ArgumentException);
    EXPECT_THROW(rect->SetPivot(Vector2(0, INFINITY)), ArgumentException);
    EXPECT_EQ(rect->sizeDelta(), Vector2(40, 20));
}

TEST_F(LayoutTest, RowsStackFromTheTopInSiblingOrderOrReversed) {
    VerticalLayoutGroup* group = MakeColumn();
    group->SetSpacing(10);
    group->SetPadding(RectOffset{0, 0, 5, 5});
    LayoutElement* a = AddRow("A", 40);
    LayoutElement* b = AddRow("B", 20);
    LayoutElement* c = AddRow("C", 30);
    group->SetLayoutVertical();
    EXPECT_FLOAT_EQ(TopOf(*a), -5.0f);
    EXPECT_FLOAT_EQ(TopOf(*b), -55.0f);
    EXPECT_FLOAT_EQ(TopOf(*c), -85.0f);
    EXPECT_EQ(b->GetComponent<RectTransform>()->sizeDelta().y, 20.0f); // the group controls the height
    EXPECT_FLOAT_EQ(group->preferredHeight(), 5 + 40 + 10 + 20 + 10 + 30 + 5);

    group->SetReverseArrangement(true);
    group->SetLayoutVertical();
    EXPECT_FLOAT_EQ(TopOf(*c), -5.0f);
    EXPECT_FLOAT_EQ(TopOf(*a), -75.0f);
}

TEST_F(LayoutTest, SkippedChildrenTakeNoRoomAndTheFrameLaysOutByItself) {
    VerticalLayoutGroup* group = MakeColumn();
    LayoutElement* a = AddRow("A", 40);
    LayoutElement* hidden = AddRow("Hidden", 50);
    LayoutElement* ignored = AddRow("Ignored", 50);
    LayoutElement* b = AddRow("B", 10);
    hidden->sceneObject().SetActive(false);
    ignored->SetIgnoreLayout(true);
    SceneObject::Create("NoRect", &column->transform());
    FrameLoop::Step(0.02f);
    EXPECT_FLOAT_EQ(TopOf(*b), -40.0f);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 50.0f);

    // A row growing in: its height changes frame by frame and the rows below follow.
    a->SetPreferredHeight(0);
    FrameLoop::Step(0.02f);
    EXPECT_FLOAT_EQ(TopOf(*b), 0.0f);
    a->SetPreferredHeight(-1); // unset: the row's own height stands
    FrameLoop::Step(0.02f);
    EXPECT_FLOAT_EQ(TopOf(*b), 0.0f);
    EXPECT_THROW(a->SetPreferredHeight(NAN), ArgumentException);
    EXPECT_THROW(group->SetSpacing(INFINITY), ArgumentException);
}

} // namespace
} // namespace Engine
