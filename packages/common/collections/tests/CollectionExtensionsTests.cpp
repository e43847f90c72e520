/*
 * Checks free helper functions over standard containers, strings and enums, mostly through small
 * tables of inputs and expected results. The helpers differ in what they do to their input: Insert
 * and RemoveAt leave it alone and return a new vector, while SwapItems, RemoveWhere and AppendWord
 * change the object passed in. Bad indices and ranges must surface as engine exceptions rather
 * than as undefined container access. Each test builds its own data, so the tests can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector3.h"
#include "packages/common/collections/ArrayExtensions.h"
#include "packages/common/collections/DictionaryExtensions.h"
#include "packages/common/types/EnumExtensions.h"
#include "packages/common/collections/ListExtensions.h"
#include "packages/common/collections/NativeCollectionExtensions.h"
#include "packages/common/text/StringBuilderExtensions.h"

namespace CollectionExtensionsTests {

using namespace Verrin::Common;

TEST(ListExtensions, LowerAndUpperBound) {
    const std::vector<int> list{1, 3, 3, 5};
    struct Case {
        int value;
        int32_t lower, upper;
    };
    // The lower bound is the first index whose element is not less than the value, the upper bound
    // the first whose element is greater. For 3 that gives 1 and 3, so their difference is the
    // number of matches. An absent value gets the same index twice, as 4 does with 3 and 3, which
    // is where it could be inserted.
    const Case cases[] = {{3, 1, 3}, {9, 4, 4}, {0, 0, 0}, {1, 0, 1}, {4, 3, 3}, {5, 3, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(BinarySearchLowerBound(list, c.value), c.lower) << c.value;
        EXPECT_EQ(BinarySearchUpperBound(list, c.value), c.upper) << c.value;
    }
    EXPECT_EQ(BinarySearchLowerBound(std::vector<int>{}, 1), 0);
}

TEST(ListExtensions, SearchWithinAnIndexRange) {
    const std::vector<int> list{1, 3, 3, 5, 7, 9};
    // [1, count - 1): the elements 3, 3, 5, 7.
    const IndexRange middle{IndexPosition::FromStart(1), IndexPosition::FromEnd(1)};
    // Results are indices into the whole list, not offsets into the range: a value below
    // everything in the range gives 1, the range's start, not 0.
    EXPECT_EQ(BinarySearchLowerBound(list, 0, middle), 1);
    EXPECT_EQ(BinarySearchUpperBound(list, 3, middle), 3);
    EXPECT_EQ(BinarySearchLowerBound(list, 100, middle), 5); // the range's end
    // Slots 2 and 3 hold 3 and 5, both below 100, so the answer is the exclusive end 4 even though
    // the list goes on.
    EXPECT_EQ(BinarySearchUpperBound(list, 100, IndexRange{IndexPosition::FromStart(2), IndexPosition::FromStart(4)}), 4);
    // An empty range answers its start without reading.
    EXPECT_EQ(BinarySearchLowerBound(list, 5, IndexRange{IndexPosition::FromStart(4), IndexPosition::FromStart(4)}), 4);
    // A range reaching outside the list is refused rather than read out of bounds.
    EXPECT_THROW(BinarySearchLowerBound(list, 5, IndexRange{IndexPosition::FromStart(2), IndexPosition::FromStart(9)}),
                 Engine::ArgumentOutOfRangeException);
    // Eight from the end of six elements resolves to -2, so a start before the list is refused as
    // well as an end beyond it.
    EXPECT_THROW(BinarySearchUpperBound(list, 5, IndexRange{IndexPosition::FromEnd(8), IndexPosition::FromEnd(0)}),
                 Engine::ArgumentOutOfRangeException);
}

TEST(ListExtensions, SwapItems) {
    std::vector<std::string> list{"a", "b", "c"};
    SwapItems(list, 0, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
    // Swapping an item with itself must leave the value intact; a move-based swap could otherwise
    // empty the string.
    SwapItems(list, 1, 1);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_THROW(SwapItems(list, 0, 3), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(SwapItems(list, -1, 0), Engine::ArgumentOutOfRangeException);
}

TEST(ArrayExtensions, InsertBuildsANewArray) {
    const std::vector<char> abc{'a', 'b', 'c'};
    EXPECT_EQ(Insert(abc, 2, 'x'), (std::vector<char>{'a', 'b', 'x', 'c'}));
    // An index equal to the size is valid for an insert and appends. The first index refused is
    // therefore 4, not 3.
    EXPECT_EQ(Insert(abc, 3, 'x'), (std::vector<char>{'a', 'b', 'c', 'x'}));
    EXPECT_EQ(Insert(abc, 0, 'x'), (std::vector<char>{'x', 'a', 'b', 'c'}));
    EXPECT_EQ(Insert(std::vector<char>{}, 0, 'x'), (std::vector<char>{'x'}));
    EXPECT_EQ(abc, (std::vector<char>{'a', 'b', 'c'}));
    for (int32_t bad : {4, -1}) {
        // A try block is used instead of EXPECT_THROW because the parameter name carried by the
        // exception is checked too.
        try {
            Insert(abc, bad, 'x');
            FAIL() << bad;
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "index");
        }
    }
}

TEST(ArrayExtensions, RemoveAtBuildsANewArray) {
    const std::vector<char> abc{'a', 'b', 'c'};
    EXPECT_EQ(RemoveAt(abc, 2), (std::vector<char>{'a', 'b'}));
    EXPECT_EQ(RemoveAt(abc, 0), (std::vector<char>{'b', 'c'}));
    EXPECT_TRUE(RemoveAt(std::vector<char>{'a'}, 0).empty());
    EXPECT_EQ(abc.size(), 3u);
    // Unlike for an insert, the size itself is out of range here, since there is no element at
    // that index to remove. An empty vector thus has no valid index at all.
    EXPECT_THROW(RemoveAt(abc, 3), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(RemoveAt(abc, -1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(RemoveAt(std::vector<char>{}, 0), Engine::ArgumentOutOfRangeException);
}

TEST(DictionaryExtensions, RemoveWhereKeepsTheRestAndTradesMaps) {
    std::unordered_map<int, std::string> map{{1, "one"}, {2, "two"}, {3, "three"}, {4, "four"}};
    std::unordered_map<int, std::string> spare{{99, "stale"}};
    // The predicate picks the entries to drop. The survivors end up in map, and spare receives the
    // former contents of map, so a caller can pass the same pair again without allocating new
    // maps. The stale entry 99 must not show up in either one.
    auto& result = RemoveWhere(map, [](const auto& entry) { return entry.first % 2 == 0; }, spare);
    EXPECT_EQ(&result, &map);
    EXPECT_EQ(map, (std::unordered_map<int, std::string>{{1, "one"}, {3, "three"}}));
    EXPECT_EQ(spare.size(), 4u); // the input, whole, ready for reuse

    // With spare still holding the four old entries, this second call shows that leftovers do not
    // leak into the result.
    RemoveWhere(map, [](const auto&) { return true; }, spare);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(spare, (std::unordered_map<int, std::string>{{1, "one"}, {3, "three"}}));

    // One map cannot be both source and spare, because the two trade contents; this is refused
    // even though the predicate would drop nothing.
    EXPECT_THROW(RemoveWhere(map, [](const auto&) { return false; }, map), Engine::ArgumentException);
}

TEST(DictionaryExtensions, RemoveWhereVisitsInEnumerationOrder) {
    std::map<int, int> map{{3, 0}, {1, 0}, {2, 0}};
    std::map<int, int> spare;
    std::vector<int> seen;
    // The predicate returns false throughout, so it only records the visits. A std::map enumerates
    // by ascending key, whatever the order of insertion.
    RemoveWhere(map, [&](const auto& entry) { seen.push_back(entry.first); return false; }, spare);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(map.size(), 3u);
}

namespace {
// Three consecutive floats, so that an element can be viewed as an Engine::Vector3 in place.
struct Float3 {
    float x, y, z;
};
} // namespace

TEST(NativeCollectionExtensions, ElementByReference) {
    std::vector<int> values{1, 2, 3};
    ArrayElementByRef(std::span(values), 1) = 20;
    EXPECT_EQ(values[1], 20);
    EXPECT_THROW(ArrayElementByRef(std::span(values), 3), Engine::IndexOutOfRangeException);
    EXPECT_THROW(ArrayElementByRef(std::span(values), -1), Engine::IndexOutOfRangeException);

    std::array<Float3, 2> raw{{{1, 2, 3}, {4, 5, 6}}};
    // The result refers to the storage of raw and is not a converted copy, which is why the write
    // to v.y below shows up in raw[1].y.
    Engine::Vector3& v = ArrayElementByRef<Float3, Engine::Vector3>(std::span(raw), 1);
    EXPECT_TRUE(v.ExactlyEquals({4, 5, 6}));
    v.y = 50;
    EXPECT_EQ(raw[1].y, 50.0f);
    EXPECT_THROW((ArrayElementByRef<Float3, Engine::Vector3>(std::span(raw), 2)), Engine::IndexOutOfRangeException);
}

namespace Fixture {
enum class Weather { Sunny, Rainy, Stormy };
// The parameter's value is unused; its type selects the overload. Keeping the function in the
// enum's own namespace lets argument-dependent lookup find it. A new enumerator needs a row here
// and a larger array size.
constexpr std::array<std::pair<std::string_view, Weather>, 3> EnumNames(Weather) {
    return {{{"Sunny", Weather::Sunny}, {"Rainy", Weather::Rainy}, {"Stormy", Weather::Stormy}}};
}
} // namespace Fixture

TEST(EnumExtensions, ToEnumByNameWithFallback) {
    using Fixture::Weather;
    struct Case {
        std::string_view text;
        bool ignoreCase;
        Weather expected;
    };
    // Stormy is the fallback, so it marks the texts that do not match. Only a whole name is
    // accepted: numbers, leading spaces and comma-separated lists fall back, and case matters
    // unless ignoreCase is set.
    const Case cases[] = {
        {"", true, Weather::Stormy},        {"Rainy", false, Weather::Rainy},   {"RAINY", true, Weather::Rainy},
        {"RAINY", false, Weather::Stormy},  {"rainy", false, Weather::Stormy},  {"sunny", true, Weather::Sunny},
        {"1", true, Weather::Stormy},       {" Rainy", false, Weather::Stormy}, {"Rainy, Sunny", true, Weather::Stormy},
        {"Cloudy", true, Weather::Stormy},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToEnum(c.text, c.ignoreCase, Weather::Stormy), c.expected) << c.text << " " << c.ignoreCase;
    }
    // Uses another fallback, so that a match is told apart from the fallback value.
    EXPECT_EQ(ToEnum("Sunny", false, Weather::Rainy), Weather::Sunny);
}

TEST(StringBuilderExtensions, AppendWordSeparatesWithOneSpace) {
    struct Case {
        std::string builder;
        std::string_view word;
        std::string expected;
    };
    const Case cases[] = {
        {"a", "b", "a b"},
        {"a ", "b", "a b"},
        {"", "b", "b"},
        {"a\n", "b", "a\nb"},
        {"a\u00A0", "b", "a\u00A0b"},  // no-break space counts as white space
        {"a\u3000", "b", "a\u3000b"},  // so does the ideographic space
        {"\u00E9", "b", "\u00E9 b"},   // a letter outside ASCII does not
        {"a", "", "a "},               // the space comes before an empty word
    };
    for (const Case& c : cases) {
        // AppendWord edits the string in place and the cases are const, so each run works on a
        // copy.
        std::string builder = c.builder;
        AppendWord(builder, c.word);
        EXPECT_EQ(builder, c.expected);
    }
}

} // namespace CollectionExtensionsTests
