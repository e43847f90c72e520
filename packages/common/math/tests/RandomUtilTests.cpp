/*
 * Tests the random picks, the shuffle and the seeded scope, mostly by controlling or inspecting
 * the global engine generator. PinDraws sets up the next draws so that a test can name the element
 * it expects, while comparing generator states shows whether a call drew at all. Properties that
 * must hold for any sequence are run over many seeds. GetBetterRandom remembers earlier picks per
 * list in a cache shared across calls, so tests that depend on a fresh start clear it first.
 */
#include "packages/common/math/RandomUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RandomScope.h"
#include "packages/common/collections/WeightedItem.h"
#include "packages/common/math/RandomScope.h"
#include "packages/common/math/testing/RandomTestSupport.h"

namespace {

using RandomTest::IndexBits;
using RandomTest::PinDraws;
using RandomTest::UnitBits;
using Verrin::Common::RandomUtil;
using Verrin::Common::WeightedItem;

// The cache outlives a single test, so it is emptied on both sides of each one. The scope member
// seeds the generator with 1234 for every test, which makes unpinned draws repeatable.
class RandomUtilTest : public ::testing::Test {
protected:
    void SetUp() override { RandomUtil::ClearCache(); }
    void TearDown() override { RandomUtil::ClearCache(); }
    Engine::RandomScope scope{1234};
};

TEST_F(RandomUtilTest, OneElementListsAreReturnedWithoutADrawExceptByTheAtLeastOnePick) {
    const std::vector<std::string> one{"only"};
    const std::vector<WeightedItem<std::string>> weighted{{"only", 2.0f}};
    const Engine::Random::State before = Engine::Random::state();

    EXPECT_EQ(RandomUtil::GetRandom(one), "only");
    EXPECT_EQ(RandomUtil::GetBetterRandom(one), "only");
    EXPECT_EQ(Verrin::Common::GetWeightedRandom(weighted), "only");
    std::string avoid = "other";
    EXPECT_EQ(RandomUtil::GetRandom(one, avoid), "only");
    // The avoided value is overwritten even when there was no choice and no draw.
    EXPECT_EQ(avoid, "only");
    EXPECT_EQ(Engine::Random::state(), before);

    // Kept last because this pick does advance the generator, which would spoil the
    // unchanged-state check above.
    EXPECT_EQ(Verrin::Common::GetWeightedRandomOrDefault(weighted), "only");
    EXPECT_NE(Engine::Random::state(), before);
}

TEST_F(RandomUtilTest, EmptyListsGiveTheEmptyValue) {
    const std::vector<int> empty;
    int avoid = 7;
    EXPECT_EQ(RandomUtil::GetRandom(empty), 0);
    EXPECT_EQ(RandomUtil::GetRandom(empty, avoid), 0);
    // Nothing was picked, so the remembered value stays 7. GetRandomIndex also answers 0 for an
    // empty list, an index that is not valid there, so callers must rule out empty lists
    // themselves.
    EXPECT_EQ(avoid, 7);
    EXPECT_EQ(RandomUtil::GetBetterRandom(empty), 0);
    EXPECT_EQ(RandomUtil::GetRandomIndex(empty), 0);
}

TEST_F(RandomUtilTest, DrawsMapToTheirIndexAndIntValueNeverGivesTheLargestInt) {
    const std::vector<char> list{'a', 'b', 'c'};
    PinDraws({IndexBits(2, 3), IndexBits(1, 3)});
    EXPECT_EQ(RandomUtil::GetRandom(list), 'c');
    EXPECT_EQ(RandomUtil::GetRandomIndex(list), 1);

    // The highest and lowest possible draws show the range: the minimum can occur, but the upper
    // bound is exclusive, so the top result is one below the largest int.
    PinDraws({0xFFFFFFFFu, 0u});
    EXPECT_EQ(RandomUtil::intValue(), std::numeric_limits<int32_t>::max() - 1);
    EXPECT_EQ(RandomUtil::intValue(), std::numeric_limits<int32_t>::min());
}

TEST_F(RandomUtilTest, AvoidingPickRedrawsUntilItDiffersAndRemembersIt) {
    const std::vector<char> list{'a', 'b', 'c'};
    char avoid = 'a';
    // The first two draws land on 'a', the avoided element, and are thrown away; the third gives
    // index 2, 'c'. Three is also as many draws as PinDraws can set.
    PinDraws({IndexBits(0, 3), IndexBits(0, 3), IndexBits(2, 3)});
    EXPECT_EQ(RandomUtil::GetRandom(list, avoid), 'c');
    EXPECT_EQ(avoid, 'c');
}

TEST_F(RandomUtilTest, AvoidingPickEndsWhenEveryElementEqualsTheAvoidedOne) {
    const std::vector<int> same{5, 5, 5};
    int avoid = 5;
    const Engine::Random::State before = Engine::Random::state();
    EXPECT_EQ(RandomUtil::GetRandom(same, avoid), 5);
    EXPECT_EQ(avoid, 5);
    // Stepping a copy of the earlier state once shows that exactly one draw was made. Redrawing
    // until the value differed would never end on this list.
    Engine::Random::State oneDraw = before;
    Engine::Random::Step(oneDraw);
    EXPECT_EQ(Engine::Random::state(), oneDraw);
}

TEST_F(RandomUtilTest, BetterPicksReturnEveryElementOncePerRunAndNeverRepeatAcrossRuns) {
    for (int32_t seed = 0; seed < 200; ++seed) {
        Engine::RandomScope seeded(seed);
        // Every pass builds a new list, which may take the place of the previous one, so the
        // memory must not carry over between seeds.
        RandomUtil::ClearCache();
        const std::vector<char> list{'a', 'b', 'c'};
        std::vector<char> firstRun;
        for (int i = 0; i < 3; ++i) firstRun.push_back(RandomUtil::GetBetterRandom(list));
        std::vector<char> sorted = firstRun;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, list) << "seed " << seed;
        // The fourth pick opens a new run, in which every element is allowed again except the one
        // just returned. Many seeds are tried because an unguarded pick would often differ by
        // luck.
        ASSERT_NE(RandomUtil::GetBetterRandom(list), firstRun.back()) << "seed " << seed;
    }
}

