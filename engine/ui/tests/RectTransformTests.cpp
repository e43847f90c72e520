/*
 * Tests the rectangle geometry: anchors, offsets, pivots, world corners, screen point conversion
 * and change notices. Most tests hang children under a 200 by 100 parent whose lower left corner
 * is at the origin, so a child's local numbers can be read directly as distances from that corner.
 * They then change the child or the parent and check which values follow and which stay. A small
 * listener component records the calls it gets and the size it sees during each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace Engine {
namespace {

class RectTransformTest : public UiTest::UiFixture {
protected:
    // A 200 x 100 parent with its pivot at the lower left, at the origin.
    void SetUp() override {
        UiFixture::SetUp();
        parent = SceneObject::Create("Parent")->AddComponent<RectTransform>();
        // The pivot at the lower left makes the parent's local space run from (0, 0) to (200,
        // 100), and the expected positions below rely on that.
        parent->SetPivot(Vector2(0, 0));
        parent->SetSizeDelta(Vector2(200, 100));
        parent->SetAnchoredPosition(Vector2(0, 0));
    }
    RectTransform* Child(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 pivot = Vector2(0.5f, 0.5f)) {
        auto* child = SceneObject::Create("Child", &parent->transform())->AddComponent<RectTransform>();
        child->SetAnchorMin(anchorMin);
        child->SetAnchorMax(anchorMax);
        child->SetPivot(pivot);
        child->SetSizeDelta(sizeDelta);
        // Zeroed last, so that whatever the anchor, pivot and size setters did to the position is
        // replaced and the pivot sits exactly on its anchor point.
        child->SetAnchoredPosition(Vector2(0, 0));
        return child;
    }
    static void ExpectNear(Vector2 a, Vector2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }
    RectTransform* parent = nullptr;
};

TEST_F(RectTransformTest, AnchorsPlaceAndSizeTheRectangleInItsParent) {
    struct Case {
        Vector2 anchorMin, anchorMax, sizeDelta, pivot;
        Vector2 size, localPosition; // the pivot's point in the parent's space
    };
    // The size is the anchors' span plus sizeDelta. The inset case gives 200 - 20 by 100 - 10; the
    // bottom bar spans the full width but has no anchor height, so its 30 comes from sizeDelta
    // alone.
    for (const Case& c : {
             Case{{0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0.5f, 0.5f}, {40, 20}, {100, 50}},    // centred
             Case{{0, 1}, {0, 1}, {40, 20}, {0, 1}, {40, 20}, {0, 100}},                        // top-left
             Case{{0, 0}, {1, 1}, {-20, -10}, {0.5f, 0.5f}, {180, 90}, {100, 50}},              // stretched, inset
             Case{{0, 0}, {1, 0}, {0, 30}, {0.5f, 0}, {200, 30}, {100, 0}},                     // a bottom bar
         }) {
        RectTransform* child = Child(c.anchorMin, c.anchorMax, c.sizeDelta, c.pivot);
        ExpectNear(child->rect().size(), c.size);
        ExpectNear(Vector2(child->transform().localPosition()), c.localPosition);
        ExpectNear(child->anchoredPosition(), Vector2(0, 0));
        // Each case starts from a parent without children.
        Object::DestroyImmediate(&child->sceneObject());
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    RectTransform* child = Child({0, 0}, {1, 1}, {0, 0});
    child->SetOffsetMin(Vector2(10, 5));
    child->SetOffsetMax(Vector2(-30, -15));
    ExpectNear(child->offsetMin(), Vector2(10, 5));
    ExpectNear(child->offsetMax(), Vector2(-30, -15));
    // The offsets are measured from the parent's two corners: 200 - 10 - 30 = 160 across and 100 -
    // 5 - 15 = 80 up.
    ExpectNear(child->rect().size(), Vector2(160, 80));
    const auto corners = child->GetWorldCorners();
    ExpectNear(Vector2(corners[0]), Vector2(10, 5));   // lower left
    // The parent's upper right corner plus the negative maximum offset: 200 - 30 and 100 - 15.
    ExpectNear(Vector2(corners[2]), Vector2(170, 85)); // upper right

    // Only the named axis changes; the width of 160 has to survive this and the next call.
    child->SetSizeWithCurrentAnchors(RectAxis::Vertical, 40);
    ExpectNear(child->rect().size(), Vector2(160, 40));
    child->SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 20);
    // The top edge is at 100 - 10 = 90, and the left edge is still at the 10 set through the
    // offset.
    ExpectNear(Vector2(child->GetWorldCorners()[1]), Vector2(10, 90)); // 10 below the parent's top
    ExpectNear(child->rect().size(), Vector2(160, 20));
}

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentChanges) {
    RectTransform* stretched = Child({0, 0}, {1, 1}, {-20, -20});
    RectTransform* corner = Child({1, 1}, {1, 1}, {10, 10}, {1, 1});
    auto* grandchild = SceneObject::Create("Grandchild", &stretched->transform())->AddComponent<RectTransform>();
    // Anchored to the lower right corner of the stretched child, so a change of the parent has to
    // pass through two levels.
    grandchild->SetAnchorMin(Vector2(1, 0));
    grandchild->SetAnchorMax(Vector2(1, 0));
    grandchild->SetAnchoredPosition(Vector2(-5, 5));

    parent->SetSizeDelta(Vector2(400, 300));
    ExpectNear(stretched->rect().size(), Vector2(380, 280));
    ExpectNear(Vector2(corner->transform().localPosition()), Vector2(400, 300)); // still in the top-right corner
    // Adding (50, 50) goes from the lower left corner to the centre of the default 100 by 100
    // rectangle. The stretched child covers 10..390 across and starts at 10 in height, so its
    // lower right corner is (390, 10), and the offset (-5, 5) is added to that.
    ExpectNear(Vector2(grandchild->GetWorldCorners()[0]) + Vector2(50, 50), Vector2(390 - 5, 10 + 5));
    ExpectNear(grandchild->anchoredPosition(), Vector2(-5, 5));

    parent->SetPivot(Vector2(0.5f, 0.5f)); // the rectangle moves around its position; children go with it
    // With a centred pivot the parent reaches from (-200, -150) to (200, 150), so the same corner
    // has new local numbers while the anchored position stays at zero.
    ExpectNear(Vector2(corner->transform().localPosition()), Vector2(200, 150));
    ExpectNear(corner->anchoredPosition(), Vector2(0, 0));
}

TEST_F(RectTransformTest, WorldCornersFollowScaleRotationAndParents) {
    RectTransform* child = Child({0, 0}, {0, 0}, {20, 10}, {0, 0});
    child->SetAnchoredPosition(Vector2(5, 5));
    parent->transform().SetLocalScale(Vector3(2, 2, 1));
    parent->transform().SetPosition(Vector3(1, 2, 3));
    const auto corners = child->GetWorldCorners();
    // The scale applies before the move: 1 + 2 * 5 = 11 and 2 + 2 * 5 = 12. The opposite corner,
    // local (25, 15), becomes 1 + 50 and 2 + 30.
    EXPECT_NEAR(Vector3::Distance(corners[0], Vector3(11, 12, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(corners[2], Vector3(51, 32, 3)), 0.0f, 1e-4f);
    parent->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    // The lower right corner is (25, 5) in the parent, (50, 10) after scaling and (-10, 50) after
    // a quarter turn anticlockwise; then the parent's position is added.
    EXPECT_NEAR(Vector3::Distance(child->GetWorldCorners()[3], Vector3(1 - 10, 2 + 50, 3)), 0.0f, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointsMeetTheRectangleThroughOverlayOrCamera) {
    RectTransform* child = Child({0, 0}, {0, 0}, {20, 10}, {0, 0});
    child->SetAnchoredPosition(Vector2(50, 20));
    Vector2 local;
    // Without a camera, screen points are taken as world points, so the result is (55 - 50, 22 -
    // 20) from the child's lower left pivot.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*child, Vector2(55, 22), nullptr, local));
    ExpectNear(local, Vector2(5, 2));
    // The rectangle covers x 50..70 and y 20..30. The two points differ only in x, one unit either
    // side of the right edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*child, Vector2(69, 29), nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*child, Vector2(71, 29), nullptr));

    // A world-space panel 2 m in front of a camera looking down +z, 1 x 1 m, centred on the view.
    Screen::SetResolution(800, 600);
    auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    auto* panel = SceneObject::Create("Panel")->AddComponent<RectTransform>();
    panel->SetSizeDelta(Vector2(1, 1));
    panel->transform().SetPosition(Vector3(0, 0, 2));
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, Vector2(400, 300), camera, local));
    ExpectNear(local, Vector2(0, 0));
    const Vector2 corner = RectTransformUtility::WorldToScreenPoint(camera, panel->GetWorldCorners()[2]);
    // A round trip: the projected corner has to come back as the panel's own corner, half a metre
    // from its centre both ways.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, corner, camera, local));
    ExpectNear(local, Vector2(0.5f, 0.5f));
    // The round trip alone would also pass with both directions mirrored; these checks pin the
    // corner to the right of and above the screen's centre.
    EXPECT_GT(corner.x, 400.0f);
    EXPECT_GT(corner.y, 300.0f);
    // Behind the camera: no point, and `local` is left alone.
    panel->transform().SetPosition(Vector3(0, 0, -2));
    local = Vector2(7, 7);
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, Vector2(400, 300), camera, local));
    EXPECT_EQ(local, Vector2(7, 7));
}

TEST_F(RectTransformTest, NonFiniteValuesAreRefusedAndChangeNothing) {
    RectTransform* child = Child({0, 0}, {1, 1}, {0, 0});
    EXPECT_THROW(child->SetAnchorMin(Vector2(NAN, 0)), ArgumentException);
    EXPECT_THROW(child->SetAnchorMax(Vector2(0, INFINITY)), ArgumentException);
    EXPECT_THROW(child->SetOffsetMin(Vector2(NAN, 0)), ArgumentException);
    EXPECT_THROW(child->SetSizeWithCurrentAnchors(RectAxis::Horizontal, NAN), ArgumentException);
    EXPECT_THROW(child->SetInsetAndSizeFromParentEdge(RectEdge::Left, 0, INFINITY), ArgumentException);
    // Each refused call mixed or followed valid numbers, so the anchors and the stretched size of
    // 200 by 100 must be just as they were created.
    EXPECT_EQ(child->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(child->anchorMax(), Vector2(1, 1));
    ExpectNear(child->rect().size(), Vector2(200, 100));
}


class SizeWatcher final : public Behaviour, public IRectDimensionsListener {
public:
    void OnRectTransformDimensionsChange() override {
        // Counted before the possible throw, so a call that fails is still seen by the test.
        ++calls;
        // Reads the rectangle during the call, which shows whether the listener is told before or
        // after the new size is in place.
        seenSize = GetComponent<RectTransform>()->rect().size();
        if (throws) throw std::runtime_error("watcher broke");
    }
    int calls = 0;
    Vector2 seenSize;
    bool throws = false;
};

TEST_F(RectTransformTest, ListenersHearOfSizeChangesOnceAfterTheWholeChange) {
    RectTransform* stretched = Child({0, 0}, {1, 1}, {0, 0});
    RectTransform* fixed = Child({0, 0}, {0, 0}, {10, 10});
    auto* parentWatch = parent->sceneObject().AddComponent<SizeWatcher>();
    auto* stretchedWatch = stretched->sceneObject().AddComponent<SizeWatcher>();
    auto* fixedWatch = fixed->sceneObject().AddComponent<SizeWatcher>();

    // The stretched child goes from 200 to 300 wide with its parent, while the other child has
    // both anchors on one point and keeps its 10 by 10.
    parent->SetSizeDelta(Vector2(300, 100));
    EXPECT_EQ(parentWatch->calls, 1);
    EXPECT_EQ(stretchedWatch->calls, 1);
    EXPECT_EQ(stretchedWatch->seenSize, Vector2(300, 100)); // told after the change, not during it
    EXPECT_EQ(fixedWatch->calls, 0);                         // its own size did not change

    stretched->SetAnchoredPosition(Vector2(5, 5)); // a move is no change of dimensions
    parent->SetSizeDelta(Vector2(300, 100));       // nor is setting the same size
    EXPECT_EQ(stretchedWatch->calls, 1);

    LogCapture log;
    parentWatch->throws = true;
    // A disabled listener isn't called, so its count has to stay at 1 from here on.
    stretchedWatch->SetEnabled(false);
    parent->SetPivot(Vector2(0.5f, 0.5f)); // the area moves in the parent's own space
    // The size is unchanged, but moving the pivot shifts the area and counts as a change of
    // dimensions. The call that throws is the second.
    EXPECT_EQ(parentWatch->calls, 2);
    EXPECT_TRUE(log.Contains(LogType::Exception, "watcher broke"));
    EXPECT_EQ(stretchedWatch->calls, 1);
    EXPECT_EQ(parent->pivot(), Vector2(0.5f, 0.5f)); // the change stands
}

} // namespace
} // namespace Engine
