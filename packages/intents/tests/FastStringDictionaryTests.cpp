/*
 * Exercises the dictionary through its public calls: growth, lookup, replacing and keeping values,
 * slot reuse after removal, clearing and colliding keys. Capacity and UsedEntries are asserted
 * beside the lookups, so these tests pin the layout of the table as well as its answers. Every
 * test builds its own dictionary, so no state passes from one to the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "packages/common/text/HashHelpers.h"
#include "packages/intents/classifier/FastStringDictionary.h"

using Verrin::Intents::FastStringDictionary;

namespace {
// Drains the enumerator into an ordered map, so callers can check contents without relying on
// enumeration order. emplace refuses a key that is already present, which turns a repeated pair
// into a test failure instead of a silent merge.
template <class T>
std::map<std::u16string, T> Pairs(FastStringDictionary<T>& dictionary) {
    std::map<std::u16string, T> pairs;
    auto enumerator = dictionary.GetEnumerator();
    while (enumerator.MoveNext()) {
        const auto [key, value] = enumerator.Current();
        EXPECT_TRUE(pairs.emplace(key, value).second) << "a pair came twice";
    }
    return pairs;
}
} // namespace

TEST(FastStringDictionary, AnEmptyDictionaryFindsNothingAndGrowsFromTwo) {
    FastStringDictionary<int> dictionary;
    EXPECT_EQ(dictionary.Capacity(), 1);
    // Starts away from 0 so that the check after the failed lookup proves the out parameter is
    // reset to the default value.
    int value = 7;
    EXPECT_FALSE(dictionary.TryGetValue(u"size", value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(dictionary.ContainsKey(u"size"));
    EXPECT_FALSE(dictionary.Remove(u"size"));

    dictionary.Add("size", 1);
    EXPECT_EQ(dictionary.Capacity(), 2);
    dictionary.Add("mass", 2);
    EXPECT_EQ(dictionary.Capacity(), 2);
    // The third pair no longer fits in two slots, so the table doubles to 4 and the earlier pairs
    // must survive the move.
    dictionary.Add("speed", 3);
    EXPECT_EQ(dictionary.Capacity(), 4);
    for (const auto& [key, expected] : std::map<std::u16string, int>{{u"size", 1}, {u"mass", 2}, {u"speed", 3}}) {
        ASSERT_TRUE(dictionary.TryGetValue(key, value));
        EXPECT_EQ(value, expected);
    }
    EXPECT_EQ(dictionary.Count(), 3);
}

TEST(FastStringDictionary, AddReplacesOrKeepsAndLookupsAreOrdinal) {
    FastStringDictionary<int> dictionary;
    dictionary.Add("size", 1);
    dictionary.Add("size", 2);
    // Add with a key alone keeps a value that is already there: the lookup below gives 2, not 0.
    dictionary.Add("size");
    int value = 0;
    ASSERT_TRUE(dictionary.TryGetValue(u"size", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(dictionary.ContainsKey(u"Size"));
    EXPECT_FALSE(dictionary.ContainsKey(u"siz"));
    // A key looked up by a slice of a longer text.
    const std::u16string sentence = u"make the size bigger";
    // Characters 9 to 12 are "size", and " bigger" follows directly, so the lookup has to respect
    // the length of the view and not search for a terminator.
    EXPECT_TRUE(dictionary.ContainsKey(std::u16string_view(sentence).substr(9, 4)));
    // The empty text is a key like any other; a view of no text at all is refused.
    dictionary.Add(u"", 9);
    EXPECT_TRUE(dictionary.ContainsKey(u""));
    // A default view has a null data pointer while u"" points at a terminator. Both have length 0,
    // so only the pointer tells them apart.
    EXPECT_THROW(dictionary.ContainsKey(std::u16string_view()), Engine::ArgumentNullException);
    EXPECT_THROW(dictionary.Remove(std::u16string_view()), Engine::ArgumentNullException);
    // "mass" is absent, so the new value starts at 0 and the addition through the reference leaves
    // 5 in the table.
    dictionary.GetOrAddValueRef("mass") += 5;
    ASSERT_TRUE(dictionary.TryGetValue(u"mass", value));
    EXPECT_EQ(value, 5);
}

TEST(FastStringDictionary, RemovedSlotsAreReusedAndEnumerationYieldsEveryLivePairOnce) {
    FastStringDictionary<int> dictionary;
    for (int i = 0; i < 8; ++i) dictionary.Add("word" + std::to_string(i), i);
    EXPECT_EQ(dictionary.Capacity(), 8);
    EXPECT_TRUE(dictionary.Remove(u"word3"));
    EXPECT_FALSE(dictionary.Remove(u"word3"));
    EXPECT_TRUE(dictionary.Remove(u"word0"));
    // UsedEntries still counts the two freed slots; only Count drops on removal, from 8 to 6.
    EXPECT_EQ(dictionary.UsedEntries(), 8);
    // Takes a freed slot, so a table whose eight slots had all been handed out does not grow, and
    // Count becomes 7.
    dictionary.Add("other", 42);
    EXPECT_EQ(dictionary.UsedEntries(), 8);
    EXPECT_EQ(dictionary.Capacity(), 8);
    EXPECT_EQ(dictionary.Count(), 7);

    const auto pairs = Pairs(dictionary);
    EXPECT_EQ(pairs.size(), 7u);
    EXPECT_EQ(pairs.at(u"other"), 42);
    EXPECT_FALSE(pairs.contains(u"word3"));
    for (int i : {1, 2, 4, 5, 6, 7}) EXPECT_EQ(pairs.at(u"word" + std::u16string(1, char16_t(u'0' + i))), i);
}

TEST(FastStringDictionary, ClearReturnsToTheEmptyStateAndCapacitiesRoundUp) {
    FastStringDictionary<int> dictionary(16);
    for (int i = 0; i < 10; ++i) dictionary.Add("k" + std::to_string(i), i);
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    // The capacity of 16 asked for at construction is not kept; the next Add grows from 1 to 2 as
    // in a new dictionary.
    EXPECT_EQ(dictionary.Capacity(), 1);
    EXPECT_FALSE(dictionary.ContainsKey(u"k1"));
    dictionary.Add("again", 1);
    EXPECT_EQ(dictionary.Capacity(), 2);

    struct Case {
        int32_t capacity;
        int32_t length;
    };
    // Capacities round up to a power of two, with 2 as the least: 3 gives 4, 16 stays and 17 gives
    // 32. An explicit 0 gives 2, unlike the default constructor, which reports 1.
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 4}, Case{16, 16}, Case{17, 32}})
        EXPECT_EQ(FastStringDictionary<int>(c.capacity).Capacity(), c.length) << c.capacity;
    EXPECT_THROW(FastStringDictionary<int>(-1), Engine::ArgumentOutOfRangeException);
}

// Keys chosen to share one bucket of a two-slot table: with the table full, looking up a missing key
// and adding a third key walk a chain as long as the table, which is no sign of racing writers.
TEST(FastStringDictionary, AFullTableWithEveryKeyInOneBucketStillAnswers) {
    std::vector<std::u16string> sameBucket;
    // With two slots the lowest bit of the hash picks the bucket, so only even hashes are kept.
    // Two keys fill the table, the third is looked up and then added, and the fourth is only used
    // for a failed Remove.
    for (char16_t c = u'a'; sameBucket.size() < 4; ++c) {
        const std::u16string key(1, c);
        if ((Verrin::Common::HashHelpers::GetFixedHashCode(key) & 1) == 0) sameBucket.push_back(key);
    }
    FastStringDictionary<int> dictionary;
    dictionary.Add(sameBucket[0], 0);
    dictionary.Add(sameBucket[1], 1);
    ASSERT_EQ(dictionary.Capacity(), 2);
    EXPECT_FALSE(dictionary.ContainsKey(sameBucket[2]));
    EXPECT_FALSE(dictionary.Remove(sameBucket[3]));
    dictionary.Add(sameBucket[2], 2);
    int value = -1;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(dictionary.TryGetValue(sameBucket[static_cast<std::size_t>(i)], value));
        EXPECT_EQ(value, i);
    }
}
