/*
 * Checks how a Modifiable runs an ordered list of modifiers over its base value, caches the result
 * and passes a modifier's dirtied event on to listeners. The tests drive it with the Adds and
 * Multiplies doubles: their call counter shows whether a read recomputed, their subscriber count
 * shows whether entries were detached, and RaiseDirtied acts as a modifier changing by itself.
 * Adding and doubling do not commute, so the resulting number also reveals the order in which they
 * ran.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "packages/modifiable/Modifiable.h"
#include "packages/modifiable/tests/ModifierDoubles.h"

namespace ModifiableTests {

using namespace Verrin::ModifiableVars;
using namespace ModifierDoubles;

namespace {

// Records each value a listener is given. Handler() binds to this object's address, so a Heard has
// to stay alive and in place while events can reach it. Two calls give handlers that compare
// equal, which lets a test unsubscribe with a newly made one.
struct Heard {
    std::vector<float> values;
    void OnChanged(Modifiable<float>& /*modifiable*/, const float& value) { values.push_back(value); }
    Modifiable<float>::ValueChangedEventHandler Handler() {
        return Modifiable<float>::ValueChangedEventHandler::From<&Heard::OnChanged>(this);
    }
};

struct OrderCase {
    const char* name;
    float addOrder;
    float doubleOrder;
    float expected;
};

} // namespace

// Adding first gives (10 + 5) * 2 = 30, doubling first gives 10 * 2 + 5 = 25. NaN compares false
// under < with every number, so a plain comparison could not place it consistently; the last two
// rows fix its rank below even negative infinity.
TEST(Modifiable, ModifiersApplyLowestOrderFirst) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const OrderCase cases[] = {
        {"double first", 1.0f, 0.0f, 25.0f},
        {"add first", 0.0f, 1.0f, 30.0f},
        {"negative order first", 5.0f, -1.0f, 25.0f},
        {"not-a-number sorts lowest", nan, 0.0f, 30.0f},
        {"not-a-number below negative infinity", -std::numeric_limits<float>::infinity(), nan, 25.0f},
    };
    for (const OrderCase& c : cases) {
        Modifiable<float> value(10.0f);
        // The adder is inserted first in every row, so the rows expecting 25 show that the order
        // value decides, not the time of insertion.
        value.AddModifier(Adds(5.0f), c.addOrder);
        value.AddModifier(Multiplies(2.0f), c.doubleOrder);
        EXPECT_FLOAT_EQ(value.Value(), c.expected) << c.name;
    }
}

