/*
 * Tests the program-wide random generator, the scope guard that saves and restores its state, and
 * the separate seeded generator. The method is mostly replay: seed or save the state, draw, then
 * compare the outputs or the state reached. The state is shared by the whole program, so the tests
 * that draw from it seed it first and do not depend on the order they run in. The mappings from
 * raw bits to a range or a unit float are tested apart from the draws, so the extreme inputs can
 * be given directly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/RandomScope.h"

namespace RandomTests {

using namespace Engine;

namespace {

// A mix of every kind of draw, so a restored state must reproduce all of them.
std::vector<float> DrawMix(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(Random::value());
        out.push_back(static_cast<float>(Random::Range(-5, 17)));
        out.push_back(Random::Range(-2.0f, 3.0f));
        // The cast rounds large integers to the nearest float. Both runs round alike, so equal
        // draws still compare equal.
        out.push_back(static_cast<float>(Random::Int32()));
        Vector3 p = Random::insideUnitSphere();
        out.push_back(p.x + p.y + p.z);
    }
    return out;
}

// Takes n raw draws from the global generator and leaves it n steps further on, so reading a
// sequence also consumes it.
std::vector<uint32_t> Raw(int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::NextUInt());
    return out;
}

} // namespace

TEST(Random, RestoredStateRepeatsTheDraws) {
    Random::InitState(77);
    // Moves off the seeded start, so the state saved next lies in mid-sequence and is not simply
    // the one InitState(77) gives.
    DrawMix(3);
    const Random::State saved = Random::state();
    const std::vector<float> first = DrawMix(50);
    EXPECT_NE(Random::state(), saved);
    Random::SetState(saved);
    EXPECT_EQ(DrawMix(50), first);
}

TEST(Random, SeedsGiveFixedSequences) {
    // Pinned outputs: a change of algorithm or seeding must show up here.
    Random::InitState(0);
    EXPECT_EQ(Raw(4), (std::vector<uint32_t>{2407135599u, 70998536u, 3162094942u, 2962270859u}));
    Random::InitState(12345);
    EXPECT_EQ(Raw(4), (std::vector<uint32_t>{1165108165u, 1674106077u, 2795167292u, 40330380u}));
    Random::InitState(-1);
    EXPECT_EQ(Raw(4), (std::vector<uint32_t>{2847094746u, 684771667u, 2814786709u, 4204029464u}));

    // Neighbouring seeds start far apart.
    Random::InitState(1);
    const uint32_t a = Random::NextUInt();
    Random::InitState(2);
    EXPECT_NE(Random::NextUInt(), a);
}

TEST(Random, ZeroStateIsRefused) {
    const Random::State before = Random::state();
    // The refusal must come before anything is stored: the state compared below has to be the one
    // from before the call.
    EXPECT_THROW(Random::SetState(Random::State{}), ArgumentException);
    EXPECT_EQ(Random::state(), before);
}

TEST(Random, IntRangeMapping) {
    struct Case {
        uint32_t bits;
        int32_t min, max, expected;
    };
    // The bits act as a fraction of 2^32 scaled to the width: 0x80000000 is one half, so 0..10
    // gives 5, where a plain remainder by 10 would give 8. For INT_MIN..INT_MAX the width is
    // 4294967295, which does not fit in an int32_t, so the subtraction must not be done in signed
    // 32-bit arithmetic.
    const Case cases[] = {
        {0u, 3, 7, 3},
        {0xFFFFFFFFu, 3, 7, 6},               // the maximum is excluded
        {0x80000000u, 0, 10, 5},
        {0xFFFFFFFFu, 5, 5, 5},               // equal bounds give min
        {0u, 5, 5, 5},
        {0u, 10, 2, 2},                       // reversed bounds draw in [max, min)
        {0xFFFFFFFFu, 10, 2, 9},
        {0u, INT_MIN, INT_MAX, INT_MIN},      // the full range
        {0xFFFFFFFFu, INT_MIN, INT_MAX, INT_MAX - 1},
        {0xFFFFFFFFu, -3, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Random::ToRange(c.bits, c.min, c.max), c.expected) << c.bits << " in " << c.min << ".." << c.max;
}

TEST(Random, IntRangeDraws) {
    Random::InitState(9);
    // Collects the distinct values drawn, so a value of the range that never comes up is noticed
    // as well as one outside it.
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int32_t v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);

    // Equal bounds make no draw, so the sequence is not disturbed.
    const Random::State before = Random::state();
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::state(), before);
}

TEST(Random, UnitFloatMappingReachesBothEnds) {
    EXPECT_EQ(Random::ToUnitFloat(0u), 0.0f);
    EXPECT_EQ(Random::ToUnitFloat(0x1FFu), 0.0f); // the low 9 bits are not used
    // Dropping 9 bits leaves 23, from 0 to 8388607, and the top one must map to exactly 1. That is
    // why 0xFFFFFE00, whose lost bits are all zero, also gives 1.
    EXPECT_EQ(Random::ToUnitFloat(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(Random::ToUnitFloat(0xFFFFFE00u), 1.0f);
    // 0x200 is the smallest input whose kept bits are not zero, and 0xFFFFFDFF keeps 8388606, one
    // step below the top.
    EXPECT_GT(Random::ToUnitFloat(0x200u), 0.0f);
    EXPECT_LT(Random::ToUnitFloat(0xFFFFFDFFu), 1.0f);
    // Compared with a tolerance: 0x80000000 keeps 4194304, and 4194304 / 8388607 is slightly more
    // than one half.
    EXPECT_FLOAT_EQ(Random::ToUnitFloat(0x80000000u), 0.5f);

    Random::InitState(3);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, FloatRangeIsInclusiveInEitherOrder) {
    Random::InitState(5);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Range(2.0f, -1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 2.0f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, GeometryDrawsStayInShapeAndUseAFixedNumberOfValues) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        // How many raw 32-bit draws one call must consume.
        int values;
    };
    const Case cases[] = {
        {"onUnitSphere", [] { Random::onUnitSphere(); }, 2},
        {"insideUnitSphere", [] { Random::insideUnitSphere(); }, 3},
        {"insideUnitCircle", [] { Random::insideUnitCircle(); }, 2},
        {"rotation", [] { Random::rotation(); }, 4},
        {"rotationUniform", [] { Random::rotationUniform(); }, 3},
        {"ColorHSV", [] { Random::ColorHSV(); }, 4},
    };
    for (const Case& c : cases) {
        // Runs each seed twice, once through the shape and once through plain draws, and compares
        // the states reached. Several seeds are tried because a method that redraws until a point
        // fits would use a number of values that varies with the seed.
        for (int seed = 0; seed < 20; ++seed) {
            Random::InitState(seed);
            c.draw();
            Random::State afterDraw = Random::state();
            Random::InitState(seed);
            for (int i = 0; i < c.values; ++i) Random::NextUInt();
            ASSERT_EQ(afterDraw, Random::state()) << c.name;
        }
    }

    Random::InitState(11);
    for (int i = 0; i < 500; ++i) {
        EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-5f);
        EXPECT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-5f);
        for (Quaternion q : {Random::rotation(), Random::rotationUniform()})
            EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    }
}

TEST(Random, ColorHSVFollowsItsRanges) {
    Random::InitState(2);
    // Ranges of zero width fix the result whatever is drawn: hue 0 with full saturation and value
    // is pure red.
    Color red = Random::ColorHSV(0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    EXPECT_FLOAT_EQ(red.b, 0.0f);
    EXPECT_FLOAT_EQ(red.a, 0.25f);
    for (int i = 0; i < 200; ++i) {
        // Without saturation the three channels all equal the value drawn from 0.2..0.4, whatever
        // the hue. Alpha is not given and comes out as 1.
        Color grey = Random::ColorHSV(0.0f, 1.0f, 0.0f, 0.0f, 0.2f, 0.4f);
        EXPECT_FLOAT_EQ(grey.r, grey.g);
        EXPECT_FLOAT_EQ(grey.g, grey.b);
        EXPECT_GE(grey.r, 0.2f);
        EXPECT_LE(grey.r, 0.4f);
        EXPECT_EQ(grey.a, 1.0f);
    }
}

TEST(RandomScope, SeededScopesRepeatAndRestoreTheOuterSequence) {
    Random::InitState(1000);
    const Random::State outer = Random::state();
    const std::vector<uint32_t> undisturbed = Raw(5);
    Random::SetState(outer);

    std::vector<uint32_t> firstScope, secondScope, nested;
    {
        RandomScope scope(5);
        firstScope = Raw(5);
        {
            RandomScope inner(6);
            nested = Raw(3);
        }
        // Closing the inner scope puts the outer scope's sequence back where it was.
        std::vector<uint32_t> rest = Raw(2);
        // Replays seed 5 from its start: draws 1 to 5 went to firstScope and 6 and 7 to rest, so
        // the last two of these seven must equal rest. This scope is declared after the outer one
        // and so closes before it, which lets the outer one restore last.
        RandomScope check(5);
        std::vector<uint32_t> again = Raw(7);
        EXPECT_EQ(std::vector<uint32_t>(again.begin() + 5, again.end()), rest);
    }
    EXPECT_EQ(Random::state(), outer);
    {
        RandomScope scope(5);
        secondScope = Raw(5);
        scope.Dispose();
        EXPECT_FALSE(scope.IsOpen());
        EXPECT_EQ(Random::state(), outer);
        Random::NextUInt(); // draws after Dispose belong to the outer sequence...
    }
    // ...and the destructor does not restore a second time.
    EXPECT_NE(Random::state(), outer);

    EXPECT_EQ(firstScope, secondScope);
    Random::SetState(outer);
    EXPECT_EQ(Raw(5), undisturbed);
}

TEST(RandomGenerator, SeededGeneratorIsReproducibleAndLeavesTheGlobalOneAlone) {
    Random::InitState(8);
    const Random::State global = Random::state();

    RandomGenerator a(42), b(42), c(43);
    std::vector<int32_t> fromA, fromB, fromC;
    for (int i = 0; i < 20; ++i) {
        fromA.push_back(a.NextInt());
        fromB.push_back(b.NextInt());
        fromC.push_back(c.NextInt());
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    // Sixty draws from the three generators have not moved the global state.
    EXPECT_EQ(Random::state(), global);

    for (int i = 0; i < 2000; ++i) {
        ASSERT_GE(a.NextInt(), 0);
        // Excludes 1, unlike Random::value(), which can return it.
        float f = a.NextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        int32_t r = a.NextInt(-3, 4);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 4);
    }
    EXPECT_EQ(a.NextInt(7, 7), 7);
    EXPECT_EQ(a.NextInt(0), 0);
    EXPECT_THROW(a.NextInt(-1), ArgumentOutOfRangeException);
    // Reversed bounds throw here, whereas Random::Range accepts them in either order.
    EXPECT_THROW(a.NextInt(5, 4), ArgumentOutOfRangeException);

    // Unseeded generators each get their own sequence.
    RandomGenerator d, e;
    EXPECT_NE(d.state(), e.state());
}

} // namespace RandomTests