TEST_F(RandomUtilTest, BetterPicksOfTwoElementsAlternateAndListsAreKeptApartByIdentity) {
    const std::vector<int> first{1, 2};
    const std::vector<int> second{1, 2}; // equal contents, its own memory
    int last = RandomUtil::GetBetterRandom(first);
    for (int i = 0; i < 20; ++i) {
        const int next = RandomUtil::GetBetterRandom(first);
        ASSERT_NE(next, last);
        last = next;
    }
    // The second list has no memory yet, so it may return the first list's last pick.
    PinDraws({IndexBits(last - 1, 2)});
    EXPECT_EQ(RandomUtil::GetBetterRandom(second), last);
}

TEST_F(RandomUtilTest, ClearingTheCacheForgetsWhatWasReturned) {
    const std::vector<int> list{1, 2};
    PinDraws({IndexBits(0, 2)});
    ASSERT_EQ(RandomUtil::GetBetterRandom(list), 1);
    RandomUtil::ClearCache();
    // The same draw is pinned as before. Without the clearing, index 0 would be the last pick and
    // could not come back at once.
    PinDraws({IndexBits(0, 2)});
    EXPECT_EQ(RandomUtil::GetBetterRandom(list), 1);
}

TEST_F(RandomUtilTest, BetterPickEndsForAListThatShrankAndGrewAgain) {
    std::vector<int> list{10, 11, 12};
    PinDraws({IndexBits(1, 3)});
    ASSERT_EQ(RandomUtil::GetBetterRandom(list), 11); // index set {1}, last 1
    list.resize(1);
    ASSERT_EQ(RandomUtil::GetBetterRandom(list), 10); // last 0, set still {1}
    // Assigning to the same vector keeps its identity, so the memory from its earlier contents
    // still applies.
    list = {10, 11};
    // Index 0 is the last pick and index 1 is in the set: the run starts afresh instead of
    // drawing for ever.
    EXPECT_EQ(RandomUtil::GetBetterRandom(list), 11);
    EXPECT_EQ(RandomUtil::GetBetterRandom(list), 10);
}

TEST_F(RandomUtilTest, ShuffleMovesEveryElementIntoOneCycle) {
    std::set<std::vector<char>> threeResults;
    for (int32_t seed = 0; seed < 100; ++seed) {
        Engine::RandomScope seeded(seed);
        std::vector<char> two{'a', 'b'};
        RandomUtil::Shuffle(two);
        // With two elements, a single cycle means a swap, so the order is reversed for every seed.
        ASSERT_EQ(two, (std::vector<char>{'b', 'a'}));

        std::vector<char> three{'a', 'b', 'c'};
        RandomUtil::Shuffle(three);
        threeResults.insert(three);

        std::vector<int> many(9);
        for (int i = 0; i < 9; ++i) many[i] = i;
        RandomUtil::Shuffle(many);
        // In a single cycle nothing may stay where it was. That alone would not catch lost or
        // doubled elements, so the sorted copy is compared as well.
        for (int i = 0; i < 9; ++i) ASSERT_NE(many[i], i) << "seed " << seed;
        std::vector<int> sorted = many;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 9; ++i) ASSERT_EQ(sorted[i], i);
    }
    // Of the six orders of three elements, just these two move all of them. Both must turn up over
    // the 100 seeds, and no other may.
    EXPECT_EQ(threeResults, (std::set<std::vector<char>>{{'b', 'c', 'a'}, {'c', 'a', 'b'}}));

    std::vector<int> empty;
    RandomUtil::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(RandomScope, ASeedRepeatsAndClosingRestoresTheGamesSequence) {
    Engine::RandomScope outer(99);
    const Engine::Random::State game = Engine::Random::state();

    auto draw3 = [] { return std::vector<float>{Engine::Random::value(), Engine::Random::value(), Engine::Random::value()}; };
    auto scope = Verrin::Common::RandomScope::New(5);
    const std::vector<float> first = draw3();
    scope.Dispose();
    EXPECT_EQ(Engine::Random::state(), game);
    scope.Dispose(); // a second close changes nothing
    EXPECT_EQ(Engine::Random::state(), game);

    {
        auto again = Verrin::Common::RandomScope::New(5);
        EXPECT_EQ(draw3(), first);
        {
            auto inner = Verrin::Common::RandomScope::New(6);
            Engine::Random::value();
        }
        // The inner scope put back the outer seeded sequence where it was.
        Engine::Random::State afterThree = Engine::Random::StateFromSeed(5);
        for (int i = 0; i < 3; ++i) Engine::Random::Step(afterThree);
        EXPECT_EQ(Engine::Random::state(), afterThree);
    }
    // Leaving the block restores the state without an explicit Dispose.
    EXPECT_EQ(Engine::Random::state(), game);

    // Without a seed, opening the scope leaves the sequence as it is, but closing it still undoes
    // the draws made inside.
    auto unseeded = Verrin::Common::RandomScope::New();
    EXPECT_EQ(Engine::Random::state(), game);
    Engine::Random::value();
    unseeded.Dispose();
    EXPECT_EQ(Engine::Random::state(), game);
}

} // namespace
