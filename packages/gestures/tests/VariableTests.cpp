// The variable core: the per-frame cache and what it shares, the untyped path beside it, reference
// variables, the approximate cache, delays over a recorded history, missing inputs and the entry points.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/conditions/AllConditions.h"
#include "packages/gestures/conditions/Condition.h"
#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"
#include "packages/gestures/tests/RuleTestSupport.h"
#include "packages/gestures/variables/BaseVariable.h"
#include "packages/gestures/variables/CachedVariable.h"
#include "packages/gestures/variables/windows/DelayVariable.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"
#include "packages/scene/user/UserInfo.h"

namespace VariableTests {

namespace {

using namespace Verrin::Gestures;
using RuleTest::At;
using Verrin::Common::Position;
using Compare = FloatVariableCompareConditionExtensions;

// The left hand's height, counting its computations.
struct CountedLeftY {
    int calls = 0;
    std::shared_ptr<DynamicVariable<float>> variable = Variable::Create([this](const UserFrame& frame) {
        ++calls;
        return frame.LocalLeft.Position.y;
    });
    CountedLeftY() = default;
    CountedLeftY(const CountedLeftY&) = delete;
    CountedLeftY& operator=(const CountedLeftY&) = delete;
};

TEST(VariableCache, ComputesOncePerTimestampAndAgainForAnyOtherFrame) {
    CountedLeftY leftY;
    const UserFrame older = At(1.0f, 10.0f), newer = At(2.0f, 20.0f);

    EXPECT_EQ(leftY.variable->GetValue(newer), 20.0f);
    EXPECT_EQ(leftY.variable->GetValue(newer), 20.0f);
    EXPECT_EQ(leftY.calls, 1);
    // An older frame in between replaces the cache, so the newer frame computes again.
    EXPECT_EQ(leftY.variable->GetValue(older), 10.0f);
    EXPECT_EQ(leftY.variable->GetValue(newer), 20.0f);
    EXPECT_EQ(leftY.calls, 3);

    // Frames are told apart by timestamp alone: same moment, other content, the first value.
    EXPECT_EQ(leftY.variable->GetValue(At(2.0f, 99.0f)), 20.0f);
    EXPECT_EQ(leftY.calls, 3);
    EXPECT_FALSE(leftY.variable->UpdateIfOutdated(newer));
    EXPECT_TRUE(leftY.variable->UpdateIfOutdated(older));
    EXPECT_EQ(leftY.calls, 4);

    // A NaN timestamp never matches, not even itself.
    const UserFrame nan = At(std::numeric_limits<float>::quiet_NaN(), 5.0f);
    leftY.variable->GetValue(nan);
    leftY.variable->GetValue(nan);
    EXPECT_EQ(leftY.calls, 6);
}

TEST(VariableCache, AVariableSharedByManyRulesComputesOncePerFrame) {
    CountedLeftY leftY;
    const VariablePtr<float> shared = leftY.variable;
    // Five comparisons and a derived value all read the one variable; each passes, so all run.
    auto doubled = ExtractVariableExtensions::Extract(shared, [](const float& y) { return 2.0f * y; });
    std::shared_ptr<AllConditions> rule = Condition::All({
        Compare::IsGreaterThan(shared, 0.5f),
        Compare::IsLessThan(shared, 2.0f),
        Compare::IsGreaterThanOrEqualTo(doubled, shared),
        Compare::IsLessThanOrEqualTo(shared, doubled),
        Compare::IsApproximately(shared, 1.0f),
    });
    for (int i = 0; i < 4; ++i) {
        const UserFrame frame = At(static_cast<float>(i), 1.0f);
        EXPECT_TRUE(rule->Evaluate(frame));
        EXPECT_TRUE(rule->Evaluate(frame)); // a second owner on the same frame
        EXPECT_EQ(leftY.calls, i + 1);
    }
}

TEST(VariableCache, TheUntypedValueIsComputedAfreshAndLeavesTheCacheAlone) {
    int calls = 0;
    auto counter = Variable::Create([&calls](const UserFrame&) { return ++calls; });
    IVariable<>& untyped = *counter;
    const UserFrame frame = At(1.0f);

    EXPECT_EQ(counter->GetValue(frame), 1);
    EXPECT_EQ(std::any_cast<int>(untyped.GetUntypedValue(frame)), 2);
    EXPECT_EQ(std::any_cast<int>(untyped.GetUntypedValue(frame)), 3);
    // The typed path still holds its value and timestamp: no computation, the first value.
    EXPECT_EQ(counter->GetValue(frame), 1);
    EXPECT_FALSE(counter->UpdateIfOutdated(frame));
    EXPECT_EQ(calls, 3);

    // A reference variable's untyped value is a copy of what it refers to, not a view of it.
    UserFrame source = At(1.0f, 4.0f);
    auto leftY = Variable::Create([](const UserFrame& f) -> const float& { return f.LocalLeft.Position.y; });
    std::any copy = static_cast<IVariable<>&>(*leftY).GetUntypedValue(source);
    source.LocalLeft.Position.y = 8.0f;
    EXPECT_EQ(std::any_cast<float>(copy), 4.0f);
    EXPECT_EQ(std::any_cast<float>(static_cast<IVariable<>&>(*Variable::Create(2.5f)).GetUntypedValue(frame)), 2.5f);
}

TEST(VariableCache, AVariableWithoutCachingComputesOnEveryEvaluation) {
    struct Uncached final : BaseVariable<int> {
        int calls = 0;
        bool AllowCaching() const override { return false; }
        int Compute(const UserFrame&) override { return ++calls; }
    } uncached;
    const UserFrame frame = At(1.0f);
    EXPECT_EQ(uncached.GetValue(frame), 1);
    EXPECT_EQ(BaseVariableExtensions::GetValue(uncached, frame), 2);
    EXPECT_TRUE(uncached.UpdateIfOutdated(frame));
    EXPECT_EQ(uncached.calls, 3);
}

TEST(VariableCache, AFailedComputationIsNotRetriedOnTheSameFrame) {
    int calls = 0;
    auto failing = Variable::Create([&calls](const UserFrame& frame) -> float {
        ++calls;
        if (frame.Timestamp == 2.0f) throw std::runtime_error("tracking glitch");
        return frame.Timestamp;
    });
    EXPECT_EQ(failing->GetValue(At(1.0f)), 1.0f);
    EXPECT_THROW(failing->GetValue(At(2.0f)), std::runtime_error);
    // The timestamp was taken before the computation: the previous value, nothing computed.
    EXPECT_EQ(failing->GetValue(At(2.0f)), 1.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(failing->GetValue(At(3.0f)), 3.0f);
}

TEST(Variables, ConstantsHandOutOneReferenceOnEveryFrame) {
    auto constant = Variable::Create(2.5f);
    const float* first = &constant->GetValue(At(1.0f));
    EXPECT_EQ(*first, 2.5f);
    EXPECT_EQ(&constant->GetValue(At(7.0f, 3.0f)), first);
    EXPECT_EQ(&constant->GetValue(UserFrame::Identity()), first);
    auto same = Variable::ToConstantVariable(Engine::Vector3(1, 2, 3));
    EXPECT_EQ(same->GetValue(UserFrame::Identity()), Engine::Vector3(1, 2, 3));
}

TEST(Variables, ReferenceVariablesPointIntoTheirSourceAndCacheNothing) {
    int headCalls = 0, copyCalls = 0, partCalls = 0;
    auto head = Variable::Create([&headCalls](const UserFrame& frame) -> const Position& {
        ++headCalls;
        return frame.LocalHead.Position;
    });
    auto headY = ExtractVariableExtensions::Extract(head, [&partCalls](const Position& v) -> const float& {
        ++partCalls;
        return v.y;
    });
    auto headYCopy = ExtractVariableExtensions::Extract(head, [&copyCalls](const Position& v) {
        ++copyCalls;
        return v.y;
    });
    UserFrame frame = At(1.0f);
    frame.LocalHead.Position = {0.0f, 1.6f, 0.0f};

    EXPECT_EQ(&head->GetValue(frame), &frame.LocalHead.Position);
    EXPECT_EQ(&headY->GetValue(frame), &frame.LocalHead.Position.y);
    EXPECT_EQ(&headY->GetValue(frame), &frame.LocalHead.Position.y);
    EXPECT_EQ(headYCopy->GetValue(frame), 1.6f);
    EXPECT_EQ(headYCopy->GetValue(frame), 1.6f);
    EXPECT_EQ(partCalls, 2);
    EXPECT_EQ(copyCalls, 1); // the copying extract is cached
    EXPECT_EQ(headCalls, 4); // its input is not: every evaluation above that computed called through
}

TEST(Variables, BuildersPickTheKindFromWhatTheyAreGiven) {
    const auto constant = Variable::Create(1.0f);
    const auto dynamic = Variable::Create([](const UserFrame& frame) { return frame.Timestamp; });
    const auto reference = Variable::Create([](const UserFrame& frame) -> const float& { return frame.Timestamp; });
    const auto part = ExtractVariableExtensions::Extract(dynamic, [](const float& t) { return t > 1.0f; });
    static_assert(std::is_same_v<decltype(constant), const std::shared_ptr<ConstantVariable<float>>>);
    static_assert(std::is_same_v<decltype(dynamic), const std::shared_ptr<DynamicVariable<float>>>);
    static_assert(std::is_same_v<decltype(reference), const std::shared_ptr<DynamicVariableRef<float>>>);
    static_assert(std::is_same_v<decltype(part), const VariablePtr<bool>>);
    // A callable with state of its own is a callable too, not a constant holding one.
    static_assert(std::is_same_v<decltype(Variable::Create([n = 0](const UserFrame&) mutable { return ++n; })),
                                 std::shared_ptr<DynamicVariable<int>>>);
    static_assert(std::is_same_v<decltype(DelayVariableExtensions::Delay(dynamic, 0.1f)),
                                 std::shared_ptr<DelayVariable<float>>>);
    static_assert(std::is_same_v<decltype(CachedVariableExtensions::AsCached(reference)),
                                 std::shared_ptr<CachedVariable<float>>>);
    // A callable converts to a variable of its own.
    DynamicVariable<float> implicitValue = [](const UserFrame& frame) { return frame.Timestamp * 2.0f; };
    DynamicVariableRef<float> implicitRef = [](const UserFrame& frame) -> const float& { return frame.Timestamp; };

    const UserFrame frame = At(1.5f);
    EXPECT_EQ(dynamic->GetValue(frame), 1.5f);
    EXPECT_EQ(&reference->GetValue(frame), &frame.Timestamp);
    EXPECT_TRUE(part->GetValue(frame));
    EXPECT_EQ(implicitValue.GetValue(frame), 3.0f);
    EXPECT_EQ(&implicitRef.GetValue(frame), &frame.Timestamp);
}

TEST(CachedVariable, FramesWithNearlyEqualTimestampsShareOneValue) {
    struct Case {
        float timestamp;
        float leftY;
        float expected;
        int innerCalls;
    };
    // At 100 s one millionth is 0.0001 s.
    const Case cases[] = {
        {100.0f, 1.0f, 1.0f, 1},
        {100.00005f, 2.0f, 1.0f, 1},
        {100.0f, 3.0f, 1.0f, 1},
        {100.001f, 4.0f, 4.0f, 2},
        {100.00105f, 5.0f, 4.0f, 2},
        {100.0f, 6.0f, 6.0f, 3},
    };
    CountedLeftY leftY;
    auto cached = CachedVariableExtensions::AsCached(leftY.variable);
    for (const Case& c : cases) {
        EXPECT_EQ(cached->GetValue(At(c.timestamp, c.leftY)), c.expected) << c.timestamp;
        EXPECT_EQ(leftY.calls, c.innerCalls) << c.timestamp;
    }
}

TEST(CachedVariable, TryGetCachedValueHoldsOnlyAValueTakenAtATimeOfAtLeastZero) {
    CountedLeftY leftY;
    auto cached = CachedVariableExtensions::AsCached(leftY.variable);
    float value = 7.0f;
    EXPECT_FALSE(cached->TryGetCachedValue(value));
    EXPECT_EQ(value, 0.0f);

    cached->GetValue(At(0.0f, 2.0f));
    EXPECT_TRUE(cached->TryGetCachedValue(value));
    EXPECT_EQ(value, 2.0f);

    // A NaN time matches neither cache, and the value taken at it does not count.
    const UserFrame nan = At(std::numeric_limits<float>::quiet_NaN(), 3.0f);
    cached->GetValue(nan);
    EXPECT_EQ(cached->GetValue(nan), 3.0f);
    EXPECT_EQ(leftY.calls, 3);
    EXPECT_FALSE(cached->TryGetCachedValue(value));
    EXPECT_EQ(value, 3.0f);
}

TEST(Variables, AMissingInputFailsWhereItIsFirstEvaluated) {
    const VariablePtr<float> none;
    const VariablePtr<float> one = Variable::Create(1.0f);
    // Building takes anything; each of these fails with a null-reference error when evaluated.
    const std::vector<std::function<void()>> evaluations = {
        [&] { DelayVariableExtensions::Delay(none, 0.1f)->GetValue(At(1)); },
        [&] { DelayVariableExtensions::Delay(one, VariablePtr<float>())->GetValue(At(1)); },
        [&] { CachedVariableExtensions::AsCached(none)->GetValue(At(1)); },
        [&] { ExtractVariableExtensions::Extract(none, [](const float& v) { return v; })->GetValue(At(1)); },
        [&] { ExtractVariableExtensions::Extract(none, [](const float& v) -> const float& { return v; })->GetValue(At(1)); },
        [&] { Variable::Create(GetVariableValue<float>())->GetValue(At(1)); },
        [&] { Variable::Create(GetVariableValueRef<float>())->GetValue(At(1)); },
        [&] { Compare::IsGreaterThan(none, 1.0f)->Evaluate(At(1)); },
        [&] { Compare::IsGreaterThan(one, none)->Evaluate(At(1)); },
    };
    for (std::size_t i = 0; i < evaluations.size(); ++i)
        EXPECT_THROW(evaluations[i](), Engine::NullReferenceException) << i;
}

using DelayVariableOverHistory = RuleTest::RecordedHistory;

TEST_F(DelayVariableOverHistory, LooksBackFromTheFrameItselfAndCachesUnderItsTime) {
    constexpr float Dt = 1.0f / 16.0f; // exact timestamps
    for (int k = 1; k <= 1000; ++k) Append(Dt, static_cast<float>(k));
    const UserFrame& newest = history.GetFrame(0);
    CountedLeftY leftY;

    // No delay on the newest frame of this engine frame: that frame itself.
    EXPECT_EQ(DelayVariableExtensions::Delay(leftY.variable, 0.0f)->GetValue(newest), 1000.0f);
    // 0.1 s back: the newest frame strictly older than 0.1 s before, two steps back.
    auto delayed = DelayVariableExtensions::Delay(leftY.variable, 0.1f);
    EXPECT_EQ(delayed->GetValue(newest), 998.0f);
    // The input's cache holds the older frame, the delay's the evaluated one.
    const int calls = leftY.calls;
    EXPECT_EQ(leftY.variable->GetValue(newest.GetFrame(0.1f)), 998.0f);
    EXPECT_EQ(delayed->GetValue(newest), 998.0f);
    EXPECT_EQ(leftY.calls, calls);
    // An older anchor looks back from its own time.
    const UserFrame& anchor = history.GetFrame(1.0f); // frame 983
    EXPECT_EQ(delayed->GetValue(anchor), 981.0f);
    // Further back than the ring reaches: the oldest slot.
    EXPECT_EQ(DelayVariableExtensions::Delay(leftY.variable, 500.0f)->GetValue(newest), 101.0f);

    // A frame of no history looks back to Identity.
    const UserFrame* seen = nullptr;
    auto where = Variable::Create([&seen](const UserFrame& frame) -> const float& {
        seen = &frame;
        return frame.Timestamp;
    });
    EXPECT_EQ(DelayVariableExtensions::Delay(where, 0.1f)->GetValue(At(5.0f)), 0.0f);
    EXPECT_EQ(seen, &UserFrame::Identity());
}

using EntryPoints = RuleTest::RecordedHistory;

TEST_F(EntryPoints, EvaluateOnTheNewestSlotEvenWhenItIsStale) {
    float recorded = 0.0f;
    for (int k = 1; k <= 5; ++k) recorded = Append(0.1f, 1.0f).Timestamp;
    // The rig goes away: the next slot holds identity poses with the previous timestamp.
    history.SetUserInfo(std::make_shared<Verrin::Scene::User::UserInfo>());
    const UserFrame& stale = Append(0.1f, 1.0f);
    ASSERT_EQ(stale.Timestamp, recorded);

    const UserFrame* seen = nullptr;
    auto leftY = Variable::Create([&seen](const UserFrame& frame) -> const float& {
        seen = &frame;
        return frame.LocalLeft.Position.y;
    });
    EXPECT_EQ(VariableExtensions::GetValue(*leftY, history), 0.0f);
    EXPECT_EQ(seen, &stale);
    seen = nullptr;
    EXPECT_TRUE(ConditionExtension::Evaluate(*Compare::IsLessThan(leftY, 0.5f), history));
    EXPECT_EQ(seen, &stale);
}

} // namespace

} // namespace VariableTests
