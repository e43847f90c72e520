/*
 * Checks plain ranges, ranges shaped by a curve, and the remappers built from pairs of them. The
 * first namespace calls the functions directly and compares plain-range results exactly, but
 * mostly allows a rounding tolerance once a curve is evaluated. The second sends JSON text through
 * ReadCurvedRange, with an Errors object as the decode context that collects what the reader
 * reports. Reversed, zero-length and curveless ranges get their own cases because the clamped,
 * unclamped and curve-based functions treat them differently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/core/RandomScope.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/data/FieldCodec.h"
#include "engine/testing/FloatValues.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/math/CurvedRemapRange.h"
#include "packages/common/math/Range.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/math/RemapRange.h"

namespace RangeTests {

using namespace Verrin::Common;

namespace {
using EngineTesting::kNaN;
constexpr float kInf = std::numeric_limits<float>::infinity();
} // namespace

TEST(Range, DistanceIsZeroInsideAndGrowsOutside) {
    struct Case {
        Range range;
        float value;
        float expected;
    };
    const Case cases[] = {
        {{2, 5}, 2.0f, 0.0f},  {{2, 5}, 3.5f, 0.0f}, {{2, 5}, 5.0f, 0.0f},
        {{2, 5}, 1.5f, 0.5f},  {{2, 5}, 6.0f, 1.0f},
        // A reversed range measures to its nearer bound too.
        {{5, 2}, 1.5f, 0.5f},  {{5, 2}, 6.0f, 1.0f}, {{5, 2}, 3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Distance(c.range, c.value), c.expected) << c.range.ToString() << " at " << c.value;
    }
}

// The strict test needs the value to lie between the bounds without touching them, in either
// order, so (5, 2) still holds 3. Contains also accepts 2 and 5 themselves.
TEST(Range, WithinExcludesBoundsContainsIncludesThem) {
    const Range r(2, 5);
    EXPECT_FALSE(IsValueWithinRange(r, 2));
    EXPECT_FALSE(IsValueWithinRange(r, 5));
    EXPECT_TRUE(IsValueWithinRange(r, 3));
    EXPECT_TRUE(Contains(r, 2));
    EXPECT_TRUE(Contains(r, 5));
    EXPECT_FALSE(Contains(r, 5.5f));
    EXPECT_TRUE(IsValueWithinRange(Range(5, 2), 3));
}

// Clamp and Contains work on the sorted bounds, but Lerp, InverseLerp and Length keep the stored
// direction. For (5, 1), Lerp at 0.25 is 5 + 0.25 * (1 - 5) = 4, InverseLerp of 4 is (4 - 5) / (1
// - 5) = 0.25, and Length is 1 - 5 = -4, so a caller using it as a size must allow for the sign.
TEST(Range, ReversedRangeOrdersOnlyWhereAsked) {
    const Range r(5, 1);
    EXPECT_EQ(Clamp(r, 7), 5.0f);
    EXPECT_EQ(Clamp(r, -7), 1.0f);
    EXPECT_TRUE(Contains(r, 3));
    EXPECT_EQ(Lerp(r, 0.25f), 4.0f);
    EXPECT_EQ(Length(r), -4.0f);
    EXPECT_EQ(r.Ordered(), Range(1, 5));
    EXPECT_EQ(Range(1, 5).Ordered(), Range(1, 5));
    EXPECT_EQ(InverseLerp(r, 4), 0.25f);
}

TEST(Range, ClampInPlace) {
    float value = 9;
    Clamp(Range(0, 3), &value);
    EXPECT_EQ(value, 3.0f);
    EXPECT_THROW(Clamp(Range(0, 3), static_cast<float*>(nullptr)), Engine::NullReferenceException);
}

TEST(Range, LerpClampsTAndInverseLerpGuardsZeroLength) {
    const Range r(2, 6);
    EXPECT_EQ(Lerp(r, 0.5f), 4.0f);
    EXPECT_EQ(Lerp(r, 2.0f), 6.0f);
    EXPECT_EQ(Lerp(r, -1.0f), 2.0f);
    EXPECT_EQ(InverseLerp(r, 3), 0.25f);
    EXPECT_EQ(InverseLerp(r, 10), 1.0f);
    EXPECT_EQ(InverseLerp(r, 0), 0.0f);
    for (float v : {-1.0f, 3.0f, 10.0f}) EXPECT_EQ(InverseLerp(Range(3, 3), v), 0.0f);

    EXPECT_EQ(InverseLerpUnclamped(r, 10), 2.0f);
    // Here the division shows through: (4 - 3) / 0 is infinity and 0 / 0 is NaN. A caller of the
    // unclamped form has to rule out equal bounds itself.
    EXPECT_EQ(InverseLerpUnclamped(Range(3, 3), 4), kInf);
    EXPECT_TRUE(std::isnan(InverseLerpUnclamped(Range(3, 3), 3)));
}

// The result is 1 at the middle and falls evenly to 0 at either bound, staying 0 beyond. In (0,
// 10), 2.5 is half way from the bound to the middle and gives 0.5. A zero-length range gives 1 at
// its single point instead of the NaN of 0 / 0.
TEST(Range, NormalizedDistanceFromMiddle) {
    struct Case {
        Range range;
        float value;
        float expected;
    };
    const Case cases[] = {
        {{0, 10}, 5, 1},   {{0, 10}, 2.5f, 0.5f}, {{0, 10}, 0, 0}, {{0, 10}, 10, 0}, {{0, 10}, -4, 0},
        {{10, 0}, 5, 1},   {{10, 0}, 2.5f, 0.5f}, {{10, 0}, 14, 0}, // reversed: the same shape
        {{3, 3}, 3, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizedDistanceFromMiddle(c.range, c.value), c.expected) << c.range.ToString() << " at " << c.value;
    }
}

TEST(Range, MiddleSquaredAndOperators) {
    EXPECT_EQ(MiddleValue(Range(2, 5)), 3.5f);
    EXPECT_EQ(Range(-2, 3).Squared(), Range(4, 9));
    EXPECT_EQ(Range(1, 2) * 3.0f, Range(3, 6));
    EXPECT_EQ(3.0f * Range(1, 2), Range(3, 6));
    EXPECT_EQ(Range(2, 4) / 2.0f, Range(1, 2));
    EXPECT_EQ(2.0f / Range(2, 4), Range(1, 2)); // the float divides in both orders
    EXPECT_EQ(Range::ZeroToOne, Range(0, 1));
    EXPECT_EQ(Range::NegativeOneToOne, Range(-1, 1));
    EXPECT_EQ(Range::Zero, Range(0, 0));
}

// Ranges serve as keys in hashed containers, so two that compare equal must also hash alike. Raw
// floats would break that: NaN does not equal itself, and 0 and -0 are equal but differ in the
// sign bit.
TEST(Range, EqualityAndHashTreatNaNAndSignedZeroAlike) {
    EXPECT_EQ(Range(kNaN, kNaN), Range(kNaN, kNaN));
    EXPECT_EQ(Range(kNaN, kNaN).GetHashCode(), Range(-kNaN, kNaN).GetHashCode());
    EXPECT_EQ(Range(0.0f, 1), Range(-0.0f, 1));
    EXPECT_EQ(Range(0.0f, 1).GetHashCode(), Range(-0.0f, 1).GetHashCode());
    EXPECT_NE(Range(1, 2), Range(2, 1));
    EXPECT_NE(Range(1, kNaN), Range(1, 2));

    // hash(1) * 397 ^ hash(2), with a float's hash its bit pattern.
    EXPECT_EQ(Range(1, 2).GetHashCode(), 964689920);
    // The multiplication applies to the first bound alone, so swapping the bounds changes the
    // hash. For (1, 2), 0x3F800000 * 397 wraps in 32 bits to 0x79800000, and xor with 0x40000000
    // gives 0x39800000, which is 964689920.
    EXPECT_NE(Range(1, 2).GetHashCode(), Range(2, 1).GetHashCode());

    std::unordered_set<Range> set{Range(kNaN, 0.0f), Range(1, 2)};
    EXPECT_EQ(set.count(Range(kNaN, -0.0f)), 1u);
}

TEST(Range, TextForm) {
    EXPECT_EQ(Range(0, 1).ToString(), "min: 0, max: 1");
    EXPECT_EQ(Range(-1.5f, 0.1f).ToString(), "min: -1.5, max: 0.1");
    EXPECT_EQ(Range(kNaN, kInf).ToString(), "min: NaN, max: Infinity");
}

TEST(Range, GetRandomDrawsFromTheSharedGenerator) {
    Engine::RandomScope scope(1234);
    const Range r(-3, 8);
    const Engine::Random::State before = Engine::Random::state();
    const float drawn = GetRandom(r);
    EXPECT_TRUE(Contains(r, drawn));
    EXPECT_NE(Engine::Random::state(), before);

    // Going back to the state saved before the draw and asking the generator directly must give
    // the same float. That ties GetRandom to the shared state and to passing min and max in this
    // order.
    Engine::Random::SetState(before);
    EXPECT_EQ(drawn, Engine::Random::Range(-3.0f, 8.0f));
    EXPECT_EQ(GetRandom(Range(5, 5)), 5.0f);
}

// Remap finds the clamped position in the input range and then interpolates across the output
// range. With input (10, 20) and output (0, -100), 12.5 sits at 0.25, and 0 + 0.25 * -100 = -25,
// so a falling output needs no special handling.
TEST(RemapRange, MapsClampedPositionOntoOutput) {
    EXPECT_EQ(RemapRange::ZeroOneToNegativeOneOne.Remap(0.25f), -0.5f);
    EXPECT_EQ(RemapRange::NegativeOneOneToZeroOne.Remap(0.0f), 0.5f);
    EXPECT_EQ(RemapRange::ZeroToOne.Remap(2.0f), 1.0f);
    EXPECT_EQ(RemapRange(Range(10, 20), Range(0, -100)).Remap(12.5f), -25.0f);
    EXPECT_EQ(RemapRange(Range(3, 3), Range(7, 9)).Remap(100.0f), 7.0f); // zero-length input: Output.min
}

TEST(CurvedRange, DefaultsToALinearZeroToOneCurve) {
    const CurvedRange r;
    EXPECT_EQ(r.min, 0.0f);
    EXPECT_EQ(r.max, 1.0f);
    ASSERT_NE(r.curve, nullptr);
    EXPECT_FLOAT_EQ(r.Lerp(0.25f), 0.25f);
    EXPECT_EQ(r.range(), Range(0, 1));

    // Two calls must give separate objects with separate curves. Curves can be edited in place, so
    // a shared default would carry one holder's edit over to the other.
    auto a = CurvedRange::Default();
    auto b = CurvedRange::Default();
    EXPECT_NE(a, b);
    EXPECT_NE(a->curve, b->curve);
}

TEST(CurvedRange, LerpEvaluatesRawValueAndClampsCurveOutput) {
    // The curve overshoots to 2 at 1; Lerp clamps its output, not its input.
    auto curve = std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0, 0, 1, 2));
    const CurvedRange r(10, 20, curve);
    EXPECT_FLOAT_EQ(r.Lerp(0.25f), 15.0f); // curve 0.5
    EXPECT_FLOAT_EQ(r.Lerp(0.75f), 20.0f); // curve 1.5, clamped to 1
    EXPECT_FLOAT_EQ(r.Lerp(-1.0f), 10.0f);
}

// The value first becomes a position, and the curve is evaluated there: 15 in (10, 20) is position
// 0.5, and the curve from 0.2 to 1 gives 0.2 + 0.5 * 0.8 = 0.6. The result is a curve value, so it
// need not start at 0.
TEST(CurvedRange, InverseLerpEvaluatesTheCurveAtTheNormalisedPosition) {
    auto curve = std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0, 0.2f, 1, 1));
    const CurvedRange r(10, 20, curve);
    EXPECT_FLOAT_EQ(r.InverseLerp(15), 0.6f);
    EXPECT_FLOAT_EQ(r.InverseLerp(40), 1.0f);
    EXPECT_FLOAT_EQ(CurvedRange(3, 3, curve).InverseLerp(8), 0.2f); // position 0 on a zero-length range
    EXPECT_FLOAT_EQ(CurvedRange(10, 20).InverseLerpUnclamped(12.5f), 0.25f);
}

TEST(CurvedRange, SharesTheCurveItWasGiven) {
    auto curve = std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0, 0, 1, 1));
    const CurvedRange a(0, 1, curve);
    const CurvedRange b(0, 10, curve);
    // The keys change after both ranges were built, and both follow: the flat 0.5 gives 0.5 on (0,
    // 1) and 5 on (0, 10).
    curve->SetKeys({Engine::Keyframe(0, 0.5f), Engine::Keyframe(1, 0.5f)});
    EXPECT_FLOAT_EQ(a.Lerp(0.9f), 0.5f);
    EXPECT_FLOAT_EQ(b.Lerp(0.1f), 5.0f);
}

// A null curve is accepted at construction and raises an exception once a curve has to be
// evaluated. The methods that need just the bounds go on working, reversed order included: 5 is a
// bound and so not strictly inside, and 0 clamps to the smaller bound, 1.
TEST(CurvedRange, WithoutCurveOnlyTheCurveOperationsFail) {
    const CurvedRange r(5, 1, nullptr);
    EXPECT_THROW(r.Lerp(0.5f), Engine::NullReferenceException);
    EXPECT_THROW(r.InverseLerp(2), Engine::NullReferenceException);
    EXPECT_THROW(r.InverseLerpUnclamped(2), Engine::NullReferenceException);
    EXPECT_TRUE(r.IsValueWithinRange(3));
    EXPECT_FALSE(r.IsValueWithinRange(5));
    EXPECT_EQ(r.Clamp(0), 1.0f);
}

TEST(CurvedRemapRange, InputCurveShapesPositionOutputCurveShapesResult) {
    auto halfway = std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0, 0, 1, 0.5f));
    const CurvedRemapRange remap(std::make_shared<CurvedRange>(0, 10), std::make_shared<CurvedRange>(100, 200, halfway));
    EXPECT_FLOAT_EQ(remap.Remap(5), 125.0f);  // position 0.5, output curve 0.25
    EXPECT_FLOAT_EQ(remap.Remap(50), 150.0f); // position clamped to 1, output curve 0.5

    const CurvedRemapRange missing(nullptr, std::make_shared<CurvedRange>());
    EXPECT_THROW(missing.Remap(1), Engine::NullReferenceException);
}

} // namespace RangeTests

namespace RangeFileTests {

// Collects what a reader reports; references are never asked of a range.
class Errors final : public Engine::DecodeContext {
public:
    // Kept in the order reported; the tests look at the first entry.
    std::vector<std::string> messages;
    void Error(std::string message) override { messages.push_back(std::move(message)); }
    std::size_t errorCount() const noexcept override { return messages.size(); }
    std::optional<Engine::ObjectLink> ResolveObject(const nlohmann::json&) override { return std::nullopt; }
    std::optional<Engine::ComponentLink> ResolveComponent(const nlohmann::json&, Engine::TypeId,
                                                          bool (*)(const Engine::Component&)) override {
        return std::nullopt;
    }
    Engine::ObjectTemplate* ResolveTemplate(std::string_view) override { return nullptr; }
    Engine::Object* ResolveAsset(std::string_view) override { return nullptr; }

protected:
    void PushElement(std::size_t) override {}
    void PopElement() override {}
    void PushMember(std::string_view) override {}
    void PopMember() override {}
};

TEST(CurvedRangeFile, BoundsAloneGiveAStraightCurveAndACurveShapesTheLerp) {
    struct Case {
        const char* json;
        float min, max, lerpHalf;
    };
    const Case cases[] = {
        {R"([1, 4])", 1.0f, 4.0f, 2.5f},
        {R"({"min": 2, "max": 3})", 2.0f, 3.0f, 2.5f},
        // A curve that stays at 0 until halfway: halfway is the minimum.
        {R"({"min": 1, "max": 4, "curve": [[0, 0], [0.5, 0], [1, 1]]})", 1.0f, 4.0f, 1.0f},
        {R"({"curve": {"keys": [[0, 1], [1, 1]]}, "max": 10})", 0.0f, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        Errors errors;
        const std::optional<Verrin::Common::CurvedRange> range =
            Verrin::Common::Detail::ReadCurvedRange(nlohmann::json::parse(c.json), errors);
        // Must end the test on an empty result, since the next lines dereference the optional.
        ASSERT_TRUE(range.has_value()) << c.json << ": " << (errors.messages.empty() ? "" : errors.messages[0]);
        EXPECT_EQ(range->min, c.min) << c.json;
        EXPECT_EQ(range->max, c.max) << c.json;
        EXPECT_NEAR(range->Lerp(0.5f), c.lerpHalf, 1e-5f) << c.json;
    }
}

// A refusal has two parts: an empty optional and at least one message that names the fault. Each
// message is searched for a fragment, so a reader may put other text around it.
TEST(CurvedRangeFile, ABrokenRangeOrCurveIsRefusedNamingTheFault) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([1, 2, 3])", "expected [min, max]"},
        {R"({"min": 1, "top": 2})", "'top' is not a member of a range"},
        {R"({"min": 1, "max": 2, "curve": [[0]]})", "expected a key"},
        {R"({"min": 1, "max": 2, "curve": 3})", "expected a curve"},
        {R"("wide")", "expected [min, max]"},
    };
    for (const auto& [json, message] : cases) {
        // A new collector for each case keeps messages[0] tied to this input.
        Errors errors;
        EXPECT_FALSE(Verrin::Common::Detail::ReadCurvedRange(nlohmann::json::parse(json), errors).has_value()) << json;
        ASSERT_FALSE(errors.messages.empty()) << json;
        EXPECT_NE(errors.messages[0].find(message), std::string::npos) << json << ": " << errors.messages[0];
    }
}

} // namespace RangeFileTests
