// The headset's input actions in the root install, driven through the scripted headset runtime.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "InstallerTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/installers/platform/InteractionInputInstaller.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/flow/installers/platform/OculusInputInstaller.h"
#include "packages/input-headset/OVR_InputAction_Boolean.h"
#include "packages/input-headset/OVR_InputAction_Vector1.h"
#include "packages/input-headset/OVR_InputAction_Vector2.h"
#include "packages/input/EmptyInputInstaller.h"
#include "packages/input/actions/EmptyInputAction_Boolean.h"
#include "packages/input/actions/EmptyInputAction_Vector1.h"
#include "packages/input/actions/EmptyInputAction_Vector2.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/IInputAction_Vector1.h"
#include "packages/input/actions/IInputAction_Vector2.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/interaction/contracts/InputActions.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace HeadsetInputBindingsTests {

using namespace InstallerTest;
using namespace Verrin::Input;
using Engine::HeadsetButton;
using Engine::HeadsetState;
using Engine::Vector2;
using Verrin::Locomotion::LocomotionName;
using Verrin::WildWeave::MainInstaller;
using Verrin::WildWeave::OculusInputInstaller;

namespace {

// These two hands stand for the physical controllers throughout. Other sources, such as None, Any
// and Head, appear where a test needs a value that is neither hand.
constexpr InputSource L = InputSource::LeftHand;
constexpr InputSource R = InputSource::RightHand;

// A locomotion manager on a scene object, in the mode the test sets.
class ScriptedLocomotion final : public Engine::SceneComponent, public Verrin::Locomotion::ILocomotionManager {
public:
    // The handlers are dropped and the setters do nothing, so a test can steer the bindings
    // through this object by its mode alone.
    void SubscribeSetPositionEvent(const Verrin::Locomotion::SetPositionEventHandler&) override {}
    void UnsubscribeSetPositionEvent(const Verrin::Locomotion::SetPositionEventHandler&) override {}
    float GlobalSpeedMultiplier() const override { return 1.0f; }
    void SetGlobalSpeedMultiplier(float) override {}
    LocomotionName CurrentLocomotionName() const override { return current; }
    // There is no locomotion object behind the name: the tests that use this manager set a mode
    // and nothing else.
    Verrin::Locomotion::ILocomotion* CurrentLocomotion() const override { return nullptr; }
    void SetPosition(Engine::Vector3, Engine::Quaternion) override {}
    void ResetPositionToZero() override {}

    // Telepath leaves both sticks free to turn, so a test that never sets a mode runs with smooth
    // movement off.
    LocomotionName current = LocomotionName::Telepath;
};

// An installer made of a function.
class BindingInstaller final : public Engine::DI::Installer {
public:
    // The function is stored here and called in InstallBindings, so whatever it captures by
    // reference is read at install time, not when the installer is made.
    explicit BindingInstaller(std::function<void(Engine::DI::DiContainer&)> bind) : _bind(std::move(bind)) {}
    void InstallBindings() override { _bind(Container()); }

private:
    std::function<void(Engine::DI::DiContainer&)> _bind;
};

// A stick pushed `magnitude` far at `degrees` clockwise from straight up.
Vector2 StickAt(float degrees, float magnitude) {
    // Measured from up, so sine gives x and cosine gives y: 0 degrees is (0, 1), 90 is (1, 0) and
    // -90 is (-1, 0), each times the magnitude. The angles of the cone tests are therefore offsets
    // from the direction an action listens to.
    const float radians = degrees * 3.14159265f / 180.0f;
    return Vector2(std::sin(radians), std::cos(radians)) * magnitude;
}

// Returned by reference, so tests write the scripted state in place. A written value reaches the
// actions after a frame has latched it, which Step takes care of.
HeadsetState& Feed() { return Engine::HeadsetRuntime::Feed(); }

// Anything other than L gives the right controller, so callers pass L or R only.
Engine::HeadsetControllerState& Controller(InputSource hand) {
    return hand == L ? Feed().leftTouch : Feed().rightTouch;
}

// Replacing the whole state clears buttons, triggers and stick together, and also the connected
// flag, which is why that is set again afterwards. Hand tracking and the node flags are left as
// they were.
void ReleaseControllers() {
    for (InputSource hand : {L, R}) {
        Engine::HeadsetControllerState& c = Controller(hand);
        c = Engine::HeadsetControllerState{};
        c.connected = true;
    }
}

// A test calls Install, writes input into Feed, calls Step and then reads the actions back through
// Held, Axis or Stick, which resolve them from the project container. Settings of the installer go
// into `headset` before Install, because Install hands that object to the root installer. The
// locomotion mode may change afterwards, since the manager is bound as an instance.
class HeadsetBindingsTest : public InstallerFixture {
protected:
    void SetUp() override {
        // The base set-up resets the headset runtime, so the controllers are connected after it;
        // the other way round the reset would undo them.
        InstallerFixture::SetUp();
        Engine::SceneManager::CreateScene("Level");
        ReleaseControllers();
        // The scene object holds the component, and the fixture keeps a plain pointer that is
        // usable while that scene lives.
        locomotion = Engine::SceneObject::Create("Locomotion")->AddComponent<ScriptedLocomotion>();
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
    }
    void TearDown() override {
        // The kernel is disposed before the base class resets the runtimes, so the actions end
        // while the state they were installed over is still there. The check is for tests that
        // never call Install.
        if (project) project->GetKernel().Dispose();
        project.reset();
        InstallerFixture::TearDown();
    }

