/*
 * Checks how OVREyeTrackingInput turns the headset runtime's gaze and face states into a ray, a
 * confidence, a closed flag and a tracking level for either eye. A test writes the state it wants
 * into the fixture's feed, and Step() then advances the frame and ticks the input, in that order,
 * so that the tick works on what was just written. Level changes arrive through a subscribed
 * handler and pile up in events, which a test clears before a part it wants to look at alone.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/HeadsetFixture.h"
#include "packages/input-headset/OVREyeTrackingInput.h"

namespace Verrin::Input {
namespace {

using Engine::HeadsetRuntime;
using Engine::Quaternion;
using Engine::Vector3;
using HeadsetTest::ExpectNear;
using Events = std::vector<std::pair<Eye, GazeTrackingLevel>>;

class OVREyeTrackingTest : public HeadsetTest::HeadsetFixture {
protected:
    void SetUp() override {
        HeadsetFixture::SetUp();
        Feed().eyeTrackingSupported = true;
        Feed().faceTrackingSupported = true;
        // Subscribing before the first tick lets a test see the very first level of both eyes as a
        // change.
        eyes.SubscribeTrackingLevelChangedEvent(GazeTrackingLevelChangedHandler::FromLambda(
            this, [this](Eye eye, GazeTrackingLevel level) { events.emplace_back(eye, level); }));
    }
    void Gaze(Eye eye, Vector3 position, Quaternion rotation, float confidence, bool isValid = true) {
        // Both eyes share one optional, so it is created once; emplacing it again for the second
        // eye would wipe the gaze of the first.
        if (!Feed().eyeGazes) Feed().eyeGazes.emplace();
        Engine::EyeGazeState& gaze = Feed().eyeGazes->eyeGazes[static_cast<std::size_t>(eye)];
        gaze.pose = Engine::Pose(position, rotation);
        gaze.confidence = confidence;
        gaze.isValid = isValid;
    }
    void Face(std::vector<float> weights, bool eyeFollowing = false) {
        Engine::FaceState face;
        face.expressionWeights = std::move(weights);
        face.isValid = true;
        face.isEyeFollowingBlendshapesValid = eyeFollowing;
        Feed().face = face;
    }
    static std::vector<float> Weights(std::initializer_list<std::pair<int, float>> set) {
        // A case names just the indices it raises: {{12, 0.6f}} gives 0.6 at index 12 and 0 at the
        // other 62, which is long enough to count as a face.
        std::vector<float> w(63, 0.0f);
        for (const auto& [i, v] : set) w[static_cast<std::size_t>(i)] = v;
        return w;
    }
    void Step() {
        Frame();
        eyes.Tick();
    }

    OVREyeTrackingInput eyes;
    Events events;
};

TEST_F(OVREyeTrackingTest, StartingAndStoppingTakeTheFaceAlong) {
    Frame();
    EXPECT_TRUE(eyes.IsSupported());
    EXPECT_FALSE(eyes.SupportsConvergence());
    EXPECT_TRUE(eyes.StartEyeTracking());
    EXPECT_TRUE(eyes.IsActive());
    EXPECT_TRUE(HeadsetRuntime::faceTrackingEnabled());
    EXPECT_TRUE(eyes.StopEyeTracking());
    EXPECT_FALSE(HeadsetRuntime::faceTrackingEnabled());
    EXPECT_FALSE(eyes.IsActive());

    Feed().eyeTrackingSupported = false;
    Frame();
    EXPECT_FALSE(eyes.StartEyeTracking());
    EXPECT_FALSE(HeadsetRuntime::faceTrackingEnabled()); // not without the eyes
}

TEST_F(OVREyeTrackingTest, RaysInHeadSpaceAndLowConfidenceKeepsThePreviousRay) {
    TrackNode(Engine::HeadsetNode::Head, {0, 1.6f, 0});
    Gaze(Eye::Left, {-0.03f, 1.6f, 0.05f}, Quaternion::Euler(0, 10, 0), 0.9f);
    Gaze(Eye::Right, {0.03f, 1.6f, 0.05f}, Quaternion::identity(), 0.05f);
    Face(Weights({}));
    eyes.StartEyeTracking();
    Step();
    // A confidence of 0.9 is enough for Tracking and 0.05 is not, so an eye with a valid pose can
    // still be Lost.
    EXPECT_EQ(events, (Events{{Eye::Left, GazeTrackingLevel::Tracking}, {Eye::Right, GazeTrackingLevel::Lost}}));
    const EyeTrackingDataReadOnly& left = eyes.GetData(Eye::Left);
    // The head sits at height 1.6, so the gaze origin (-0.03, 1.6, 0.05) becomes (-0.03, 0, 0.05)
    // relative to it.
    ExpectNear(left.Ray().Origin, Vector3(-0.03f, 0, 0.05f));
    ExpectNear(left.Ray().Direction, Quaternion::Euler(0, 10, 0) * Vector3::forward());
    EXPECT_FLOAT_EQ(left.Confidence(), 0.9f);
    EXPECT_TRUE(left.ClosedValid());
    EXPECT_TRUE(eyes.IsDataValid(Eye::Left));
    EXPECT_FALSE(eyes.IsDataValid(Eye::Right));
    EXPECT_TRUE(eyes.GetData(Eye::Right).RayValid()); // the runtime's flag, though too unsure to use

    const Common::RayData kept = left.Ray();
    events.clear();
    // The new pose is far from the old one, so a ray taken over by mistake would show. The right
    // eye's feed is untouched and its level stays Lost, hence a single event.
    Gaze(Eye::Left, {1, 1, 1}, Quaternion::Euler(0, 90, 0), 0.05f);
    Step();
    EXPECT_EQ(events, (Events{{Eye::Left, GazeTrackingLevel::Lost}}));
    EXPECT_EQ(eyes.GetData(Eye::Left).Ray(), kept);
    EXPECT_FLOAT_EQ(eyes.GetData(Eye::Left).Confidence(), 0.9f);
    EXPECT_TRUE(eyes.GetData(Eye::Left).RayValid());

    // Now the confidence is high and the runtime's flag is off: RayValid follows the flag, while
    // the ray is still the kept one.
    Gaze(Eye::Left, {1, 1, 1}, Quaternion::identity(), 0.9f, false);
    Step();
    EXPECT_FALSE(eyes.GetData(Eye::Left).RayValid());
    EXPECT_EQ(eyes.GetData(Eye::Left).Ray(), kept);

    // No gaze read at all: None for both eyes, once.
    events.clear();
    eyes.StopEyeTracking();
    Step();
    Step();
    EXPECT_EQ(events, (Events{{Eye::Left, GazeTrackingLevel::None}, {Eye::Right, GazeTrackingLevel::None}}));
    EXPECT_EQ(eyes.GetGazeTrackingLevel(Eye::Right), GazeTrackingLevel::None);
}

TEST_F(OVREyeTrackingTest, EyesCloseFromTheirExpressionWeights) {
    struct Case {
        std::vector<float> weights;
        bool eyeFollowing;
        float left, right;
    };
    // Without the eye-following flag, 0.2 at index 14 scores 0.2 * 0.7 = 0.14 for the left eye and
    // 0.3 at index 15 scores 0.21 for the right. With the flag both come out 0.2 higher, at 0.34
    // and 0.41.
    const Case cases[] = {
        {Weights({{12, 0.6f}, {28, 0.8f}}), false, 0.92f, 0.0f},
        {Weights({{13, 0.5f}, {5, 1.0f}, {15, 0.2f}}), false, 0.0f, 0.84f},
        {Weights({{14, 0.2f}, {15, 0.3f}}), true, 0.34f, 0.41f},
        {Weights({{14, 0.2f}, {15, 0.3f}}), false, 0.14f, 0.21f},
    };
    for (const Case& c : cases) {
        Engine::FaceState face;
        face.expressionWeights = c.weights;
        face.isEyeFollowingBlendshapesValid = c.eyeFollowing;
        EXPECT_NEAR(OVREyeTrackingInput::ClosedScore(face, 0), c.left, 1e-5f);
        EXPECT_NEAR(OVREyeTrackingInput::ClosedScore(face, 1), c.right, 1e-5f);
    }

    Gaze(Eye::Left, {}, Quaternion::identity(), 1.0f);
    Gaze(Eye::Right, {}, Quaternion::identity(), 1.0f);
    Face(Weights({{12, 0.6f}, {28, 0.8f}}));
    eyes.StartEyeTracking();
    Step();
    // The same weights scored 0.92 and 0 above, so one face closes one eye and leaves the other
    // open.
    EXPECT_TRUE(eyes.GetData(Eye::Left).Closed());
    EXPECT_FALSE(eyes.GetData(Eye::Right).Closed());

    // Without a face read the flag is not valid and reads open.
    Feed().face.reset();
    Step();
    EXPECT_FALSE(eyes.GetData(Eye::Left).ClosedValid());
    EXPECT_FALSE(eyes.GetData(Eye::Left).Closed());
}

TEST_F(OVREyeTrackingTest, AFaceWithTooFewWeightsIsNoFace) {
    Gaze(Eye::Left, {}, Quaternion::identity(), 1.0f);
    Gaze(Eye::Right, {}, Quaternion::identity(), 1.0f);
    Face({1.0f, 1.0f});
    eyes.StartEyeTracking();
    Engine::LogCapture log;
    Step();
    Step();
    // Both ticks meet the short face but the warning comes once, so a runtime that keeps sending
    // it does not fill the log.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    EXPECT_FALSE(eyes.GetData(Eye::Left).ClosedValid());
    EXPECT_EQ(eyes.GetGazeTrackingLevel(Eye::Left), GazeTrackingLevel::Tracking);
    // A face without weights scores 0 instead of being indexed past its end.
    EXPECT_FLOAT_EQ(OVREyeTrackingInput::ClosedScore(Engine::FaceState{}, 0), 0.0f);
}

} // namespace
} // namespace Verrin::Input