TEST(Modifiable, EqualOrdersApplyInTheOrderTheyWereAdded) {
    Modifiable<float> addThenDouble(10.0f);
    addThenDouble.AddModifier(Adds(5.0f), 1.0f);
    addThenDouble.AddModifier(Multiplies(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(addThenDouble.Value(), 30.0f);

    Modifiable<float> doubleThenAdd(10.0f);
    doubleThenAdd.AddModifier(Multiplies(2.0f), 1.0f);
    doubleThenAdd.AddModifier(Adds(5.0f), 1.0f);
    // One more at a lower order still goes in front of both.
    doubleThenAdd.AddModifier(Adds(1.0f), 0.5f);
    // (10 + 1) * 2 + 5 = 27; had the late modifier run last, the result would be 26.
    EXPECT_FLOAT_EQ(doubleThenAdd.Value(), 27.0f);
}

TEST(Modifiable, TheResultIsCachedUntilSomethingChanges) {
    auto add = Adds(5.0f);
    Modifiable<float> value(10.0f);
    value.AddModifier(add, 0.0f);
    EXPECT_FLOAT_EQ(value.Value(), 15.0f);
    EXPECT_FLOAT_EQ(value.Value(), 15.0f);
    // Two reads, one call: the second read did not run the modifier.
    EXPECT_EQ(add->calls, 1);

    value.SetBaseValue(20.0f);
    EXPECT_FLOAT_EQ(value.Value(), 25.0f);
    EXPECT_EQ(add->calls, 2);

    auto doubles = Multiplies(2.0f);
    value.AddModifier(doubles, 1.0f);
    EXPECT_FLOAT_EQ(value.Value(), 50.0f);
    ASSERT_TRUE(value.RemoveModifier(doubles));
    EXPECT_FLOAT_EQ(value.Value(), 25.0f);
    value.ClearModifiers();
    EXPECT_FLOAT_EQ(value.Value(), 20.0f);
    // The calls come from four reads: the first, the one after the base change, and those after
    // doubling was added and removed. Each recomputation starts again from the base value, so add
    // runs even when another entry changed. The read after ClearModifiers has nothing to run.
    EXPECT_EQ(add->calls, 4);
}

// Listeners hear of a modifier's dirtied event, not of edits made through the value itself. Code
// that changes the base or the list must therefore read the value again or tell its dependants by
// its own means.
TEST(Modifiable, ChangesOfTheListOrBaseValueRaiseNothing) {
    Heard heard;
    Modifiable<float> value(1.0f);
    value.SubscribeValueChangedEvent(heard.Handler());
    auto add = Adds(1.0f);
    value.SetBaseValue(2.0f);
    value.AddModifier(add, 0.0f);
    value.RemoveModifier(add);
    value.AddModifier(add, 0.0f);
    value.ClearModifiers();
    EXPECT_TRUE(heard.values.empty());
}

TEST(Modifiable, ADirtiedModifierIsRecomputedAtOnceOnlyWhenSomeoneListens) {
    auto add = Adds(5.0f);
    Modifiable<float> value(10.0f);
    value.AddModifier(add, 0.0f);
    EXPECT_FLOAT_EQ(value.Value(), 15.0f);

    // Nobody listens: nothing runs until the next read.
    add->RaiseDirtied();
    EXPECT_EQ(add->calls, 1);
    // The number is the same as before, but it is recomputed: the event made the cache stale
    // although nobody was subscribed.
    EXPECT_FLOAT_EQ(value.Value(), 15.0f);
    EXPECT_EQ(add->calls, 2);

    Heard heard;
    value.SubscribeValueChangedEvent(heard.Handler());
    // Raises nothing by itself; the listener learns of the new base through the next dirtied
    // event, as 20 + 5 = 25.
    value.SetBaseValue(20.0f);
    add->RaiseDirtied();
    EXPECT_EQ(heard.values, std::vector<float>{25.0f});
    EXPECT_EQ(add->calls, 3);
    EXPECT_FLOAT_EQ(value.Value(), 25.0f); // served from the cache
    EXPECT_EQ(add->calls, 3);

    value.UnsubscribeValueChangedEvent(heard.Handler());
    add->RaiseDirtied();
    EXPECT_EQ(heard.values.size(), 1u);
}

TEST(Modifiable, TheSameModifierAddedTwiceAppliesTwiceAndIsRemovedOneEntryAtATime) {
    auto add = Adds(5.0f);
    Modifiable<float> value(10.0f);
    value.AddModifier(add, 0.0f);
    value.AddModifier(add, 2.0f);
    EXPECT_FLOAT_EQ(value.Value(), 20.0f);
    // Subscriptions are counted per entry, not per distinct modifier, so removing one entry must
    // drop exactly one of them.
    EXPECT_EQ(add->subscriberCount(), 2u);

    EXPECT_TRUE(value.RemoveModifier(add));
    EXPECT_FLOAT_EQ(value.Value(), 15.0f);
    EXPECT_EQ(add->subscriberCount(), 1u);

    // The entry left is still subscribed.
    Heard heard;
    value.SubscribeValueChangedEvent(heard.Handler());
    value.SetBaseValue(1.0f);
    add->RaiseDirtied();
    // One value arrives, 1 + 5 = 6; two would mean that both subscriptions were still in place.
    EXPECT_EQ(heard.values, std::vector<float>{6.0f});
}

TEST(Modifiable, RemovingByOrderTakesTheMatchingEntryAndAMissingOneChangesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto add = Adds(1.0f);
    auto doubles = Multiplies(2.0f);
    Modifiable<float> value(1.0f);
    value.AddModifier(add, 0.0f);
    value.AddModifier(doubles, 1.0f);
    value.AddModifier(add, 2.0f);
    value.AddModifier(add, nan);
    EXPECT_FLOAT_EQ(value.Value(), 7.0f); // ((1 + 1 + 1) * 2) + 1

    // The modifier is in the list, but not with order 1; both parts have to match.
    EXPECT_FALSE(value.RemoveModifier(add, 1.0f));
    // Modifiers are matched by identity: this new Adds(1.0f) behaves like the stored one but is
    // another object.
    EXPECT_FALSE(value.RemoveModifier(Adds(1.0f)));
    const int callsBefore = add->calls;
    EXPECT_FLOAT_EQ(value.Value(), 7.0f);
    EXPECT_EQ(add->calls, callsBefore); // nothing went stale

    EXPECT_TRUE(value.RemoveModifier(add, 2.0f));
    EXPECT_FLOAT_EQ(value.Value(), 6.0f);
    // NaN is not equal to itself under ==, so finding this entry takes a comparison that treats
    // two NaN orders as the same. What remains is (1 + 1) * 2 = 4.
    EXPECT_TRUE(value.RemoveModifier(add, nan));
    EXPECT_FLOAT_EQ(value.Value(), 4.0f);
    EXPECT_EQ(add->subscriberCount(), 1u);
}

TEST(Modifiable, ClearingUnsubscribesFromEveryEntry) {
    auto add = Adds(1.0f);
    auto doubles = Multiplies(2.0f);
    Modifiable<float> value(1.0f);
    value.AddModifier(add, 0.0f);
    value.AddModifier(doubles, 0.0f);
    value.AddModifier(add, 0.0f);
    value.ClearModifiers();
    // The modifier was listed twice, so both of its subscriptions have to go.
    EXPECT_EQ(add->subscriberCount(), 0u);
    EXPECT_EQ(doubles->subscriberCount(), 0u);
    EXPECT_FLOAT_EQ(value.Value(), 1.0f);
}

TEST(Modifiable, AFailingModifierPropagatesAndLeavesTheCacheStale) {
    bool fail = true;
    auto flaky = std::make_shared<Op>([&fail](float& v) {
        if (fail) throw std::runtime_error("modifier failed");
        v += 1.0f;
    });
    Modifiable<float> value(1.0f);
    value.AddModifier(flaky, 0.0f);
    // The exception leaves Value() before a result is stored. The next read thus runs the modifier
    // again and gets 1 + 1 = 2 instead of an unfinished number.
    EXPECT_THROW(value.Value(), std::runtime_error);
    fail = false;
    EXPECT_FLOAT_EQ(value.Value(), 2.0f);

    // A failing listener reaches the modifier that raised the event.
    Modifiable<float>::ValueChangedEventHandler throwing = Modifiable<float>::ValueChangedEventHandler::FromLambda(
        &value, [](Modifiable<float>&, const float&) { throw std::runtime_error("listener failed"); });
    value.SubscribeValueChangedEvent(throwing);
    // With a listener present, the dirtied event recomputes the value and calls the listener
    // inside RaiseDirtied, so the exception travels back through that call.
    EXPECT_THROW(flaky->RaiseDirtied(), std::runtime_error);
}

TEST(Modifiable, ANullModifierIsRefusedBeforeAnythingChanges) {
    Modifiable<float> value(1.0f);
    EXPECT_THROW(value.AddModifier(nullptr, 0.0f), Engine::ArgumentNullException);
    // The read still works, so the refused call left no null entry to be run.
    EXPECT_FLOAT_EQ(value.Value(), 1.0f);
}

TEST(Modifiable, ConvertsToAndFromItsValueTypeAndPrintsTheValue) {
    Modifiable<float> value = 3.5f;
    const float plain = value;
    EXPECT_FLOAT_EQ(plain, 3.5f);
    EXPECT_EQ(value.ToString(), "3.5");
    value.AddModifier(Adds(0.25f), 0.0f);
    // The modified value is printed, 3.5 + 0.25, not the base.
    EXPECT_EQ(value.ToString(), "3.75");
    EXPECT_EQ(Modifiable<bool>(true).ToString(), "True");
    EXPECT_EQ(Modifiable<int>(-4).ToString(), "-4");
}

TEST(Modifiable, ModifierOrderTakesApart) {
    auto add = Adds(1.0f);
    Modifiable<float>::ModifierOrder entry{add, 2.5f};
    auto [modifier, order] = entry;
    EXPECT_EQ(modifier, add);
    EXPECT_FLOAT_EQ(order, 2.5f);
}

TEST(Modifiable, AValueThatGoesAwayLeavesItsModifiersUnsubscribed) {
    auto add = Adds(1.0f);
    {
        Modifiable<float> value(1.0f);
        value.AddModifier(add, 0.0f);
        value.AddModifier(add, 1.0f);
        EXPECT_EQ(add->subscriberCount(), 2u);
    }
    // Modifiers are shared and can outlive the value, so its destruction has to detach both
    // entries; a handler left behind would be called with a dangling pointer.
    EXPECT_EQ(add->subscriberCount(), 0u);
    add->RaiseDirtied(); // reaches no dead value
}

TEST(Modifiable, CopiesAreFreshAndKeepNoModifierAddedInCode) {
    auto add = Adds(5.0f);
    Modifiable<float> original(10.0f);
    original.AddModifier(add, 0.0f);
    Heard heard;
    original.SubscribeValueChangedEvent(heard.Handler());

    // A copy takes the base value, 10, and not the computed 15; the subscriber count of 1 below
    // confirms that it did not attach itself to the modifier.
    Modifiable<float> copy = original;
    EXPECT_FLOAT_EQ(copy.BaseValue(), 10.0f);
    EXPECT_FLOAT_EQ(copy.Value(), 10.0f);
    EXPECT_EQ(add->subscriberCount(), 1u);

    Modifiable<float> assigned(0.0f);
    assigned.AddModifier(Multiplies(3.0f), 0.0f);
    // Assignment also drops the target's own modifier; if tripling had stayed, the read would give
    // 30.
    assigned = original;
    EXPECT_FLOAT_EQ(assigned.Value(), 10.0f);

    // Moving copies too, so nothing is left pointing at the source.
    Modifiable<float> moved = std::move(original);
    EXPECT_FLOAT_EQ(moved.Value(), 10.0f);
    // The source of the move is still subscribed and usable: its listener hears 10 + 5 = 15, once.
    add->RaiseDirtied();
    EXPECT_EQ(heard.values, std::vector<float>{15.0f});
}

} // namespace ModifiableTests
