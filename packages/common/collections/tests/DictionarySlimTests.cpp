/*
 * Tests a hash map that keeps its entries in a table whose length is a power of two, with
 * colliding keys chained and freed slots linked into a free list. Some tests use the public calls
 * alone, while others look at the table through an access struct to check its length, shared empty
 * state and links. Enumeration runs in slot order, which equals insertion order until a removed
 * slot is reused; several expected key lists rest on that. The persistence tests turn the table
 * into a list of pairs and rebuild it from one, including input that must be refused without
 * harming the current contents.
 */
#include "packages/common/collections/DictionarySlim.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Verrin::Common {
// Reads the table's layout, which the public interface keeps hidden.
struct DictionarySlimTestAccess {
    template <class D>
    static int32_t Length(const D& d) { return d._length; }
    template <class D>
    static bool IsSharedEmpty(const D& d) { return d.IsSharedEmpty(); }
    template <class D>
    static int32_t FreeList(const D& d) { return d._freeList; }
    // Takes a non-const map and hands back the raw entry pointer, so a test can damage a link as
    // well as read it.
    template <class D>
    static auto* Entries(D& d) { return d._entries; }
};
} // namespace Verrin::Common

namespace {

using Verrin::Common::DictionarySlim;
using Access = Verrin::Common::DictionarySlimTestAccess;
using IntMap = DictionarySlim<int32_t, int32_t>;

// Collects the keys in enumeration order, so comparing the result checks the order as well as the
// contents.
std::vector<int32_t> Keys(const IntMap& map) {
    std::vector<int32_t> keys;
    for (const auto& pair : map) keys.push_back(pair.Key);
    return keys;
}

TEST(DictionarySlim, EmptyMapSharesTheStaticArraysAndAnswersEverythingNegatively) {
    IntMap map;
    IntMap other;
    EXPECT_TRUE(Access::IsSharedEmpty(map));
    // Equal pointers from two separate maps show that an empty map allocates no entries of its
    // own.
    EXPECT_EQ(Access::Entries(map), Access::Entries(other));
    EXPECT_EQ(Access::Length(map), 1);
    EXPECT_EQ(map.Count(), 0);
    EXPECT_FALSE(map.ContainsKey(0));
    // Starts at 99 so that the check for 0 proves a failed lookup overwrites the output with the
    // default.
    int32_t value = 99;
    EXPECT_FALSE(map.TryGetValue(0, value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(map.Remove(0));
    EXPECT_TRUE(Keys(map).empty());
    // The shared arrays are never written.
    EXPECT_EQ(Access::Entries(map)[0].next, 0);
}

TEST(DictionarySlim, GrowsFromTheSharedStateThroughPowersOfTwo) {
    IntMap map;
    // The first add must leave the shared arrays for a table owned by this map, otherwise other
    // empty maps would see the entry.
    map.GetOrAddValueRef(1) = 1;
    EXPECT_EQ(Access::Length(map), 2);
    EXPECT_FALSE(Access::IsSharedEmpty(map));
    map.GetOrAddValueRef(2) = 2;
    EXPECT_EQ(Access::Length(map), 2);
    map.GetOrAddValueRef(3) = 3;
    EXPECT_EQ(Access::Length(map), 4);
    // Key 4 fills the table of four and key 5 doubles it to eight.
    for (int32_t k = 4; k <= 5; ++k) map.GetOrAddValueRef(k) = k;
    EXPECT_EQ(Access::Length(map), 8);
    EXPECT_EQ(map.Count(), 5);
}

TEST(DictionarySlim, CapacityIsRaisedToTwoAndRoundedToAPowerOfTwo) {
    const struct {
        int32_t capacity;
        int32_t length;
    } cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {5, 8}, {8, 8}, {9, 16}};
    for (const auto& c : cases) {
        IntMap map(c.capacity);
        EXPECT_EQ(Access::Length(map), c.length) << "capacity " << c.capacity;
        // The first growth comes only when the table is full.
        for (int32_t k = 0; k < c.length; ++k) map.GetOrAddValueRef(k) = k;
        EXPECT_EQ(Access::Length(map), c.length) << "capacity " << c.capacity;
        // One key more than the table holds. With capacity 5 the length is 8, keys 0 to 7 fit, and
        // key 8 brings it to 16.
        map.GetOrAddValueRef(c.length) = 0;
        EXPECT_EQ(Access::Length(map), c.length * 2) << "capacity " << c.capacity;
    }
}

TEST(DictionarySlim, CapacityOutsideTheTableRangeIsRejected) {
    // The largest permitted capacity is 1 << 30, the highest power of two an int32_t can hold, so
    // one above it already fails.
    for (int32_t capacity : {-1, INT32_MIN, (1 << 30) + 1, INT32_MAX}) {
        try {
            IntMap map(capacity);
            ADD_FAILURE() << "capacity " << capacity << " was accepted";
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "capacity");
        }
    }
}

TEST(DictionarySlim, PowerOf2) {
    // 0 and 1 come back unchanged: the minimum table length of two is not applied by PowerOf2
    // itself.
    const struct {
        int32_t v;
        int32_t expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {8, 8}, {1000, 1024}, {(1 << 29) + 1, 1 << 30}, {1 << 30, 1 << 30}};
    for (const auto& c : cases) EXPECT_EQ(IntMap::PowerOf2(c.v), c.expected) << "v " << c.v;
    // Past 2^30 the doubling would overflow instead of ending.
    EXPECT_THROW(IntMap::PowerOf2((1 << 30) + 1), Engine::ArgumentOutOfRangeException);
}

TEST(DictionarySlim, GetOrAddValueRefAddsADefaultSlotAndUpdatesInPlace) {
    DictionarySlim<std::string, int32_t> counts;
    // A missing key is added with the value 0 and returned by reference, so the increment works
    // for first and repeated words alike.
    for (const char* word : {"a", "b", "a", "c", "a", "b"}) ++counts.GetOrAddValueRef(word);
    EXPECT_EQ(counts.Count(), 3);
    int32_t value = 0;
    ASSERT_TRUE(counts.TryGetValue("a", value));
    EXPECT_EQ(value, 3);
    ASSERT_TRUE(counts.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    ASSERT_TRUE(counts.TryGetValue("c", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(counts.TryGetValue("d", value));
    EXPECT_EQ(value, 0);
}

TEST(DictionarySlim, ManyKeysSurviveResizesAndEnumerateInInsertionOrder) {
    IntMap map;
    std::vector<int32_t> inserted;
    for (int32_t i = 0; i < 200; ++i) {
        // The keys run from -500 in steps of 7919, which spreads them over positive and negative
        // values and stays well inside int32_t.
        const int32_t key = i * 7919 - 500; // includes negative keys
        map.GetOrAddValueRef(key) = i;
        inserted.push_back(key);
    }
    EXPECT_EQ(map.Count(), 200);
    // Doubling from 2 reaches 256 as the first length that holds 200 entries.
    EXPECT_EQ(Access::Length(map), 256);
    for (int32_t i = 0; i < 200; ++i) {
        int32_t value = -1;
        ASSERT_TRUE(map.TryGetValue(inserted[static_cast<std::size_t>(i)], value));
        EXPECT_EQ(value, i);
    }
    EXPECT_EQ(Keys(map), inserted);
}

TEST(DictionarySlim, RemovedSlotsAreReusedLastFreedFirst) {
    IntMap map;
    for (int32_t key : {10, 20, 30, 40}) map.GetOrAddValueRef(key) = key;
    ASSERT_EQ(Access::Length(map), 4);

    EXPECT_TRUE(map.Remove(20)); // slot 1
    EXPECT_TRUE(map.Remove(40)); // slot 3
    EXPECT_EQ(map.Count(), 2);
    // The free list works as a stack: slot 3 was freed last, so it is the head and is handed out
    // first.
    EXPECT_EQ(Access::FreeList(map), 3);
    // Removed entries are zeroed and linked as -3 - next free.
    auto* entries = Access::Entries(map);
    EXPECT_EQ(entries[3].key, 0);
    EXPECT_EQ(entries[3].value, 0);
    // Slot 3 links to slot 1, and -3 - 1 is -4. Slot 1 was freed first and ends the list, whose
    // end is -1, so its link is -3 - (-1) = -2. Both stay below -1, which sets them apart from the
    // links of live entries.
    EXPECT_EQ(entries[3].next, -4);
    EXPECT_EQ(entries[1].next, -2);
    EXPECT_EQ(Keys(map), (std::vector<int32_t>{10, 30}));

    // The value must be reset on removal or reuse, or a new key would start out with the 40 of the
    // old one.
    EXPECT_EQ(map.GetOrAddValueRef(50), 0); // slot 3, default value although 40 lived there
    map.GetOrAddValueRef(50) = 50;
    map.GetOrAddValueRef(60) = 60; // slot 1
    EXPECT_EQ(Access::FreeList(map), -1);
    EXPECT_EQ(Access::Length(map), 4);
    map.GetOrAddValueRef(70) = 70; // full: grows, takes index 4
    EXPECT_EQ(Access::Length(map), 8);
    // Slot order, not insertion order: 60 took slot 1 and 50 took slot 3, and growing kept the
    // slots where they were.
    EXPECT_EQ(Keys(map), (std::vector<int32_t>{10, 60, 30, 50, 70}));
    EXPECT_FALSE(map.ContainsKey(20));
    EXPECT_FALSE(map.ContainsKey(40));
}

TEST(DictionarySlim, RemovesFromAnyPositionOfASharedChain) {
    // With 8 buckets, 1, 9, 17 and 25 share bucket 1; the chain runs newest first.
    const std::vector<std::vector<int32_t>> removalOrders = {{9, 1, 17}, {17, 9, 1}, {1, 17, 9}};
    for (const auto& order : removalOrders) {
        IntMap map(8);
        for (int32_t key : {1, 9, 17}) map.GetOrAddValueRef(key) = key * 10;
        // Key 25 falls in the same bucket but was not added, so the search walks the whole chain
        // before it gives up.
        EXPECT_FALSE(map.Remove(25));
        EXPECT_EQ(map.Count(), 3);
        std::vector<int32_t> left = {1, 9, 17};
        for (int32_t key : order) {
            EXPECT_TRUE(map.Remove(key));
            EXPECT_FALSE(map.Remove(key));
            std::erase(left, key);
            // After each removal the other keys must still be reachable, which fails if unlinking
            // cuts off the rest of the chain.
            for (int32_t k : left) {
                int32_t value = 0;
                EXPECT_TRUE(map.TryGetValue(k, value)) << "lost " << k << " after removing " << key;
                EXPECT_EQ(value, k * 10);
            }
        }
        EXPECT_EQ(map.Count(), 0);
    }
}

TEST(DictionarySlim, ClearReturnsToTheSharedStateAndKeepsTheStoredPairs) {
    IntMap map;
    for (int32_t k = 0; k < 5; ++k) map.GetOrAddValueRef(k) = k;
    // Fills the stored pairs from the table. Clear empties the table but leaves this list alone,
    // so the five pairs are still there afterwards.
    map.OnBeforeSerialize();
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_TRUE(Access::IsSharedEmpty(map));
    EXPECT_EQ(Access::FreeList(map), -1);
    ASSERT_TRUE(map.StoredKeyValues().has_value());
    EXPECT_EQ(map.StoredKeyValues()->size(), 5u);
    // Growth starts over from the shared state at length 2, not from the length before the clear.
    map.GetOrAddValueRef(7) = 1;
    EXPECT_EQ(Access::Length(map), 2);
}

TEST(DictionarySlim, ACorruptedChainFailsInsteadOfLoopingForever) {
    IntMap map;
    map.GetOrAddValueRef(1) = 1; // slot 0, bucket 1 of 2
    Access::Entries(map)[0].next = 0; // a chain that points at itself
    try {
        // The key matches no entry and the chain has no end, so the search can stop only by
        // noticing that it has taken too many steps.
        map.ContainsKey(3); // bucket 1, not in the chain
        ADD_FAILURE() << "no error";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Concurrent operations not supported.");
    }
    EXPECT_THROW(map.GetOrAddValueRef(3), Engine::InvalidOperationException);
    EXPECT_THROW(map.Remove(3), Engine::InvalidOperationException);
    // The failed GetOrAddValueRef must not have counted or stored key 3 before it threw.
    EXPECT_EQ(map.Count(), 1);
}

TEST(DictionarySlim, NullPointerKeysAreRejected) {
    DictionarySlim<const int*, int32_t> map;
    const int* none = nullptr;
    int32_t value = 0;
    // Runs one operation and requires the null-argument exception to name the parameter key. Being
    // generic, it takes a different lambda for each operation.
    auto expectKeyError = [](auto&& operation) {
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const Engine::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), "key");
        }
    };
    expectKeyError([&] { map.ContainsKey(none); });
    expectKeyError([&] { map.TryGetValue(none, value); });
    expectKeyError([&] { map.Remove(none); });
    expectKeyError([&] { map.GetOrAddValueRef(none); });
    EXPECT_EQ(map.Count(), 0);
}

TEST(DictionarySlim, EnumeratorResetRereadsTheCount) {
    IntMap map;
    map.GetOrAddValueRef(1) = 10;
    auto e = map.GetEnumerator();
    map.GetOrAddValueRef(2) = 20; // the enumerator still counts one pair
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().Key, 1);
    EXPECT_FALSE(e.MoveNext());
    // Once the enumeration has ended, Current gives a default pair instead of the last one read.
    EXPECT_EQ(e.Current().Key, 0);
    e.Reset();
    std::vector<int32_t> keys;
    while (e.MoveNext()) keys.push_back(e.Current().Key);
    EXPECT_EQ(keys, (std::vector<int32_t>{1, 2}));
}

