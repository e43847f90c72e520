/*
 * Runs HandTrackingMenuGesture against a real pose graph and checks when it shows its icons and
 * toggles the menu. A scripted user frame feeds the graph, whose condition is the height of the
 * left hand and whose outputs are a pinch distance and an icon position. The tests change that one
 * frame through Pose and Pinch, step the loop, and read the gesture's state, the two renderers and
 * a count of toggle events. The graph and all services have to be in place before the gesture's
 * object is activated.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/graphs/GraphAsset.h"
#include "engine/graphs/ParameterNode.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/menu/ToggleMenuEvent.h"
#include "game/snippets/hands/HandTrackingMenuGesture.h"
#include "game/snippets/hands/tests/HandSnippetsTestSupport.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"
#include "packages/gestures/parameters/FloatVariableParameter.h"
#include "packages/gestures/parameters/ParameterSpace.h"
#include "packages/gestures/parameters/PositionVariableParameter.h"
#include "packages/gestures/testing/GestureTestSupport.h"

namespace HandTrackingMenuGestureTests {

namespace {

using namespace SnippetsTest;
using Snippets::HandTrackingMenuGesture;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Gestures::UserFrame;

// The pose graph's outputs, read from the judged frame on every evaluation (the scripted frame keeps
// its timestamp): the pinch distance is the left hand's x, the icon floats 10 cm above the left hand.
class IconAboveLeftHand final : public Verrin::Gestures::IVariable<Verrin::Common::Position> {
public:
    const Verrin::Common::Position& GetValue(const UserFrame& frame) override {
        // GetValue returns a reference, so the computed position needs a member to live in; the
        // next call overwrites it.
        _value = Vector3(frame.LocalLeft.Position) + Vector3(0, 0.1f, 0);
        return _value;
    }

private:
    Verrin::Common::Position _value;
};

struct MenuOutputsNode final : Verrin::Gestures::BehaviorGraphNode {
    Verrin::Gestures::VariablePtr<float> PinchDistance;
    Verrin::Gestures::VariablePtr<Verrin::Common::Position> IconPosition;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        // These port names are the ones Connect uses in MenuPoseGraph, so they have to match.
        p.Output("PinchDistance", &MenuOutputsNode::PinchDistance).Output("IconPosition", &MenuOutputsNode::IconPosition);
    }
    void Process() override {
        // Process hands out variables, not values: the lambda runs later, against the frame being
        // judged. It can return a reference straight into that frame because nothing is computed.
        PinchDistance = Verrin::Gestures::Variable::Create(
            [](const UserFrame& frame) -> const float& { return frame.LocalLeft.Position.x; });
        IconPosition = std::make_shared<IconAboveLeftHand>();
    }
};

// Counted at namespace scope, since the listener is a plain function; each SetUp clears it.
int g_toggles = 0;
void OnToggle(Verrin::Menu::ToggleMenuEvent&) { ++g_toggles; }

// The left hand above 1 m is the menu pose; the graph writes its two outputs into its parameters.
Verrin::Gestures::BehaviorGraph* MenuPoseGraph(bool withIcon = true) {
    using Engine::Graphs::ParameterAccessor;
    Verrin::Gestures::BehaviorGraphAsset* graph = GestureTest::HandAboveGraphAsset(1.0f);
    // Node types are registered for the whole process while each test builds a new graph, so only
    // the first one registers it.
    if (Engine::Graphs::NodeTypes::Get<MenuOutputsNode>() == nullptr)
        Engine::Graphs::NodeTypes::Register<MenuOutputsNode>("SnippetsTest.MenuOutputs");
    auto& outputs = graph->AddNode<MenuOutputsNode>();
    // The starting value of 1 is well above the pinch limits, so a graph that has not run yet does
    // not read as a pinch.
    auto pinch = std::make_shared<Verrin::Gestures::FloatVariableParameter>(1.0f);
    // The gesture is handed only the graph asset, so the parameter has to carry the name it looks
    // for.
    pinch->name = HandTrackingMenuGesture::PinchDistanceName;
    graph->AddParameter(pinch);
    graph->Connect(outputs, "PinchDistance", GestureTest::AddParameterNode(*graph, *pinch, ParameterAccessor::Set), "input");
    // Leaving out the icon gives a graph that still has its pose and pinch distance, for the test
    // of the missing variable.
    if (withIcon) {
        auto icon = std::make_shared<Verrin::Gestures::PositionVariableParameter>();
        icon->name = HandTrackingMenuGesture::IconPositionName;
        graph->AddParameter(icon);
        // The output is built from the hand's local position, so the parameter has to be in local
        // space too.
        icon->Settings()->Space = Verrin::Gestures::Space::Local;
        graph->Connect(outputs, "IconPosition", GestureTest::AddParameterNode(*graph, *icon, ParameterAccessor::Set), "input");
    }
    // Enabled only once all nodes and connections are in place.
    graph->Enable();
    auto* asset = new Verrin::Gestures::BehaviorGraph("Menu Pose");
    asset->SetGraphAsset(graph);
    return asset;
}

class MenuGestureTest : public SnippetScene {
protected:
    void SetUp() override {
        SnippetScene::SetUp();
        // The user is loaded before any gesture is made, so the head is there when the gesture
        // turns the icon.
        LoadUser();
        g_toggles = 0;
        EntityEvents::SubscribeTo<Verrin::Menu::ToggleMenuEvent>(
            Engine::Delegate<void(Verrin::Menu::ToggleMenuEvent&)>::From(&OnToggle));
        // Real but empty entities, so a test can add and remove a grab on the left hand.
        userEntities->User = Entity::CreateEmpty();
        userEntities->LeftHand = Entity::CreateEmpty();
        userEntities->RightHand = Entity::CreateEmpty();
        // Both renderers are children of the user root, so their local positions are in the same
        // space as the graph's icon position.
        background = Engine::SceneObject::Create("Menu Icon Background", &root->transform())
                         ->AddComponent<Engine::SpriteRenderer>();
        icon = Engine::SceneObject::Create("Menu Icon", &root->transform())->AddComponent<Engine::SpriteRenderer>();
        fill = new Engine::Material("Fill");
        icon->SetSharedMaterial(fill);
        // Hidden until the pose shows them, as the scene has them.
        background->SetEnabled(false);
        icon->SetEnabled(false);
        // At 0.5 m the hand is below the 1 m the pose needs, so each test starts out of the pose.
        history->frame.LocalLeft.Position = Verrin::Common::Position(0.1f, 0.5f, 0.4f);
        Pinch(0.1f);
    }
    void TearDown() override {
        EntityEvents::ClearListeners<Verrin::Menu::ToggleMenuEvent>();
        SnippetScene::TearDown();
    }

    void MakeGesture(bool withIcon = true) {
        asset = MenuPoseGraph(withIcon);
        Engine::SceneObject* object = Inactive("Menu Gesture");
        gesture = object->AddComponent<HandTrackingMenuGesture>();
        gesture->SetBehaviorGraph(asset);
        // A pinch begins below 0.02 and ends above 0.04; between the two it keeps its state.
        gesture->SetPinchDistanceThreshold({0.02f, 0.04f});
        gesture->SetMenuIconRenderer(icon);
        gesture->SetMenuIconBackgroundRenderer(background);
        gesture->SetUserHistory(history);
        gesture->SetUserInfo(user);
        gesture->SetUserEntities(userEntities);
        // Activation comes last, since the gesture reads its graph and services when it wakes.
        object->SetActive(true);
    }
    // 1.5 m and 0.5 m lie on either side of the graph's 1 m limit.
    void Pose(bool inPose) { history->frame.LocalLeft.Position.y = inPose ? 1.5f : 0.5f; }
    // The same x is also the hand's sideways position, so a change of pinch shifts the icon as
    // well.
    void Pinch(float distance) { history->frame.LocalLeft.Position.x = distance; }
    // Read from the icon's own material and not from `fill`, the shared one it was given.
    float FillAmount() const { return icon->material()->GetFloat(HandTrackingMenuGesture::FillAmountNameID()); }

    std::shared_ptr<GestureTest::ScriptedUserHistory> history = std::make_shared<GestureTest::ScriptedUserHistory>();
    std::shared_ptr<Verrin::Entities::UserEntities> userEntities = std::make_shared<Verrin::Entities::UserEntities>();
    Verrin::Gestures::BehaviorGraph* asset = nullptr;
    Engine::SpriteRenderer* background = nullptr;
    Engine::SpriteRenderer* icon = nullptr;
    Engine::Material* fill = nullptr;
    HandTrackingMenuGesture* gesture = nullptr;
};

TEST_F(MenuGestureTest, PoseAndPinchHeldForTheDurationToggleTheMenuOnceUntilThePinchIsReleased) {
    MakeGesture();
    Frames(1);
    EXPECT_FALSE(gesture->IsInPose());

    Pose(true);
    Frames(1);
    EXPECT_TRUE(gesture->IsInPose());
    EXPECT_TRUE(background->enabled());
    // The pose alone shows the background; the icon itself waits for a pinch.
    EXPECT_FALSE(icon->enabled());
    // Beside the hand, facing away from the head.
    const Vector3 iconPosition = icon->transform().localPosition();
    // The hand at (0.1, 1.5, 0.4) plus the graph's 0.1 m upwards.
    EXPECT_EQ(iconPosition, Vector3(0.1f, 1.6f, 0.4f));
    // The head is at (0, 1.6, 0) under the same root, so the expected forward is (0.1, 0, 0.4)
    // normalized, pointing from the head through the icon.
    EXPECT_EQ(icon->transform().localRotation() * Vector3::forward(), (iconPosition - Vector3(0, 1.6f, 0)).normalized());

    Pinch(0.01f);
    Frames(1);
    EXPECT_TRUE(gesture->GestureIsActive());
    EXPECT_TRUE(icon->enabled());
    // With the frame before, 45 pinched frames or 0.9 s, just short of the hold time.
    Frames(44);
    EXPECT_EQ(g_toggles, 0);
    // The 44 frames after the first make 0.88 s of filling; the tolerance allows for one frame of
    // 0.02 either way.
    EXPECT_NEAR(FillAmount(), 0.88f, 0.03f);

    // Now 55 pinched frames, 1.1 s, which is past the hold time. The toggle ends both the pose and
    // the pinch gesture and hides the icons.
    Frames(10);
    EXPECT_EQ(g_toggles, 1);
    EXPECT_FALSE(gesture->GestureIsActive());
    EXPECT_FALSE(gesture->IsInPose());
    EXPECT_FALSE(icon->enabled());
    EXPECT_FALSE(background->enabled());

    // Still pinching in pose: nothing more.
    Frames(100);
    EXPECT_EQ(g_toggles, 1);
    EXPECT_FALSE(background->enabled());

    // A release re-arms it; the pose counts again from the next frame.
    Pinch(0.1f);
    // One frame to notice the release and one for the pose to count again.
    Frames(2);
    EXPECT_TRUE(gesture->IsInPose());
    Pinch(0.01f);
    Frames(55);
    EXPECT_EQ(g_toggles, 2);
}

TEST_F(MenuGestureTest, APinchHoldsBetweenTheTwoLimits) {
    MakeGesture();
    Pose(true);
    Frames(1);
    Pinch(0.01f);
    Frames(1);
    EXPECT_TRUE(gesture->IsPinching());
    // 0.03 is above the starting limit but below the ending one, so the pinch goes on.
    Pinch(0.03f);
    Frames(1);
    EXPECT_TRUE(gesture->IsPinching());
    EXPECT_TRUE(gesture->GestureIsActive());
    Pinch(0.05f);
    Frames(1);
    EXPECT_FALSE(gesture->IsPinching());
    EXPECT_FALSE(gesture->GestureIsActive());
    EXPECT_FALSE(icon->enabled());
    // The same 0.03 now comes from an open hand and does not start a pinch, as that takes less
    // than 0.02.
    Pinch(0.03f);
    Frames(1);
    EXPECT_FALSE(gesture->IsPinching());
}

TEST_F(MenuGestureTest, ThePoseIsIgnoredForHalfASecondAfterTheLeftHandLetsGo) {
    MakeGesture();
    // The hand is in the pose while it holds something, and the grab alone has to keep the gesture
    // out.
    userEntities->LeftHand.Add(IsGrabbingComponent(Entity::CreateEmpty()));
    Pose(true);
    Frames(5);
    EXPECT_FALSE(gesture->IsInPose());

    userEntities->LeftHand.Remove<IsGrabbingComponent>();
    Frames(20); // 0.4 s
    EXPECT_FALSE(gesture->IsInPose());
    // 0.6 s after the release, past the half second; the check before it was at 0.4 s.
    Frames(10);
    EXPECT_TRUE(gesture->IsInPose());
}

TEST_F(MenuGestureTest, LeavingThePoseHidesTheIconsUnlessAPinchIsFillingThem) {
    MakeGesture();
    Pose(true);
    Frames(1);
    // No pinch is under way here, so leaving the pose hides the background on the next frame.
    Pose(false);
    Frames(1);
    EXPECT_FALSE(gesture->IsInPose());
    EXPECT_FALSE(background->enabled());

    Pose(true);
    Frames(1);
    Pinch(0.01f);
    Frames(20);
    // The pose ends after 0.4 s of pinching, but the fill keeps running: 20 and 35 frames make 1.1
    // s, enough for the toggle.
    Pose(false);
    Frames(35);
    EXPECT_EQ(g_toggles, 1);
}

TEST_F(MenuGestureTest, AGraphWithoutTheIconVariableIsReportedAndNeverFires) {
    // Has to exist before MakeGesture, because the error is logged while the gesture wakes.
    Engine::LogCapture log;
    MakeGesture(/*withIcon=*/false);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Icon Position"));
    Pose(true);
    Pinch(0.01f);
    // 1.2 s of pose and pinch, which would toggle the menu with a complete graph.
    Frames(60);
    EXPECT_FALSE(gesture->IsInPose());
    EXPECT_EQ(g_toggles, 0);
}

} // namespace

} // namespace HandTrackingMenuGestureTests
