// Conditions: lists and both hands with their short-circuits, the comparisons and facing up, and the
// rules shaped in time (cooldown, extend, delay), on standalone frames and over a recorded history.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/testing/FloatValues.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/ICondition.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/conditions/AllConditions.h"
#include "packages/gestures/conditions/AnyConditions.h"
#include "packages/gestures/conditions/Condition.h"
#include "packages/gestures/conditions/CooldownCondition.h"
#include "packages/gestures/conditions/DelayCondition.h"
#include "packages/gestures/conditions/DirectionFacingConditionExtension.h"
#include "packages/gestures/conditions/ExtendCondition.h"
#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"
#include "packages/gestures/tests/RuleTestSupport.h"
#include "packages/gestures/variables/windows/DelayVariable.h"
#include "packages/gestures/variables/vectors/DirectionSimilarityVariable.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"

namespace ConditionTests {

namespace {

using namespace Verrin::Gestures;
using Verrin::Common::Direction;
using Verrin::Common::Hand;
using RuleTest::At;
using RuleTest::Probe;
using Compare = FloatVariableCompareConditionExtensions;

using EngineTesting::kInfinity;
using EngineTesting::kNaN;

std::shared_ptr<DynamicVariable<float>> LeftY() {
    return Variable::Create([](const UserFrame& frame) { return frame.LocalLeft.Position.y; });
}
// True while the left hand is above half a metre.
ConditionPtr LeftHandUp() { return Compare::IsGreaterThan(LeftY(), 0.5f); }

TEST(ConditionLists, AllAndAnyStopAtTheConditionThatDecides) {
    struct Case {
        std::vector<bool> answers;
        bool all;
        int allEvaluated;
        bool any;
        int anyEvaluated;
    };
    const Case cases[] = {
        {{}, true, 0, false, 0},
        {{true}, true, 1, true, 1},
        {{false}, false, 1, false, 1},
        {{true, true, true}, true, 3, true, 1},
        {{true, false, true}, false, 2, true, 1},
        {{false, false, true}, false, 1, true, 3},
        {{false, false, false}, false, 1, false, 3},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<Probe>> probes;
        std::vector<ConditionPtr> list;
        for (bool answer : c.answers) {
            probes.push_back(std::make_unique<Probe>(answer));
            list.push_back(probes.back()->condition);
        }
        auto count = [&probes] {
            int n = 0;
            for (auto& probe : probes) n += probe->evaluations;
            for (auto& probe : probes) probe->evaluations = 0;
            return n;
        };
        const std::string name = ::testing::PrintToString(c.answers);
        EXPECT_EQ(Condition::All(list)->Evaluate(At(1)), c.all) << name;
        EXPECT_EQ(count(), c.allEvaluated) << name;
        EXPECT_EQ(Condition::Any(list)->Evaluate(At(1)), c.any) << name;
        EXPECT_EQ(count(), c.anyEvaluated) << name;
    }

    // And and Or are lists of two, in the order given.
    Probe no(false), yes(true);
    auto both = AllConditionsExtensions::And(no.condition, yes.condition);
    auto either = AnyConditionsExtensions::Or(yes.condition, no.condition);
    ASSERT_EQ(both->Conditions.size(), 2u);
    EXPECT_EQ(both->Conditions[0], no.condition);
    EXPECT_FALSE(both->Evaluate(At(1)));
    EXPECT_TRUE(either->Evaluate(At(1)));
    EXPECT_EQ(yes.evaluations + no.evaluations, 2);
}

TEST(ConditionLists, ForBothHandsBuildsLeftThenRightAndJudgesTheRightHandFirst) {
    Probe left, right;
    std::vector<Hand> built;
    auto bothHands = Condition::ForBothHands([&](Hand hand) -> ConditionPtr {
        built.push_back(hand);
        return hand == Hand::Left ? left.condition : right.condition;
    });
    EXPECT_EQ(built, (std::vector<Hand>{Hand::Left, Hand::Right}));

    right.answer = false;
    EXPECT_FALSE(bothHands->Evaluate(At(1)));
    EXPECT_EQ(left.evaluations, 0);
    right.answer = true;
    left.answer = false;
    EXPECT_FALSE(bothHands->Evaluate(At(2)));
    left.answer = true;
    EXPECT_TRUE(bothHands->Evaluate(At(3)));
    EXPECT_EQ(right.evaluations, 3);
    EXPECT_EQ(left.evaluations, 2);
}

// A cooldown of 1 s that has never passed passes at once; had it seen the first frame, it would still
// be cooling down on the second. Each parent keeps it from the first frame (left hand down) and lets
// it see the second (left hand up), so a parent that evaluated it anyway fails the second frame.
TEST(ConditionLists, ARuleUnderABranchNotTakenKeepsItsState) {
    struct Case {
        const char* name;
        std::function<ConditionPtr(ConditionPtr stateful)> parent;
        bool first;
    };
    auto leftDown = [] { return Compare::IsLessThan(LeftY(), 0.5f); };
    const Case cases[] = {
        {"all", [](ConditionPtr s) { return Condition::All({LeftHandUp(), s}); }, false},
        {"and", [](ConditionPtr s) { return AllConditionsExtensions::And(LeftHandUp(), s); }, false},
        {"any", [&](ConditionPtr s) { return Condition::Any({leftDown(), s}); }, true},
        {"or", [&](ConditionPtr s) { return AnyConditionsExtensions::Or(leftDown(), s); }, true},
        {"both hands",
         [](ConditionPtr s) { return Condition::ForBothHands([&](Hand h) { return h == Hand::Left ? s : LeftHandUp(); }); },
         false},
    };
    for (const Case& c : cases) {
        Probe inner(true);
        ConditionPtr rule = c.parent(CooldownConditionExtensions::Cooldown(inner.condition, 1.0f));
        EXPECT_EQ(rule->Evaluate(At(0.0f, 0.0f)), c.first) << c.name;
        EXPECT_EQ(inner.evaluations, 0) << c.name;
        EXPECT_TRUE(rule->Evaluate(At(0.1f, 1.0f))) << c.name;
    }
}

// An extend of 1 s under a cooldown of 1 s: while the cooldown cools, the extend does not see the
// frames, so its last pass stays at 0 and it has run out by 1.25 s.
TEST(ConditionLists, ACoolingCooldownKeepsItsInnerRulesFromTheFrame) {
    Probe inner(true);
    auto rule = CooldownConditionExtensions::Cooldown(ExtendConditionExtensions::Extend(inner.condition, 1.0f), 1.0f);
    EXPECT_TRUE(rule->Evaluate(At(0.0f)));
    EXPECT_FALSE(rule->Evaluate(At(0.5f)));
    EXPECT_EQ(inner.evaluations, 1);
    inner.answer = false;
    EXPECT_FALSE(rule->Evaluate(At(1.25f)));
    EXPECT_EQ(inner.evaluations, 2);
}

TEST(Comparisons, CompareTheirTwoValuesOnTheFrame) {
    using Build = std::function<ConditionPtr(VariablePtr<float>, VariablePtr<float>)>;
    const Build greater = [](auto a, auto b) { return Compare::IsGreaterThan(a, b); };
    const Build greaterOrEqual = [](auto a, auto b) { return Compare::IsGreaterThanOrEqualTo(a, b); };
    const Build less = [](auto a, auto b) { return Compare::IsLessThan(a, b); };
    const Build lessOrEqual = [](auto a, auto b) { return Compare::IsLessThanOrEqualTo(a, b); };
    const Build equal = [](auto a, auto b) { return Compare::IsEqualTo(a, b); };
    const Build approximately = [](auto a, auto b) { return Compare::IsApproximately(a, b); };
    struct Case {
        const char* name;
        Build build;
        float a, b;
        bool expected;
    };
    const Case cases[] = {
        {">", greater, 2, 1, true},           {">", greater, 1, 1, false},       {">", greater, kNaN, 1, false},
        {">=", greaterOrEqual, 1, 1, true},   {">=", greaterOrEqual, 0, 1, false},
        {"<", less, 0, 1, true},              {"<", less, 1, 1, false},
        {"<=", lessOrEqual, 1, 1, true},      {"<=", lessOrEqual, 2, 1, false},
        {"==", equal, 1, 1, true},            {"==", equal, 1, 1.0000001f, false}, {"==", equal, kNaN, kNaN, false},
        {"~", approximately, 0, 0, true},     {"~", approximately, 1, 1.0000001f, true},
        {"~", approximately, 1, 1.00001f, false}, {"~", approximately, 1000, 1000.0005f, true},
        {"~", approximately, 0, 1e-30f, false},   {"~", approximately, -1, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.build(Variable::Create(c.a), Variable::Create(c.b))->Evaluate(At(1)), c.expected)
            << c.a << ' ' << c.name << ' ' << c.b;
    }
    // A plain float on the right is wrapped in a constant.
    const VariablePtr<float> one = Variable::Create(1.0f);
    EXPECT_TRUE(Compare::IsGreaterThan(one, 0.5f)->Evaluate(At(1)));
    EXPECT_TRUE(Compare::IsGreaterThanOrEqualTo(one, 1.0f)->Evaluate(At(1)));
    EXPECT_TRUE(Compare::IsLessThan(one, 1.5f)->Evaluate(At(1)));
    EXPECT_TRUE(Compare::IsLessThanOrEqualTo(one, 1.0f)->Evaluate(At(1)));
    EXPECT_TRUE(Compare::IsEqualTo(one, 1.0f)->Evaluate(At(1)));
    EXPECT_TRUE(Compare::IsApproximately(one, 1.0000001f)->Evaluate(At(1)));
    EXPECT_FALSE(Compare::IsApproximately(one, 1.00001f)->Evaluate(At(1)));
}

TEST(Comparisons, ReadTheLeftValueFirst) {
    std::vector<char> order;
    auto a = Variable::Create([&order](const UserFrame& frame) {
        order.push_back('a');
        return frame.Timestamp;
    });
    auto b = Variable::Create([&order](const UserFrame&) {
        order.push_back('b');
        return 0.0f;
    });
    EXPECT_TRUE(Compare::IsGreaterThan(a, b)->Evaluate(At(1)));
    EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
}

using ComparisonsOverHistory = RuleTest::RecordedHistory;

TEST_F(ComparisonsOverHistory, KeepACopyOfTheLeftValueWhileTheRightOneLooksBack) {
    for (int k = 1; k <= 10; ++k) Append(1.0f / 16.0f, static_cast<float>(k));
    const auto leftY = LeftY();
    // A view of leftY's own value, and leftY two frames back: evaluating the second moves leftY to the
    // older frame, under the view.
    auto now = ExtractVariableExtensions::Extract(leftY, [](const float& y) -> const float& { return y; });
    auto before = DelayVariableExtensions::Delay(leftY, 0.1f);
    EXPECT_TRUE(Compare::IsGreaterThan(now, before)->Evaluate(history.GetFrame(0))); // 10 > 8
    EXPECT_EQ(now->GetValue(history.GetFrame(0)), 10.0f);
}

TEST(Comparisons, FacingUpIsTheSimilarityToUpAboveTheMinimum) {
    struct Case {
        Direction direction;
        float minimumSimilarity;
        bool expected;
    };
    const Case cases[] = {
        {Direction::up(), 0.99f, true},
        {Direction(0, 3, 0), 0.99f, true},       // the length does not matter
        {Direction(1, 1, 0), 0.74f, true},       // 45 degrees: similarity 0.75
        {Direction(1, 1, 0), 0.76f, false},
        {Direction::forward(), 0.49f, true},     // level: similarity 0.5
        {Direction::forward(), 0.5f, false},     // strictly above the minimum
        {Direction::down(), 0.0f, false},        // opposite: similarity 0
        {Direction::zero(), 0.99f, true},        // no direction counts as the same direction
    };
    for (const Case& c : cases) {
        auto direction = Variable::Create(c.direction);
        EXPECT_EQ(DirectionFacingConditionExtension::IsFacingUp(direction, c.minimumSimilarity)->Evaluate(At(1)),
                  c.expected)
            << c.direction.ToString() << ' ' << c.minimumSimilarity;
    }
    auto forward = Variable::Create(Direction::forward());
    EXPECT_FLOAT_EQ(Vector3SimilarityVariableExtensions::SimilarityTo(forward, Direction::backward())->GetValue(At(1)), 0.0f);
    EXPECT_FLOAT_EQ(Vector3SimilarityVariableExtensions::SimilarityTo(forward, Variable::Create(Direction::right()))
                        ->GetValue(At(1)),
                    0.5f);
}

TEST(TimedConditions, ThoseThatNeverPassedFollowTheirInnerCondition) {
    for (float duration : {0.0f, 0.25f, 1e6f, kInfinity}) {
        for (bool inner : {false, true}) {
            Probe cooldownInner(inner), extendInner(inner);
            EXPECT_EQ(CooldownConditionExtensions::Cooldown(cooldownInner.condition, duration)->Evaluate(At(5)), inner)
                << duration;
            EXPECT_EQ(ExtendConditionExtensions::Extend(extendInner.condition, duration)->Evaluate(At(5)), inner)
                << duration;
        }
    }
}

TEST(TimedConditions, ACooldownThatPassedWaitsOnItsOwnFrameUnlessItsDurationIsZero) {
    Probe inner(true);
    auto cooldown = CooldownConditionExtensions::Cooldown(inner.condition, 0.25f);
    EXPECT_TRUE(cooldown->Evaluate(At(1)));
    EXPECT_FALSE(cooldown->Evaluate(At(1)));
    EXPECT_EQ(inner.evaluations, 1);

    auto none = CooldownConditionExtensions::Cooldown(inner.condition, 0.0f);
    EXPECT_TRUE(none->Evaluate(At(1)));
    EXPECT_TRUE(none->Evaluate(At(1)));
}

TEST(TimedConditions, AnExtendOfZeroIsItsInnerCondition) {
    Probe inner;
    auto extend = ExtendConditionExtensions::Extend(inner.condition, 0.0f);
    const bool answers[] = {true, false, true, true, false, false, true};
    for (int i = 0; i < 7; ++i) {
        inner.answer = answers[i];
        EXPECT_EQ(extend->Evaluate(At(i * 0.01f)), answers[i]) << i;
    }
    // Also a second evaluation on the frame of a pass.
    inner.answer = true;
    extend->Evaluate(At(1));
    inner.answer = false;
    EXPECT_FALSE(extend->Evaluate(At(1)));
}

TEST(TimedConditions, DurationsAreReadOnTheJudgedFrame) {
    // The duration is the frame's left hand height, in seconds.
    int durationReads = 0;
    auto duration = Variable::Create([&durationReads](const UserFrame& frame) -> const float& {
        ++durationReads;
        return frame.LocalLeft.Position.y;
    });
    Probe always(true);
    auto cooldown = CooldownConditionExtensions::Cooldown(always.condition, duration);
    EXPECT_TRUE(cooldown->Evaluate(At(0.0f, 1.0f)));
    EXPECT_TRUE(cooldown->Evaluate(At(0.5f, 0.25f))); // 1 s on the first frame, 0.25 s on this one
    EXPECT_FALSE(cooldown->Evaluate(At(0.6f, 0.25f)));
    EXPECT_EQ(durationReads, 3);

    // An extend reads its duration only when the inner condition fails.
    durationReads = 0;
    Probe inner(true);
    auto extend = ExtendConditionExtensions::Extend(inner.condition, duration);
    EXPECT_TRUE(extend->Evaluate(At(0.0f, 1.0f)));
    EXPECT_EQ(durationReads, 0);
    inner.answer = false;
    EXPECT_TRUE(extend->Evaluate(At(0.5f, 0.75f)));
    EXPECT_FALSE(extend->Evaluate(At(0.6f, 0.25f)));
    EXPECT_EQ(durationReads, 2);
}

TEST(TimedConditions, MissingInputsFailWhenEvaluated) {
    const ConditionPtr none;
    Probe inner;
    const std::vector<std::function<void()>> evaluations = {
        [&] { Condition::All({inner.condition, none})->Evaluate(At(1)); },
        [&] { Condition::Any({none})->Evaluate(At(1)); },
        [&] { Condition::Dynamic(UserFramePredicate())->Evaluate(At(1)); },
        [&] { Condition::ForBothHands([&](Hand) { return none; })->Evaluate(At(1)); },
        [&] { CooldownConditionExtensions::Cooldown(none, 1.0f)->Evaluate(At(1)); },
        [&] { CooldownConditionExtensions::Cooldown(inner.condition, VariablePtr<float>())->Evaluate(At(1)); },
        [&] { ExtendConditionExtensions::Extend(none, 1.0f)->Evaluate(At(1)); },
        [&] { DelayConditionExtensions::Delay(none, 0.1f)->Evaluate(At(1)); },
        [&] { DelayConditionExtensions::Delay(inner.condition, VariablePtr<float>())->Evaluate(At(1)); },
        [&] { DirectionFacingConditionExtension::IsFacingUp(VariablePtr<Direction>(), 0.5f)->Evaluate(At(1)); },
    };
    for (std::size_t i = 0; i < evaluations.size(); ++i)
        EXPECT_THROW(evaluations[i](), Engine::NullReferenceException) << i;
}

using TimedConditionsOverHistory = RuleTest::RecordedHistory;

// One frame every 1/16 s (exact timestamps); the inner rule is "left hand up". Each rule is evaluated
// once per frame on the newest frame, as its owner does.
//   delay 0.1:     the inner rule on the newest frame strictly older than 0.1 s before, two frames
//                  back (before the first frames: never-written slots, hand down);
//   cooldown 0.25: after a pass, false whatever the inner rule says until the frame exactly 0.25 s
//                  later, where the inner rule decides again;
//   extend 0.25:   true until the frame exactly 0.25 s after the last true one, which is false.
TEST_F(TimedConditionsOverHistory, DelayCooldownAndExtendOverASequenceOfFrames) {
    struct Row {
        float timestamp;
        bool inner;
        bool delay;
        bool cooldown;
        bool extend;
    };
    const Row rows[] = {
        {0.0625f, false, false, false, false},
        {0.1250f, true, false, true, true},
        {0.1875f, true, false, false, true},
        {0.2500f, true, true, false, true},
        {0.3125f, true, true, false, true},
        {0.3750f, true, true, true, true},
        {0.4375f, false, true, false, true},
        {0.5000f, false, true, false, true},
        {0.5625f, false, false, false, true},
        {0.6250f, false, false, false, false},
        {0.6875f, true, false, true, true},
        {0.7500f, false, false, false, true},
        {0.8125f, false, true, false, true},
        {0.8750f, false, false, false, true},
        {0.9375f, false, false, false, false},
        {1.0000f, true, false, true, true},
    };
    const ConditionPtr inner = LeftHandUp();
    auto delay = DelayConditionExtensions::Delay(inner, 0.1f);
    auto cooldown = CooldownConditionExtensions::Cooldown(inner, 0.25f);
    auto extend = ExtendConditionExtensions::Extend(inner, 0.25f);
    for (const Row& row : rows) {
        const UserFrame& frame = Append(1.0f / 16.0f, row.inner ? 1.0f : 0.0f);
        ASSERT_EQ(frame.Timestamp, row.timestamp);
        EXPECT_EQ(inner->Evaluate(frame), row.inner) << row.timestamp;
        EXPECT_EQ(delay->Evaluate(frame), row.delay) << row.timestamp;
        EXPECT_EQ(cooldown->Evaluate(frame), row.cooldown) << row.timestamp;
        EXPECT_EQ(extend->Evaluate(frame), row.extend) << row.timestamp;
        EXPECT_EQ(ConditionExtension::Evaluate(*delay, history), row.delay) << row.timestamp;
    }
}

} // namespace

} // namespace ConditionTests
