// Hand shapes and the ready-made detectors: a shape's finger closeness, resemblance and matching,
// also on curls recorded into a body history, its stored form; the detector tree built once; a hand
// pushed from the chest and a hand raised, nods and head shakes, each over motions scripted into a
// real history, with the near misses that must stay false; the detector factory map.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/math/Range.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/DynamicCondition.h"
#include "packages/gestures/HandGestureSO.h"
#include "packages/gestures/UserFingerCurlsFrame.h"
#include "packages/gestures/UserFingerCurlsFrameRecorder.h"
#include "packages/gestures/detectors/BehaviorDetectorReflection.h"
#include "packages/gestures/detectors/DetectorCondition.h"
#include "packages/gestures/detectors/DidMoveHandStraightFromChest.h"
#include "packages/gestures/detectors/DidRaiseHandUp.h"
#include "packages/gestures/detectors/IBehaviorDetectorFactory.h"
#include "packages/gestures/detectors/IDetectionDebugWriter.h"
#include "packages/gestures/detectors/IsNoddingHead.h"
#include "packages/gestures/detectors/IsShakingHead.h"
#include "packages/gestures/detectors/MirroredForcePush.h"
#include "packages/gestures/detectors/MirroredHandsRaised.h"
#include "packages/gestures/testing/BodyMotionSupport.h"
#include "packages/gestures/tests/RuleTestSupport.h"
#include "packages/input/hand-tracking/testing/ScriptedFingerCurls.h"

