// Time windows over a recorded history: which frames a window holds, the statistics of scripted
// windows as tables, extremes with the time they were reached, rates over steps of no time, the
// values of an empty window, one walk per frame (and one for both ends of a MinMax), the pooled walk
// given back also when an input fails, side variables that keep their owner, and missing inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector3.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "engine/testing/FloatValues.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/UserHistoryExtensions.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/tests/RuleTestSupport.h"
#include "packages/gestures/variables/vectors/AsVector3VariableExtensions.h"
#include "packages/gestures/variables/windows/AverageVariableExtensions.h"
#include "packages/gestures/variables/windows/AverageVelocityVariableExtensions.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"
#include "packages/gestures/variables/windows/MaxVariableExtensions.h"
#include "packages/gestures/variables/windows/MaxVelocityVariableExtensions.h"
#include "packages/gestures/variables/windows/MinMaxFloatVariable.h"
#include "packages/gestures/variables/windows/MinVariableExtensions.h"
#include "packages/gestures/variables/windows/MinVelocityFloatVariable.h"
#include "packages/gestures/variables/windows/PathStraightnessVariable.h"
#include "packages/gestures/variables/windows/SumVariable.h"

namespace TimeWindowVariableTests {

namespace {

using namespace Verrin::Gestures;
using Engine::Vector3;
using RuleTest::At;
using Verrin::Common::Direction;
using Verrin::Common::Position;
using Verrin::Common::RayData;

constexpr float EighthSecond = 1.0f / 8.0f; // exact timestamps
constexpr float FloatMax = std::numeric_limits<float>::max();
using EngineTesting::kInfinity;
using EngineTesting::kNaN;

template <class T>
VariablePtr<T> Const(T value) {
    return Variable::ToConstantVariable(value);
}

// The window length that holds exactly the n newest frames of a recording Dt apart: it reaches half
// a step short of the frame n steps back, and a window starts at the newest frame older than its
// start.
float Holding(std::size_t n) { return n <= 1 ? 0.0f : (static_cast<float>(n) - 1.5f) * EighthSecond; }

class WindowsOverHistory : public RuleTest::RecordedHistory {
protected:
    const UserFrame& AppendAt(float dt, Vector3 left) {
        Engine::FrameLoop::Step(dt);
        rig.left->transform().SetLocalPosition(left);
        history.Tick();
        return history.GetFrame(0.0f);
    }
    // The values as the left hand's height, Dt apart; the newest frame.
    const UserFrame& Record(const std::vector<float>& heights) {
        for (float y : heights) AppendAt(EighthSecond, {0.0f, y, 0.0f});
        return history.GetFrame(0.0f);
    }
    const UserFrame& Record(const std::vector<Vector3>& lefts) {
        for (Vector3 left : lefts) AppendAt(EighthSecond, left);
        return history.GetFrame(0.0f);
    }

