/*
 * Checks weighted picking, total weights, and the comparison and JSON form of a weighted item. The
 * picking tests pin the random draw and follow one walk: the draw becomes a distance d, and from
 * the last item to the first each weight is subtracted until d is strictly below one. Weights are
 * gathered in a static stack per item type, so several tests also confirm that this shared stack
 * is empty after a pick, even after one that threw.
 */
#include "packages/common/collections/WeightedItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/RandomScope.h"
#include "engine/math/Mathf.h"
#include "packages/common/math/testing/RandomTestSupport.h"

namespace {

using RandomTest::PinDraws;
using RandomTest::UnitBits;
using Verrin::Common::CalculateTotalWeight;
using Verrin::Common::GetWeightedRandom;
using Verrin::Common::GetWeightedRandomOrDefault;
using Verrin::Common::WeightedItem;
using Verrin::Common::WeightedItemExtensions;
using Items = std::vector<WeightedItem<std::string>>;

// GoogleTest builds a new fixture for each test, so each one starts with its own random scope and
// ends by closing it.
class WeightedPick : public ::testing::Test {
protected:
    Engine::RandomScope scope{42};
};

TEST_F(WeightedPick, WalksFromTheLastItemWithStrictComparisons) {
    // The weights add up to 4, so d is the draw times 4.
    const Items items{{"a", 1.0f}, {"b", 3.0f}};
    const struct {
        float draw;
        const char* expected;
    } cases[] = {
        {0.5f, "b"},  // d = 2: below b's 3
        {0.9f, "a"},  // d = 3.6: past b, 0.6 below a's 1
        {0.25f, "b"}, // d = 1
        {1.0f, ""},   // d = 4 passes both
        {0.0f, "b"},
    };
    for (const auto& c : cases) {
        // Pinned anew in each round, so that a case depends on its own draw and not on what the
        // previous pick left.
        PinDraws({UnitBits(c.draw)});
        EXPECT_EQ(GetWeightedRandom(items), c.expected) << c.draw;
        EXPECT_TRUE(WeightedItemExtensions::Cache<std::string>::Weights().empty());
    }
}

TEST_F(WeightedPick, AtLeastOneLeavesTheMissingShareToTheEmptyValue) {
    // The total of 0.5 is below 1, so the draw is used unscaled. With 0.3, d passes b and leaves
    // 0.05, which is below a's 0.25.
    const Items items{{"a", 0.25f}, {"b", 0.25f}};
    const struct {
        float draw;
        const char* expected;
    } cases[] = {
        {0.75f, ""}, // d = 0.75: past b, then 0.5 past a
        {0.1f, "b"},
        {0.3f, "a"},
    };
    for (const auto& c : cases) {
        PinDraws({UnitBits(c.draw)});
        EXPECT_EQ(GetWeightedRandomOrDefault(items), c.expected) << c.draw;
    }
    // Above a total of 1 it scales like the plain pick.
    const Items heavy{{"a", 1.0f}, {"b", 3.0f}};
    // Here d = 0.9 * 4 = 3.6; past b's 3 it leaves 0.6, below a's 1.
    PinDraws({UnitBits(0.9f)});
    EXPECT_EQ(GetWeightedRandomOrDefault(heavy), "a");
    const Items single{{"x", 0.5f}};
    // A lone item can still miss: 0.6 is not below its weight of 0.5, so the empty value is
    // returned.
    PinDraws({UnitBits(0.6f)});
    EXPECT_EQ(GetWeightedRandomOrDefault(single), "");
    EXPECT_EQ(GetWeightedRandomOrDefault(Items{}), "");
}

TEST_F(WeightedPick, TheCallbackRunsOncePerItemInListOrderAndItsWeightsDecide) {
    const Items items{{"a", 1.0f}, {"b", 3.0f}, {"c", 0.0f}};
    std::vector<std::string> seen;
    // Overwrites the stored weights, so a and b drop to 0 and c, stored with 0, becomes the only
    // possible answer.
    auto onlyC = [&](const std::string& item, float& weight) {
        seen.push_back(item);
        weight = item == "c" ? 2.0f : 0.0f;
    };
    PinDraws({UnitBits(0.99f)});
    EXPECT_EQ(GetWeightedRandom(items, onlyC), "c");
    // The callbacks run from first to last even though the walk that picks goes from last to
    // first.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));

    seen.clear();
    // GetWeightedRandom returns a lone item without asking the callback, which would have given it
    // weight 0.
    EXPECT_EQ(GetWeightedRandom(Items{{"solo", 1.0f}}, onlyC), "solo");
    EXPECT_TRUE(seen.empty());
}

TEST_F(WeightedPick, AFailingCallbackLeavesNothingForALaterPickToChoose) {
    // The item that throws comes second, so the first has already been weighed when the pick is
    // abandoned.
    const Items failing{{"stale", 1.0f}, {"boom", 1.0f}};
    auto throwOnBoom = [](const std::string& item, float&) {
        if (item == "boom") throw std::runtime_error("bad weight");
    };
    EXPECT_THROW(GetWeightedRandom(failing, throwOnBoom), std::runtime_error);
    EXPECT_TRUE(WeightedItemExtensions::Cache<std::string>::Weights().empty());

    // A draw of exactly 1 passes every item of this list; nothing from the failed pick may answer.
    const Items items{{"a", 1.0f}, {"b", 1.0f}};
    // Here d = 2 falls to 1 after b and to 0 after a, never strictly below a weight of 1. A
    // leftover entry of weight 1 beneath them would then be chosen.
    PinDraws({UnitBits(1.0f)});
    EXPECT_EQ(GetWeightedRandom(items), "");
}

TEST(WeightedItemExtensions, ClearCacheEmptiesTheStackOfEveryItemTypeUsed) {
    int a = 1;
    // The references are taken before clearing, so the test also relies on Weights returning the
    // same stack for a type each time.
    auto& ints = WeightedItemExtensions::Cache<int>::Weights();
    auto& floats = WeightedItemExtensions::Cache<float>::Weights();
    ints.emplace_back(&a, 1.0f);
    floats.emplace_back(nullptr, 2.0f);
    WeightedItemExtensions::ClearCache();
    EXPECT_TRUE(ints.empty());
    EXPECT_TRUE(floats.empty());
}

TEST(WeightedItemExtensions, TotalWeightSkipsAbsentItemsAndNeverFallsToZero) {
    EXPECT_EQ(CalculateTotalWeight(Items{}), 0.0f);
    // An empty list totals 0, but a list with items gives at least Epsilon, even when the sum is
    // zero or negative.
    EXPECT_EQ(CalculateTotalWeight(Items{{"a", 0.0f}, {"b", 0.0f}}), Engine::Mathf::Epsilon);
    EXPECT_EQ(CalculateTotalWeight(Items{{"a", -2.0f}}), Engine::Mathf::Epsilon);
    EXPECT_EQ(CalculateTotalWeight(Items{{"a", 1.5f}, {"b", 2.0f}}), 3.5f);

    int x = 0;
    int y = 0;
    const std::vector<WeightedItem<int*>> pointers{{&x, 1.0f}, {nullptr, 5.0f}, {&y, 2.0f}};
    int calls = 0;
    auto doubled = [&](int* const&, float& weight) {
        ++calls;
        weight *= 2.0f;
    };
    // The null pointer's weight of 5 is left out and the callback is not run for it: 1 * 2 + 2 * 2
    // = 6.
    EXPECT_EQ(CalculateTotalWeight(pointers, doubled), 6.0f);
    EXPECT_EQ(calls, 2);
}

TEST(WeightedItem, EqualityIgnoresTheWeightAndHeavierItemsOrderFirst) {
    const WeightedItem<std::string> x1{"x", 1.0f};
    const WeightedItem<std::string> x2{"x", 2.0f};
    const WeightedItem<std::string> y2{"y", 2.0f};
    EXPECT_EQ(x1, x2);
    // Equal items must hash alike, so the hash has to ignore the weight just as equality does.
    EXPECT_EQ(x1.GetHashCode(), x2.GetHashCode());
    EXPECT_FALSE(x1 == y2);

    // NaN is ranked after any number and equal to itself, which keeps the order consistent where
    // plain comparisons with NaN would all be false.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float mine, theirs;
        int expected;
    } cases[] = {
        {1.0f, 2.0f, 1}, {2.0f, 1.0f, -1}, {2.0f, 2.0f, 0}, {nan, 5.0f, 1}, {5.0f, nan, -1}, {nan, nan, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WeightedItem<std::string>("p", c.mine).CompareTo(WeightedItem<std::string>("q", c.theirs)), c.expected)
            << c.mine << " vs " << c.theirs;
    }