namespace HandShapeAndDetectorTests {

namespace {

using namespace Verrin::Gestures;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Hand;
using Verrin::Common::Range;
using Verrin::Input::FingerCurls;
using Verrin::Input::InputSource;

FingerCurls Curls(float thumb, float index, float middle, float ring, float little) {
    FingerCurls curls;
    curls.Values = {thumb, index, middle, ring, little};
    return curls;
}

// ---- hand shapes ----

TEST(HandGestureSOTest, FingerClosenessInsideAboveAndBelowItsRange) {
    struct Case {
        float min, max, curl, closeness;
    };
    const Case cases[] = {
        {0.5f, 0.8f, 0.65f, 1.0f}, {0.5f, 0.8f, 0.5f, 1.0f}, {0.5f, 0.8f, 0.8f, 1.0f}, {0.5f, 0.8f, 0.9f, 0.5f},
        // Below the range the curl is measured against the maximum.
        {0.5f, 0.8f, 0.4f, 0.5f}, {0.2f, 1.0f, 1.0f, 1.0f}, {0.2f, 1.0f, 0.2f, 1.0f}, {0.2f, 1.0f, 1.1f, 0.0f},
        {0.2f, 1.0f, 0.1f, 0.1f}, {0.0f, 0.0f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.0f, 0.0f}, {0.5f, 0.8f, 0.25f, 0.3125f},
        // Nothing to measure against a maximum of 0; a curl below 0 is clamped.
        {0.0f, 0.0f, -0.1f, 0.0f}, {0.0f, 0.4f, -0.1f, 0.0f},
    };
    for (const Case& c : cases) {
        const HandGestureSO::FingerRange range(Range(c.min, c.max), true);
        EXPECT_NEAR(HandGestureSO::Closeness(range, c.curl), c.closeness, 1e-5f)
            << "[" << c.min << ", " << c.max << "] curl " << c.curl;
    }
    EXPECT_EQ(HandGestureSO::Closeness(HandGestureSO::FingerRange(Range(0.0f, 1.0f), false), 0.5f), 0.0f);
}

// Above the range closeness falls from 1 with no jump; below it, measured against the maximum, it drops
// at the minimum to min / max and keeps falling toward an open finger.
TEST(HandGestureSOTest, ClosenessIsContinuousAboveTheRangeAndDropsToMinOverMaxBelowIt) {
    const Range ranges[] = {Range(0.2f, 1.0f), Range(0.5f, 0.8f), Range(0.3f, 0.35f), Range(0.0f, 0.2f)};
    for (const Range& r : ranges) {
        const HandGestureSO::FingerRange range(r, true);
        if (r.min > 0.0f) {
            EXPECT_NEAR(HandGestureSO::Closeness(range, r.min - 1e-4f), r.min / r.max, 1e-3f) << "below " << r.min;
            EXPECT_LT(HandGestureSO::Closeness(range, r.min * 0.5f), HandGestureSO::Closeness(range, r.min * 0.9f));
        }
        if (r.max < 1.0f) {
            EXPECT_NEAR(HandGestureSO::Closeness(range, r.max + 1e-4f), 1.0f, 1e-3f) << "above " << r.max;
        }
    }
}

TEST(HandGestureSOTest, ANewShapeHasEveryFingerDisabledOverTheWholeRange) {
    const HandGestureSO gesture("New");
    for (const HandGestureSO::FingerRange* range : {&gesture._thumbRange, &gesture._indexRange, &gesture._middleRange,
                                                     &gesture._ringRange, &gesture._littleRange}) {
        EXPECT_FALSE(range->ShouldOverride());
        EXPECT_EQ(range->Value(), Range::ZeroToOne);
    }
    // Nothing to test: every hand matches, and nothing resembles it (no 0/0).
    EXPECT_TRUE(gesture.DoesMatch(Curls(0.3f, 1, 0, 1, 0)));
    EXPECT_EQ(gesture.Resemblance(Curls(0.3f, 1, 0, 1, 0)), 0.0f);
    EXPECT_FALSE(gesture.DoesMatch(Curls(0.3f, 1, 0, 1, 0), 0.0f));
    EXPECT_FALSE(gesture.DoesMatch(Curls(0.3f, 1, 0, 1, 0), -std::numeric_limits<float>::infinity()));
}

TEST(HandGestureSOTest, ResemblanceAveragesTheEnabledFingersAndTheThresholdIsInclusive) {
    HandGestureSO gesture("Thumb and index");
    gesture._thumbRange = {Range(0.0f, 0.2f), true};
    gesture._indexRange = {Range(0.5f, 0.8f), true};
    // The middle finger's range would fail it, but it is not enabled.
    gesture._middleRange = {Range(0.9f, 1.0f), false};
    const FingerCurls curls = Curls(0.1f, 0.9f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(gesture.Resemblance(curls), 0.75f, 1e-5f);
    EXPECT_TRUE(gesture.DoesMatch(curls, 0.75f));
    EXPECT_FALSE(gesture.DoesMatch(curls, 0.76f));
    EXPECT_FALSE(gesture.DoesMatch(curls));
    // Both bounds belong to the range.
    EXPECT_TRUE(gesture.DoesMatch(Curls(0.2f, 0.5f, 0.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(gesture.DoesMatch(Curls(0.0f, 0.8f, 0.5f, 0.5f, 0.5f)));
    EXPECT_FALSE(gesture.DoesMatch(Curls(0.21f, 0.6f, 0.0f, 0.0f, 0.0f)));
}

// A pointing hand: index straight, the other three fingers curled, the thumb free.
class HandShapeOverHistoryTest : public BodyMotion::ScriptedBody {
protected:
    void SetUp() override {
        ScriptedBody::SetUp();
        pointing._indexRange = {Range(0.0f, 0.2f), true};
        pointing._middleRange = {Range(0.7f, 1.0f), true};
        pointing._ringRange = {Range(0.7f, 1.0f), true};
        pointing._littleRange = {Range(0.7f, 1.0f), true};
        recorder = Engine::SceneObject::Create("Recorder")->AddComponent<UserFingerCurlsFrameRecorder>();
        recorder->SetServices(history, curls);
    }

    // Appends a frame with the right hand's curls recorded into it, and reads them back from the
    // history through the frame.
    const FingerCurls& Record(const FingerCurls& right) {
        curls->curls[InputSource::RightHand] = right;
        curls->valid[InputSource::RightHand] = true;
        const UserFrame& frame = Append();
        recorder->Record();
        bool isValid = false;
        const UserFingerCurlsFrame& record = history->TryGetAdditionalData<UserFingerCurlsFrame>(frame.Index, isValid);
        EXPECT_TRUE(isValid);
        return record.RightFingerCurls;
    }

    HandGestureSO pointing{"Pointing"};
    std::shared_ptr<Verrin::Input::Tests::ScriptedFingerCurls> curls =
        std::make_shared<Verrin::Input::Tests::ScriptedFingerCurls>();
    UserFingerCurlsFrameRecorder* recorder = nullptr;
};

TEST_F(HandShapeOverHistoryTest, TheRecordedCurlsOfEachFrameTellTheShapesApart) {
    struct Case {
        const char* name;
        FingerCurls curls;
        bool matches;
        float resemblance;
    };
    const Case cases[] = {
        {"open hand", Curls(0.1f, 0.1f, 0.1f, 0.1f, 0.1f), false, (1.0f + 3.0f * 0.1f / 1.0f) / 4.0f},
        {"pointing", Curls(0.9f, 0.1f, 0.85f, 0.9f, 0.75f), true, 1.0f},
        {"fist", Curls(0.9f, 0.9f, 0.9f, 0.9f, 0.9f), false, 0.78125f},
        // Nearly pointing: no exact match, but close enough for a lenient threshold.
        {"index half bent", Curls(0.2f, 0.4f, 0.85f, 0.85f, 0.85f), false, 0.9375f},
    };
    for (const Case& c : cases) {
        const FingerCurls& recorded = Record(c.curls);
        EXPECT_EQ(pointing.DoesMatch(recorded), c.matches) << c.name;
        EXPECT_NEAR(pointing.Resemblance(recorded), c.resemblance, 1e-5f) << c.name;
        EXPECT_EQ(pointing.DoesMatch(recorded, 0.9f), c.resemblance >= 0.9f) << c.name;
        EXPECT_EQ(pointing.DoesMatch(recorded, 0.95f), c.matches) << c.name;
    }
}

TEST(HandGestureSOTest, ReadsItsStoredFingersAndRefusesRangesOutsideZeroToOne) {
    HandGestureSO gesture("Stored");
    gesture._littleRange = {Range(0.3f, 0.4f), true};
    from_json(nlohmann::json::parse(R"({
        "type": "HandGestureSO", "name": "Stored",
        "_indexRange": {"_shouldOverride": true, "_value": {"min": 0.5, "max": 0.8}},
        "_thumbRange": {"_value": {"min": 0.1, "max": 0.2}}
    })"),
              gesture);
    EXPECT_EQ(gesture._indexRange, HandGestureSO::FingerRange(Range(0.5f, 0.8f), true));
    // A value is kept with its flag off; fields left out keep what the asset held.
    EXPECT_EQ(gesture._thumbRange, HandGestureSO::FingerRange(Range(0.1f, 0.2f), false));
    EXPECT_EQ(gesture._littleRange, HandGestureSO::FingerRange(Range(0.3f, 0.4f), true));
    EXPECT_EQ(gesture._middleRange, HandGestureSO::FingerRange(Range::ZeroToOne, false));

    const HandGestureSO::FingerRange index = gesture._indexRange, middle = gesture._middleRange,
                                     ring = gesture._ringRange, little = gesture._littleRange;
    for (const char* bad : {R"({"_indexRange": {"_shouldOverride": false}, "_ringRange": {"_value": {"max": 1.5}}})",
                            R"({"_middleRange": {"_value": {"min": -0.1, "max": 0.5}}})",
                            R"({"_littleRange": {"_value": {"min": 0.9, "max": 0.2}}})"}) {
        EXPECT_THROW(from_json(nlohmann::json::parse(bad), gesture), Engine::ArgumentException) << bad;
        // Nothing of a refused asset is taken, not even its good fingers.
        EXPECT_EQ(gesture._indexRange, index);
        EXPECT_EQ(gesture._ringRange, ring);
        EXPECT_EQ(gesture._middleRange, middle);
        EXPECT_EQ(gesture._littleRange, little);
    }
    EXPECT_THROW(from_json(nlohmann::json::parse(R"({"_indexRange": {"_shouldOverride": "yes"}})"), gesture),
                 nlohmann::json::exception);
}

// ---- detector conditions ----

class CountingDetector final : public DetectorCondition {
public:
    int builds = 0;
    int failuresLeft = 0;
    RuleTest::Probe probe;

protected:
    ConditionPtr BuildCondition() override {
        ++builds;
        if (failuresLeft > 0) {
            --failuresLeft;
            throw std::runtime_error("not ready");
        }
        return probe.condition;
    }
};

TEST(DetectorConditionTest, BuildsItsTreeOnceOnTheFirstEvaluationAndAgainOnlyAfterAFailedBuild) {
    CountingDetector detector;
    detector.failuresLeft = 1;
    EXPECT_EQ(detector.builds, 0);
    EXPECT_THROW(detector.Evaluate(RuleTest::At(1.0f)), std::runtime_error);
    EXPECT_TRUE(detector.Evaluate(RuleTest::At(2.0f)));
    detector.probe.answer = false;
    EXPECT_FALSE(detector.Evaluate(RuleTest::At(3.0f)));
    EXPECT_EQ(detector.builds, 2);
    EXPECT_EQ(detector.probe.evaluations, 2);
}

TEST(DetectorConditionTest, MirroredDetectorsNeverReportTrue) {
    EXPECT_FALSE(MirroredForcePush().GetState());
    EXPECT_FALSE(MirroredHandsRaised().GetState());
}

// Each frame the detectors are judged on the newest frame, as a game evaluates them.
class DetectorMotionTest : public BodyMotion::ScriptedBody {
protected:
    // Moves the right hand from `from` to `to` over `frames` frames (linearly, the last frame at `to`),
    // judging both detectors after each; returns the frames on which the right one was true.
    std::vector<int> Move(Vector3 from, Vector3 to, int frames, Quaternion rotation = Quaternion::identity()) {
        std::vector<int> detected;
        for (int i = 1; i <= frames; ++i) {
            SetHand(Hand::Right, Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)), rotation);
            const UserFrame& frame = Append();
            if (right->Evaluate(frame)) detected.push_back(step);
            EXPECT_FALSE(left->Evaluate(frame)) << "frame " << step;
            ++step;
        }
        return detected;
    }
    std::vector<int> Hold(Vector3 at, int frames, Quaternion rotation = Quaternion::identity()) {
        return Move(at, at, frames, rotation);
    }

    void SetUp() override {
        ScriptedBody::SetUp();
        SetHand(Hand::Left, {-0.15f, 1.3f, 0.0f});
    }

    std::shared_ptr<ICondition> right;
    std::shared_ptr<ICondition> left;
    int step = 0;
};

// The upper chest is at (0, 1.37, -0.132), the right shoulder 0.195 m to its right; an arm is 0.655 m.
const Vector3 NearTheChest{0.15f, 1.3f, 0.0f};
const Vector3 ArmOut{0.2f, 1.37f, 0.55f};
// Extendedness about 0.85.
const Vector3 ArmNearlyOut{0.2f, 1.37f, 0.447f};

class PushFromChestTest : public DetectorMotionTest {
protected:
    void SetUp() override {
        DetectorMotionTest::SetUp();
        push = std::make_shared<DidMoveHandStraightFromChest>(Hand::Right);
        right = push;
        left = std::make_shared<DidMoveHandStraightFromChest>(Hand::Left);
    }
    std::shared_ptr<DidMoveHandStraightFromChest> push;
};

TEST_F(PushFromChestTest, AQuickPushOutFromTheChestIsDetectedUntilTheChestIsLongGone) {
    EXPECT_EQ(push->HandExtendedness(), nullptr);
    EXPECT_TRUE(Hold(NearTheChest, 60).empty());
    EXPECT_NE(push->HandExtendedness(), nullptr);

    const std::vector<int> pushing = Move(NearTheChest, ArmOut, 18);
    ASSERT_FALSE(pushing.empty());
    // Judged mid-push: the published velocity is the push's, 0.557 m in 0.2 s.
    EXPECT_NEAR(push->HandVelocity()->GetValue(history->GetFrame(0.0f)).magnitude(), 0.557f / 0.2f, 0.05f);
    EXPECT_GT(push->HandExtendedness()->GetValue(history->GetFrame(0.0f)), 0.9f);
    EXPECT_LT(push->MinDistanceFromChest()->GetValue(history->GetFrame(0.0f)), 0.3f);
    EXPECT_NE(push->HandPathStraightnessRelativeToChest(), nullptr);

    // Held out, it stays detected while the chest is within the last 0.4 s, and then no more.
    const std::vector<int> held = Hold(ArmOut, 60);
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.front(), 78);
    EXPECT_LT(held.back(), 78 + 36);
    EXPECT_EQ(held.size(), static_cast<std::size_t>(held.back() - held.front() + 1));
}

TEST_F(PushFromChestTest, ASlowPushOrOneThatStopsShortIsNotDetected) {
    Hold(NearTheChest, 60);
    // Over a second the hand left the chest's reach long before the arm was out.
    EXPECT_TRUE(Move(NearTheChest, ArmOut, 90).empty());
    EXPECT_TRUE(Hold(ArmOut, 30).empty());
    Hold(NearTheChest, 60);
    EXPECT_TRUE(Move(NearTheChest, ArmNearlyOut, 18).empty());
    EXPECT_TRUE(Hold(ArmNearlyOut, 30).empty());
}

using BodyMotion::HandHigh;
using BodyMotion::HandLow;
using BodyMotion::HandSettled;
using BodyMotion::PalmUp;

class RaiseHandTest : public DetectorMotionTest {
protected:
    void SetUp() override {
        DetectorMotionTest::SetUp();
        raise = std::make_shared<DidRaiseHandUp>(Hand::Right);
        right = raise;
        left = std::make_shared<DidRaiseHandUp>(Hand::Left);
    }
    std::shared_ptr<DidRaiseHandUp> raise;
};

TEST_F(RaiseHandTest, AHandRaisedPalmUpIsDetectedOnceItComesToRest) {
    EXPECT_TRUE(Hold(HandLow, 60, PalmUp).empty());
    // Still rising: the raise has not come to rest.
    EXPECT_TRUE(Move(HandLow, HandHigh, 18, PalmUp).empty());
    const std::vector<int> settling = Move(HandHigh, HandSettled, 9, PalmUp);
    ASSERT_FALSE(settling.empty());
    EXPECT_EQ(settling.front(), 78);

    const UserFrame& frame = history->GetFrame(0.0f);
    EXPECT_LT(raise->HandRaisedAmountMin()->GetValue(frame), 0.2f);
    EXPECT_GT(raise->HandRaisedAmountMax()->GetValue(frame), 0.55f);
    EXPECT_LT(raise->MinVelocity()->GetValue(frame), 0.0f);
    EXPECT_NEAR(raise->HandPalmUpSimilarity()->GetValue(frame), 1.0f, 1e-4f);

    // Once the low hand is more than 0.5 s back, the raise is over.
    const std::vector<int> resting = Hold(HandSettled, 40, PalmUp);
    ASSERT_FALSE(resting.empty());
    EXPECT_LE(resting.back(), 107);
}

TEST_F(RaiseHandTest, ARaisePalmDownUnsettledOrSlowIsNotDetected) {
    struct Case {
        const char* name;
        Quaternion rotation;
        int riseFrames;
        bool settles;
    };
    const Case cases[] = {
        {"palm down", Quaternion::identity(), 18, true},
        {"palm tipped just past the vertical", Quaternion::Euler(-80, 0, 0), 18, true},
        {"never settling", PalmUp, 18, false},
        {"raised slowly", PalmUp, 72, true},
    };
    for (const Case& c : cases) {
        // Long enough for the windows to forget the case before.
        EXPECT_TRUE(Hold(HandLow, 90, c.rotation).empty()) << c.name;
        EXPECT_TRUE(Move(HandLow, HandHigh, c.riseFrames, c.rotation).empty()) << c.name;
        const Vector3 end = c.settles ? HandSettled : HandHigh;
        EXPECT_TRUE(Move(HandHigh, end, 9, c.rotation).empty()) << c.name;
        EXPECT_TRUE(Hold(end, 30, c.rotation).empty()) << c.name;
    }
}

// ---- nods and head shakes ----

// The history is filled for more than 2 s first, so that the window holds no never-written frame.
class HeadShakeTest : public BodyMotion::ScriptedBody {
protected:
    void SetUp() override {
        ScriptedBody::SetUp();
        nodding.SetUserHistory(history);
        shaking.SetUserHistory(history);
    }

