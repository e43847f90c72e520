/*
 * Drives PlaySpaceRotation frame by frame with fake buttons and a fake stick and reads the result
 * as the yaw of the rig container. The fixture binds the fakes and the save record before a test
 * creates the service, because injection is what connects them. The last test stands apart from
 * the fixture and covers the floor height adjustment.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/FrameLoop.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/locomotion/DefaultFloorAdjustment.h"
#include "packages/locomotion/LocomotionInputActions.h"
#include "packages/locomotion/PlaySpaceRotation.h"
#include "packages/locomotion/tests/LocomotionTestSupport.h"
#include "packages/scene/user/testing/RigTestSupport.h"

namespace PlaySpaceRotationTests {

using namespace Verrin::Locomotion;
using Verrin::Locomotion::Tests::FakeButton;
using Verrin::Locomotion::Tests::FakeStick;
namespace Ids = Verrin::Input::InputActionIds;

namespace {

class PlaySpaceRotationTest : public Verrin::Scene::User::Tests::RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        // Resolved on demand, so the interface leads to the container's own UserInfo. The raw
        // pointer is valid because the container holds this binding.
        container->Bind<Verrin::Scene::User::IUserInfo>().FromMethod(
            [c = container.get()] { return c->Resolve<Verrin::Scene::User::UserInfo>(); });
        container->Bind<LocomotionSaveData>().AsSingle();
        container->Bind<Verrin::Input::IInputAction_Boolean>().WithId(Ids::SnapRotationLeft).FromInstance(left);
        container->Bind<Verrin::Input::IInputAction_Boolean>().WithId(Ids::SnapRotationRight).FromInstance(right);
        container->Bind<Verrin::Input::IInputAction_Vector2>().WithId(Ids::SmoothRotation).FromInstance(stick);
        // The service asks for its actions by the locomotion ids, not by the input ids bound just
        // above.
        BindLocomotionInputActions(*container);
        MakeManager();
        head = &User()->Head()->Camera()->transform();
        // Off the rig's centre, so that a turn about the rig's origin would visibly move the head.
        head->SetLocalPosition({0.5f, 1.6f, 0.2f});
    }

    // Only the duration varies; a step stays 30 degrees and the stick speed 125 degrees per
    // second.
    std::shared_ptr<PlaySpaceRotation> Make(float duration) {
        PlaySpaceRotation::Settings settings;
        settings._rotateDuration = duration;
        return container->Instantiate<PlaySpaceRotation>(settings);
    }

    // One frame of `dt` seconds, then the service's tick.
    void Frame(PlaySpaceRotation& rotation, float dt = 0.1f) {
        // Comes first because Tick reads the frame's unscaled delta time.
        Engine::FrameLoop::Step(dt);
        rotation.Tick();
    }

    float Yaw() const {
        float yaw = rigContainer->transform().rotation().eulerAngles().y;
        // Brings the yaw into the range from -180 to 180, so a left turn reads -30 and not 330.
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }

    std::shared_ptr<FakeButton> left = std::make_shared<FakeButton>();
    std::shared_ptr<FakeButton> right = std::make_shared<FakeButton>();
    std::shared_ptr<FakeStick> stick = std::make_shared<FakeStick>();
    Engine::Transform* head = nullptr;
};

} // namespace

TEST_F(PlaySpaceRotationTest, SnapWithoutDurationTurnsInOneFrameAboutTheHead) {
    auto rotation = Make(0.0f);
    const Engine::Vector3 headBefore = head->position();
    right->Press();
    Frame(*rotation);
    EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);
    EXPECT_TRUE(rotation->IsRotating());
    EXPECT_LT((head->position() - headBefore).magnitude(), 1e-4f);
    // IsRotating falls only in the frame after the last movement, when there is nothing left to
    // turn.
    Frame(*rotation);
    EXPECT_FALSE(rotation->IsRotating());
    left->Press();
    // Presses within one frame add up: from 30, two steps left make the target -30.
    left->Press();
    Frame(*rotation);
    EXPECT_NEAR(Yaw(), -30.0f, 1e-3f);
}

TEST_F(PlaySpaceRotationTest, SnapWithDurationTurnsAtItsRateAndASecondPressExtends) {
    auto rotation = Make(0.2f);
    right->Press();
    Frame(*rotation);
    EXPECT_NEAR(Yaw(), 15.0f, 1e-3f);
    // The rig is at 15 with a target of 60 now. At 15 degrees per frame it passes 30 and 45,
    // reaches 60 in the third frame and stands still in the fourth.
    right->Press();
    std::vector<float> yaws;
    for (int i = 0; i < 4; ++i) {
        Frame(*rotation);
        yaws.push_back(Yaw());
    }
    EXPECT_NEAR(yaws[0], 30.0f, 1e-3f);
    EXPECT_NEAR(yaws[2], 60.0f, 1e-3f);
    EXPECT_NEAR(yaws[3], 60.0f, 1e-3f);
    EXPECT_FALSE(rotation->IsRotating());
}

TEST_F(PlaySpaceRotationTest, SmoothTurningByStickAngle) {
    container->Resolve<LocomotionSaveData>()->SetSmoothRotation(true);
    auto rotation = Make(0.0f);
    const struct {
        Engine::Vector2 stick;
        float degreesPerSecond;
    } cases[] = {{{-0.8f, 0.6f}, -100.0f}, {{0.3f, 0.9f}, 0.0f}, {{1.0f, 0.0f}, 125.0f}, {{0.0f, -1.0f}, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degreesPerSecond);
        stick->value = c.stick;
        const float before = Yaw();
        Frame(*rotation, 0.1f);
        // Compares the change within this frame, as the yaw keeps adding up over the cases.
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(before, Yaw()), c.degreesPerSecond * 0.1f, 1e-3f);
        EXPECT_EQ(rotation->IsRotating(), c.degreesPerSecond != 0.0f);
    }

    // The snap buttons do nothing; a call's step is taken with the stick's turn in the next frame.
    stick->value = {1.0f, 0.0f};
    right->Press();
    rotation->RotateRight();
    const float before = Yaw();
    Frame(*rotation, 0.1f);
    // 30 from the call and 12.5 from the stick. A working snap button would have made it 72.5.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(before, Yaw()), 30.0f + 12.5f, 1e-3f);
}

TEST_F(PlaySpaceRotationTest, DisabledBlocksStepsButNotTheStickOrATurnUnderway) {
    auto rotation = Make(0.2f);
    right->Press();
    Frame(*rotation);
    // The first press has turned 15 of its 30 degrees. Disabling refuses new steps but keeps the
    // target, so the frames below finish the turn and stop at 30.
    rotation->SetIsEnabled(false);
    right->Press();
    rotation->Rotate(90.0f);
    rotation->RotateLeft();
    for (int i = 0; i < 3; ++i) Frame(*rotation);
    EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);

    container->Resolve<LocomotionSaveData>()->SetSmoothRotation(true);
    stick->value = {1.0f, 0.0f};
    Frame(*rotation);
    // Smooth turning starts from the 30 degrees reached: 125 times 0.1 s adds 12.5 even while
    // disabled.
    EXPECT_NEAR(Yaw(), 42.5f, 1e-3f);

    rotation->ResetRotation();
    EXPECT_TRUE(rigContainer->transform().rotation() == Engine::Quaternion::identity());
}

TEST_F(PlaySpaceRotationTest, ATornDownRigIsLeftAloneWhileTheAnglesRunOn) {
    auto rotation = Make(0.0f);
    // Only the head goes first. The root is still there, so the unchanged yaw shows that a missing
    // pivot alone stops the turn.
    Engine::Object::DestroyImmediate(&User()->Head()->Camera()->sceneObject());
    right->Press();
    EXPECT_NO_THROW(Frame(*rotation));
    EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);

    Engine::Object::DestroyImmediate(rigContainer);
    // The object is gone, so the fixture must not keep pointing at it.
    rigContainer = nullptr;
    right->Press();
    EXPECT_NO_THROW(Frame(*rotation));
    EXPECT_NO_THROW(rotation->ResetRotation());
}

TEST(DefaultFloorAdjustmentTest, ClampsSharesAndRaisesEveryTime) {
    DefaultFloorAdjustment adjustment;
    std::vector<float> heard;
    adjustment.SubscribeHeightChangedEvent(
        FloorAdjustmentHeightEventHandler::FromLambda(&heard, [&](float h) { heard.push_back(h); }));
    adjustment.SetHeight(0.8f);
    adjustment.SetHeight(0.8f);
    // 0.8 is cut to the upper bound of 0.5, and the second call is heard although the height did
    // not change.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.5f}));

    // Bounds in either order; the height is one value for every instance.
    DefaultFloorAdjustment reversed(DefaultFloorAdjustment::Settings{{0.2f, -0.1f}});
    // The bounds apply when a height is set, not when it is read: 0.5 lies outside this instance's
    // range and is still returned.
    EXPECT_EQ(reversed.Height(), 0.5f);
    reversed.SetHeight(-0.4f);
    EXPECT_EQ(adjustment.Height(), -0.1f);
    // The height is shared but the listeners are not, so a change made through the other instance
    // is not heard here.
    EXPECT_EQ(heard.size(), 2u);

    // Not a number: refused and logged, the height and its listeners untouched.
    Engine::LogCapture log;
    adjustment.SetHeight(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(adjustment.Height(), -0.1f);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "not a number"));
    // Infinity can be ordered, unlike a NaN, so it is clamped to the upper bound and not refused.
    adjustment.SetHeight(std::numeric_limits<float>::infinity());
    EXPECT_EQ(adjustment.Height(), 0.5f);
}

} // namespace PlaySpaceRotationTests
