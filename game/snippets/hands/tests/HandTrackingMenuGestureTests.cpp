#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/graphs/GraphAsset.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/menu/ToggleMenuEvent.h"
#include "game/snippets/hands/HandTrackingMenuGesture.h"
#include "game/snippets/hands/tests/HandSnippetsTestSupport.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/EntityComponentExtensions.h"
#include "packages/entities/core/EntityEvents.h"
#include "packages/gestures/testing/GestureTestSupport.h"

namespace {

using namespace SnippetsTest;
using Snippets::HandTrackingMenuGesture;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Gestures::UserFrame;

// The pose graph's outputs, computed from the newest frame: the pinch distance is the left hand's x,
// the icon floats 10 cm above the left hand.
class PinchDistanceParameter final : public Engine::Graphs::ExposedParameterOf<float>, public Verrin::Gestures::IVariable<float> {
public:
    using ExposedParameterOf<float>::GetValue;
    const float& GetValue(const UserFrame& frame) override {
        _value = frame.LocalLeft.Position.x;
        return _value;
    }

private:
    float _value = 0.0f;
};

class IconPositionParameter final : public Engine::Graphs::ExposedParameterOf<float>,
                                    public Verrin::Gestures::IVariable<Verrin::Common::Position> {
public:
    using ExposedParameterOf<float>::GetValue;
    const Verrin::Common::Position& GetValue(const UserFrame& frame) override {
        _value = Vector3(frame.LocalLeft.Position) + Vector3(0, 0.1f, 0);
        return _value;
    }

private:
    Verrin::Common::Position _value;
};

int g_toggles = 0;
void OnToggle(Verrin::Menu::ToggleMenuEvent&) { ++g_toggles; }

// The left hand above 1 m is the menu pose.
Engine::Graphs::GraphAsset* MenuPoseGraph(bool withIcon = true) {
    GestureTest::RegisterTestTypes();
    if (!Engine::Graphs::ParameterTypes::IsRegistered<PinchDistanceParameter>())
        Engine::Graphs::ParameterTypes::Register<PinchDistanceParameter>("SnippetsTest.PinchDistanceParameter");
    if (!Engine::Graphs::ParameterTypes::IsRegistered<IconPositionParameter>())
        Engine::Graphs::ParameterTypes::Register<IconPositionParameter>("SnippetsTest.IconPositionParameter");
    auto* graph = new Engine::Graphs::GraphAsset();
    auto& node = graph->AddNode<GestureTest::HandAboveNode>();
    node.height = 1.0f;
    auto stack = std::make_unique<Verrin::Gestures::ConditionsStack>(Engine::Vector2{}, "Conditions");
    stack->nodeGUIDs.push_back(node.GUID());
    graph->AddStackNode(std::move(stack));
    auto hand = std::make_unique<GestureTest::HandParameter>(Verrin::Common::Hand::Left);
    hand->name = "Hand";
    graph->AddParameter(std::move(hand));
    auto pinch = std::make_unique<PinchDistanceParameter>();
    pinch->name = "Pinch Distance";
    graph->AddParameter(std::move(pinch));
    if (withIcon) {
        auto icon = std::make_unique<IconPositionParameter>();
        icon->name = "Icon Position";
        graph->AddParameter(std::move(icon));
    }
    graph->Enable();
    return graph;
}

class MenuGestureTest : public SnippetScene {
protected:
    void SetUp() override {
        SnippetScene::SetUp();
        LoadUser();
        g_toggles = 0;
        EntityEvents::SubscribeTo<Verrin::Menu::ToggleMenuEvent>(
            Engine::Delegate<void(Verrin::Menu::ToggleMenuEvent&)>::From(&OnToggle));
        userEntities->User = Entity::CreateEmpty();
        userEntities->LeftHand = Entity::CreateEmpty();
        userEntities->RightHand = Entity::CreateEmpty();
        background = Engine::SceneObject::Create("Menu Icon Background", &root->transform())
                         ->AddComponent<Engine::SpriteRenderer>();
        icon = Engine::SceneObject::Create("Menu Icon", &root->transform())->AddComponent<Engine::SpriteRenderer>();
        fill = new Engine::Material("Fill");
        icon->SetSharedMaterial(fill);
        // Hidden until the pose shows them, as the scene has them.
        background->SetEnabled(false);
        icon->SetEnabled(false);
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
        gesture->SetBehaviorGraph(std::make_shared<Verrin::Gestures::BehaviorGraph>(asset));
        gesture->SetPinchDistanceThreshold({0.02f, 0.04f});
        gesture->SetMenuIconRenderer(icon);
        gesture->SetMenuIconBackgroundRenderer(background);
        gesture->SetUserHistory(history);
        gesture->SetUserInfo(user);
        gesture->SetUserEntities(userEntities);
        object->SetActive(true);
    }
    void Pose(bool inPose) { history->frame.LocalLeft.Position.y = inPose ? 1.5f : 0.5f; }
    void Pinch(float distance) { history->frame.LocalLeft.Position.x = distance; }
    float FillAmount() const { return icon->material()->GetFloat(HandTrackingMenuGesture::FillAmountNameID()); }