    // Turns the head from its current pitch, yaw and roll to the given ones over `frames` frames.
    void Turn(float pitch, float yaw, float roll, int frames) {
        const Vector3 from = angles;
        for (int i = 1; i <= frames; ++i) {
            angles = Vector3::Lerp(from, {pitch, yaw, roll}, static_cast<float>(i) / static_cast<float>(frames));
            SetHead({0, 1.6f, 0}, Quaternion::Euler(angles));
            Append();
        }
    }
    void Still(int frames) { Turn(angles.x, angles.y, angles.z, frames); }
    // Swings of the pitch (positive down) or the yaw by the given degrees, about 0.56 degrees a frame.
    static int FramesFor(float degrees) { return static_cast<int>(std::lround(std::fabs(degrees) * 1.8f)); }
    void Nod(std::initializer_list<float> swings) {
        for (const float swing : swings) Turn(angles.x + swing, angles.y, angles.z, FramesFor(swing));
    }
    void Shake(std::initializer_list<float> swings) {
        for (const float swing : swings) Turn(angles.x, angles.y + swing, angles.z, FramesFor(swing));
    }

    struct Writer final : IDetectionDebugWriter {
        void Write(const std::string&, float) override { ++calls; }
        void Watch(const std::string&, VariablePtr<float>) override { ++calls; }
        void Clear() override { ++calls; }
        int calls = 0;
    };