    const WeightedItem<std::string> scaled = x1 * 3.0f;
    std::string item;
    float weight = 0.0f;
    scaled.Deconstruct(item, weight);
    EXPECT_EQ(item, "x");
    EXPECT_EQ(weight, 3.0f);
    // The label is filled in when the item is saved, so until then it reads "empty" even though
    // the item is "x".
    EXPECT_EQ(scaled._name, "empty");
}

// A labelled item whose name is also its whole JSON form. The default argument makes it
// default-constructible, which the empty WeightedItem below needs before loading.
struct Archetype : Verrin::Common::IPropertyLabel {
    explicit Archetype(std::string label_ = {}) : label(std::move(label_)) {}
    std::string label;
    std::string Name() const override { return label; }
    bool operator==(const Archetype& other) const { return label == other.label; }
};
void to_json(nlohmann::json& json, const Archetype& a) { json = a.label; }
void from_json(const nlohmann::json& json, Archetype& a) { json.get_to(a.label); }

TEST(WeightedItem, SavingLabelsTheItemByItsNameOrEmpty) {
    WeightedItem<Archetype> labelled{Archetype("Crypt"), 2.0f};
    const nlohmann::json saved = Engine::Json::Serialize(labelled);
    EXPECT_EQ(saved, (nlohmann::json{{"_name", "Crypt"}, {"_weight", 2.0f}, {"_item", "Crypt"}}));

    WeightedItem<int> plain{7, 1.0f};
    // Saving must overwrite an old label; an int offers no name, so the label returns to "empty".
    plain._name = "stale";
    EXPECT_EQ(Engine::Json::Serialize(plain)["_name"], "empty");

    Archetype pointed("Hall");
    WeightedItem<const Verrin::Common::IPropertyLabel*> byPointer{&pointed, 1.0f};
    // The hook is called directly, so the label can be checked without turning a pointer into
    // JSON.
    byPointer.OnBeforeSerialize();
    EXPECT_EQ(byPointer._name, "Hall");
    WeightedItem<const Verrin::Common::IPropertyLabel*> absent{nullptr, 1.0f};
    absent._name = "stale";
    absent.OnBeforeSerialize();
    EXPECT_EQ(absent._name, "empty");

    WeightedItem<Archetype> loaded;
    Engine::Json::Deserialize(saved, loaded);
    EXPECT_EQ(loaded._item.label, "Crypt");
    EXPECT_EQ(loaded._weight, 2.0f);
    EXPECT_EQ(loaded._name, "Crypt");
}

} // namespace