    // The root install with the headset installer and the interaction aliases in a project context, the
    // locomotion manager and the user bound before them unless `withServices` is false.
    void Install(bool withServices = true) {
        // Tests call Install several times, once for each configuration, so the previous context
        // is closed here in the same way as in TearDown.
        if (project) project->GetKernel().Dispose();
        project.reset(); // one project context at a time
        auto main = std::make_shared<MainInstaller>();
        // Takes whatever `headset` points to now. A test that wants other hands or angles replaces
        // the pointer and sets it up first.
        main->SetVRSpecificInstallers({headset});
        // With no switches the command line holds just the program's name, which SetArguments puts
        // in front.
        SetArguments({});
        MainInstaller::OnInit();
        project = std::make_unique<Engine::DI::ProjectContext>();
        // Both services are bound straight into the container before Initialize. Passing false
        // leaves them out, so a test can see what the actions do when there is no locomotion
        // manager to ask.
        if (withServices) {
            project->Container().Bind<Verrin::Locomotion::ILocomotionManager>().FromInstance(
                static_cast<Verrin::Locomotion::ILocomotionManager*>(locomotion));
            // The container gets the same object the fixture keeps, so a rig loaded into `user`
            // after the install is seen by the actions.
            project->Container().Bind<Verrin::Scene::User::IUserInfo>().FromInstance(user);
        }
        project->AddInstaller(main);
        project->AddInstaller(std::make_shared<Verrin::WildWeave::InteractionInputInstaller>());
        project->Initialize();
    }

    // A frame latches the feed; the project kernel then ticks the actions, as the runtime would.
    void Step() {
        // The order matters: ticking first would let the actions work from the previous frame's
        // input. The context made by Install is ticked by hand here; the test that boots through
        // GameRuntime needs frames alone.
        Frames(1);
        project->GetKernel().Tick();
    }

    // The action is looked up at each call, not kept, so after a second Install the answer comes
    // from the new container.
    bool Held(const char* id, InputSource hand) {
        return project->Container().Resolve<IInputAction_Boolean>(std::string(id))->GetState(hand);
    }
    float Axis(const char* id, InputSource hand) {
        return project->Container().Resolve<IInputAction_Vector1>(std::string(id))->GetState(hand);
    }
    Vector2 Stick(const char* id, InputSource hand) {
        return project->Container().Resolve<IInputAction_Vector2>(std::string(id))->GetState(hand);
    }
    // Both sticks to these values, after a frame at rest (so no push is held from before).
    void PushSticks(Vector2 left, Vector2 right) {
        // Without the frame at rest a push would carry over. In the cone test a stick at 39
        // degrees starts a push, and moving it straight to 41 would leave that push held, although
        // 41 degrees from rest must not count. Buttons are not touched.
        Feed().leftTouch.thumbstick = Feed().rightTouch.thumbstick = Vector2();
        Step();
        Feed().leftTouch.thumbstick = left;
        Feed().rightTouch.thumbstick = right;
        Step();
    }

    // Both hands tracked as hands at High, fingers straight and 3 cm apart; the finger whose base bone
    // is `touchingThumb` lies along the thumb instead, its pad 2 cm from the thumb's.
    static void TrackHands(Engine::HandBone touchingThumb = Engine::HandBone::Max) {
        using Engine::HandBone;
        // Both skeletons are built alike, so a pinch set up here is made by both hands; the tests
        // tell the hands apart by tracking, bending or gestures.
        for (Engine::SkeletonType type : {Engine::SkeletonType::HandLeft, Engine::SkeletonType::HandRight}) {
            Engine::HeadsetSkeleton skeleton;
            skeleton.type = type;
            // The id equals the position in the vector, which lets the code below index the bones
            // by the HandBone value.
            for (int16_t i = 0; i < 24; ++i) {
                Engine::SkeletonBone bone;
                bone.id = i;
                bone.pose.position = Engine::Vector3(0.02f, 0, 0);
                skeleton.bones.push_back(bone);
            }
            // The z offsets put neighbouring fingers 0.03 apart, from 0.06 at the thumb to -0.06
            // at the little finger. Bones not listed here stay at z 0.
            const std::pair<HandBone, float> fingerBases[] = {{HandBone::Thumb0, 0.06f},  {HandBone::Index1, 0.03f},
                                                              {HandBone::Middle1, 0.0f},  {HandBone::Ring1, -0.03f},
                                                              {HandBone::Pinky0, -0.06f}};
            // The chosen finger takes the thumb's z of 0.06. With Ring1, for example, the ring
            // base moves from -0.03 to 0.06 while the others keep their places. The default, Max,
            // equals none of the listed bases, so nothing touches.
            for (const auto& [base, z] : fingerBases)
                skeleton.bones[static_cast<std::size_t>(base)].pose.position =
                    Engine::Vector3(0.02f, 0, base == touchingThumb ? 0.06f : z);
            Engine::HeadsetRuntime::SetSkeleton(skeleton);
        }
        Feed().handTrackingEnabled = true;
        for (InputSource hand : {L, R}) {
            // A fresh state replaces the old one, so bends and gesture bits from an earlier call
            // are gone.
            Engine::HeadsetHandState state;
            state.status = Engine::HeadsetHandState::HandTracked;
            state.handConfidence = Engine::HandConfidence::High;
            (hand == L ? Feed().leftHandState : Feed().rightHandState) = state;
            // Tracking is told by the node as well as by the hand state. Tests clear
            // positionTracked on the node to lose a hand while its finger data goes on.
            Engine::HeadsetNodeState& node =
                Feed().node(hand == L ? Engine::HeadsetNode::HandLeft : Engine::HeadsetNode::HandRight);
            node.orientationTracked = node.positionTracked = true;
        }
    }
    // Each joint of the middle, ring and little fingers bent by `degrees`: their curls are 3 × degrees
    // over 235 (the little finger's over 211.5), at most 1.
    static void Bend(InputSource hand, float degrees) {
        // The hand state is dereferenced without a check, so TrackHands must have run before.
        Engine::HeadsetHandState& state = *(hand == L ? Feed().leftHandState : Feed().rightHandState);
        using Engine::HandBone;
        // The rotations are set, not added, so Bend(hand, 0) straightens the fingers again. Thumb
        // and index finger are left alone: the grip is measured on the three fingers listed.
        for (HandBone bone : {HandBone::Middle1, HandBone::Middle2, HandBone::Middle3, HandBone::Ring1, HandBone::Ring2,
                              HandBone::Ring3, HandBone::Pinky1, HandBone::Pinky2, HandBone::Pinky3})
            state.boneRotations[static_cast<std::size_t>(bone)] =
                Engine::Quaternion::AngleAxis(degrees, Engine::Vector3(0, 0, 1));
    }
    // The mean of three curls, which the fist test compares with the grab thresholds. At 60
    // degrees a joint the middle and ring fingers give 180 / 235 = 0.766 and the little finger 180
    // / 211.5 = 0.851, so the mean is 0.794.
    float GripCurl(InputSource hand) {
        bool valid = false;
        const FingerCurls& curls = project->Container().Resolve<IFingerCurlsInput>()->TryGetState(hand, valid);
        // An expectation and not an assertion, because gtest's ASSERT macros return without a
        // value and cannot be used in a function that returns a float.
        EXPECT_TRUE(valid);
        return (curls.MiddleCurl() + curls.RingCurl() + curls.LittleCurl()) / 3.0f;
    }