    IsNoddingHead nodding;
    IsShakingHead shaking;
    Writer writer;
    Vector3 angles = Vector3::zero();
};

TEST_F(HeadShakeTest, ThreeLikeSwingsAndTheStartOfAFourthAreTwoShakes) {
    Still(200);
    Nod({10, -10, 10});
    // The third swing is judged only when the next one begins.
    EXPECT_FALSE(nodding.TestState(writer));
    Nod({-2});
    EXPECT_TRUE(nodding.TestState(writer));
    EXPECT_FALSE(shaking.TestState(writer));
    EXPECT_EQ(writer.calls, 0);
}

TEST_F(HeadShakeTest, AShakingHeadIsNotANod) {
    Still(200);
    Shake({10, -10, 10, -2});
    EXPECT_TRUE(shaking.GetState());
    EXPECT_FALSE(nodding.GetState());
}

TEST_F(HeadShakeTest, SwingsOfUnlikeSizeAreNoShakes) {
    Still(200);
    // Each swing differs from the one before by half of itself or more.
    Nod({10, -5, 10, -2});
    EXPECT_FALSE(nodding.GetState());
}

TEST_F(HeadShakeTest, TheFrameThatTurnsBackIsNoPartOfTheNewSwing) {
    Still(200);
    Nod({10});
    // A swing back of 10 degrees, 4 of them in the frame that turns: it counts as 6, unlike the 10
    // before it, and the next swing is unlike it.
    Turn(angles.x - 4.0f, angles.y, angles.z, 1);
    Nod({-6, 10, -2});
    EXPECT_FALSE(nodding.GetState());
}

TEST_F(HeadShakeTest, ANodMadeWhileTheHeadRollsCountsNothing) {
    Still(200);
    float sign = 1.0f;
    for (int swing = 0; swing < 4; ++swing) {
        const int frames = swing < 3 ? 18 : 4;
        const float size = swing < 3 ? 10.0f : 2.0f;
        Turn(angles.x + sign * size, angles.y, angles.z + sign * 1.5f * size, frames);
        sign = -sign;
    }
    EXPECT_FALSE(nodding.GetState());
}

TEST_F(HeadShakeTest, AHeadThatHasStoodStillForASecondNoLongerNods) {
    Still(200);
    Nod({10, -10, 10, -2});
    ASSERT_TRUE(nodding.GetState());
    Still(92);
    EXPECT_FALSE(nodding.GetState());
}

TEST_F(HeadShakeTest, WithoutARecentFrameTheShakesAloneDecide) {
    Still(200);
    Nod({10, -10, 10, -2});
    // Time goes on for 1.2 s with no frame stored: every frame of the window is older than 1 s.
    Engine::FrameLoop::Step(1.2f);
    EXPECT_TRUE(nodding.GetState());
    EXPECT_FALSE(shaking.GetState());
}

TEST(HeadShakeDetectorTest, NeedsABodyHistory) {
    IsNoddingHead nodding;
    EXPECT_THROW(nodding.GetState(), Engine::NullReferenceException);
}

// ---- detector factories ----

struct PushDelegate {
    int made = 0;
};
struct NodDelegate {};

struct PushFactory final : IBehaviorDetectorFactory<PushDelegate> {
    PushDelegate Create() override { return {1}; }
};
struct OtherPushFactory final : IBehaviorDetectorFactory<PushDelegate> {
    PushDelegate Create() override { return {2}; }
};
struct NodFactory final : IBehaviorDetectorFactory<NodDelegate> {
    NodDelegate Create() override { return {}; }
};

TEST(BehaviorDetectorReflectionTest, MapsEachDelegateTypeToTheFirstFactoryRegisteredForIt) {
    Engine::Log::SetEchoToStderr(false);
    Engine::LogCapture log;
    BehaviorDetectorReflection::Register<PushFactory>();
    BehaviorDetectorReflection::Register<OtherPushFactory>();
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);

