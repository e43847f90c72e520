/*
 * Tests the layout system from single rectangles up to nested groups, a content fitter and a
 * custom group built on the layout base. Fixtures create a group and its children, run a pass
 * either at once through LayoutRebuilder or by stepping a frame, then compare edges measured from
 * the parent's top. A pass works in two stages: groups first total their children's sizes, then
 * place them from those totals. Several tests depend on that split, reading sizes before the next
 * pass or placing again without new totals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace Engine {
namespace {

class LayoutTest : public UiTest::UiFixture {
protected:
    // A container 200 x 300 with its pivot at the top centre, as a column that grows downwards.
    VerticalLayoutGroup* MakeColumn() {
        // Kept in the fixture because AddRow parents its rows to it; MakeColumn has to run before
        // AddRow.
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
        // The height of 1 matches none of the layout heights used, so a row of the right height
        // must have been sized by the group. The width of 100 is the row's own.
        row->GetComponent<RectTransform>()->SetSizeDelta(Vector2(100, 1));
        return element;
    }
    static float TopOf(const LayoutElement& e) {
        const RectTransform* r = e.GetComponent<RectTransform>();
        // Turns the pivot's position into the top edge. A row 40 high with a centred pivot at y
        // -25 has its top at -25 + 0.5 * 40 = -5, where 0 is the column's top and lower rows are
        // more negative.
        return r->anchoredPosition().y + (1.0f - r->pivot().y) * r->sizeDelta().y;
    }
    SceneObject* column = nullptr;
};

TEST_F(LayoutTest, RectangleKeepsSizePivotAndPositionOnTheTransform) {
    auto* rect = SceneObject::Create("Box")->AddComponent<RectTransform>();
    rect->SetSizeDelta(Vector2(40, 20));
    rect->SetPivot(Vector2(0.5f, 1.0f));
    // With the pivot on the top edge the area reaches from -20 to 0 in y; across, the centred
    // pivot puts the left edge at -0.5 * 40 = -20.
    EXPECT_EQ(rect->rect().y(), -20.0f);
    EXPECT_EQ(rect->rect().x(), -20.0f);
    rect->transform().SetLocalPosition(Vector3(1, 2, 3));
    rect->SetAnchoredPosition(Vector2(5, 6));
    EXPECT_EQ(rect->transform().localPosition(), Vector3(5, 6, 3)); // depth kept
    EXPECT_THROW(rect->SetSizeDelta(Vector2(NAN, 1)), ArgumentException);
    EXPECT_THROW(rect->SetPivot(Vector2(0, INFINITY)), ArgumentException);
    // The refused size had one valid part, 1, which wasn't applied either.
    EXPECT_EQ(rect->sizeDelta(), Vector2(40, 20));
}

TEST_F(LayoutTest, RowsStackFromTheTopInSiblingOrderOrReversed) {
    VerticalLayoutGroup* group = MakeColumn();
    group->SetSpacing(10);
    group->SetPadding(RectOffset{0, 0, 5, 5});
    LayoutElement* a = AddRow("A", 40);
    LayoutElement* b = AddRow("B", 20);
    LayoutElement* c = AddRow("C", 30);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(TopOf(*a), -5.0f);
    // A starts below the top padding of 5, B at 5 + 40 + 10 = 55 and C at 55 + 20 + 10 = 85.
    EXPECT_FLOAT_EQ(TopOf(*b), -55.0f);
    EXPECT_FLOAT_EQ(TopOf(*c), -85.0f);
    EXPECT_EQ(b->GetComponent<RectTransform>()->sizeDelta().y, 20.0f); // the group controls the height
    EXPECT_FLOAT_EQ(group->preferredHeight(), 5 + 40 + 10 + 20 + 10 + 30 + 5);

    group->SetReverseArrangement(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(TopOf(*c), -5.0f);
    // Reversed, C takes 5..35 and B 45..65, so A starts at 75. The total height doesn't change.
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
    // A plain object without a RectTransform, the third kind of child that layout passes over.
    SceneObject::Create("NoRect", &column->transform());
    FrameLoop::Step(0.02f);
    // Only A's 40 lies above B, as the column has no spacing or padding here. Had the hidden or
    // the ignored row counted, B would sit 50 lower for each.
    EXPECT_FLOAT_EQ(TopOf(*b), -40.0f);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 50.0f);

    // A row growing in: its height changes frame by frame and the rows below follow.
    a->SetPreferredHeight(0);
    FrameLoop::Step(0.02f);
    // A row of zero height takes no room, so B moves up to the column's top.
    EXPECT_FLOAT_EQ(TopOf(*b), 0.0f);
    a->SetPreferredHeight(-1); // unset: the row's own height stands
    FrameLoop::Step(0.02f);
    EXPECT_FLOAT_EQ(TopOf(*b), 0.0f);
    EXPECT_THROW(a->SetPreferredHeight(NAN), ArgumentException);
    EXPECT_THROW(group->SetSpacing(INFINITY), ArgumentException);
}


// Places its children corner to corner down a diagonal, each at its preferred size: a custom group on
// the base's input, alignment, padding and placement calls.
class DiagonalGroup final : public LayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        // Gathers the children that rectChildren hands out, so it must precede the sum. The
        // vertical calculation reuses that list, which is why the horizontal one has to run first.
        LayoutGroup::CalculateLayoutInputHorizontal();
        Sum(RectAxis::Horizontal);
    }
    void CalculateLayoutInputVertical() override { Sum(RectAxis::Vertical); }
    void SetLayoutHorizontal() override { Place(RectAxis::Horizontal); }
    void SetLayoutVertical() override { Place(RectAxis::Vertical); }

private:
    void Sum(RectAxis axis) {
        float total = axis == RectAxis::Horizontal ? padding().horizontal() : padding().vertical();
        for (RectTransform* child : rectChildren()) total += LayoutUtility::GetPreferredSize(*child, axis);
        // The same total serves as minimum and preferred size, so the group doesn't offer to
        // shrink; -1 leaves the flexible size unset.
        SetLayoutInputForAxis(total, total, -1, axis);
    }
    void Place(RectAxis axis) {
        const float padded = axis == RectAxis::Horizontal ? padding().horizontal() : padding().vertical();
        // The stored total includes the padding, while the start offset is asked for the content
        // alone and brings in the padding itself. A total of 70 with 20 of padding passes 50.
        float at = GetStartOffset(axis, GetTotalPreferredSize(axis) - padded);
        for (RectTransform* child : rectChildren()) {
            const float size = LayoutUtility::GetPreferredSize(*child, axis);
            SetChildAlongAxis(*child, axis, at, size);
            // Each axis advances by its own sizes in a separate pass; together the two runs put
            // each child at the lower right corner of the one before.
            at += size;
        }
    }
};

class LayoutSystemTest : public UiTest::UiFixture {
protected:
    template <class Group>
    Group* MakeGroup(const char* name, Vector2 size, Transform* parent = nullptr) {
        SceneObject* object = SceneObject::Create(name, parent);
        // The group is added first, because the rectangle fetched on the next lines comes with it.
        auto* group = object->AddComponent<Group>();
        // A top-left pivot keeps that corner fixed when the group is resized, so offsets from it
        // stay comparable between passes.
        object->GetComponent<RectTransform>()->SetPivot(Vector2(0, 1));
        object->GetComponent<RectTransform>()->SetSizeDelta(size);
        return group;
    }
    static LayoutElement* AddChild(Component& parent, const char* name, float width, float height) {
        auto* element = SceneObject::Create(name, &parent.transform())->AddComponent<LayoutElement>();
        element->SetPreferredWidth(width);
        element->SetPreferredHeight(height);
        return element;
    }
    // Left and top edges of a child, in its parent's space measured from the parent's top-left corner.
    static Vector2 TopLeft(const Component& c) {
        const RectTransform* r = c.GetComponent<RectTransform>();
        const Rect parent = r->parentRect()->rect();
        // The corner is relative to the child's own pivot; adding the local position carries it
        // into the parent's space. This holds for children without rotation or scale, as here.
        const Vector3 upperLeft = r->GetLocalCorners()[1] + r->transform().localPosition();
        // The y axis points up, so it is flipped to count downwards. With the parent's top at 0, a
        // corner at (5, -2) becomes (5, 2). The parent must have a rectangle, since it is
        // dereferenced above.
        return Vector2(upperLeft.x - parent.xMin(), parent.yMax() - upperLeft.y);
    }
    static Vector2 Size(const Component& c) { return c.GetComponent<RectTransform>()->rect().size(); }
    static void Rebuild(Component& c) { LayoutRebuilder::ForceRebuildLayoutImmediate(*c.GetComponent<RectTransform>()); }
};

TEST_F(LayoutSystemTest, HorizontalGroupSharesSurplusByFlexibleSizeAndReportsPreferred) {
    auto* row = MakeGroup<HorizontalLayoutGroup>("Row", Vector2(200, 50));
    row->SetSpacing(10);
    row->SetPadding(RectOffset{5, 5, 2, 2});
    // Expansion is off in both directions, so the flexible widths alone decide who gets the
    // surplus.
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    LayoutElement* a = AddChild(*row, "A", 40, 20);
    LayoutElement* b = AddChild(*row, "B", 60, 30);
    // Of 200 wide, 10 is padding, 10 spacing and 100 preferred widths, which leaves 80. B is the
    // only child with a flexible width and takes it all.
    b->SetFlexibleWidth(1);
    Rebuild(*row);
    EXPECT_FLOAT_EQ(row->preferredWidth(), 5 + 40 + 10 + 60 + 5);
    EXPECT_FLOAT_EQ(row->preferredHeight(), 2 + 30 + 2);
    EXPECT_EQ(TopLeft(*a), Vector2(5, 2));
    EXPECT_EQ(Size(*a), Vector2(40, 20));
    EXPECT_EQ(TopLeft(*b), Vector2(55, 2));
    EXPECT_EQ(Size(*b), Vector2(60 + 80, 30)); // all of the surplus

    // Too narrow: between the minimum and the preferred sizes.
    a->SetMinWidth(20);
    b->SetMinWidth(40);
    b->SetFlexibleWidth(-1);
    // This leaves 80 for the children, between their minimums (20 + 40 = 60) and preferred widths
    // (40 + 60 = 100). That is halfway, so each child gets the middle of its own range: 30 and 50.
    row->GetComponent<RectTransform>()->SetSizeDelta(Vector2(5 + 30 + 10 + 50 + 5, 50));
    Rebuild(*row);
    EXPECT_FLOAT_EQ(Size(*a).x, 30);
    EXPECT_FLOAT_EQ(Size(*b).x, 50);

    // Not controlled: children keep their widths and the row sits where the alignment puts it.
    row->SetChildControlWidth(false);
    row->SetChildAlignment(TextAnchor::MiddleRight);
    a->GetComponent<RectTransform>()->SetSizeDelta(Vector2(10, 20));
    b->GetComponent<RectTransform>()->SetSizeDelta(Vector2(20, 30));
    Rebuild(*row);
    // The row is 100 wide now. B ends at the right padding and so starts at 75, and A, 10 wide
    // with 10 of spacing, starts at 55.
    EXPECT_FLOAT_EQ(TopLeft(*b).x, 100 - 5 - 20); // against the right padding
    EXPECT_FLOAT_EQ(TopLeft(*a).x, 100 - 5 - 20 - 10 - 10);
    // The padded height is 50 - 2 - 2 = 46, and A keeps its layout height of 20.
    EXPECT_FLOAT_EQ(TopLeft(*a).y, 2 + (46 - 20) * 0.5f); // middle of the padded height
}

TEST_F(LayoutSystemTest, ALabelReportsItsTextAndALayoutElementOverridesIt) {
    auto* row = MakeGroup<HorizontalLayoutGroup>("Row", Vector2(500, 50));
    row->SetChildForceExpandWidth(false);
    auto* word = SceneObject::Create("Word", &row->transform())->AddComponent<RichText>();
    word->SetFontSize(10);
    word->SetText("<b>four</b>");
    RectTransform& rect = word->rectTransform();
    // Four visible characters at 5 each; the bold tags add no width.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rect, RectAxis::Horizontal), 20);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rect, RectAxis::Vertical), 12);
    // The element overrides the label one property at a time: what it leaves unset is still
    // answered by the label.
    auto* element = word->sceneObject().AddComponent<LayoutElement>();
    element->SetPreferredHeight(30); // the width stays the label's
    element->SetMinWidth(25);        // a minimum above the preferred width raises it
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rect, RectAxis::Vertical), 30);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rect, RectAxis::Horizontal), 25);
    element->SetEnabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rect, RectAxis::Vertical), 12);
    Rebuild(*row);
    // The minimum of 25 went away with the disabled element, so the label's 20 counts again.
    EXPECT_FLOAT_EQ(row->preferredWidth(), 20);
}

TEST_F(LayoutSystemTest, NestedGroupsAndAFitterLayOutFromTheTopInOnePass) {
    // The starting height of 10 is less than the content needs, so the height checked later can
    // only come from the fitter.
    auto* column = MakeGroup<VerticalLayoutGroup>("Column", Vector2(300, 10));
    column->SetSpacing(4);
    auto* fitter = column->sceneObject().AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(FitMode::PreferredSize);
    auto* inner = MakeGroup<HorizontalLayoutGroup>("Inner", Vector2(100, 100), &column->transform());
    inner->SetChildForceExpandHeight(false);
    AddChild(*inner, "X", 30, 25);
    AddChild(*inner, "Y", 30, 40);
    LayoutElement* last = AddChild(*column, "Last", 50, 10);

    FrameLoop::Step(0.02f); // the column runs the pass; the inner row does not run one of its own
    EXPECT_EQ(Size(*inner).y, 40.0f); // the row's preferred height, seen by the column
    // The row's height is that of its tallest child, 40, and the column's spacing of 4 follows it.
    EXPECT_FLOAT_EQ(TopLeft(*last).y, 40 + 4);
    EXPECT_EQ(Size(column->sceneObject().transform()).y, 40 + 4 + 10); // fitted to the content
    // The root for a nested group is the outermost one, so asking for the inner row leads to a
    // pass over the whole column.
    EXPECT_EQ(&LayoutRebuilder::LayoutRoot(*inner->GetComponent<RectTransform>()), column->GetComponent<RectTransform>());

    last->SetPreferredHeight(20);
    EXPECT_EQ(Size(column->sceneObject().transform()).y, 54.0f); // nothing moves before the next pass
    Rebuild(*column);
    // 40 + 4 + 20, after the last child grew from 10 to 20.
    EXPECT_EQ(Size(column->sceneObject().transform()).y, 64.0f);
}

TEST_F(LayoutSystemTest, ACustomGroupUsesTheBaseForInputAlignmentAndPlacement) {
    auto* group = MakeGroup<DiagonalGroup>("Diagonal", Vector2(100, 100));
    group->SetPadding(RectOffset{10, 10, 10, 10});
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    LayoutElement* a = AddChild(*group, "A", 20, 10);
    LayoutElement* skipped = AddChild(*group, "Skipped", 50, 50);
    skipped->SetIgnoreLayout(true);
    LayoutElement* b = AddChild(*group, "B", 30, 20);
    Rebuild(*group);
    EXPECT_EQ(group->rectChildren().size(), 2u);
    EXPECT_FLOAT_EQ(group->preferredWidth(), 10 + 20 + 30 + 10);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 10 + 10 + 20 + 10);
    // With padding the content is 70 by 50. Centring it in 100 by 100 leaves 15 and 25 on the near
    // sides, so A sits at (25, 35).
    EXPECT_EQ(TopLeft(*a), Vector2(10 + (100 - 70) * 0.5f, 10 + (100 - 50) * 0.5f));
    // B starts where A ends: 25 + 20 across and 35 + 10 down.
    EXPECT_EQ(TopLeft(*b), Vector2(45, 45));
    EXPECT_EQ(Size(*b), Vector2(30, 20));
    EXPECT_THROW(group->SetPadding(RectOffset{NAN, 0, 0, 0}), ArgumentException);
    EXPECT_EQ(group->padding(), (RectOffset{10, 10, 10, 10}));

    // A child destroyed since the input calculation is no longer handed out.
    Object::DestroyImmediate(&a->sceneObject());
    EXPECT_EQ(group->rectChildren().size(), 1u);
    // Called alone on purpose, without a new input calculation. The total of 50 still includes A's
    // 10; a fresh total of 40 would start B at 10 + (100 - 40) * 0.5 = 40.
    group->SetLayoutVertical();
    EXPECT_EQ(TopLeft(*b).y, 35.0f); // where A was: the totals stand until the next input calculation
}

} // namespace
} // namespace Engine