    // Shared with the root installer at Install. Tests replace it rather than change it, so each
    // configuration starts from the defaults.
    std::shared_ptr<OculusInputInstaller> headset = std::make_shared<OculusInputInstaller>();
    ScriptedLocomotion* locomotion = nullptr;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    std::unique_ptr<Engine::DI::ProjectContext> project;
};

} // namespace

// Each id of the headset's table, its kind, and the control of one hand that moves it.
TEST_F(HeadsetBindingsTest, EachIdIsAHeadsetActionOfItsKindThatReadsItsControl) {
    namespace Ids = InputActionIds;
    // Each press writes the feed when it is called, not when the table is built. For boolean rows
    // `value` is unused; for one-axis rows only its x counts.
    const struct {
        const char* id;
        InputActionKind kind;
        InputSource hand; // None: nothing moves it
        std::function<void()> press;
        Vector2 value; // of a one- or two-axis action
    } rows[] = {
        {Ids::Grab, InputActionKind::Boolean, L, [] { Feed().leftTouch.buttons = HeadsetButton::PrimaryHandTrigger; }, {}},
        {Ids::Teleport, InputActionKind::Boolean, R, [] { Feed().rightTouch.buttons = HeadsetButton::One; }, {}},
        {Ids::Menu, InputActionKind::Boolean, L, [] { Feed().leftTouch.buttons = HeadsetButton::Start; }, {}},
        {Ids::GrabInteract, InputActionKind::Boolean, R,
         [] { Feed().rightTouch.buttons = HeadsetButton::PrimaryIndexTrigger; }, {}},
        {Ids::HandClose, InputActionKind::Vector1, L, [] { Feed().leftTouch.handTrigger = 0.6f; }, {0.6f, 0}},
        {Ids::SnapRotationLeft, InputActionKind::Boolean, R, [] { Feed().rightTouch.thumbstick = {-0.9f, 0}; }, {}},
        {Ids::SnapRotationRight, InputActionKind::Boolean, L, [] { Feed().leftTouch.thumbstick = {0.9f, 0}; }, {}},
        {Ids::SmoothRotation, InputActionKind::Vector2, R, [] { Feed().rightTouch.thumbstick = {0.3f, 0.4f}; },
         {0.3f, 0.4f}},
        {Ids::Recenter, InputActionKind::Boolean, InputSource::None,
         [] {
             // The eight lowest button bits and both sticks are set at once, to show that even
             // this moves nothing.
             Feed().leftTouch.buttons = Feed().rightTouch.buttons = 0xFFu;
             Feed().leftTouch.thumbstick = Feed().rightTouch.thumbstick = {0, 1};
         },
         {}},
        {Ids::SmoothPosition, InputActionKind::Vector2, L, [] { Feed().leftTouch.thumbstick = {0.2f, -0.5f}; },
         {0.2f, -0.5f}},
        {Ids::GrabOffsetPosition, InputActionKind::Boolean, L, [] { Feed().leftTouch.buttons = HeadsetButton::Two; }, {}},
        {Ids::GrabOffsetRotation, InputActionKind::Boolean, L,
         [] { Feed().leftTouch.buttons = HeadsetButton::PrimaryIndexTrigger; }, {}},
        // B and Y held together: each talk button is one controller's.
        {Ids::PushToTalk, InputActionKind::Boolean, R,
         [] { Feed().leftTouch.buttons = Feed().rightTouch.buttons = HeadsetButton::Two; }, {}},
        {Ids::TypeToTalk, InputActionKind::Boolean, L,
         [] { Feed().leftTouch.buttons = Feed().rightTouch.buttons = HeadsetButton::Two; }, {}},
    };
    // One install serves all rows, so the loop has to release the controls between them itself.
    Install();
    auto& c = project->Container();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string id(row.id);
        switch (row.kind) {
        case InputActionKind::Boolean:
            // The interface is what gets resolved; the cast shows that the object behind it is the
            // headset's action and not an empty one.
            EXPECT_NE(dynamic_cast<OVR_InputAction_Boolean*>(c.Resolve<IInputAction_Boolean>(id).get()), nullptr);
            break;
        case InputActionKind::Vector1:
            EXPECT_NE(dynamic_cast<OVR_InputAction_Vector1*>(c.Resolve<IInputAction_Vector1>(id).get()), nullptr);
            break;
        case InputActionKind::Vector2:
            EXPECT_NE(dynamic_cast<OVR_InputAction_Vector2*>(c.Resolve<IInputAction_Vector2>(id).get()), nullptr);
            break;
        // No row is a pose. FAIL leaves the test, so the later switches have nothing to do for
        // that kind.
        case InputActionKind::Pose: FAIL(); break;
        }
        // Same kind as the ids' table says.
        bool listed = false;
        // Id and kind must agree in the same entry; an id listed under another kind does not
        // count.
        for (const InputActionId& entry : InputActionIds::All) listed |= entry.Id == id && entry.Kind == row.kind;
        EXPECT_TRUE(listed);

        // The controls are cleared without a frame in between, as the end of the previous row has
        // already stepped at rest.
        ReleaseControllers();
        row.press();
        Step();
        for (InputSource hand : {L, R}) {
            SCOPED_TRACE(hand == L ? "left" : "right");
            // For a row with hand None this is false for both hands, so the loop expects no
            // movement from either. For SmoothRotation it is true for R alone: the right hand must
            // read (0.3, 0.4) and the left (0, 0).
            const bool moved = hand == row.hand;
            switch (row.kind) {
            case InputActionKind::Boolean: EXPECT_EQ(Held(row.id, hand), moved); break;
            case InputActionKind::Vector1: EXPECT_FLOAT_EQ(Axis(row.id, hand), moved ? row.value.x : 0.0f); break;
            case InputActionKind::Vector2: EXPECT_EQ(Stick(row.id, hand), moved ? row.value : Vector2()); break;
            case InputActionKind::Pose: break;
            }
        }
        ReleaseControllers();
        Step();
        switch (row.kind) {
        // Any asks about both hands at once, which also suits the row whose hand is None.
        case InputActionKind::Boolean: EXPECT_FALSE(Held(row.id, InputSource::Any)); break;
        case InputActionKind::Vector1: EXPECT_FLOAT_EQ(Axis(row.id, row.hand), 0.0f); break;
        case InputActionKind::Vector2: EXPECT_EQ(Stick(row.id, row.hand), Vector2()); break;
        case InputActionKind::Pose: break;
        }
    }

    // The flat screen's own ids have no control here: they resolve, and never change.
    EXPECT_NE(dynamic_cast<EmptyInputAction_Boolean*>(c.Resolve<IInputAction_Boolean>(Ids::Jump).get()), nullptr);
    // A cast to the empty type suffices here, with no input fed: what is checked is which action
    // the id leads to.
    EXPECT_NE(dynamic_cast<EmptyInputAction_Vector1*>(c.Resolve<IInputAction_Vector1>(Ids::GrabDistance).get()), nullptr);
    EXPECT_NE(dynamic_cast<EmptyInputAction_Vector2*>(c.Resolve<IInputAction_Vector2>(Ids::CameraLook).get()), nullptr);
}