TEST(DictionarySlim, AnEnumeratorOutlivingRemovalsStopsAtTheEndOfTheTable) {
    IntMap map;
    for (int32_t k = 0; k < 4; ++k) map.GetOrAddValueRef(k) = k;
    // The enumerator remembers four pairs, but only two are left after the removals. It keeps
    // looking for the missing ones, so the table length has to stop it as well as the count.
    auto e = map.GetEnumerator();
    map.Remove(1);
    map.Remove(3);
    std::vector<int32_t> keys;
    while (e.MoveNext()) keys.push_back(e.Current().Key);
    EXPECT_EQ(keys, (std::vector<int32_t>{0, 2}));
}

TEST(DictionarySlim, CopiesAreDeepAndMovesLeaveAnEmptyMap) {
    IntMap map;
    for (int32_t k = 0; k < 3; ++k) map.GetOrAddValueRef(k) = k;
    IntMap copy = map;
    // Changes a value and removes a key in the copy. The original must keep 0 for key 0 and still
    // hold key 2, which shows that no arrays are shared.
    copy.GetOrAddValueRef(0) = 100;
    copy.Remove(2);
    int32_t value = 0;
    ASSERT_TRUE(map.TryGetValue(0, value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(map.ContainsKey(2));

    IntMap moved = std::move(map);
    EXPECT_EQ(moved.Count(), 3);
    EXPECT_EQ(map.Count(), 0); // NOLINT(bugprone-use-after-move): a moved-from map is empty and usable
    EXPECT_TRUE(Access::IsSharedEmpty(map));
    map.GetOrAddValueRef(5) = 5;
    EXPECT_EQ(map.Count(), 1);

    // Assignment replaces what the target held: copy had lost key 2 and gets it back.
    copy = moved;
    EXPECT_EQ(Keys(copy), (std::vector<int32_t>{0, 1, 2}));
}

// --- persistence ---

using WordMap = DictionarySlim<int32_t, int8_t>;

TEST(DictionarySlimJson, RoundTripStoresOnlyKeyValuesInEnumerationOrder) {
    WordMap map;
    map.GetOrAddValueRef(-2128831035) = 0;
    map.GetOrAddValueRef(440920331) = -4;
    map.GetOrAddValueRef(7) = 3;
    // Frees slot 1, between the two remaining keys, so that the order of the stored list reveals
    // slot reuse.
    map.Remove(440920331);
    map.GetOrAddValueRef(99) = 127; // takes the freed slot, so it comes second

    const nlohmann::json json = Engine::Json::Serialize(map);
    EXPECT_EQ(json, nlohmann::json::parse(R"({"_keyValues":[{"Key":-2128831035,"Value":0},{"Key":99,"Value":127},{"Key":7,"Value":3}]})"));

    WordMap loaded;
    loaded.GetOrAddValueRef(5) = 5; // replaced by the load
    Engine::Json::Deserialize(json, loaded);
    EXPECT_EQ(loaded.Count(), 3);
    EXPECT_FALSE(loaded.ContainsKey(5));
    int8_t value = 0;
    ASSERT_TRUE(loaded.TryGetValue(99, value));
    EXPECT_EQ(value, 127);
    ASSERT_TRUE(loaded.TryGetValue(-2128831035, value));
    EXPECT_EQ(value, 0);
    // The stored form is dropped once the table is rebuilt.
    EXPECT_FALSE(loaded.StoredKeyValues().has_value());
}

TEST(DictionarySlimJson, ARepeatedStoredKeyKeepsItsLaterValue) {
    WordMap map;
    // Three stored pairs give two entries, because the third overwrites the value of key 1 instead
    // of failing or adding a duplicate.
    Engine::Json::Deserialize(nlohmann::json::parse(R"({"_keyValues":[{"Key":1,"Value":1},{"Key":2,"Value":2},{"Key":1,"Value":-1}]})"), map);
    EXPECT_EQ(map.Count(), 2);
    int8_t value = 0;
    ASSERT_TRUE(map.TryGetValue(1, value));
    EXPECT_EQ(value, -1);
}

TEST(DictionarySlimJson, EmptyMapStoresAnEmptyList) {
    WordMap map;
    const nlohmann::json json = Engine::Json::Serialize(map);
    // An empty map writes an empty list, not null or a missing member, both of which are load
    // errors.
    EXPECT_EQ(json, nlohmann::json::parse(R"({"_keyValues":[]})"));
    WordMap loaded;
    Engine::Json::Deserialize(json, loaded);
    EXPECT_EQ(loaded.Count(), 0);
}

TEST(DictionarySlimJson, MissingStoredPairsAreAnErrorThatKeepsTheMap) {
    Engine::LogCapture capture;
    WordMap map;
    map.GetOrAddValueRef(1) = 1;
    // The member is absent, then null, then holds a pair without its Value. Load reports each by
    // returning false and logging an error, which makes the three errors counted below.
    for (const char* text : {R"({})", R"({"_keyValues":null})", R"({"_keyValues":[{"Key":1}]})"}) {
        EXPECT_FALSE(Engine::Json::Load(text, map)) << text;
        EXPECT_EQ(map.Count(), 1) << text;
    }
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 3u);

    // Rebuilding without stored pairs fails before the table is cleared.
    EXPECT_THROW(map.OnAfterDeserialize(), Engine::InvalidOperationException);
    // The entry is still there after the exception, so a failed rebuild does not cost the map its
    // contents.
    EXPECT_EQ(map.Count(), 1);
}

} // namespace
