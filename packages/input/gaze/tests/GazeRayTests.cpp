/*
 * Checks the gaze ray against fake eyes and a fake head pose, with a manual clock in place of real
 * time. The fixture shares the two fakes with the BaseGazeRayInput under test, so a test changes
 * their public state between requests and sees the effect in the next TryGetData. Several tests
 * depend on the order of requests, because each request also updates the smoothing state. The last
 * test covers the empty inputs without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"
#include "packages/input/actions/Base_InputAction_Pose.h"
#include "packages/input/eye-tracking/EmptyEyeTrackingInput.h"
#include "packages/input/gaze/BaseGazeRayInput.h"
#include "packages/input/gaze/EmptyGazeRayInput.h"

namespace GazeRayTests {

using namespace Verrin::Input;
using Verrin::Common::PoseData;
using Verrin::Common::RayData;

namespace {

// Eye source whose rays and activity are set directly by a test. It raises no events, and
// GetGazeTrackingLevel says Tracking even for an eye with an invalid ray, so tests steer through
// RayValid and active.
class FakeEyes final : public IEyeTrackingInput {
public:
    void SubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler&) override {}
    void UnsubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler&) override {}
    bool IsSupported() const override { return true; }
    bool SupportsConvergence() const override { return false; }
    bool IsActive() const override { return active; }
    bool StartEyeTracking() override { return active = true; }
    // The assignment yields false and the negation turns it into true, the success result;
    // StartEyeTracking returns its assigned value directly.
    bool StopEyeTracking() override { return !(active = false); }
    const EyeTrackingDataReadOnly& GetData(Eye eye) const override { return eye == Eye::Left ? left : right; }
    GazeTrackingLevel GetGazeTrackingLevel(Eye) const override { return GazeTrackingLevel::Tracking; }

    // Stores the ray even when valid is false, which lets a test check that an invalid eye's ray
    // is ignored.
    void SetEye(Eye eye, bool valid, Engine::Vector3 origin, Engine::Vector3 direction) {
        EyeTrackingData& data = eye == Eye::Left ? left : right;
        data.SetRayValid(valid);
        data.Ray() = RayData(origin, direction);
    }

    bool active = true;
    EyeTrackingData left;
    EyeTrackingData right;
};

// Gives the same head pose for any input source. IsTracked is derived from head.LostTracking, so
// setting that one flag changes both the pose and the tracking answer.
class FakeHeadPose final : public Base_InputAction_Pose {
public:
    PoseData GetState(InputSource) const override { return head; }
    bool IsTracked(InputSource) const override { return !head.LostTracking; }
    InputSource LastSource() const override { return InputSource::Head; }
    // Off the origin and turned by default, so a ray left in head space would not pass for a
    // placed one.
    PoseData head = PoseData(Engine::Vector3(0, 1.5f, 0), Engine::Quaternion::Euler(0, 90, 0));
};

class GazeRayTest : public ::testing::Test {
protected:
    // The manual clock is installed before any request, since smoothing reads Engine::Time. A new
    // BaseGazeRayInput per test keeps smoothing state from carrying over.
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        eyes = std::make_shared<FakeEyes>();
        pose = std::make_shared<FakeHeadPose>();
        gaze = std::make_unique<BaseGazeRayInput>(pose, eyes);
    }
    ::testing::AssertionResult Near(Engine::Vector3 a, Engine::Vector3 b) {
        // Compares the length of the difference, so the tolerance covers all three axes together.
        if ((a - b).magnitude() < 1e-4f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
    }

    std::shared_ptr<Engine::ManualClock> clock;
    std::shared_ptr<FakeEyes> eyes;
    std::shared_ptr<FakeHeadPose> pose;
    std::unique_ptr<BaseGazeRayInput> gaze;
};

} // namespace

TEST_F(GazeRayTest, BothEyesGiveTheMeanRayPlacedByTheHeadThenSmoothed) {
    eyes->SetEye(Eye::Left, true, {-0.03f, 0, 0}, {0, 0, 1});
    eyes->SetEye(Eye::Right, true, {0.03f, 0, 0}, {1, 0, 1});
    RayData ray;
    ASSERT_TRUE(gaze->TryGetData(ray));
    // The first request has no smoothing history, so the exact mean is expected; its x is 0.5 /
    // sqrt(1.25), about 0.447.
    const Engine::Vector3 mean = Engine::Vector3(0.5f, 0, 1).normalized();
    // Head turned 90 degrees about up: head-space +z is world +x.
    EXPECT_TRUE(Near(ray.Origin, {0, 1.5f, 0}));
    EXPECT_TRUE(Near(ray.Direction, pose->head.Rotation * mean));
    EXPECT_EQ(gaze->GetTrackingLevel(), GazeRayTrackingLevel::Full);

    // The eyes jump to straight ahead; a request a frame later moves only part of the way.
    eyes->SetEye(Eye::Right, true, {0.03f, 0, 0}, {0, 0, 1});
    Engine::FrameLoop::Step(0.01f);
    ASSERT_TRUE(gaze->TryGetData(ray));
    // Undoing the head rotation brings the direction back to head space, where x must lie between
    // the new target 0 and the old 0.447.
    const Engine::Vector3 local = Engine::Quaternion::Inverse(pose->head.Rotation) * ray.Direction.AsVector3();
    EXPECT_GT(local.x, 0.0f);
    EXPECT_LT(local.x, mean.x);
}

TEST_F(GazeRayTest, OneValidEyeIsUsedAlone) {
    pose->head = PoseData(Engine::Vector3::zero(), Engine::Quaternion::identity());
    eyes->SetEye(Eye::Left, true, {-0.03f, 0, 0}, {0, 1, 0});
    // Averaging in this ray would pull the direction towards +x and the origin to x = 0, so the
    // checks below would fail.
    eyes->SetEye(Eye::Right, false, {0.03f, 0, 0}, {1, 0, 0});
    RayData ray;
    ASSERT_TRUE(gaze->TryGetData(ray));
    EXPECT_TRUE(Near(ray.Origin, {-0.03f, 0, 0}));
    EXPECT_TRUE(Near(ray.Direction, {0, 1, 0}));
}

TEST_F(GazeRayTest, WithoutEyeRaysTheHeadStandsInAndSmoothingRestarts) {
    pose->head = PoseData(Engine::Vector3(1, 2, 3), Engine::Quaternion::identity());
    eyes->SetEye(Eye::Left, true, {}, {0, 1, 0});
    RayData ray;
    ASSERT_TRUE(gaze->TryGetData(ray));
    eyes->SetEye(Eye::Left, false, {}, {0, 1, 0});
    // This request matters beyond its own checks: failing to get an eye ray clears
    // _eyeTrackingWasValid, which makes the later return start afresh.
    ASSERT_TRUE(gaze->TryGetData(ray));
    EXPECT_TRUE(Near(ray.Origin, {1, 2, 3}));
    EXPECT_TRUE(Near(ray.Direction, {0, 0, 5})); // forward times 5
    // The eyes return looking sideways: taken as they are, not smoothed from the old direction.
    eyes->SetEye(Eye::Left, true, {}, {1, 0, 0});
    Engine::FrameLoop::Step(0.01f);
    ASSERT_TRUE(gaze->TryGetData(ray));
    EXPECT_TRUE(Near(ray.Direction, {1, 0, 0}));

    // The head is still tracked, so the level drops by one step to Estimated, not to None.
    eyes->active = false;
    EXPECT_EQ(gaze->GetTrackingLevel(), GazeRayTrackingLevel::Estimated);
}

TEST_F(GazeRayTest, LostHeadTrackingMeansNoGazeEvenWithValidEyes) {
    eyes->SetEye(Eye::Left, true, {}, {0, 0, 1});
    pose->head.LostTracking = true;
    // Starts non-zero so that the comparison below proves the failed call cleared it.
    RayData ray(Engine::Vector3(1, 1, 1), Engine::Vector3(1, 1, 1));
    EXPECT_FALSE(gaze->TryGetData(ray));
    EXPECT_TRUE(ray == RayData());
    // With the eyes active the level would be Full whatever the head does; switching them off lets
    // the lost head decide.
    eyes->active = false;
    EXPECT_EQ(gaze->GetTrackingLevel(), GazeRayTrackingLevel::None);
}

// The ray passed in again starts non-zero, to show that EmptyGazeRayInput overwrites it.
TEST(NullGazeServices, AnswerNotAvailable) {
    EmptyEyeTrackingInput eyes;
    for (Eye eye : {Eye::Left, Eye::Right}) {
        EXPECT_FALSE(eyes.GetData(eye).RayValid());
        EXPECT_FALSE(eyes.GetData(eye).ClosedValid());
        EXPECT_EQ(eyes.GetGazeTrackingLevel(eye), GazeTrackingLevel::None);
    }
    EXPECT_FALSE(eyes.StartEyeTracking());
    EXPECT_FALSE(eyes.IsActive());
    EmptyGazeRayInput gaze;
    RayData ray(Engine::Vector3(1, 1, 1), Engine::Vector3(1, 1, 1));
    EXPECT_FALSE(gaze.TryGetData(ray));
    EXPECT_TRUE(ray == RayData());
    EXPECT_EQ(gaze.GetTrackingLevel(), GazeRayTrackingLevel::None);
}

} // namespace GazeRayTests
