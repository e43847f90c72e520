/*
 * Exercises the grab offset editor from outside, through button presses, hand movements and
 * frames, and reads the result from the editor and the asset it changes. The fixture puts a left
 * hand at the origin and a right hand 0.3 m from the spot where the wand is held, and injects
 * both, with two test actions, into one editor. Tests make the left hand hold a wand and use the
 * right hand as the free one. Starting an edit is checked right after the press, while the effects
 * of moving, turning and releasing buttons are checked after a frame. The last test needs no scene
 * and checks only the log text.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/types/Hand.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/interaction/attributes/GrabOffsetAttribute.h"
#include "packages/interaction/contracts/InputActions.h"
#include "packages/interaction/grab-offset-editor/GrabOffsetEditor.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace GrabOffsetEditorTests {

namespace {

using namespace Engine;
using Verrin::Common::Hand;
using Verrin::Input::InputSource;
using Verrin::Interaction::Attributes::GrabOffsetAttribute;
using Verrin::Interaction::GrabOffset::GrabOffsetEditor;
using Verrin::Interaction::GrabOffset::GrabOffsetSO;
using Verrin::Interaction::GrabOffset::GrabOffsetType;
using Verrin::Interaction::Handlers::UserGrabHandler;
using Verrin::Interaction::Interactables::Grabbable;
using Ids = Verrin::Interaction::InputActions;

// One instance serves both hands, so the map decides by input source alone which offset type a
// hand asks for. A source without an entry gets null.
class TypePerHand final : public Verrin::Interaction::GrabOffset::IGrabOffsetTypeHandler {
public:
    GrabOffsetType* GetGrabOffsetType(InputSource source) const override {
        auto it = types.find(source);
        return it == types.end() ? nullptr : it->second;
    }
    std::map<InputSource, GrabOffsetType*> types;
};

// The scene is built from the inside out: types and asset first, then the hands that use the type
// handler, then the container that binds them, and the editor last.
class GrabOffsetEditorTest : public InteractionTests::InteractionScene {
protected:
    void SetUp() override {
        InteractionScene::SetUp();
        Verrin::Common::CoroutineStarter::Initialize();
        leftType = new GrabOffsetType("Left controller");
        rightType = new GrabOffsetType("Right controller");
        types->types = {{InputSource::LeftHand, leftType}, {InputSource::RightHand, rightType}};
        asset = new GrabOffsetSO("Wand offset");
        // The same point at which Wand() places its object. With the left hand unrotated at the
        // origin, the held pose and the starting pose coincide, so distances to the free hand can
        // be read straight from the positions.
        asset->SetPosition(Vector3(0, 0, 0.1f));

        left = MakeHand("Left", Vector3::zero(), InputSource::LeftHand);
        right = MakeHand("Right", Vector3(0.3f, 0, 0.1f), InputSource::RightHand);

        container = DI::DiContainer::Create();
        container->Bind<Verrin::Input::IInputAction_Boolean>().WithId(Ids::GrabOffsetPosition).FromInstance(move);
        container->Bind<Verrin::Input::IInputAction_Boolean>().WithId(Ids::GrabOffsetRotation).FromInstance(turn);
        container->Bind<UserGrabHandler>().WithId(Hand::Left).FromInstance(left);
        container->Bind<UserGrabHandler>().WithId(Hand::Right).FromInstance(right);
        SceneObject* o = Prepared("Editor");
        editor = o->AddComponent<GrabOffsetEditor>();
        // Injected before the object is activated, so the hands and actions are already set when
        // the editor is switched on.
        container->Inject(*editor);
        o->SetActive(true);
    }
    void TearDown() override {
        container.reset();
        Object::DestroyImmediate(asset);
        Object::DestroyImmediate(leftType);
        Object::DestroyImmediate(rightType);
        InteractionScene::TearDown();
    }

    UserGrabHandler* MakeHand(const std::string& name, Vector3 position, InputSource source) {
        SceneObject* o = Prepared(name, position);
        auto* handler = o->AddComponent<UserGrabHandler>();
        handler->SetInputSource(source);
        handler->SetGrabOffsetTypeHandler(types);
        o->SetActive(true);
        return handler;
    }
    // A held-object candidate with one offset attribute per (type, asset) given.
    Grabbable* Wand(std::initializer_list<std::pair<GrabOffsetType*, GrabOffsetSO*>> offsets) {
        SceneObject* o = Prepared("Wand", Vector3(0, 0, 0.1f));
        o->AddComponent<SphereCollider>()->SetRadius(0.02f);
        o->AddComponent<RigidBody>()->SetUseGravity(false);
        auto* grabbable = o->AddComponent<Grabbable>();
        // Attributes are added in the order of the list, which the test with several offsets
        // relies on. A null asset is allowed and gives an attribute that has a type but nothing to
        // edit.
        for (auto [type, offset] : offsets) {
            auto* attribute = o->AddComponent<GrabOffsetAttribute>();
            attribute->SetGrabOffsetType(type);
            attribute->SetGrabOffsetSO(offset);
        }
        o->SetActive(true);
        return grabbable;
    }
    // One step of 0.02 s. The editor does its per-frame work in LateUpdate, so a moved hand shows
    // in the asset only after this.
    void Frame() { FrameLoop::Step(0.02f); }

    std::shared_ptr<TypePerHand> types = std::make_shared<TypePerHand>();
    std::shared_ptr<InputTest::TestBoolean> move = std::make_shared<InputTest::TestBoolean>();
    std::shared_ptr<InputTest::TestBoolean> turn = std::make_shared<InputTest::TestBoolean>();
    std::shared_ptr<DI::DiContainer> container;
    GrabOffsetType* leftType = nullptr;
    GrabOffsetType* rightType = nullptr;
    GrabOffsetSO* asset = nullptr;
    UserGrabHandler* left = nullptr;
    UserGrabHandler* right = nullptr;
    GrabOffsetEditor* editor = nullptr;
};

// Covers who may start an edit and what keeps it going: a press by the holding hand does nothing,
// and the free hand's two buttons count together, so the edit lasts until both are up.
TEST_F(GrabOffsetEditorTest, OnlyTheFreeHandStartsEditingAndTheLastButtonReleaseEndsIt) {
    Grabbable* wand = Wand({{leftType, asset}});
    left->ForceStartGrab(*wand);
    ASSERT_TRUE(left->IsGrabbing());

    move->Set(InputSource::LeftHand, true);
    EXPECT_FALSE(editor->IsEditing()) << "the holding hand cannot edit";
    move->Set(InputSource::LeftHand, false);

    move->Set(InputSource::RightHand, true);
    ASSERT_TRUE(editor->IsEditing());
    EXPECT_EQ(editor->CurrentGrabHandler(), left);
    EXPECT_EQ(editor->ManipulationGrabHandler(), right);

    // While editing, the holding hand's buttons are ignored.
    turn->Set(InputSource::LeftHand, true);
    // The left turn button stays pressed until the test ends, so both endings below also show that
    // it does not keep the edit alive.
    move->Set(InputSource::RightHand, false);
    Frame();
    EXPECT_FALSE(editor->IsEditing());

    // The turn button of the free hand keeps it going after the move button is released.
    move->Set(InputSource::RightHand, true);
    turn->Set(InputSource::RightHand, true);
    move->Set(InputSource::RightHand, false);
    Frame();
    EXPECT_TRUE(editor->IsEditing());
    turn->Set(InputSource::RightHand, false);
    Frame();
    EXPECT_FALSE(editor->IsEditing());
}

TEST_F(GrabOffsetEditorTest, FreeHandMovementIsSlowedByItsDistanceFromTheObject) {
    Grabbable* wand = Wand({{leftType, asset}});
    left->ForceStartGrab(*wand);
    move->Set(InputSource::RightHand, true); // free hand 0.3 m from the held pose
    ASSERT_TRUE(editor->IsEditing());
    // A distance of 0.3 lies halfway through the default distance range 0.1 to 0.5, and halfway
    // down the slowdown range from 1.0 to 0.1 is 1.0 - 0.5 x 0.9 = 0.55.
    EXPECT_NEAR(editor->SlowdownMultiplier(), 0.55f, 1e-5f);

    right->transform().SetPosition(right->transform().position() + Vector3(0, 0.1f, 0));
    Frame();
    // 0.1 m of hand movement times the 0.55 measured at the press. At the hand's new place, about
    // 0.316 m from the starting pose, the factor would be about 0.51, so the expected value also
    // fixes which measurement applies to this step.
    EXPECT_NEAR(asset->Position().y, 0.055f, 1e-5f);
    EXPECT_NEAR(asset->Position().z, 0.1f, 1e-5f);
    Frame();
    EXPECT_NEAR(asset->Position().y, 0.055f, 1e-5f) << "only the movement since the last frame counts";
}

// Both distances lie outside the range 0.1 to 0.5, so they use its end values: 0.05 m gives a
// factor of 1.0 and 1 m gives 0.1. Turning multiplies that by ROTATION_SLOWDOWN_MULTIPLIER and
// uses the result as the interpolation amount.
TEST_F(GrabOffsetEditorTest, TurningFollowsTheFreeHandAtOnceUpCloseAndSlowlyFromAfar) {
    struct Case {
        const char* name;
        Vector3 freeHand;
        float expectedT;
    };
    const Case cases[] = {
        {"near: 1 x 1.3, clamped to 1", Vector3(0.05f, 0, 0.1f), 1.0f},
        {"far: 0.1 x 1.3", Vector3(1.0f, 0, 0.1f), 0.13f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases edit the same asset live, so the rotation left by the previous case has to be
        // cleared before the next wand is grabbed.
        asset->SetRotation(Quaternion::identity());
        right->transform().SetPosition(c.freeHand);
        // The free hand must be unrotated before the press, so that the later quarter turn is the
        // whole change seen by the one frame.
        right->transform().SetRotation(Quaternion::identity());
        Grabbable* wand = Wand({{leftType, asset}});
        left->ForceStartGrab(*wand);
        turn->Set(InputSource::RightHand, true);
        ASSERT_TRUE(editor->IsEditing());

        const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::up());
        right->transform().SetRotation(quarter);
        Frame();
        const Quaternion expected = Quaternion::Lerp(Quaternion::identity(), quarter, c.expectedT);
        EXPECT_LT(Quaternion::Angle(asset->Rotation(), expected), 0.05f);

        // The edit is ended before the wand is let go and destroyed, so the next case starts with
        // no edit running and no held object.
        turn->Set(InputSource::RightHand, false);
        Frame();
        left->ForceStopGrab();
        Object::DestroyImmediate(&wand->sceneObject());
    }
}

// Here the holding hand ends the edit, not a button. The end, the scale and the log are checked
// without a frame in between, so they must happen during the release itself.
TEST_F(GrabOffsetEditorTest, LettingGoEndsTheEditingWithTheObjectsScaleAndLogsTheValues) {
    Grabbable* wand = Wand({{leftType, asset}});
    wand->transform().SetLocalScale(Vector3(2, 2, 2));
    left->ForceStartGrab(*wand);
    move->Set(InputSource::RightHand, true);
    ASSERT_TRUE(editor->IsEditing());

    // Capturing starts only once the edit is running, so the text found below was written by its
    // ending.
    LogCapture log;
    left->ForceStopGrab();
    EXPECT_FALSE(editor->IsEditing());
    // The wand's uniform local scale of 2 is carried into the asset when the edit ends.
    EXPECT_FLOAT_EQ(asset->Scale(), 2.0f);
    EXPECT_TRUE(log.Contains(LogType::Log, "Values for Wand offset (GrabOffsetSO)"));

    // The hand's entry is gone: the free hand's next press does nothing.
    move->Set(InputSource::RightHand, false);
    // The button was still down from the edit, so it is released first to make this a new press.
    move->Set(InputSource::RightHand, true);
    EXPECT_FALSE(editor->IsEditing());
}

// The move button stays down throughout, so only the free hand's own grab can be what ends the
// edit.
TEST_F(GrabOffsetEditorTest, TheFreeHandGrabbingSomethingEndsTheEditing) {
    Grabbable* wand = Wand({{leftType, asset}});
    left->ForceStartGrab(*wand);
    move->Set(InputSource::RightHand, true);
    ASSERT_TRUE(editor->IsEditing());
    // Placed exactly where the right hand is.
    Grabbable* other = GrabbableBall("Other", Vector3(0.3f, 0, 0.1f));
    right->ForceStartGrab(*other);
    Frame();
    EXPECT_FALSE(editor->IsEditing());
}

// An attribute counts only if it has both the holding hand's type and an asset. The two cases each
// leave out one of these, and the last wand puts both kinds of unusable attribute ahead of the
// usable one.
TEST_F(GrabOffsetEditorTest, ObjectsWithoutAnOffsetOfTheHandsTypeAreNotEditable) {
    GrabOffsetSO* other = new GrabOffsetSO("Other offset");
    struct Case {
        const char* name;
        std::pair<GrabOffsetType*, GrabOffsetSO*> offset;
    };
    for (const Case& c : {Case{"other hand's type", {rightType, other}}, Case{"no asset", {leftType, nullptr}}}) {
        SCOPED_TRACE(c.name);
        Grabbable* wand = Wand({c.offset});
        left->ForceStartGrab(*wand);
        move->Set(InputSource::RightHand, true);
        EXPECT_FALSE(editor->IsEditing());
        move->Set(InputSource::RightHand, false);
        left->ForceStopGrab();
        Object::DestroyImmediate(&wand->sceneObject());
    }
    // Of several, the first of the hand's type with an asset is edited.
    Grabbable* wand = Wand({{rightType, other}, {leftType, nullptr}, {leftType, asset}});
    left->ForceStartGrab(*wand);
    move->Set(InputSource::RightHand, true);
    ASSERT_TRUE(editor->IsEditing());
    EXPECT_EQ(editor->CurrentGrabOffset()->GrabOffsetSO(), asset);
    Object::DestroyImmediate(other);
}

// Mirroring across x reverses a turn about y, so the authored 30 degrees become -30 in the hand.
// If only one of the two conversions were done, the asset would end up about 60 degrees off, far
// beyond the tolerance.
TEST_F(GrabOffsetEditorTest, AMirroredHoldingHandKeepsTheAssetInItsOwnHandedness) {
    // A left hand mirrored by a negative x scale: the asset's rotation is mirrored on the way into the
    // hand and back, so holding the free hand still changes nothing.
    left->transform().SetLocalScale(Vector3(-1, 1, 1));
    const Quaternion authored = Quaternion::Euler(0, 30, 0);
    asset->SetRotation(authored);
    // Only 0.05 m from the wand, so turning runs at the full amount and slowdown cannot hide a
    // wrong rotation.
    right->transform().SetPosition(Vector3(0.05f, 0, 0.1f));
    Grabbable* wand = Wand({{leftType, asset}});
    left->ForceStartGrab(*wand);
    turn->Set(InputSource::RightHand, true);
    ASSERT_TRUE(editor->IsEditing());
    // Several frames with a still hand, so an error that builds up a little each frame would show
    // too.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_LT(Quaternion::Angle(asset->Rotation(), authored), 0.05f);
}

// Fixes the exact text: whole numbers carry no decimals (2.0 becomes 2), fractions use a point,
// and the rotation is written as x, y, z, w, here the identity of an asset whose rotation was
// never set.
TEST(GrabOffsetLog, FiveLinesWithInvariantNumbers) {
    GrabOffsetSO asset("Sword grip");
    asset.SetPosition(Vector3(0.5f, -1.25f, 2.0f));
    EXPECT_EQ(GrabOffsetEditor::FormatGrabOffset(asset),
              "====================\n"
              "Values for Sword grip (GrabOffsetSO)\n"
              "{0.5, -1.25, 2}\n"
              "{0, 0, 0, 1}\n"
              "====================\n");
}

} // namespace

} // namespace GrabOffsetEditorTests