    std::shared_ptr<DynamicVariable<float>> leftY =
        Variable::Create([](const UserFrame& frame) { return frame.LocalLeft.Position.y; });
    std::shared_ptr<DynamicVariableRef<Vector3>> left =
        Variable::Create([](const UserFrame& frame) -> const Vector3& { return frame.LocalLeft.Position.AsVector3(); });
};

TEST_F(WindowsOverHistory, AWindowHoldsTheFramesFromTheNewestOneOlderThanItsStartToTheEvaluatedFrame) {
    std::vector<float> heights;
    for (int k = 1; k <= 16; ++k) heights.push_back(static_cast<float>(k));
    Record(heights); // frame k at k / 8 s, its height k
    const auto count = [](float duration) { return std::make_shared<SumVariable>(Const(1.0f), Const(duration)); };
    struct Case {
        const char* name;
        float anchorAge; // the evaluated frame, by its age
        float duration;
        float frames, heightSum;
    };
    const Case cases[] = {
        {"0 s on the newest frame: that frame alone", 0.0f, 0.0f, 1, 16},
        {"0.5 s: from the newest frame older than 0.5 s before", 0.0f, 0.5f, 6, 11 + 12 + 13 + 14 + 15 + 16},
        {"just under a step", 0.0f, 0.1f, 2, 15 + 16},
        // An older frame looks back from its own time and stops at itself.
        {"0.25 s on frame 11", 5 * EighthSecond, 0.25f, 4, 8 + 9 + 10 + 11},
        // With a look-back that is not exactly 0 the start is strictly older, even for 0 s.
        {"0 s on frame 11", 5 * EighthSecond, 0.0f, 2, 10 + 11},
    };
    for (const Case& c : cases) {
        const UserFrame& anchor = c.anchorAge == 0.0f ? history.GetFrame(0) : history.GetFrame(c.anchorAge - EighthSecond / 2);
        ASSERT_EQ(anchor.LocalLeft.Position.y, 16.0f - c.anchorAge / EighthSecond) << c.name;
        EXPECT_EQ(count(c.duration)->GetValue(anchor), c.frames) << c.name;
        EXPECT_EQ(std::make_shared<SumVariable>(leftY, Const(c.duration))->GetValue(anchor), c.heightSum) << c.name;
    }
}

TEST_F(WindowsOverHistory, AWindowReachingBeforeTheFirstFrameStartsWithAZeroFrame) {
    const UserFrame& newest = Record({2, 4, 6}); // at 0.125, 0.25 and 0.375 s
    // 0.3 s back is 0.075 s: the newest frame older than that is a never-written slot, whose height 0
    // counts like any other.
    EXPECT_EQ(std::make_shared<SumVariable>(Const(1.0f), Const(0.3f))->GetValue(newest), 4.0f);
    EXPECT_EQ(AverageVariableExtensions::Average(leftY, 0.3f)->GetValue(newest), 3.0f);
    EXPECT_EQ(MinVariableExtensions::Min(leftY, 0.3f)->GetValue(newest), 0.0f);
    // Back before the start of time no frame is older, and the window starts at the oldest slot: the
    // whole ring.
    EXPECT_EQ(std::make_shared<SumVariable>(Const(1.0f), Const(1.0f))->GetValue(newest),
              static_cast<float>(RuntimeUserHistory::DefaultMaxFrameCount));
}

TEST_F(WindowsOverHistory, StatisticsOfScriptedFloatWindows) {
    using Make = std::function<VariablePtr<float>(VariablePtr<float>, float)>;
    const Make average = [](VariablePtr<float> in, float d) { return AverageVariableExtensions::Average(in, d); };
    const Make sum = [](VariablePtr<float> in, float d) { return std::make_shared<SumVariable>(in, Const(d)); };
    const Make deviation = [](VariablePtr<float> in, float d) {
        return AverageVariableExtensions::StandardDeviation(in, d);
    };
    const Make averageVelocity = [](VariablePtr<float> in, float d) {
        return AverageVelocityVariableExtensions::AverageVelocity(in, d);
    };
    const Make maxVelocity = [](VariablePtr<float> in, float d) {
        return MaxVelocityVariableExtensions::MaxVelocity(in, d);
    };
    const Make minVelocity = [](VariablePtr<float> in, float d) { return MinVelocityVariable::MinVelocity(in, d); };
    const Make max = [](VariablePtr<float> in, float d) { return MaxVariableExtensions::Max(in, d); };
    const Make min = [](VariablePtr<float> in, float d) { return MinVariableExtensions::Min(in, d); };
    const Make minOfMinMax = [](VariablePtr<float> in, float d) {
        VariablePtr<float> low, high;
        MinMaxVariableExtensions::MinMax(in, d, low, high);
        return low;
    };
    const Make maxOfMinMax = [](VariablePtr<float> in, float d) {
        VariablePtr<float> low, high;
        MinMaxVariableExtensions::MinMax(in, d, low, high);
        return high;
    };
    struct Case {
        const char* name;
        std::vector<float> heights; // oldest first, Dt apart
        Make make;
        float expected;
    };
    const Case cases[] = {
        {"average", {1, 2, 6}, average, 3},
        {"average of one frame", {7}, average, 7},
        {"sum", {1, 2, 6.5f}, sum, 9.5f},
        {"standard deviation of 1 and 3", {1, 3}, deviation, 1},
        {"standard deviation", {2, 4, 4, 4, 5, 5, 7, 9}, deviation, 2},
        {"standard deviation of one frame", {5}, deviation, 0},
        {"average velocity of a rise of 1 per second", {0, 0.125f, 0.25f, 0.375f, 0.5f}, averageVelocity, 1},
        {"average velocity there and back", {0, 1, 0}, averageVelocity, 0},
        {"average velocity of one frame", {3}, averageVelocity, 0},
        {"max velocity of +2/s then -3/s", {0, 0.25f, 0.5f, 0.125f, -0.25f}, maxVelocity, -3},
        {"max velocity: a tie keeps the earlier step", {0, 0.375f, 0}, maxVelocity, 3},
        {"min velocity", {0, 0.25f, 0.125f, 0.5f}, minVelocity, -1},
        {"min velocity of one frame", {3}, minVelocity, FloatMax},
        {"max", {1, 3, 3, 2}, max, 3},
        {"max of negative values", {-5, -3, -4}, max, -3},
        {"min", {4, 1, 1, 2}, min, 1},
        {"min max: min", {3, -1, 4, 1}, minOfMinMax, -1},
        {"min max: max", {3, -1, 4, 1}, maxOfMinMax, 4},
    };
    for (const Case& c : cases) {
        const UserFrame& newest = Record(c.heights);
        EXPECT_FLOAT_EQ(c.make(leftY, Holding(c.heights.size()))->GetValue(newest), c.expected) << c.name;
    }
}

TEST_F(WindowsOverHistory, StatisticsOfScriptedVectorWindows) {
    using Make = std::function<VariablePtr<Vector3>(VariablePtr<Vector3>, float)>;
    const Make average = [](VariablePtr<Vector3> in, float d) { return AverageVariableExtensions::Average(in, d); };
    const Make averageVelocity = [](VariablePtr<Vector3> in, float d) {
        return AverageVelocityVariableExtensions::AverageVelocity(in, d);
    };
    const Make maxVelocity = [](VariablePtr<Vector3> in, float d) {
        return MaxVelocityVariableExtensions::MaxVelocity(in, d);
    };
    const Make max = [](VariablePtr<Vector3> in, float d) { return MaxVariableExtensions::Max(in, d); };
    const Make min = [](VariablePtr<Vector3> in, float d) { return MinVariableExtensions::Min(in, d); };
    const Make maxDirection = [](VariablePtr<Vector3> in, float d) {
        return AsVector3VariableExtensions::AsVector3(
            MaxVariableExtensions::Max(AsVector3VariableExtensions::AsDirection(in), d));
    };
    struct Case {
        const char* name;
        std::vector<Vector3> lefts; // oldest first, Dt apart
        Make make;
        Vector3 expected;
    };
    const Case cases[] = {
        {"average", {{0, 0, 0}, {2, 4, 0}, {4, 2, 6}}, average, {2, 2, 2}},
        {"average velocity", {{0, 0, 0}, {0.125f, 0, 0.25f}, {0.25f, 0, 0.5f}}, averageVelocity, {1, 0, 2}},
        {"max velocity", {{0, 0, 0}, {0.125f, 0, 0}, {0.125f, 0.375f, 0}}, maxVelocity, {0, 3, 0}},
        {"max velocity: a tie keeps the earlier step",
         {{0, 0, 0}, {0.25f, 0, 0}, {0.25f, 0.25f, 0}},
         maxVelocity,
         {2, 0, 0}},
        {"max", {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}, max, {0, 2, 0}},
        {"max of zero vectors", {{0, 0, 0}, {0, 0, 0}}, max, {0, 0, 0}},
        {"min", {{0, 2, 0}, {1, 0, 0}, {0, 0, 3}}, min, {1, 0, 0}},
        {"min takes a zero vector", {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}}, min, {0, 0, 0}},
        {"max of a direction", {{0, 1, 0}, {0, 0, -3}, {2, 0, 0}}, maxDirection, {0, 0, -3}},
    };
    for (const Case& c : cases) {
        const UserFrame& newest = Record(c.lefts);
        const Vector3 value = c.make(left, Holding(c.lefts.size()))->GetValue(newest);
        EXPECT_TRUE(value.ExactlyEquals(c.expected)) << c.name << ": " << value.ToString();
    }

