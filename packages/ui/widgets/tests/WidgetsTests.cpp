/*
 * Exercises the widgets through real scene objects, with simulated frames for the hold button and
 * forced layout passes for the wrapping group. Most tests run a table of named cases, each traced
 * so that a failure tells which row it came from. The button tests rebuild their whole scene per
 * case, because the rig, the clock and the time scale are shared state. Layout expectations are
 * worked out by hand from the sizes, the gaps and the group's rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/camera/Camera.h"
#include "engine/math/Vector4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Shader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/input/screen/ICursor.h"
#include "packages/scene/user/testing/RigTestSupport.h"
#include "packages/ui/radial/RadialMenu.h"
#include "packages/ui/widgets/HorizontalWrapLayoutGroup.h"
#include "packages/ui/widgets/RoundedRectangleDimensions.h"
#include "packages/ui/widgets/TextLayoutElement.h"
#include "packages/ui/widgets/UIHoldButton.h"
#include "packages/ui/widgets/UIRoundedRectangleMeshData.h"

namespace WidgetsTests {

using Engine::Vector2;
using Engine::Vector3;
using Verrin::UI::UIHoldButton;

// Seconds per simulated frame; the times in the cases are multiples of it, so each comes to a
// whole number of frames.
constexpr float Delta = 0.05f;

// A cursor that stays where the test puts it. The button reads nothing but the position, so the
// rest are fixed answers.
class StillCursor final : public Verrin::Input::ICursor {
public:
    bool IsLocked() const override { return false; }
    bool IsVirtual() const override { return false; }
    bool IsPhysicalMouseAvailable() const override { return true; }
    Vector2 Position() const override { return position; }
    void SetPosition(Vector2 p) override { position = p; }
    void SubscribeStateChangedEvent(const Verrin::Input::CursorStateChangedEventHandler&) override {}
    void UnsubscribeStateChangedEvent(const Verrin::Input::CursorStateChangedEventHandler&) override {}
    bool WantToSetLock(const std::string&, int, bool, bool) override { return false; }
    void RemoveLock(const std::string&) override {}
    Vector2 position;
};

// A hold button (a trigger box with its mesh data) on the rig manager's display mode.
class HoldButtonTest : public Verrin::Scene::User::Tests::RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        // A manual clock in place of the running one, so that frame times come from the steps and
        // not from how fast the test runs.
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        cursor = std::make_shared<StillCursor>();
        select = std::make_shared<InputTest::TestBoolean>();
        // Needed only as an argument for the trigger callbacks; it is never moved into the button.
        finger = Engine::SceneObject::Create("Finger")->AddComponent<Engine::SphereCollider>();
        presses = 0;
    }
    void TearDown() override {
        // The time scale is global, and the paused case leaves it at 0, which would carry over
        // into whatever runs next.
        Engine::Time::SetTimeScale(1.0f);
        RigFixture::TearDown();
    }

    // Starting the loader puts the rig manager in headset mode; without it the flat-screen rule
    // runs. With no select action bound, the button's optional member stays null.
    void Make(bool headset, bool withSelect = true) {
        if (headset) StartLoader("Oculus Loader");
        MakeManager();
        Engine::SceneObject* object = Engine::SceneObject::Create("Button");
        object->transform().SetPosition({0.0f, 1.6f, 2.0f});
        // The hover ray tests the button's own layer only, so the button gets one that the blocker
        // is not given.
        object->SetLayer(5);
        object->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        mesh = object->AddComponent<Verrin::UI::UIRoundedRectangleMeshData>();
        object->AddComponent<Engine::Graphic>();
        button = object->AddComponent<UIHoldButton>();
        button->SetMeshData(mesh);
        // Both bindings must be in place before the injection below, which is when the button
        // picks them up.
        container->Bind<Verrin::Input::ICursor>().FromInstance(std::static_pointer_cast<Verrin::Input::ICursor>(cursor));
        if (withSelect) container->Bind<Verrin::Input::IInputAction_Boolean>().FromInstance(select);
        container->Inject(*button);
        // The handler also checks that the event passes the button itself, not just that it fires.
        button->SubscribePressedEvent(Verrin::UI::PressedEventHandler::FromLambda(this, [this](UIHoldButton& b) {
            EXPECT_EQ(&b, button);
            ++presses;
        }));
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Delta);
    }
    // Rounded, not cut off: 0.95 / 0.05 can come out slightly under 19, and truncation would then
    // run one frame too few.
    static void For(float seconds) { Frames(static_cast<int>(std::lround(seconds / Delta))); }
    // Calls the handler directly, without a physics step. The button counts entries and does not
    // look at the collider, so one finger can stand for several.
    void Enter(int colliders) {
        for (int i = 0; i < colliders; ++i) button->OnTriggerEnter(*finger);
    }
    void Leave(int colliders) {
        for (int i = 0; i < colliders; ++i) button->OnTriggerExit(*finger);
    }

    std::shared_ptr<StillCursor> cursor;
    std::shared_ptr<InputTest::TestBoolean> select;
    Verrin::UI::UIRoundedRectangleMeshData* mesh = nullptr;
    UIHoldButton* button = nullptr;
    Engine::SphereCollider* finger = nullptr;
    int presses = 0;
};

// Steps within a case build on each other: count, fill and presses carry over, and the expected
// presses are running totals.
TEST_F(HoldButtonTest, InTheHeadsetTwoFingersHeldForTheDurationPressItOnce) {
    struct Step {
        int enter;     // colliders entering (negative: leaving) before the step
        float seconds; // then this long
        float fill;    // the fill after it
        int presses;
    };
    struct Case {
        const char* name;
        float timeScale;
        float hold;
        std::vector<Step> steps;
    };
    // In the draining case 0.6 s fills to 0.6, 0.3 s empty brings it down to 0.3, and 0.65 s more
    // reaches 0.95, one frame short of a press. In the re-entry case one finger leaving and
    // returning does not rearm the button; only the count reaching 0 does.
    const Case cases[] = {
        {"one finger never fills", 1.0f, 1.0f, {{1, 2.0f, 0.0f, 0}}},
        {"two fingers for the hold press once", 1.0f, 1.0f, {{2, 0.95f, 0.95f, 0}, {0, 0.05f, 0.0f, 1}, {0, 2.0f, 0.0f, 1}}},
        {"paused, the hold still counts", 0.0f, 1.0f, {{2, 1.0f, 0.0f, 1}}},
        {"no second press until every finger left", 1.0f, 1.0f,
         {{2, 1.0f, 0.0f, 1}, {-1, 0.5f, 0.0f, 1}, {1, 1.0f, 0.0f, 1}, {-2, 0.1f, 0.0f, 1}, {2, 1.0f, 0.0f, 2}}},
        {"taking the fingers out drains the fill at the same rate", 1.0f, 1.0f,
         {{2, 0.6f, 0.6f, 0}, {-2, 0.3f, 0.3f, 0}, {2, 0.65f, 0.95f, 0}, {0, 0.05f, 0.0f, 1}}},
        {"the hold duration sets the rate", 1.0f, 0.25f, {{2, 0.1f, 0.4f, 0}, {0, 0.15f, 0.0f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already set up once before the body, so each case first tears that
        // down. The last case's scene is left to the framework's own tear-down.
        TearDown();
        SetUp();
        Make(true);
        button->SetHoldDurationRequired(c.hold);
        Engine::Time::SetTimeScale(c.timeScale);
        for (const Step& s : c.steps) {
            if (s.enter > 0) Enter(s.enter);
            if (s.enter < 0) Leave(-s.enter);
            // A step with no change of colliders just lets time pass with the fingers where they
            // are.
            For(s.seconds);
            EXPECT_NEAR(button->fillAmount(), s.fill, 1e-3f);
            EXPECT_NEAR(mesh->fillAmount(), s.fill, 1e-3f) << "the mesh shows the fill";
            EXPECT_EQ(presses, s.presses);
        }
    }
}

// The expected fill is checked before the select goes down, since hovering alone must already show
// it.
TEST_F(HoldButtonTest, OnTheFlatScreenHoveringShowsAFullFillAndTheSelectPresses) {
    struct Case {
        const char* name;
        bool withSelect;
        bool onButton;
        bool blockerOnOtherLayer;
        float fill;
        int presses;
    };
    const Case cases[] = {
        {"hover and select", true, true, false, 1.0f, 1},
        {"a collider of another layer in front does not hide it", true, true, true, 1.0f, 1},
        {"off the button", true, false, false, 0.0f, 0},
        {"no select action", false, true, false, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Make(false, c.withSelect);
        Engine::SceneObject* eye = Engine::SceneObject::Create("Eye");
        eye->SetTag("MainCamera");
        // Level with the button and 2 in front of it, so the ray through the middle of the screen
        // meets the box.
        eye->transform().SetPosition({0.0f, 1.6f, 0.0f});
        eye->AddComponent<Engine::Camera>();
        if (c.blockerOnOtherLayer) {
            Engine::SceneObject* blocker = Engine::SceneObject::Create("Blocker");
            // Halfway between the eye and the button, where it would take the hit if the ray did
            // not filter by layer.
            blocker->transform().SetPosition({0.0f, 1.6f, 1.0f});
            blocker->AddComponent<Engine::BoxCollider>();
        }
        const Vector2 centre(static_cast<float>(Engine::Screen::width()) * 0.5f, static_cast<float>(Engine::Screen::height()) * 0.5f);
        // The corner of the screen sends the ray well past the box.
        cursor->position = c.onButton ? centre : Vector2(1.0f, 1.0f);
        Frames(2);
        EXPECT_FLOAT_EQ(mesh->fillAmount(), c.fill);
        EXPECT_EQ(presses, 0) << "no press without the select";
        select->Set(Verrin::Input::InputSource::Any, true);
        Frames(1);
        // The action stays down but its edge is cleared, so the three frames that follow must not
        // add a press.
        select->ClearEdges();
        Frames(3);
        EXPECT_EQ(presses, c.presses) << "once per going down";
    }
}

TEST(RoundedRectangleMeshDataTest, VerticesCarryTheirPlaceInTheBoundsAndTheFill) {
    struct Case {
        const char* name;
        std::vector<Vector2> corners;
        std::vector<Engine::Vector4> uv; // z, w expected per vertex (x, y unused)
    };
    // In the second case the corners span 10 to 30 and 10 to 20, but the bounds start at 0: x of
    // 10 gives 10/30 and y of 10 gives 10/20. In the last one y has no extent, so w is 0
    // throughout.
    const Case cases[] = {
        {"centred", {{-50, -25}, {-50, 25}, {50, 25}, {50, -25}}, {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 0}}},
        {"away from the origin, the bounds reach it", {{10, 10}, {10, 20}, {30, 20}, {30, 10}},
         {{0, 0, 1.0f / 3.0f, 0.5f}, {0, 0, 1.0f / 3.0f, 1}, {0, 0, 1, 1}, {0, 0, 1, 0.5f}}},
        {"flat on y", {{0, 0}, {5, 0}, {10, 0}}, {{0, 0, 0, 0}, {0, 0, 0.5f, 0}, {0, 0, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject* object = Engine::SceneObject::Create("Mesh");
        auto* data = object->AddComponent<Verrin::UI::UIRoundedRectangleMeshData>();
        data->SetFillAmount(0.25f);
        // The mesh is built by hand and passed in directly, so the result depends on these corners
        // alone and not on a graphic's own shape.
        Engine::VertexHelper mesh;
        for (Vector2 p : c.corners) {
            Engine::UIVertex v;
            v.position = Vector3(p.x, p.y, 0.0f);
            mesh.AddVert(v);
        }
        data->ModifyMesh(mesh);
        for (std::size_t i = 0; i < c.uv.size(); ++i) {
            EXPECT_NEAR(mesh.vertices()[i].uv0.z, c.uv[i].z, 1e-5f) << i;
            EXPECT_NEAR(mesh.vertices()[i].uv0.w, c.uv[i].w, 1e-5f) << i;
            EXPECT_FLOAT_EQ(mesh.vertices()[i].uv1.x, 0.25f) << i;
        }
    }
}

TEST(RoundedRectangleMeshDataTest, SettingTheFillRebuildsTheGraphicsMesh) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Button");
    auto* graphic = object->AddComponent<Engine::Graphic>();
    auto* data = object->AddComponent<Verrin::UI::UIRoundedRectangleMeshData>();
    graphic->rectTransform().SetSizeDelta({100.0f, 50.0f});
    // Checked with the initial fill first, so the 0.75 further down can only come from the change.
    EXPECT_FLOAT_EQ(graphic->mesh().vertices()[0].uv1.x, 0.0f);
    data->SetFillAmount(0.75f);
    EXPECT_TRUE(graphic->verticesDirty());
    for (const Engine::UIVertex& v : graphic->mesh().vertices()) EXPECT_FLOAT_EQ(v.uv1.x, 0.75f);
    // Out of range is clamped, whereas a value that is not a number is refused.
    data->SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(data->fillAmount(), 1.0f) << "kept within 0..1";
    EXPECT_THROW(data->SetFillAmount(NAN), Engine::ArgumentException);
}

TEST(RoundedRectangleDimensionsTest, TheSizeIsKeptAsTheShadersDimensions) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Shape");
    auto* dimensions = object->AddComponent<Verrin::UI::RoundedRectangleDimensions>();
    EXPECT_EQ(dimensions->propertyBlock(), nullptr) << "made on the first change";
    // The test never adds this rectangle: the component brought it along when it was created, and
    // without that the pointer here would be null.
    object->GetComponent<Engine::RectTransform>()->SetSizeDelta({120.0f, 40.0f});
    ASSERT_NE(dimensions->propertyBlock(), nullptr);
    const Engine::Vector4 kept = dimensions->propertyBlock()->GetVector(Engine::ShaderPropertyId("_Dimensions"));
    EXPECT_EQ(kept, Engine::Vector4(120.0f, 40.0f, 0.0f, 0.0f));
}

// The group's rectangle and children of preferred sizes, laid out at once.
struct WrapRoom {
    // Everything is laid out by the time the constructor returns, so a test can read rows and
    // positions straight away.
    WrapRoom(float width, const std::vector<Vector2>& sizes, Engine::TextAnchor alignment = Engine::TextAnchor::UpperLeft) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Row Group");
        group = object->AddComponent<Verrin::UI::HorizontalWrapLayoutGroup>();
        group->SetChildAlignment(alignment);
        // Different gaps on the two axes, so that mixing them up would show in the expected
        // numbers.
        group->SetSpacing({0.2f, 0.5f});
        group->rectTransform().SetSizeDelta({width, 20.0f});
        for (Vector2 size : sizes) {
            Engine::SceneObject* child = Engine::SceneObject::Create("Child", &object->transform());
            auto* element = child->AddComponent<Engine::LayoutElement>();
            element->SetPreferredWidth(size.x);
            element->SetPreferredHeight(size.y);
            children.push_back(child->GetComponent<Engine::RectTransform>());
        }
        // A later change of scale or flags needs another forced pass before the rows reflect it.
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group->rectTransform());
    }
    // The child's left and top edges, in from the group's top-left corner.
    Vector2 Placed(std::size_t i) const {
        const Engine::RectTransform& c = *children[i];
        const Engine::Rect parent = group->rectTransform().rect();
        const Vector3 at = c.transform().localPosition();
        // A local position is that of the pivot, and the rectangle's edges are relative to it, so
        // the two are added. Y grows upwards in the rectangle, hence the subtraction from the
        // parent's top to get a distance downwards.
        return {at.x + c.rect().xMin() - parent.xMin(), parent.yMax() - (at.y + c.rect().yMax())};
    }
    Verrin::UI::HorizontalWrapLayoutGroup* group = nullptr;
    std::vector<Engine::RectTransform*> children;
};

// Covers the row list, the resulting positions and the sizes the group asks for, because each
// could be wrong while the others hold.
TEST(HorizontalWrapLayoutGroupTest, ChildrenWrapIntoRowsThatFitTheWidth) {
    struct Case {
        const char* name;
        float width;
        std::vector<Vector2> sizes;
        Engine::TextAnchor alignment;
        std::vector<Verrin::UI::RowInfo> rows;
        std::vector<Vector2> placed;
        float totalHeight;
    };
    using A = Engine::TextAnchor;
    // First case: 4 + 0.2 + 4 = 8.2 fits in 10 and a third child does not; its row starts at 2 +
    // 0.5 = 2.5, and the total is 2 + 0.5 + 3 = 5.5. Centred: (10 - 8.2) / 2 = 0.9 for the first
    // row and (10 - 4) / 2 = 3 for the second. Lower right: 10 - 4 = 6 across and 20 - 1 = 19
    // down, 20 being the group's height.
    const Case cases[] = {
        {"three of 4 in 10", 10.0f, {{4, 1}, {4, 2}, {4, 3}}, A::UpperLeft, {{8.2f, 2, 0, 1}, {4, 3, 2, 2}},
         {{0, 0}, {4.2f, 0}, {0, 2.5f}}, 5.5f},
        {"one wider than the group overflows its own row", 10.0f, {{15, 1}, {3, 1}}, A::UpperLeft, {{15, 1, 0, 0}, {3, 1, 1, 1}},
         {{0, 0}, {0, 1.5f}}, 2.5f},
        {"no children", 10.0f, {}, A::UpperLeft, {{0, 0, 0, -1}}, {}, 0.0f},
        {"centred, each row on its own", 10.0f, {{4, 1}, {4, 1}, {4, 1}}, A::UpperCenter, {{8.2f, 1, 0, 1}, {4, 1, 2, 2}},
         {{0.9f, 0}, {5.1f, 0}, {3, 1.5f}}, 2.5f},
        {"lower right", 10.0f, {{4, 1}}, A::LowerRight, {{4, 1, 0, 0}}, {{6, 19}}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WrapRoom room(c.width, c.sizes, c.alignment);
        const std::vector<Verrin::UI::RowInfo>& rows = room.group->rows();
        // Fatal on a mismatch, because the loop below indexes the expected rows by the actual
        // count.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_NEAR(rows[r].Width, c.rows[r].Width, 1e-4f) << "row " << r;
            EXPECT_NEAR(rows[r].Height, c.rows[r].Height, 1e-4f) << "row " << r;
            EXPECT_EQ(rows[r].Start, c.rows[r].Start) << "row " << r;
            EXPECT_EQ(rows[r].End, c.rows[r].End) << "row " << r;
        }
        for (std::size_t i = 0; i < c.placed.size(); ++i) {
            EXPECT_NEAR(room.Placed(i).x, c.placed[i].x, 1e-4f) << "child " << i;
            EXPECT_NEAR(room.Placed(i).y, c.placed[i].y, 1e-4f) << "child " << i;
            // The group also sizes its children; even the one of 15 keeps its full width in a
            // group of 10.
            EXPECT_NEAR(room.children[i]->rect().width(), c.sizes[i].x, 1e-4f) << "child " << i;
        }
        EXPECT_NEAR(room.group->preferredHeight(), c.totalHeight, 1e-4f);
        EXPECT_NEAR(room.group->preferredWidth(), c.width, 1e-4f) << "asks for its own width";
    }
}

TEST(HorizontalWrapLayoutGroupTest, ChildScaleCountsOnTheAxesAskedFor) {
    // Two children of 4 scaled by 2 on x: 8.2 + 8 is past 10, so they wrap.
    WrapRoom room(10.0f, {{4, 1}, {4, 1}});
    // The factors differ by axis, so a scale taken from the wrong one would give a different
    // height or row break.
    for (Engine::RectTransform* child : room.children) child->transform().SetLocalScale({2.0f, 3.0f, 1.0f});
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(room.group->rectTransform());
    ASSERT_EQ(room.group->rows().size(), 2u);
    EXPECT_FLOAT_EQ(room.group->rows()[0].Height, 1.0f) << "height scale is off by default";
    // With the flags swapped the widths are 4 again, and 4.2 + 4 = 8.2 fits on one row, while the
    // height becomes 1 * 3 = 3.
    room.group->SetUseChildScaleWidth(false);
    room.group->SetUseChildScaleHeight(true);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(room.group->rectTransform());
    ASSERT_EQ(room.group->rows().size(), 1u);
    EXPECT_FLOAT_EQ(room.group->rows()[0].Height, 3.0f);
}

TEST(TextLayoutElementTest, TheTextsPreferredSizeBecomesTheMinimumAskedFor) {
    struct Case {
        bool width;
        bool height;
    };
    // Every combination of the two flags, to show that each one governs its own axis only.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + std::to_string(c.height));
        Engine::SceneObject* object = Engine::SceneObject::Create("Caption");
        auto* element = object->AddComponent<Verrin::UI::TextLayoutElement>();
        // Fetched, not added, which proves that creating the element supplied the text.
        auto* text = object->GetComponent<Engine::RichText>();
        ASSERT_NE(text, nullptr) << "the element brings its text";
        text->SetFontSize(10.0f);
        text->SetText("abcd");
        element->SetUsePreferredWidth(c.width);
        element->SetUsePreferredHeight(c.height);
        EXPECT_FLOAT_EQ(element->minWidth(), c.width ? text->preferredWidth() : 0.0f);
        EXPECT_FLOAT_EQ(element->minHeight(), c.height ? text->preferredHeight() : 0.0f);
        EXPECT_EQ(element->preferredWidth(), 0.0f);
        EXPECT_EQ(element->flexibleHeight(), 0.0f);
        EXPECT_EQ(element->layoutPriority(), 0);
        const Engine::RectTransform& rect = *object->GetComponent<Engine::RectTransform>();
        // Asked through the layout utility, as a layout group would. The literal 20 is 5 for each
        // of the four characters, and does not lean on the text's own answer.
        EXPECT_FLOAT_EQ(Engine::LayoutUtility::GetMinSize(rect, Engine::RectAxis::Horizontal), c.width ? 20.0f : 0.0f);
    }
}

TEST(RadialMenuConfigTest, ItemsAreViewedNotCopied) {
    // The array has to outlive the configuration, which refers to it and holds no items of its
    // own.
    const Verrin::UI::Radial::RadialMenuItem items[] = {{"Fire", "fire-icon"}, {"Ice", ""}};
    const Verrin::UI::Radial::RadialMenuConfig config{"Spells", items, 1};
    // Equal addresses are the proof; comparing the contents would pass for a copy as well.
    EXPECT_EQ(config.Items.data(), &items[0]);
    EXPECT_EQ(config.Items.size(), 2u);
    // The selected item is a zero-based index into that view, so 1 names the second entry.
    EXPECT_EQ(config.Items[config.SelectedItem].Name, "Ice");
}

} // namespace WidgetsTests