    BehaviorDetectorReflection::DetectorType type;
    ASSERT_TRUE(BehaviorDetectorReflection::TryGetDetectorTypeForDelegateType(Engine::TypeId::Of<PushDelegate>(), type));
    EXPECT_EQ(type.Type, Engine::TypeId::Of<PushFactory>());
    const std::string pushName(Engine::TypeId::Of<PushDelegate>().CompilerName());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Found multiple detector implementation for " + pushName +
                                                           ". Current is " +
                                                           std::string(Engine::TypeId::Of<PushFactory>().CompilerName()) +
                                                           ", newly found is " +
                                                           std::string(Engine::TypeId::Of<OtherPushFactory>().CompilerName())));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    const auto factory = type.Create();
    EXPECT_EQ(std::any_cast<PushDelegate>(factory->CreateUntyped()).made, 1);

    // Nothing makes nods yet; a factory registered later joins the map at once.
    BehaviorDetectorReflection::DetectorType untouched = type;
    EXPECT_FALSE(BehaviorDetectorReflection::TryGetDetectorTypeForDelegateType(Engine::TypeId::Of<NodDelegate>(), untouched));
    EXPECT_EQ(untouched.Type, Engine::TypeId::Of<PushFactory>());
    BehaviorDetectorReflection::Register<NodFactory>();
    EXPECT_TRUE(BehaviorDetectorReflection::TryGetDetectorTypeForDelegateType(Engine::TypeId::Of<NodDelegate>(), type));
    EXPECT_EQ(type.Type, Engine::TypeId::Of<NodFactory>());
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);

    // The next run registers afresh: nothing of this one is left, the first factory of the next wins.
    Engine::EngineState::Teardown();
    EXPECT_FALSE(BehaviorDetectorReflection::TryGetDetectorTypeForDelegateType(Engine::TypeId::Of<NodDelegate>(), type));
    BehaviorDetectorReflection::Register<OtherPushFactory>();
    ASSERT_TRUE(BehaviorDetectorReflection::TryGetDetectorTypeForDelegateType(Engine::TypeId::Of<PushDelegate>(), type));
    EXPECT_EQ(type.Type, Engine::TypeId::Of<OtherPushFactory>());
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
}

} // namespace

} // namespace HandShapeAndDetectorTests