    // A ray of the mean origin and the mean direction, that one not normalised.
    const UserFrame& newest = Record(std::vector<Vector3>{{2, 0, 0}, {0, 2, 0}});
    auto ray = Variable::Create([](const UserFrame& frame) {
        return RayData(frame.LocalLeft.Position, Direction(frame.LocalLeft.Position.y, 0, 1));
    });
    EXPECT_EQ(AverageVariableExtensions::Average(ray, Holding(2))->GetValue(newest),
              RayData(Position(1, 1, 0), Direction(1, 0, 1)));
}

TEST_F(WindowsOverHistory, PathStraightnessScoresAgreementWithThePresentDirection) {
    const auto direction = AsVector3VariableExtensions::AsDirection(left);
    struct Case {
        const char* name;
        std::vector<Vector3> lefts;
        float sensitivity;
        float expected;
    };
    const Case cases[] = {
        {"kept", {{0, 2, 0}, {0, 1, 0}, {0, 3, 0}}, 1, 1},
        {"a right angle on the way", {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}}, 1, (1 + 0.5f + 1) / 3},
        {"a right angle costs twice as much", {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}}, 2, (1 + 0 + 1) / 3.0f},
        {"turned round", {{-1, 0, 0}, {1, 0, 0}}, 1, 0.5f},
        {"sensitivity 0", {{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}}, 0, 1},
    };
    for (const Case& c : cases) {
        const UserFrame& newest = Record(c.lefts);
        const float d = Holding(c.lefts.size());
        EXPECT_FLOAT_EQ(
            PathStraightnessVariableExtensions::PathStraightness(direction, d, c.sensitivity)->GetValue(newest),
            c.expected)
            << c.name;
        EXPECT_FLOAT_EQ(PathStraightnessVariableExtensions::PathStraightness(direction, Const(d), Const(c.sensitivity))
                            ->GetValue(newest),
                        c.expected)
            << c.name;
        // A fixed direction agrees with itself on every frame.
        EXPECT_EQ(
            PathStraightnessVariableExtensions::PathStraightness(Direction::up(), d, c.sensitivity)->GetValue(newest),
            1.0f)
            << c.name;
    }
}