    std::shared_ptr<GestureTest::ScriptedUserHistory> history = std::make_shared<GestureTest::ScriptedUserHistory>();
    std::shared_ptr<Verrin::Entities::UserEntities> userEntities = std::make_shared<Verrin::Entities::UserEntities>();
    Engine::Graphs::GraphAsset* asset = nullptr;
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
    EXPECT_FALSE(icon->enabled());
    // Beside the hand, facing away from the head.
    const Vector3 iconPosition = icon->transform().localPosition();
    EXPECT_EQ(iconPosition, Vector3(0.1f, 1.6f, 0.4f));
    EXPECT_EQ(icon->transform().localRotation() * Vector3::forward(), (iconPosition - Vector3(0, 1.6f, 0)).normalized());

    Pinch(0.01f);
    Frames(1);
    EXPECT_TRUE(gesture->GestureIsActive());
    EXPECT_TRUE(icon->enabled());
    Frames(44);
    EXPECT_EQ(g_toggles, 0);
    EXPECT_NEAR(FillAmount(), 0.88f, 0.03f);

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
    Pinch(0.03f);
    Frames(1);
    EXPECT_TRUE(gesture->IsPinching());
    EXPECT_TRUE(gesture->GestureIsActive());
    Pinch(0.05f);
    Frames(1);
    EXPECT_FALSE(gesture->IsPinching());
    EXPECT_FALSE(gesture->GestureIsActive());
    EXPECT_FALSE(icon->enabled());
    Pinch(0.03f);
    Frames(1);
    EXPECT_FALSE(gesture->IsPinching());
}

TEST_F(MenuGestureTest, ThePoseIsIgnoredForHalfASecondAfterTheLeftHandLetsGo) {
    MakeGesture();
    userEntities->LeftHand.Add(IsGrabbingComponent(Entity::CreateEmpty()));
    Pose(true);
    Frames(5);
    EXPECT_FALSE(gesture->IsInPose());

    userEntities->LeftHand.Remove<IsGrabbingComponent>();
    Frames(20); // 0.4 s
    EXPECT_FALSE(gesture->IsInPose());
    Frames(10);
    EXPECT_TRUE(gesture->IsInPose());
}

TEST_F(MenuGestureTest, LeavingThePoseHidesTheIconsUnlessAPinchIsFillingThem) {
    MakeGesture();
    Pose(true);
    Frames(1);
    Pose(false);
    Frames(1);
    EXPECT_FALSE(gesture->IsInPose());
    EXPECT_FALSE(background->enabled());

    Pose(true);
    Frames(1);
    Pinch(0.01f);
    Frames(20);
    Pose(false);
    Frames(35);
    EXPECT_EQ(g_toggles, 1);
}

TEST_F(MenuGestureTest, AGraphWithoutTheIconVariableIsReportedAndNeverFires) {
    Engine::LogCapture log;
    MakeGesture(/*withIcon=*/false);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Icon Position"));
    Pose(true);
    Pinch(0.01f);
    Frames(60);
    EXPECT_FALSE(gesture->IsInPose());
    EXPECT_EQ(g_toggles, 0);
}

} // namespace
