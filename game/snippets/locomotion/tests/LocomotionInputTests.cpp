/*
 * Feeds scripted input to the locomotion snippets and checks what they do through recording
 * doubles. LocomotionInputTest builds a loaded user, a container and the bound doubles; a test
 * then wakes a component that already has its services, changes a double and reads the recorded
 * calls or flags. SnapRotationTest adds hands, a scripted user history and a gesture graph whose
 * outputs come from two function-level statics. Button, enable and entity changes are checked
 * straight after they are made, while poses, gestures and timers need Frames to run first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/graphs/GraphAsset.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/components/DisableUserInputComponent.h"
#include "game/snippets/locomotion/DisableSnapRotation.h"
#include "game/snippets/locomotion/DisableUserInputLocomotionHandler.h"
#include "game/snippets/locomotion/HandTrackingSnapRotation.h"
#include "game/snippets/locomotion/LocomotionInputHandler.h"
#include "game/user/UserEntity.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/nodes/BehaviorGraphNode.h"
#include "packages/gestures/parameters/DirectionVariableParameter.h"
#include "packages/gestures/parameters/FloatVariableParameter.h"
#include "packages/gestures/parameters/ParameterSpace.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/locomotion/ILocomotion.h"
#include "packages/locomotion/IPlaySpaceRotation.h"
#include "packages/scene/user/UserInfo.h"

namespace LocomotionInputTests {

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::HandTrackingLevel;
using Verrin::Input::InputSource;

// The position is held by value, so an entry keeps where the pose stood at the moment of the call
// even when the transform it came from moves afterwards.
struct Call {
    std::string kind;
    Vector3 position;
    InputSource source;
};

// It is a scene component as well as a mode because the container gets no binding for ILocomotion:
// the handler has to meet it on its own object.
class RecordingLocomotion final : public Engine::SceneComponent, public Verrin::Locomotion::ILocomotion {
public:
    float RunSpeedMultiplier() const override { return 0.0f; }
    void SetRunSpeedMultiplier(float) override {}
    float GlobalSpeedMultiplier() const override { return 1.0f; }
    void SetGlobalSpeedMultiplier(float) override {}
    bool IsContinuous() const override { return false; }
    void Reset() override {}
    void StartLocomoting(Verrin::Common::ITransform& c, InputSource s) override { calls.push_back({"Start", c.position(), s}); }
    void StopLocomoting(Verrin::Common::ITransform& c, InputSource s) override { calls.push_back({"Stop", c.position(), s}); }
    std::vector<Call> calls;
};

// Rotate records the angle whatever `enabled` says, so an empty list means that the component
// under test did not ask for a turn, not that this double swallowed one.
class RecordingRotation final : public Verrin::Locomotion::IPlaySpaceRotation {
public:
    bool IsEnabled() const override { return enabled; }
    void SetIsEnabled(bool value) override { enabled = value; }
    bool IsRotating() const override { return false; }
    void ResetRotation() override {}
    void RotateRight() override {}
    void RotateLeft() override {}
    void Rotate(float angle) override { angles.push_back(angle); }
    bool enabled = true;
    std::vector<float> angles;
};

class ScriptedTeleportPose final : public Verrin::Input::Base_InputAction_Pose {
public:
    Verrin::Common::PoseData GetState(InputSource source) const override {
        // Any source but LeftHand yields the right pose. Both positions are relative to the rig,
        // and tests rewrite the fields between frames to move a controller.
        return {source == InputSource::LeftHand ? left : right, Engine::Quaternion::identity(), {}, {}, false};
    }
    bool IsTracked(InputSource) const override { return true; }
    InputSource LastSource() const override { return InputSource::None; }
    Vector3 left{-0.2f, 1.0f, 0.3f};
    Vector3 right{0.2f, 1.0f, 0.3f};
};

// A loaded user whose root stands at (2, 0, 0), on a manual clock, with the services of one context.
class LocomotionInputTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = SceneObject::Create("User Root");
        // The root stands away from the origin so that a pose relative to the rig and a world pose
        // cannot be confused: the x of every controller pose must come out shifted by 2.
        root->transform().SetPosition({2, 0, 0});
        head = SceneObject::Create("Head", &root->transform());
        head->transform().SetLocalPosition({0, 1.6f, 0});
        left = SceneObject::Create("Left", &root->transform());
        right = SceneObject::Create("Right", &root->transform());
        user->SetRootTransform(&root->transform());
        using UserInfo = Verrin::Scene::User::UserInfo;
        // One transform per hand stands in for all four that UserHand takes, since these tests
        // need the hands to exist but do not tell those points apart.
        Engine::Transform& l = left->transform();
        Engine::Transform& r = right->transform();
        user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *head, nullptr),
                            std::make_unique<UserInfo::UserHand>(*user, InputSource::LeftHand, *left, l, l, l, l, nullptr),
                            std::make_unique<UserInfo::UserHand>(*user, InputSource::RightHand, *right, r, r, r, r, nullptr));
        container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(user);
        // The button and the pose are bound under their action ids, so the handler receives them
        // only if it asks for those same ids.
        container->Bind<Verrin::Input::IInputAction_Boolean>().WithId(Verrin::Input::InputActionIds::Teleport).FromInstance(teleport);
        container->Bind<Verrin::Input::IInputAction_Pose>().WithId(Verrin::Input::InputActionIds::TeleportPose).FromInstance(pose);
        container->Bind<Verrin::Locomotion::IPlaySpaceRotation>().FromInstance(rotation);
    }
    // An inactive object with T, injected from the context, then woken.
    template <class T>
    T* Injected(SceneObject* object) {
        // Switching the object off first puts the injection between adding the component and
        // waking it, so its enable step already finds the services it subscribes to or switches.
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        container->Inject(*component);
        object->SetActive(true);
        return component;
    }

    // These are the same instances the container hands out, so a test can steer a component after
    // injection simply by changing them here.
    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    std::shared_ptr<InputTest::TestBoolean> teleport = std::make_shared<InputTest::TestBoolean>();
    std::shared_ptr<ScriptedTeleportPose> pose = std::make_shared<ScriptedTeleportPose>();
    std::shared_ptr<RecordingRotation> rotation = std::make_shared<RecordingRotation>();
    std::shared_ptr<Engine::DI::DiContainer> container;
    SceneObject* root = nullptr;
    SceneObject* head = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
};

TEST_F(LocomotionInputTest, TheTeleportButtonStartsAndStopsTheModeWithThatHandsPoseOnTheRig) {
    SceneObject* telepath = SceneObject::Create("Telepath");
    telepath->SetActive(false);
    // The mode goes onto the sleeping object before the handler does, so it is already there when
    // Injected wakes them both.
    auto* mode = telepath->AddComponent<RecordingLocomotion>();
    auto* handler = Injected<Snippets::LocomotionInputHandler>(telepath);

    teleport->Set(InputSource::LeftHand, true);
    ASSERT_EQ(mode->calls.size(), 1u);
    EXPECT_EQ(mode->calls[0].kind, "Start");
    EXPECT_EQ(mode->calls[0].source, InputSource::LeftHand);
    // The rig is at x = 2 and the left pose at x = -0.2, hence 1.8; y and z pass through unchanged
    // because the rig stands at 0 on both.
    EXPECT_EQ(mode->calls[0].position, Vector3(1.8f, 1.0f, 0.3f)) << "the left pose, relative to the rig";
    EXPECT_TRUE(handler->IsLocomotionActive());

    // Held: the pose follows the controller each frame; the rig moves too.
    pose->left = {-0.5f, 1.2f, 0.0f};
    root->transform().SetPosition({3, 0, 0});
    // Both the rig and the pose have changed since the press, so the stop position below is right
    // only if neither was frozen when locomotion started.
    Frames(2);
    teleport->Set(InputSource::LeftHand, false);
    ASSERT_EQ(mode->calls.size(), 2u);
    EXPECT_EQ(mode->calls[1].kind, "Stop");
    // The rig is now at x = 3 and the pose at x = -0.5, which gives 2.5; the values from the press
    // would have given 1.8.
    EXPECT_EQ(mode->calls[1].position, Vector3(2.5f, 1.2f, 0.0f));
    EXPECT_FALSE(handler->IsLocomotionActive());

    // The right hand (any source but the left) uses the right pose; switched off, the button is not heard.
    teleport->Set(InputSource::RightHand, true);
    ASSERT_EQ(mode->calls.size(), 3u);
    // The rig is still at x = 3 and the right pose at x = 0.2, hence 3.2. The earlier change to
    // the left pose must not show here.
    EXPECT_EQ(mode->calls[2].position, Vector3(3.2f, 1.0f, 0.3f));
    EXPECT_EQ(mode->calls[2].source, InputSource::RightHand);
    teleport->Set(InputSource::RightHand, false);
    handler->SetEnabled(false);
    teleport->Set(InputSource::RightHand, true);
    // The four calls are start and stop for the left hand, then start and stop for the right. The
    // press made after disabling would have been the fifth.
    EXPECT_EQ(mode->calls.size(), 4u);
}

TEST_F(LocomotionInputTest, SnapTurningIsOffWhileTheSwitchIsEnabled) {
    auto* off = Injected<Snippets::DisableSnapRotation>(SceneObject::Create("Cinematic"));
    // The double starts out enabled, so false here can only come from the component waking up. The
    // two toggles below show that it follows each later change too.
    EXPECT_FALSE(rotation->enabled);
    off->SetEnabled(false);
    EXPECT_TRUE(rotation->enabled);
    off->SetEnabled(true);
    EXPECT_FALSE(rotation->enabled);
}

TEST_F(LocomotionInputTest, LocomotionIsOffWhileTheUsersInputIsDisabled) {
    const Entity userEntity = Entity::CreateEmpty();
    // The binding has to exist before the Inject call below, which is where the handler gets the
    // entity it watches.
    container->Bind<Verrin::WildWeave::Entities::UserEntity>().FromInstance(Verrin::WildWeave::Entities::UserEntity(userEntity));
    SceneObject* locomotion = SceneObject::Create("Locomotion");
    SceneObject* switchObject = SceneObject::Create("Locomotion Switch");
    switchObject->SetActive(false);
    auto* handler = switchObject->AddComponent<Snippets::DisableUserInputLocomotionHandler>();
    // The steps of Injected are written out here because this field must be set before the object
    // wakes. The target is a separate object, so switching locomotion off does not put the handler
    // itself to sleep.
    handler->_locomotion = locomotion;
    container->Inject(*handler);
    switchObject->SetActive(true);

    userEntity.Add<::WildWeave::DisableUserInputComponent>();
    // No frame runs between adding the component and this check, so the handler has to react to
    // the change itself and not poll for it in an update.
    EXPECT_FALSE(locomotion->activeSelf());
    userEntity.Remove<::WildWeave::DisableUserInputComponent>();
    EXPECT_TRUE(locomotion->activeSelf());

    // Disabled before it listened: off as soon as it is enabled; not listening once disabled.
    handler->SetEnabled(false);
    userEntity.Add<::WildWeave::DisableUserInputComponent>();
    // The component was added while the handler was not listening, so locomotion stays on.
    // Enabling it next must look at the entity's present state, as no further change will arrive
    // to tell it.
    EXPECT_TRUE(locomotion->activeSelf());
    handler->SetEnabled(true);
    EXPECT_FALSE(locomotion->activeSelf());
}

// The swipe graph's outputs, scripted: a swipe direction and a pinch distance for both hands.
Vector3& SwipeDirection() {
    // A static, because the node's lambdas capture nothing and still have to read what a test
    // writes. It outlives each test, so SnapRotationTest::SetUp sets it back.
    static Vector3 direction{1, 0, 0};
    return direction;
}
float& PinchDistance() {
    static float distance = 0.0f;
    return distance;
}

// Process only installs two variables; the scripted values are read when a variable is evaluated.
// A test can therefore change the swipe or the pinch between frames without touching the graph.
struct SwipeOutputsNode final : Verrin::Gestures::BehaviorGraphNode {
    Verrin::Gestures::VariablePtr<Verrin::Common::Direction> Direction;
    Verrin::Gestures::VariablePtr<float> Pinch;
    static void DeclarePorts(Engine::Graphs::PortTable& p) {
        p.Output("Direction", &SwipeOutputsNode::Direction).Output("Pinch", &SwipeOutputsNode::Pinch);
    }
    void Process() override {
        Direction = Verrin::Gestures::Variable::Create([](const Verrin::Gestures::UserFrame&) -> const Verrin::Common::Direction& {
            // The lambda returns a reference, so the converted direction needs storage that
            // outlives the call. It is refilled on each evaluation and must not be kept as a
            // snapshot.
            static Verrin::Common::Direction value;
            value = Verrin::Common::Direction(SwipeDirection());
            return value;
        });
        // No local copy is needed here, as PinchDistance already returns a reference to a static.
        Pinch = Verrin::Gestures::Variable::Create([](const Verrin::Gestures::UserFrame&) -> const float& { return PinchDistance(); });
    }
};

// The hand named by the graph's "Hand" above 1 m is the swipe; the outputs go into the two variables.
Verrin::Gestures::BehaviorGraph* SwipeGraph() {
    using Engine::Graphs::ParameterAccessor;
    // The asset comes with the "hand above 1 m" gesture in place; the rest of the function adds
    // the two outputs that the snap component reads by name.
    Verrin::Gestures::BehaviorGraphAsset* graph = GestureTest::HandAboveGraphAsset(1.0f);
    if (Engine::Graphs::NodeTypes::Get<SwipeOutputsNode>() == nullptr)
        Engine::Graphs::NodeTypes::Register<SwipeOutputsNode>("LocomotionTest.SwipeOutputs");
    // The node type must be registered before it is added. Each test builds a new graph in SetUp,
    // so the lookup above keeps later ones from registering the type again.
    auto& outputs = graph->AddNode<SwipeOutputsNode>();
    auto direction = std::make_shared<Verrin::Gestures::DirectionVariableParameter>();
    // Both variable names come from the component's own constants, so renaming one there cannot
    // silently break the link between this graph and the component.
    direction->name = Snippets::HandTrackingSnapRotation::SwipeDirectionName;
    graph->AddParameter(direction);
    direction->Settings()->Space = Verrin::Gestures::Space::Local;
    graph->Connect(outputs, "Direction", GestureTest::AddParameterNode(*graph, *direction, ParameterAccessor::Set), "input");
    auto pinch = std::make_shared<Verrin::Gestures::FloatVariableParameter>(1.0f);
    pinch->name = Snippets::HandTrackingSnapRotation::PinchDistanceName;
    graph->AddParameter(pinch);
    graph->Connect(outputs, "Pinch", GestureTest::AddParameterNode(*graph, *pinch, ParameterAccessor::Set), "input");
    // Enabled only once the nodes, parameters and connections are all in place.
    graph->Enable();
    auto* asset = new Verrin::Gestures::BehaviorGraph("Swipe");
    asset->SetGraphAsset(graph);
    return asset;
}

class SnapRotationTest : public LocomotionInputTest {
public:
    void SetUp() override {
        LocomotionInputTest::SetUp();
        // The statics still hold whatever the previous test left in them. Every test has to start
        // with a swipe to the right and a closed pinch.
        SwipeDirection() = {1, 0, 0};
        PinchDistance() = 0.0f;
        entities->LeftHand = Entity::CreateEmpty();
        entities->RightHand = Entity::CreateEmpty();
        tracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::High);
        tracking->SetLevel(InputSource::RightHand, HandTrackingLevel::High);
        // Both hands start at 0.5 m, below the graph's 1 m threshold, so no gesture is under way
        // when the component wakes.
        history->frame.LocalLeft.Position.y = 0.5f;
        history->frame.LocalRight.Position.y = 0.5f;
        SceneObject* object = SceneObject::Create("Snap Rotation");
        object->SetActive(false);
        snap = object->AddComponent<Snippets::HandTrackingSnapRotation>();
        snap->_behaviorGraph = SwipeGraph();
        // The graph and the services are set while the object is inactive, so the component wakes
        // with everything it needs.
        snap->SetServices(user, entities, history, rotation, tracking);
        object->SetActive(true);
    }
    // The right hand swipes (raised into the gesture) for a frame, then drops again.
    void SwipeRight(float frames = 1) {
        // 1.5 m is above the 1 m threshold and 0.5 m below it. The hand drops after the last frame
        // has run, so the component first sees the end of the swipe in the next frame a test runs.
        history->SetHandHeight(Verrin::Common::Hand::Right, 1.5f);
        Frames(static_cast<int>(frames));
        history->SetHandHeight(Verrin::Common::Hand::Right, 0.5f);
    }

    std::shared_ptr<Verrin::Entities::UserEntities> entities = std::make_shared<Verrin::Entities::UserEntities>();
    std::shared_ptr<GestureTest::ScriptedUserHistory> history = std::make_shared<GestureTest::ScriptedUserHistory>();
    std::shared_ptr<Verrin::Input::Tests::ScriptedHandTracking> tracking = std::make_shared<Verrin::Input::Tests::ScriptedHandTracking>();
    Snippets::HandTrackingSnapRotation* snap = nullptr;
};

TEST_F(SnapRotationTest, ASidewaysSwipeTurnsAgainstItsSideAndTheHandMustOpenBeforeTheNext) {
    SwipeRight();
    // A swipe along (1, 0, 0) gives one turn of -60, and comparing the whole list also proves that
    // it came exactly once.
    ASSERT_EQ(rotation->angles, std::vector<float>{-60.0f}) << "toward the head's right: -60";
    EXPECT_TRUE(snap->HasPerformedGesture(InputSource::RightHand));

    // Still pinched: no second snap, however long.
    Frames(20);
    SwipeRight(3);
    EXPECT_EQ(rotation->angles.size(), 1u);
    // Opened beyond 0.0175, then a swipe to the left.
    PinchDistance() = 0.02f;
    // 0.02 is beyond the 0.0175 opening limit. One frame has to run before the pinch closes again,
    // or the component would never see the open hand.
    Frames(1);
    EXPECT_FALSE(snap->HasPerformedGesture(InputSource::RightHand));
    PinchDistance() = 0.0f;
    SwipeDirection() = {-0.9f, 0.3f, 0.1f};
    SwipeRight();
    // The direction's x of -0.9 outweighs its y of 0.3, so the swipe counts as sideways, and to
    // the left it turns by +60. The first entry is the earlier snap.
    EXPECT_EQ(rotation->angles, (std::vector<float>{-60.0f, 60.0f}));
}

TEST_F(SnapRotationTest, TheCooldownHoldsASecondSnapForAFifthOfASecond) {
    SwipeRight();
    ASSERT_EQ(rotation->angles.size(), 1u);
    // Opened at once and swiping on: nothing within 0.2 s of unscaled time, then the next snap.
    PinchDistance() = 0.03f;
    // The hand stays raised from here on and the pinch stays open at 0.03, so the wait for an open
    // hand is already met and only the cooldown can hold the second snap back.
    history->SetHandHeight(Verrin::Common::Hand::Right, 1.5f);
    Frames(3, 0.05f);
    // Three frames of 0.05 s make 0.15 s, still inside the 0.2 s cooldown.
    EXPECT_EQ(rotation->angles.size(), 1u);
    Frames(2, 0.05f);
    // Five frames make 0.25 s. The count is 2 and not more because the second snap starts a
    // cooldown of its own, which one remaining frame cannot outlast.
    EXPECT_EQ(rotation->angles.size(), 2u) << "once the cooldown has run out";
}

TEST_F(SnapRotationTest, NoSnapWithControllersAfterAGrabOrForAMostlyVerticalSwipe) {
    struct Case {
        const char* name;
        // A plain function pointer is enough as the lambdas capture nothing; they reach the
        // fixture through the argument.
        void (*prepare)(SnapRotationTest&);
    };
    const Case cases[] = {
        {"controllers", [](SnapRotationTest& t) { t.tracking->SetLevel(InputSource::RightHand, HandTrackingLevel::None); }},
        {"mostly vertical", [](SnapRotationTest&) { SwipeDirection() = {0.4f, 0.9f, 0.0f}; }},
        // Last: the time since the grab runs on into the check below.
        {"just let go of something",
         [](SnapRotationTest& t) {
             t.entities->RightHand.Add<Verrin::Entities::Components::Interaction::IsGrabbingComponent>();
             // The grab must last for at least one frame for the component to notice it. The ten
             // frames after the release add only 0.2 s, less than the half second that has to
             // pass.
             Frames(1);
             t.entities->RightHand.Remove<Verrin::Entities::Components::Interaction::IsGrabbingComponent>();
             Frames(10, 0.02f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that an unexpected turn is reported under the case that caused
        // it and does not spill into the next.
        rotation->angles.clear();
        c.prepare(*this);
        SwipeRight(3);
        EXPECT_TRUE(rotation->angles.empty());
        // Undoes what the first two cases changed; otherwise the next case could pass because of
        // the previous one's obstacle.
        tracking->SetLevel(InputSource::RightHand, HandTrackingLevel::High);
        SwipeDirection() = {1, 0, 0};
    }
    // Half a second of real time after the grab the swipe counts again.
    Frames(30, 0.02f);
    // The thirty frames above add 0.6 s, which is past the half second. The pinch has stayed at 0
    // all along, so this snap also shows that the refused swipes did not mark the hand as having
    // performed its gesture.
    SwipeRight();
    EXPECT_EQ(rotation->angles.size(), 1u);
}

} // namespace

} // namespace LocomotionInputTests