TEST_F(WindowsOverHistory, FloatExtremesTellHowLongAgoTheyWereReached) {
    // Heights that stand for values a rig cannot carry.
    auto value = ExtractVariableExtensions::Extract(leftY, [](const float& y) {
        if (y == 101) return kNaN;
        if (y == 102) return FloatMax;
        if (y == 103) return kInfinity;
        if (y == 104) return -kInfinity;
        return y;
    });
    VariablePtr<float> maxOffset, minOffset;
    auto max = MaxVariableExtensions::Max(value, Const(Holding(4)), maxOffset);
    auto min = MinVariableExtensions::Min(value, Const(Holding(4)), minOffset);
    EXPECT_EQ(maxOffset, max->OffsetWhenReached());
    EXPECT_EQ(minOffset, min->OffsetWhenReached());
    struct Case {
        const char* name;
        std::vector<float> heights; // four, oldest first, Dt apart; in order, each after the one before
        float max, maxOffset, min, minOffset;
    };
    const Case cases[] = {
        // Ties keep the oldest frame: the offsets are to the first 3 and the first 1.
        {"ties", {1, 3, 3, 2}, 3, 2 * EighthSecond, 1, 3 * EighthSecond},
        // Nothing below the largest float: the minimum is the largest float and its offset stays.
        {"nothing to take for the minimum", {102, 102, 103, 102}, kInfinity, EighthSecond, FloatMax, 3 * EighthSecond},
        // Nothing above the lowest float: the maximum is 0 and its offset stays.
        {"nothing to take for the maximum", {104, 104, 104, 104}, 0, EighthSecond, -kInfinity, 3 * EighthSecond},
        {"NaN is never taken", {101, 5, 101, 4}, 5, 2 * EighthSecond, 4, 0},
        {"at the evaluated frame", {1, 2, 3, 0}, 3, EighthSecond, 0, 0},
    };
    for (const Case& c : cases) {
        const UserFrame& newest = Record(c.heights);
        EXPECT_EQ(max->GetValue(newest), c.max) << c.name;
        EXPECT_EQ(maxOffset->GetValue(newest), c.maxOffset) << c.name;
        EXPECT_EQ(min->GetValue(newest), c.min) << c.name;
        EXPECT_EQ(minOffset->GetValue(newest), c.minOffset) << c.name;
    }
    // Reading the offset first makes the extreme compute for the frame.
    const UserFrame& newest = Record({9, 1, 1, 1});
    EXPECT_EQ(minOffset->GetValue(newest), 2 * EighthSecond);
    EXPECT_FALSE(min->UpdateIfOutdated(newest));
    EXPECT_EQ(min->GetValue(newest), 1.0f);
}