TEST_F(HeadsetBindingsTest, TheInteractionIdsResolveTheActionsOfTheirStringIdsOnEitherPlatform) {
    using Verrin::Interaction::InputActions;
    namespace Ids = InputActionIds;
    // The checks take the container as an argument so that the same list runs on the headset
    // install and on one made of empty actions.
    const auto check = [](Engine::DI::DiContainer& c) {
        // The first argument is a null pointer that carries the interface type alone and is never
        // dereferenced. It lets one lambda resolve boolean, axis and pose actions.
        const auto same = [&](auto* kind, InputActions member, const char* id) {
            using TAction = std::remove_pointer_t<decltype(kind)>;
            SCOPED_TRACE(id);
            // The pointers are compared, so both ids must lead to one shared object. Two equal
            // actions would fail, and would each keep a held state of their own.
            EXPECT_EQ(c.Resolve<TAction>(member), c.Resolve<TAction>(std::string(id)));
        };
        same(static_cast<IInputAction_Boolean*>(nullptr), InputActions::Grab, Ids::Grab);
        same(static_cast<IInputAction_Pose*>(nullptr), InputActions::Pose, Ids::RawPose);
        same(static_cast<IInputAction_Boolean*>(nullptr), InputActions::GrabInteract, Ids::GrabInteract);
        same(static_cast<IInputAction_Boolean*>(nullptr), InputActions::GrabOffsetPosition, Ids::GrabOffsetPosition);
        same(static_cast<IInputAction_Boolean*>(nullptr), InputActions::GrabOffsetRotation, Ids::GrabOffsetRotation);
        same(static_cast<IInputAction_Boolean*>(nullptr), InputActions::Throw, Ids::Throw);
        same(static_cast<IInputAction_Vector1*>(nullptr), InputActions::GrabDistance, Ids::GrabDistance);
        same(static_cast<IInputAction_Boolean*>(nullptr), InputActions::GrabDistanceActive, Ids::GrabDistanceActive);
        same(static_cast<IInputAction_Vector2*>(nullptr), InputActions::GrabRotationVector, Ids::GrabRotationVector);
        same(static_cast<IInputAction_Vector2*>(nullptr), InputActions::GrabRotationVectorStick,
             Ids::GrabRotationVectorStick);
        same(static_cast<IInputAction_Boolean*>(nullptr), InputActions::GrabRotationActive, Ids::GrabRotationActive);
        // An enum value is an id of its own: the string of its number is not it.
        EXPECT_EQ(c.TryResolve<IInputAction_Boolean>("0"), nullptr);
    };
    Install();
    check(project->Container());
    EXPECT_NE(dynamic_cast<OVR_InputAction_Boolean*>(
                  project->Container().Resolve<IInputAction_Boolean>(Verrin::Interaction::InputActions::Grab).get()),
              nullptr);

    // A bare container without the root install. The empty installer supplies the actions under
    // their string ids, and the aliases are installed over them.
    auto devices = Engine::DI::DiContainer::Create();
    devices->Install<EmptyInputInstaller>();
    devices->Install<Verrin::WildWeave::InteractionInputInstaller>();
    check(*devices);
}

