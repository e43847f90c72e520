/*
 * Covers a value paired with an override flag and a value paired with a priority, through their
 * conversions, comparisons, unpacking and stored JSON. What matters throughout is which half
 * counts. The flag decides whether GetValue returns the stored value or the fallback, while
 * equality and hashing of a prioritized value look at the value and CompareTo looks at the
 * priority. Equal entries can therefore sort apart, and entries that tie in order can differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "packages/common/collections/IListInsertIntoSortedListExtensions.h"
#include "packages/modifiable/OverrideProperty.h"
#include "packages/modifiable/Prioritized.h"
#include "packages/modifiable/PrioritizedExtensions.h"

namespace OverrideAndPrioritizedTests {

using namespace Verrin::Common;
using nlohmann::json;

TEST(OverrideProperty, ReadsTheValueOnlyWhenTheFlagIsSet) {
    struct Case {
        const char* name;
        OverrideProperty<int> property;
        int fromGetValue;
        int converted;
        bool flag;
    };
    const Case cases[] = {
        {"converted from a value", 7, 2, 7, false},
        {"made with the flag off", OverrideProperty<int>(7), 2, 7, false},
        {"made with the flag on", OverrideProperty<int>(7, true), 7, 7, true},
        {"default", OverrideProperty<int>(), 2, 0, false},
    };
    for (const Case& c : cases) {
        // 2 is the fallback: a stored 7 gives 2 while the flag is off and 7 once it is on.
        EXPECT_EQ(c.property.GetValue(2), c.fromGetValue) << c.name;
        EXPECT_EQ(static_cast<int>(c.property), c.converted) << c.name;
        EXPECT_EQ(c.property.Value(), c.converted) << c.name;
        // For an int property the cast to bool gives the flag, not whether the number is non-zero:
        // 7 with the flag off is false.
        EXPECT_EQ(static_cast<bool>(c.property), c.flag) << c.name;
        EXPECT_EQ(c.property.ShouldOverride(), c.flag) << c.name;
    }
    // For a bool value, the conversion is the value and the flag is asked for by name.
    OverrideProperty<bool> flagOff(true);
    EXPECT_TRUE(static_cast<bool>(flagOff));
    EXPECT_FALSE(flagOff.ShouldOverride());
}

TEST(OverrideProperty, StoredFieldsRoundTripAndKeepTheValueWhileTheFlagIsOff) {
    const OverrideProperty<std::string> property("deep", false);
    const json stored = Engine::Json::Serialize(property);
    EXPECT_EQ(stored, (json{{"_shouldOverride", false}, {"_value", "deep"}}));
    OverrideProperty<std::string> loaded;
    Engine::Json::Deserialize(stored, loaded);
    EXPECT_EQ(loaded, property);

    // A partial record: _value is absent and keeps "deep" from the earlier load, and with the flag
    // now on GetValue passes over "shallow".
    Engine::Json::Deserialize(json{{"_shouldOverride", true}}, loaded);
    EXPECT_EQ(loaded.GetValue("shallow"), "deep");
    EXPECT_THROW(Engine::Json::Deserialize(json{{"_shouldOverride", false}, {"_value", 3}}, loaded), json::exception);
    // The failed record held a well-formed false flag, yet the flag is still true, so a bad _value
    // must be detected before the flag is stored.
    EXPECT_TRUE(loaded.ShouldOverride());
}

TEST(Prioritized, EqualityAndHashLookAtTheValueAlone) {
    const Prioritized<std::string> low(1, "cursor");
    const Prioritized<std::string> high(5, "cursor");
    const Prioritized<std::string> other(5, "crosshair");
    EXPECT_TRUE(low == high);
    EXPECT_TRUE(low.Equals(high));
    EXPECT_TRUE(high != other);
    EXPECT_EQ(low.GetHashCode(), high.GetHashCode());
    std::unordered_set<Prioritized<std::string>> set{low, high, other};
    // The two "cursor" entries collapse into one. Equal objects must hash alike for this, so the
    // hash has to leave out the priority as equality does.
    EXPECT_EQ(set.size(), 2u);
}

TEST(Prioritized, SortingByCompareToPutsTheHighestFirstAndKeepsTiesInOrder) {
    std::vector<Prioritized<char>> requests{{1, 'a'}, {5, 'b'}, {3, 'c'}, {5, 'd'}};
    // CompareTo is negative when the left side has the higher priority, which puts 5 before 3
    // before 1. The stable sort is what keeps 'b' ahead of 'd', both at 5.
    std::stable_sort(requests.begin(), requests.end(),
                     [](const auto& x, const auto& y) { return x.CompareTo(y) < 0; });
    std::string order;
    for (const auto& [value, priority] : requests) order += value;
    EXPECT_EQ(order, "bdca");
    EXPECT_EQ(Prioritized<int>(2, 0).CompareTo(Prioritized<int>(2, 9)), 0);

    // The sorted-insertion helper keeps a list in the same order.
    std::vector<Prioritized<char>> kept;
    // On a tie the newcomer goes behind the entries already there, so 'd' lands after 'b'.
    for (const auto& r : std::vector<Prioritized<char>>{{1, 'a'}, {5, 'b'}, {3, 'c'}, {5, 'd'}}) InsertIntoSortedList(kept, r);
    std::string keptOrder;
    for (const auto& r : kept) keptOrder += r.Value;
    EXPECT_EQ(keptOrder, "bdca");
}

TEST(Prioritized, TakesApartAsValueThenPriority) {
    // The constructor takes the priority first, but unpacking gives the value first.
    const auto [value, priority] = Prioritized<std::string>(4, "welcome");
    EXPECT_EQ(value, "welcome");
    EXPECT_EQ(priority, 4);
}

TEST(Prioritized, StoredFieldsRoundTrip) {
    const std::vector<Prioritized<std::string>> list{{3, "grab"}, {-1, "point"}};
    const json stored = Engine::Json::Serialize(list);
    EXPECT_EQ(stored[0], (json{{"Priority", 3}, {"Value", "grab"}}));
    std::vector<Prioritized<std::string>> loaded;
    Engine::Json::Deserialize(stored, loaded);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].Priority, -1);
    EXPECT_EQ(loaded[1].Value, "point");
}

TEST(PrioritizedExtensions, RemoveTakesTheLowestIndexWithThatValueWhateverItsPriority) {
    std::vector<Prioritized<std::string>> list{{1, "lock"}, {9, "hand"}, {7, "lock"}};
    // "lock" stands at index 0 with priority 1 and at index 2 with priority 7. The first one goes,
    // and the rest keep their order, 9 then 7.
    EXPECT_TRUE(Remove(list, "lock"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Priority, 9);
    EXPECT_EQ(list[1].Priority, 7);
    EXPECT_FALSE(Remove(list, "missing"));
    EXPECT_EQ(list.size(), 2u);
}

} // namespace OverrideAndPrioritizedTests
