/*
 * Checks the ownership of a boxed value by counting live instances. Copies of a box share one
 * value, Clone makes a separate one, and the value goes with the last box that holds it. The count
 * is a local int reached through a pointer, so it is declared before the boxes and outlives them.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "packages/entities/core/BoxedValue.h"

using Verrin::Entities::BoxedValue;

namespace {

// Counts the live copies of itself, so a test sees when the box destroys its value.
struct Counted {
    explicit Counted(int* live, std::string text = {}) : live(live), text(std::move(text)) { ++*live; }
    // Declaring a copy constructor leaves the type without an implicit move constructor, so moving
    // a Counted copies it and is counted too.
    Counted(const Counted& other) : live(other.live), text(other.text) { ++*live; }
    ~Counted() { --*live; }
    int* live;
    std::string text;
};

} // namespace

TEST(BoxedValue, CopiesShareTheValueAndTheLastOneDestroysIt) {
    int live = 0;
    {
        BoxedValue box = BoxedValue::Of(Counted(&live, "a"));
        EXPECT_EQ(live, 1);
        BoxedValue copy = box;
        copy.Get<Counted>().text = "b";
        EXPECT_EQ(box.Get<Counted>().text, "b");
        EXPECT_EQ(copy.Data(), box.Data());

        BoxedValue moved = std::move(copy);
        EXPECT_FALSE(copy.HasValue());
        EXPECT_EQ(copy.Type(), Engine::TypeId());
        EXPECT_EQ(copy.Data(), nullptr);

        // Assigning a box to itself, or from a temporary copy of itself, must not drop the shared
        // value on the way.
        box = box;
        box = BoxedValue(box);
        EXPECT_EQ(live, 1);
        // Emptying this box leaves moved as the last holder, so the count is still 1.
        box = BoxedValue();
        EXPECT_EQ(live, 1);
        EXPECT_TRUE(moved.Is<Counted>());
    }
    EXPECT_EQ(live, 0);
}

TEST(BoxedValue, ACloneIsIndependentAndTheWrongTypeIsRefused) {
    int live = 0;
    const BoxedValue box = BoxedValue::Of(Counted(&live, "a"));
    BoxedValue clone = box.Clone();
    EXPECT_EQ(live, 2);
    clone.Get<Counted>().text = "b";
    EXPECT_EQ(box.Get<Counted>().text, "a");
    EXPECT_EQ(clone.Type(), Engine::TypeId::Of<Counted>());

    EXPECT_EQ(box.TryGet<int>(), nullptr);
    EXPECT_FALSE(box.Is<int>());
    EXPECT_THROW(box.Get<int>(), Engine::InvalidCastException);
    EXPECT_FALSE(BoxedValue().Clone().HasValue());
    EXPECT_THROW(BoxedValue().Get<int>(), Engine::InvalidCastException);
}

TEST(BoxedValue, CopiesReleasedOnManyThreadsDestroyTheValueOnce) {
    int live = 0;
    {
        const BoxedValue box = BoxedValue::Of(Counted(&live));
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([box] {
                for (int i = 0; i < 1000; ++i) {
                    BoxedValue copy = box;
                    BoxedValue other = copy;
                }
            });
        for (std::thread& thread : threads) thread.join();
        // With the outer box still held, none of the 8000 copies (4 threads, 1000 rounds, 2 each)
        // may destroy the value.
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
}