// The cones at the default 40 degrees and at configured angles, for a push from rest.
TEST_F(HeadsetBindingsTest, TheTeleportAndSnapTurnSticksCountInsideTheirConesOnly) {
    namespace Ids = InputActionIds;
    // The direction is the middle of each cone, so the offsets tried below are the same for all
    // three actions.
    const struct {
        const char* id;
        float direction; // degrees clockwise from up
    } sticks[] = {{Ids::Teleport, 0}, {Ids::SnapRotationLeft, -90}, {Ids::SnapRotationRight, 90}};
    Install();
    for (const auto& stick : sticks) {
        // 39 and 41 lie one degree either side of the default limit, to the left and to the right,
        // and 180 is the opposite push. For the left turn, centred on -90, the offset 39 is a
        // stick at -51 degrees and counts, while 41 is one at -49 and does not.
        for (const float off : {0.0f, 39.0f, -39.0f, 41.0f, -41.0f, 180.0f}) {
            SCOPED_TRACE(std::string(stick.id) + " " + std::to_string(off));
            // Each push starts from rest, because a push already held would survive leaving the
            // cone.
            PushSticks(StickAt(stick.direction + off, 0.9f), Vector2());
            EXPECT_EQ(Held(stick.id, L), std::fabs(off) < 40.0f);
        }
        // Not far enough from rest.
        PushSticks(StickAt(stick.direction, 0.7f), Vector2());
        // The direction is exact here, so distance is the sole cause: 0.9 starts a push and 0.7
        // does not.
        EXPECT_FALSE(Held(stick.id, L));
    }

    headset = std::make_shared<OculusInputInstaller>();
    // Snap turn first, teleport second. With unequal angles, 20 and 60, a mix-up of the two would
    // show in the checks below.
    headset->SetMaxAngles(20.0f, 60.0f);
    Install();
    // The left stick is 25 degrees off the left turn's middle, beyond 20. The right stick is 55
    // off straight up, within 60, though the default 40 would have refused it.
    PushSticks(StickAt(-90 + 25, 0.9f), StickAt(55, 0.9f));
    EXPECT_FALSE(Held(Ids::SnapRotationLeft, L));
    EXPECT_TRUE(Held(Ids::Teleport, R));
    // Now the other way round: 15 degrees is within the turn's 20, and 65 is beyond the teleport's
    // 60.
    PushSticks(StickAt(-90 + 15, 0.9f), StickAt(65, 0.9f));
    EXPECT_TRUE(Held(Ids::SnapRotationLeft, L));
    EXPECT_FALSE(Held(Ids::Teleport, R));
}

// A push holds until its own stick comes back to rest; the other hand's stick resting beside it does
// not end it.
TEST_F(HeadsetBindingsTest, AStickPushOfOneHandOutlastsTheOtherStickAtRest) {
    namespace Ids = InputActionIds;
    Install();
    // The push starts in the middle of the cone; the steps after it move the stick without passing
    // through rest.
    PushSticks(StickAt(0, 0.9f), Vector2());
    ASSERT_TRUE(Held(Ids::Teleport, L));
    Feed().leftTouch.thumbstick = StickAt(80, 0.8f); // out of the cone, the right stick at rest
    Step();
    EXPECT_TRUE(Held(Ids::Teleport, L));
    // Still far from the cone, and now at 0.3: distance from the centre decides whether a push
    // lasts, not direction. It ends at 0.2, so the point of rest lies between the two.
    Feed().leftTouch.thumbstick = StickAt(80, 0.3f);
    Step();
    EXPECT_TRUE(Held(Ids::Teleport, L));
    Feed().leftTouch.thumbstick = StickAt(80, 0.2f);
    Step();
    EXPECT_FALSE(Held(Ids::Teleport, L));

    // The same for a snap turn of the right hand beside a resting left stick.
    PushSticks(Vector2(), StickAt(90, 0.9f));
    ASSERT_TRUE(Held(Ids::SnapRotationRight, R));
    // 80 degrees off the turn's own direction and at 0.5, too short to start a push but far enough
    // to keep one.
    Feed().rightTouch.thumbstick = StickAt(170, 0.5f);
    Step();
    EXPECT_TRUE(Held(Ids::SnapRotationRight, R));
    EXPECT_FALSE(Held(Ids::SnapRotationRight, L));

    // A button held over the stick: the stick then holds from 0.6 on.
    ReleaseControllers();
    // The button makes the action held, while the stick at 0.65 would be too short to start it
    // from rest, as 0.7 already is.
    Feed().leftTouch.buttons = HeadsetButton::One;
    Feed().leftTouch.thumbstick = StickAt(0, 0.65f);
    Step();
    ASSERT_TRUE(Held(Ids::Teleport, L));
    // With the button up, only the stick is left to keep the action held, and 0.65 is above the
    // 0.6 that this takes.
    Feed().leftTouch.buttons = 0;
    Step();
    EXPECT_TRUE(Held(Ids::Teleport, L));
}