TEST_F(WindowsOverHistory, RatesOverStepsOfNoTimeAreDefined) {
    // The height read straight from each frame: a cached input would give the second frame of a
    // moment the first one's value (frames are told apart by timestamp), hiding the jump.
    const VariablePtr<float> height =
        Variable::Create([](const UserFrame& frame) -> const float& { return frame.LocalLeft.Position.y; });
    const auto rates = [&height](const UserFrame& frame, float d) {
        return std::vector<float>{AverageVelocityVariableExtensions::AverageVelocity(height, d)->GetValue(frame),
                                  MaxVelocityVariableExtensions::MaxVelocity(height, d)->GetValue(frame),
                                  MinVelocityVariable::MinVelocity(height, d)->GetValue(frame)};
    };
    // A repeated moment (a frame stepped by 0 s) has no rate: it is skipped and the step runs from
    // the frame before it. The rise is 8 per second; the drop to -5 takes no time.
    Record({0, 0, 1});
    AppendAt(0, {0, -5, 0});
    const UserFrame& newest = AppendAt(EighthSecond, {0, 2, 0});
    EXPECT_EQ(rates(newest, 1.5f * EighthSecond), (std::vector<float>{8, 8, 8}));

    // The rig goes away for two ticks: each stores identity poses (the hand at 0) under the last
    // timestamp while the clock runs on. Those frames have no rate either; the rise of 4 per second
    // stands across the gap.
    Record({1, 1.5f});
    history.SetUserInfo(std::make_shared<Verrin::Scene::User::UserInfo>());
    const UserFrame& stale = AppendAt(EighthSecond, {0, 9, 0});
    AppendAt(EighthSecond, {0, 9, 0});
    ASSERT_EQ(stale.LocalLeft.Position.y, 0.0f);
    ASSERT_EQ(stale.Timestamp, history.CurrentTimestamp() - 2 * EighthSecond);
    history.SetUserInfo(user);
    const UserFrame& back = AppendAt(EighthSecond, {0, 3, 0});
    EXPECT_EQ(rates(back, 3.5f * EighthSecond), (std::vector<float>{4, 4, 4}));
}

TEST_F(WindowsOverHistory, StepsShorterThanAMicrosecondMakeNoAverageOrLargestRateButASmallestOne) {
    AppendAt(EighthSecond, {0, 0, 0});
    AppendAt(EighthSecond, {0, 1, 0});
    const UserFrame& newest = AppendAt(0.0000005f, {0, 2, 0}); // early, while the time is fine enough
    const float step = newest.Timestamp - history.GetFrameAt(newest.Index - 1).Timestamp;
    ASSERT_GT(step, 0.0f);
    ASSERT_LT(step, 0.000001f);
    // 0.1 s back: from the first frame, at 0.125 s.
    EXPECT_EQ(AverageVelocityVariableExtensions::AverageVelocity(leftY, 0.1f)->GetValue(newest), 8.0f);
    EXPECT_EQ(MaxVelocityVariableExtensions::MaxVelocity(leftY, 0.1f)->GetValue(newest), 8.0f);
    // No shortest step for the smallest rate: the short step's is huge, so the first is the smallest;
    // falling, the short step's is.
    EXPECT_EQ(MinVelocityVariable::MinVelocity(leftY, 0.1f)->GetValue(newest), 8.0f);
    auto falling = Variable::Create([](const UserFrame& frame) { return -frame.LocalLeft.Position.y; });
    EXPECT_EQ(MinVelocityVariable::MinVelocity(falling, 0.1f)->GetValue(newest), -1.0f / step);
}

// Every window variable, each built afresh over a float or a vector input and a duration.
struct WindowKind {
    std::string name;
    bool readsVector;
    bool throughAView; // the input is reached through a variable made over it
    std::function<void(const UserFrame&)> evaluate;
};