TEST_F(HeadsetBindingsTest, WithSmoothMovementOnlyTheSnapTurnHandTurnsAndTheLeftStickMoves) {
    namespace Ids = InputActionIds;
    // The last two columns say which hand's snap turn should answer. The first three rows have
    // smooth movement on and let the configured hand turn alone; the last two have it off, and
    // both hands turn whichever is configured.
    const struct {
        LocomotionName mode;
        InputSource snapRotateHand;
        bool leftTurns, rightTurns;
    } cases[] = {
        {LocomotionName::SmoothMovementController, R, false, true},
        {LocomotionName::SmoothMovementHead, R, false, true},
        {LocomotionName::SmoothMovementController, L, true, false},
        {LocomotionName::Telepath, R, true, true},
        {LocomotionName::Teleport, L, true, true},
    };
    for (const auto& c : cases) {
        // Mode and hand in one number: the mode's value times ten plus the hand's.
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.snapRotateHand));
        headset = std::make_shared<OculusInputInstaller>();
        headset->SetHands(c.snapRotateHand, L);
        Install();
        // Set after the install on purpose: the actions have to ask the manager while running, not
        // remember the mode they were installed with.
        locomotion->current = c.mode;
        // The sticks are pushed opposite ways, so the left hand is read through the right-turn id
        // and the right hand through the left-turn id.
        PushSticks(Vector2(0.9f, 0), Vector2(-0.9f, 0));
        EXPECT_EQ(Held(Ids::SnapRotationRight, L), c.leftTurns);
        EXPECT_EQ(Held(Ids::SnapRotationLeft, R), c.rightTurns);
        // Only the left stick is silenced for turning, whichever hand snap-turns.
        const bool smooth = c.mode == LocomotionName::SmoothMovementController || c.mode == LocomotionName::SmoothMovementHead;
        // In the third row the left hand is the one that snap-turns, and its smooth rotation is
        // still zero.
        EXPECT_EQ(Stick(Ids::SmoothRotation, L), smooth ? Vector2() : Vector2(0.9f, 0));
        EXPECT_EQ(Stick(Ids::SmoothRotation, R), Vector2(-0.9f, 0));
        // Movement comes from the configured hand, L in these rows, in all the modes tried; the
        // right hand reads zero even while its stick is pushed.
        EXPECT_EQ(Stick(Ids::SmoothPosition, L), Vector2(0.9f, 0));
        EXPECT_EQ(Stick(Ids::SmoothPosition, R), Vector2());
    }

    // The hand that moves is the configured one.
    headset = std::make_shared<OculusInputInstaller>();
    headset->SetHands(R, R);
    Install();
    // Both sticks are off centre, so a zero for the left hand comes from the choice of hand and
    // not from a stick at rest.
    PushSticks(Vector2(0.1f, 0.5f), Vector2(-0.3f, 0.2f));
    EXPECT_EQ(Stick(Ids::SmoothPosition, R), Vector2(-0.3f, 0.2f));
    EXPECT_EQ(Stick(Ids::SmoothPosition, L), Vector2());

    // Without a locomotion manager smooth movement counts as off.
    headset = std::make_shared<OculusInputInstaller>();
    // The default installer lets the right hand snap-turn, so the left hand turning below shows
    // that no gate is applied.
    Install(false);
    PushSticks(Vector2(0.9f, 0), Vector2(-0.9f, 0));
    EXPECT_TRUE(Held(Ids::SnapRotationRight, L));
    EXPECT_EQ(Stick(Ids::SmoothRotation, L), Vector2(0.9f, 0));
}

TEST_F(HeadsetBindingsTest, ATrackedHandReportsNoControllerButtonButStillItsAxes_AndItsGestures) {
    namespace Ids = InputActionIds;
    Install();
    TrackHands();
    // Everything is pressed on the controller of a hand that is tracked as a hand, so each id
    // checked below has its button down and must still read false.
    Feed().leftTouch.buttons = HeadsetButton::PrimaryHandTrigger | HeadsetButton::PrimaryIndexTrigger |
                               HeadsetButton::One | HeadsetButton::Two | HeadsetButton::Start;
    Feed().leftTouch.handTrigger = 0.7f;
    Feed().leftTouch.thumbstick = {0.3f, -0.1f};
    Step();
    // A pinch or fist can be judged once the skeleton is known, so tests with tracked hands take
    // two steps before checking.
    Step(); // the hands' skeletons are read on the first tick
    for (const char* id : {Ids::Grab, Ids::GrabInteract, Ids::Teleport, Ids::Menu, Ids::GrabOffsetPosition,
                           Ids::GrabOffsetRotation, Ids::TypeToTalk}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Held(id, L));
    }
    // Trigger and stick values pass through unchanged, unlike the buttons.
    EXPECT_FLOAT_EQ(Axis(Ids::HandClose, L), 0.7f);
    EXPECT_EQ(Stick(Ids::SmoothPosition, L), Vector2(0.3f, -0.1f));
    // The stick pushed up still teleports.
    Feed().leftTouch.thumbstick = StickAt(0, 0.9f);
    Step();
    EXPECT_TRUE(Held(Ids::Teleport, L));

    // The runtime's menu gesture of a tracked hand.
    Feed().rightHandState->status |= Engine::HeadsetHandState::MenuPressed;
    Step();
    // The gesture bit was set on the right hand. The left controller's Start button has been down
    // since the beginning, and the left hand still reports no menu.
    EXPECT_TRUE(Held(Ids::Menu, R));
    EXPECT_FALSE(Held(Ids::Menu, L));
}

TEST_F(HeadsetBindingsTest, APinchOfTheRingFingerIsTheGrabPositionAndOfTheMiddleFingerTheGrabRotation) {
    namespace Ids = InputActionIds;
    // TrackHands lays the named finger along the thumb. The index row is there to show that
    // touching the thumb is not enough: it must be the right finger.
    const struct {
        Engine::HandBone touching;
        bool position, rotation;
    } cases[] = {
        {Engine::HandBone::Ring1, true, false},
        {Engine::HandBone::Middle1, false, true},
        {Engine::HandBone::Index1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.touching));
        // A new install for each row makes new actions, which read the new skeleton on their first
        // tick. Kept actions would go on with the previous row's finger positions.
        Install();
        ReleaseControllers();
        TrackHands(c.touching);
        Step();
        Step();
        // Both ids are checked in each row, so a pinch that triggered the other finger's action as
        // well would be caught.
        EXPECT_EQ(Held(Ids::GrabOffsetPosition, R), c.position);
        EXPECT_EQ(Held(Ids::GrabOffsetRotation, R), c.rotation);
        // A lost hand pinches nothing.
        Feed().node(Engine::HeadsetNode::HandRight).positionTracked = false;
        // The fingers still lie as before; only the position tracking is gone, and that alone must
        // end the pinch.
        Step();
        EXPECT_FALSE(Held(Ids::GrabOffsetPosition, R));
        EXPECT_FALSE(Held(Ids::GrabOffsetRotation, R));
    }
}

TEST_F(HeadsetBindingsTest, AFistIsAGrabWithAThresholdFromThePalmAndItsStateSoFar) {
    namespace Ids = InputActionIds;
    Install();
    TrackHands();
    Step();
    Step();
    // Straight fingers are the starting point for the sums below; an assertion, because the later
    // values mean nothing without it.
    ASSERT_FLOAT_EQ(GripCurl(R), 0.0f);

    // No rig loaded: the middle threshold, 0.8.
    Bend(R, 60.0f);
    Step();
    // The curl is checked before the grab, so a failure tells whether the bend or the threshold is
    // off. 0.794 is just under 0.8, and 62 degrees gives 0.821, just over it.
    ASSERT_NEAR(GripCurl(R), 0.794f, 0.002f);
    EXPECT_FALSE(Held(Ids::Grab, R));
    Bend(R, 62.0f);
    Step();
    ASSERT_NEAR(GripCurl(R), 0.821f, 0.002f);
    EXPECT_TRUE(Held(Ids::Grab, R));
    Bend(R, 0.0f);
    // The fist is opened so that the rig part starts without a held grab, which would lower the
    // threshold.
    Step();
    EXPECT_FALSE(Held(Ids::Grab, R));

    // The rig: the head 1.6 above the hand. A palm facing down, away from the head, needs only 0.7.
    auto rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
    // Loaded into the user that was bound at the install, so the actions find the rig without
    // being installed again.
    rig.Load(*user);
    Bend(R, 55.0f);
    Step();
    // 165 / 235 = 0.702 twice and 165 / 211.5 = 0.780 give 0.728: enough for 0.7 but not for the
    // 0.8 used without a rig.
    ASSERT_NEAR(GripCurl(R), 0.728f, 0.002f);
    EXPECT_TRUE(Held(Ids::Grab, R));
    EXPECT_FALSE(Held(Ids::Grab, L));
    // Facing the head it needs 0.9, and once a fist 90 % of that.
    rig.right->transform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 180));
    // The hand has to open first. While the grab is held the limit is 0.9 × 0.9 = 0.81, and 0.821
    // would keep it; from an open hand the full 0.9 applies and 0.821 is too little.
    Bend(R, 0.0f);
    Step();
    Bend(R, 62.0f);
    Step();
    EXPECT_FALSE(Held(Ids::Grab, R));
    // 3 × 80 = 240 is more than both divisors, so each curl is capped at 1 and the mean passes
    // 0.9.
    Bend(R, 80.0f);
    Step();
    EXPECT_TRUE(Held(Ids::Grab, R));
    Bend(R, 62.0f); // 0.821, above 0.81
    Step();
    EXPECT_TRUE(Held(Ids::Grab, R));
    Bend(R, 60.0f); // 0.794
    Step();
    EXPECT_FALSE(Held(Ids::Grab, R));

    // A hand that loses tracking keeps its grab, held or not.
    Bend(R, 80.0f);
    Step();
    ASSERT_TRUE(Held(Ids::Grab, R));
    Feed().node(Engine::HeadsetNode::HandRight).positionTracked = false;
    // The fingers are straightened while the hand is lost, so a grab that followed the finger data
    // would end here.
    Bend(R, 0.0f);
    Step();
    EXPECT_TRUE(Held(Ids::Grab, R));
    Feed().node(Engine::HeadsetNode::HandRight).positionTracked = true;
    // Tracked again, the hand is judged by its present fingers, which are straight, and the kept
    // grab ends.
    Step();
    EXPECT_FALSE(Held(Ids::Grab, R));
    // Back on controllers, the grip button alone counts.
    Feed().handTrackingEnabled = false;
    // The fingers are still straight, so the grab below can come from the button alone.
    Feed().rightTouch.buttons = HeadsetButton::PrimaryHandTrigger;
    Step();
    EXPECT_TRUE(Held(Ids::Grab, R));
}