std::vector<WindowKind> AllWindows(VariablePtr<float> f, VariablePtr<Vector3> v, VariablePtr<float> d) {
    std::vector<WindowKind> all;
    const auto add = [&all](std::string name, bool readsVector, auto variable, bool throughAView = false) {
        all.push_back({std::move(name), readsVector, throughAView,
                       [variable](const UserFrame& frame) { variable->GetValue(frame); }});
    };
    const auto direction = AsVector3VariableExtensions::AsDirection(v);
    add("average", false, AverageVariableExtensions::Average(f, d));
    add("average vector", true, AverageVariableExtensions::Average(v, d));
    add("average ray", true,
        AverageVariableExtensions::Average(
            ExtractVariableExtensions::Extract(v, [](const Vector3& x) { return RayData(x, x); }), d),
        true);
    add("sum", false, std::make_shared<SumVariable>(f, d));
    add("standard deviation", false, AverageVariableExtensions::StandardDeviation(f, d));
    add("average velocity", false, AverageVelocityVariableExtensions::AverageVelocity(f, d));
    add("average velocity vector", true, AverageVelocityVariableExtensions::AverageVelocity(v, d));
    add("max velocity", false, MaxVelocityVariableExtensions::MaxVelocity(f, d));
    add("max velocity vector", true, MaxVelocityVariableExtensions::MaxVelocity(v, d));
    add("min velocity", false, MinVelocityVariable::MinVelocity(f, d));
    add("max", false, MaxVariableExtensions::Max(f, d));
    add("min", false, MinVariableExtensions::Min(f, d));
    add("max vector", true, MaxVariableExtensions::Max(v, d));
    add("min vector", true, MinVariableExtensions::Min(v, d));
    add("max direction", true, MaxVariableExtensions::Max(direction, d), true);
    add("path straightness", true, PathStraightnessVariableExtensions::PathStraightness(direction, d, Const(1.0f)));
    VariablePtr<float> min, max, unused;
    MinMaxVariableExtensions::MinMax(f, d, min, unused);
    MinMaxVariableExtensions::MinMax(f, d, unused, max);
    add("min of min max", false, min);
    add("max of min max", false, max);
    VariablePtr<float> offset;
    MaxVariableExtensions::Max(f, d, offset);
    add("offset of max", false, offset);
    return all;
}

TEST_F(WindowsOverHistory, EachWindowIsWalkedOncePerFrame) {
    Record({1, 2, 3, 4, 5, 6});
    const UserFrame& newest = Record({7, 8, 9, 10});
    const UserFrame& older = history.GetFrame(EighthSecond / 2);
    // Inputs that cache nothing, so that every walk shows in the count.
    int reads = 0;
    Vector3 vector;
    const VariablePtr<float> f = Variable::Create([&reads](const UserFrame& frame) -> const float& {
        ++reads;
        return frame.LocalLeft.Position.y;
    });
    const VariablePtr<Vector3> v = Variable::Create([&reads, &vector](const UserFrame& frame) -> const Vector3& {
        ++reads;
        return vector = frame.LocalLeft.Position.AsVector3();
    });
    for (const WindowKind& kind : AllWindows(f, v, Const(Holding(4)))) {
        reads = 0;
        kind.evaluate(newest);
        const int walk = reads;
        EXPECT_GE(walk, 4) << kind.name;
        kind.evaluate(newest);
        kind.evaluate(newest);
        EXPECT_EQ(reads, walk) << kind.name;
        kind.evaluate(older);
        EXPECT_GT(reads, walk) << kind.name << ": another frame walks again";
    }
}

TEST_F(WindowsOverHistory, TheInputsCacheEndsOnTheEvaluatedFrame) {
    const UserFrame& newest = Record({1, 2, 3, 4});
    int computations = 0;
    auto counted = Variable::Create([&computations](const UserFrame& frame) {
        ++computations;
        return frame.LocalLeft.Position.y;
    });
    EXPECT_EQ(AverageVariableExtensions::Average(counted, Holding(4))->GetValue(newest), 2.5f);
    EXPECT_EQ(computations, 4);
    EXPECT_FALSE(counted->UpdateIfOutdated(newest));
    EXPECT_EQ(counted->GetValue(newest), 4.0f);
}