// The locomotion manager is the scene's: each scene in play is asked about its own.
TEST_F(HeadsetBindingsTest, TheSnapTurnGateFollowsTheLocomotionOfTheSceneInPlay) {
    namespace Ids = InputActionIds;
    // Filled by whichever scene was built last and read by the binding function and the scene
    // functions, all through references to this variable.
    ScriptedLocomotion* built = nullptr;
    const auto scene = [&](LocomotionName mode) {
        // The mode is copied because the outer lambda's parameter is gone by the time the scene is
        // built; `built` is a reference so that the new component can be reported back.
        return [&built, mode](Engine::Scene& s) {
            built = s.CreateSceneObject("Locomotion")->AddComponent<ScriptedLocomotion>();
            built->current = mode;
        };
    };
    Engine::SceneManager::RegisterScene("Telepath", scene(LocomotionName::Telepath));
    Engine::SceneManager::RegisterScene("Smooth", scene(LocomotionName::SmoothMovementController));
    Engine::SceneManager::RegisterScene("Empty", [&built](Engine::Scene&) { built = nullptr; });
    // The pointer is looked at when the bindings run, so each scene's container gets the component
    // of the scene just built. For the empty scene it is null and nothing is bound, which is the
    // case without a manager.
    const auto bindBuilt = [&built] {
        return std::make_shared<BindingInstaller>([&built](Engine::DI::DiContainer& c) {
            if (built != nullptr)
                c.Bind<Verrin::Locomotion::ILocomotionManager>().FromInstance(
                    static_cast<Verrin::Locomotion::ILocomotionManager*>(built));
        });
    };
    // Scene and project installers are registered before Boot, which starts the first scene.
    for (const char* name : {"Telepath", "Smooth", "Empty"}) Engine::GameRuntime::AddSceneInstaller(name, bindBuilt);
    auto main = std::make_shared<MainInstaller>();
    main->SetVRSpecificInstallers({headset});
    Engine::GameRuntime::AddProjectInstaller([main] { return main; });
    SetArguments({});
    MainInstaller::OnInit();
    Engine::Application::Boot("Telepath");
    // The project's container is taken once and used across the scene loads below: the actions
    // stay the same while the scene under them changes.
    Engine::DI::DiContainer* container = Engine::GameRuntime::ProjectContainer();
    ASSERT_NE(container, nullptr);
    // A rest frame and then a push, like PushSticks, but through frames alone, because the runtime
    // ticks the project's kernel itself.
    const auto leftTurns = [&] {
        Feed().leftTouch.thumbstick = Vector2();
        Frames(1);
        Feed().leftTouch.thumbstick = Vector2(0.9f, 0);
        Frames(1);
        return container->Resolve<IInputAction_Boolean>(std::string(Ids::SnapRotationRight))->GetState(L);
    };
    EXPECT_TRUE(leftTurns());
    ASSERT_TRUE(Engine::GameRuntime::LoadScene("Smooth"));
    // A loaded scene becomes the active one after a frame; the check that follows makes sure that
    // the gate is asked in the new scene.
    Frames(1);
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Smooth");
    // The same action object that turned in the first scene now refuses, as this scene's manager
    // reports smooth movement.
    EXPECT_FALSE(leftTurns());
    ASSERT_TRUE(Engine::GameRuntime::LoadScene("Empty"));
    Frames(1);
    // A manager remembered from the previous scene would still block the turn. With none in this
    // scene, smooth movement counts as off.
    EXPECT_TRUE(leftTurns());
}

TEST_F(HeadsetBindingsTest, SettingsOutsideTheirRangeAreRefused) {
    // Used on its own and never installed: the setters check their arguments when called.
    OculusInputInstaller installer;
    // A hand setting must be the left or the right hand. Each call has one good argument beside
    // the bad one, so a single bad value is enough to refuse both.
    EXPECT_THROW(installer.SetHands(InputSource::Any, L), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(installer.SetHands(R, InputSource::Head), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(installer.SetMaxAngles(-1.0f, 40.0f), Engine::ArgumentOutOfRangeException);
    // One degree past the half circle. An angle between two directions is at most 180, so a larger
    // limit has no meaning.
    EXPECT_THROW(installer.SetMaxAngles(40.0f, 181.0f), Engine::ArgumentOutOfRangeException);
    // NaN compares false with any limit, so a plain test for below 0 or above 180 would let it
    // through.
    EXPECT_THROW(installer.SetMaxAngles(std::nanf(""), 40.0f), Engine::ArgumentOutOfRangeException);
    // Nothing was taken from a refused call.
    EXPECT_EQ(installer.SnapRotateHand(), R);
    // These are the defaults: right hand turns, left hand moves, 40 degrees for both cones.
    EXPECT_EQ(installer.SmoothMovementHand(), L);
    EXPECT_FLOAT_EQ(installer.SnapRotateMaxAngle(), 40.0f);
    EXPECT_FLOAT_EQ(installer.TeleportMaxAngle(), 40.0f);
}

} // namespace HeadsetInputBindingsTests