TEST_F(WindowsOverHistory, MinMaxWalksOnceForBothEndsUntilTheWindowLengthChanges) {
    const UserFrame& newest = Record({3, -1, 4, 1});
    int reads = 0;
    const VariablePtr<float> counted = Variable::Create([&reads](const UserFrame& frame) -> const float& {
        ++reads;
        return frame.LocalLeft.Position.y;
    });
    float length = Holding(4);
    const VariablePtr<float> duration =
        Variable::Create([&length](const UserFrame&) -> const float& { return length; });

    VariablePtr<float> min, max;
    const auto minMax = MinMaxFloatVariable::Create(counted, duration, min, max);
    EXPECT_EQ(min, minMax->Min());
    EXPECT_EQ(max, minMax->Max());
    EXPECT_EQ(min->GetValue(newest), -1.0f);
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(max->GetValue(newest), 4.0f);
    EXPECT_EQ(reads, 4);

    // The length changes between the two ends: the second walks again, over its own window.
    VariablePtr<float> low, high;
    MinMaxFloatVariable::Create(counted, duration, low, high);
    EXPECT_EQ(low->GetValue(newest), -1.0f);
    EXPECT_EQ(reads, 8);
    length = Holding(1);
    EXPECT_EQ(high->GetValue(newest), 1.0f);
    EXPECT_EQ(reads, 9);
}

TEST(WindowVariables, AFrameWithoutAHistoryGivesEachTheValueOfAnEmptyWindow) {
    const UserFrame frame = At(5, 2);
    const auto f = Variable::Create([](const UserFrame& fr) { return fr.LocalLeft.Position.y; });
    const auto v = Variable::Create([](const UserFrame& fr) { return fr.LocalLeft.Position.AsVector3(); });
    const auto d = Const(1.0f);
    const auto zero = Vector3::zero();
    EXPECT_EQ(AverageVariableExtensions::Average(f, d)->GetValue(frame), 0.0f);
    EXPECT_TRUE(AverageVariableExtensions::Average(v, d)->GetValue(frame).ExactlyEquals(zero));
    EXPECT_EQ(AverageVariableExtensions::Average(Const(RayData({1, 1, 1}, {0, 0, 1})), d)->GetValue(frame), RayData());
    EXPECT_EQ(std::make_shared<SumVariable>(f, d)->GetValue(frame), 0.0f);
    EXPECT_EQ(AverageVariableExtensions::StandardDeviation(f, d)->GetValue(frame), 0.0f);
    EXPECT_EQ(AverageVelocityVariableExtensions::AverageVelocity(f, d)->GetValue(frame), 0.0f);
    EXPECT_TRUE(AverageVelocityVariableExtensions::AverageVelocity(v, d)->GetValue(frame).ExactlyEquals(zero));
    EXPECT_EQ(MaxVelocityVariableExtensions::MaxVelocity(f, d)->GetValue(frame), 0.0f);
    EXPECT_TRUE(MaxVelocityVariableExtensions::MaxVelocity(v, d)->GetValue(frame).ExactlyEquals(zero));
    EXPECT_EQ(MinVelocityVariable::MinVelocity(f, d)->GetValue(frame), FloatMax);
    VariablePtr<float> maxOffset, minOffset;
    EXPECT_EQ(MaxVariableExtensions::Max(f, d, maxOffset)->GetValue(frame), 0.0f);
    EXPECT_EQ(maxOffset->GetValue(frame), 0.0f);
    EXPECT_EQ(MinVariableExtensions::Min(f, d, minOffset)->GetValue(frame), FloatMax);
    EXPECT_EQ(minOffset->GetValue(frame), 0.0f);
    EXPECT_TRUE(MaxVariableExtensions::Max(v, d)->GetValue(frame).ExactlyEquals(zero));
    EXPECT_TRUE(MinVariableExtensions::Min(v, d)->GetValue(frame).ExactlyEquals(zero));
    EXPECT_EQ(PathStraightnessVariableExtensions::PathStraightness(Direction::up(), 1.0f, 1.0f)->GetValue(frame), 0.0f);
    VariablePtr<float> min, max;
    MinMaxVariableExtensions::MinMax(f, d, min, max);
    EXPECT_EQ(min->GetValue(frame), kInfinity);
    EXPECT_EQ(max->GetValue(frame), -kInfinity);
}

TEST_F(WindowsOverHistory, TheWalkGoesBackToItsPoolAlsoWhenAnInputFails) {
    using Ring = UserFrameEnumeratorPool<RuntimeUserHistory::Enumerator>;
    using Bounded = UserFrameEnumeratorPool<BoundedUserFrameEnumerator>;
    const UserFrame& newest = Record({1, 2, 3, 4});
    // Uncached, so that a failure on a frame is not remembered as that frame's value.
    const VariablePtr<float> failing = Variable::Create([](const UserFrame& frame) -> const float& {
        if (frame.LocalLeft.Position.y == 3) throw std::runtime_error("tracking glitch");
        return frame.LocalLeft.Position.y;
    });
    const VariablePtr<Vector3> failingVector = Variable::Create([](const UserFrame& frame) -> const Vector3& {
        if (frame.LocalLeft.Position.y == 3) throw std::runtime_error("tracking glitch");
        return frame.LocalLeft.Position.AsVector3();
    });
    for (const WindowKind& kind : AllWindows(failing, failingVector, Const(Holding(4)))) {
        EXPECT_THROW(kind.evaluate(newest), std::runtime_error) << kind.name;
        EXPECT_EQ(Ring::FreeCount(), Ring::MadeCount()) << kind.name;
        EXPECT_EQ(Bounded::FreeCount(), Bounded::MadeCount()) << kind.name;
    }
    // Walks that succeed give theirs back as well, and take no new one.
    const std::size_t made = Ring::MadeCount();
    for (const WindowKind& kind : AllWindows(leftY, left, Const(Holding(4)))) {
        kind.evaluate(newest);
        EXPECT_EQ(Ring::FreeCount(), Ring::MadeCount()) << kind.name;
        EXPECT_EQ(Bounded::FreeCount(), Bounded::MadeCount()) << kind.name;
    }
    EXPECT_EQ(Ring::MadeCount(), made);
}

TEST_F(WindowsOverHistory, SideVariablesKeepTheirOwnerAlive) {
    const UserFrame& newest = Record({1, 5, 2, 3});
    VariablePtr<float> offset, min, max;
    {
        auto extreme = MaxVariableExtensions::Max(leftY, Holding(4), offset);
        MinMaxVariableExtensions::MinMax(leftY, Holding(4), min, max);
    }
    // Only the side variables hold the extreme and the MinMax now.
    EXPECT_EQ(offset->GetValue(newest), 2 * EighthSecond);
    EXPECT_EQ(min->GetValue(newest), 1.0f);
    EXPECT_EQ(max->GetValue(newest), 5.0f);

    // Made outside a shared_ptr, neither can hand out what would hold it.
    MaxTemporalFloatVariable onTheStack(leftY, Const(1.0f));
    EXPECT_THROW(onTheStack.OffsetWhenReached(), Engine::InvalidOperationException);
    EXPECT_EQ(onTheStack.GetValue(newest), 5.0f);
    MinMaxFloatVariable minMaxOnTheStack(leftY, Const(1.0f));
    EXPECT_THROW(minMaxOnTheStack.Min(), Engine::InvalidOperationException);
    EXPECT_THROW(minMaxOnTheStack.Max(), Engine::InvalidOperationException);
}

TEST(WindowVariables, AMissingInputFailsWhereItIsFirstEvaluated) {
    const VariablePtr<float> none;
    const VariablePtr<Vector3> noVector;
    const auto one = Const(1.0f);
    const auto vector = Const(Vector3(1, 0, 0));
    // A frame without a history: the window is empty, and a missing input fails all the same (unless
    // it is reached through a view, which is evaluated on the window's frames only).
    const UserFrame frame = At(1);
    for (const WindowKind& kind : AllWindows(none, noVector, one)) {
        if (!kind.throughAView) {
            EXPECT_THROW(kind.evaluate(frame), Engine::NullReferenceException) << kind.name;
        }
    }
    for (const WindowKind& kind : AllWindows(one, vector, nullptr))
        EXPECT_THROW(kind.evaluate(frame), Engine::NullReferenceException) << kind.name << ": no duration";
    for (const WindowKind& kind : AllWindows(none, vector, one))
        if (!kind.readsVector) {
            EXPECT_THROW(kind.evaluate(frame), Engine::NullReferenceException) << kind.name;
        }
    EXPECT_THROW(PathStraightnessVariableExtensions::PathStraightness(Const(Direction()), one, none)->GetValue(frame),
                 Engine::NullReferenceException);
}

} // namespace

} // namespace TimeWindowVariableTests
