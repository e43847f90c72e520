/*
 * Checks the object pool, the static collection pools and the sorted-list insertion helpers
 * through their public calls. The pool tests compare raw addresses to tell a reused object from a
 * new one, and read the idle counts to see whether an object is in the pool or on loan. The
 * collection pools are reached through static calls, so an idle count depends on what earlier code
 * in the same process gave back for that element type. The insertion tests check the returned
 * index as well as the resulting list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/collections/IListInsertIntoSortedListExtensions.h"
#include "packages/common/collections/ObjectPool.h"

namespace PoolsAndSortedInsertTests {

using namespace Verrin::Common;

namespace {

struct Pooled {
    int value = 7;
};

} // namespace

TEST(ObjectPool, HandsBackLastGivenFirstThenMakesNew) {
    ObjectPool<Pooled> pool;
    auto a = pool.Get();
    auto b = pool.Get();
    EXPECT_EQ(a->value, 7);
    // The addresses are kept because the moves below empty a and b; they serve only for identity
    // comparisons.
    Pooled* rawA = a.get();
    Pooled* rawB = b.get();
    pool.Dispose(std::move(a));
    pool.Dispose(std::move(b));
    EXPECT_EQ(pool.CountInactive(), 2u);

    auto first = pool.Get();
    auto second = pool.Get();
    auto third = pool.Get();
    // The pool is a stack: a was given back first and b second, so b's object comes out first.
    EXPECT_EQ(first.get(), rawB);
    EXPECT_EQ(second.get(), rawA);
    // Both earlier objects are still held by first and second, so a new allocation cannot share
    // their addresses.
    EXPECT_NE(third.get(), rawA);
    EXPECT_NE(third.get(), rawB);
    EXPECT_EQ(pool.CountInactive(), 0u);
}

TEST(ObjectPool, ResetRunsOncePerDisposeAndNeverForNull) {
    int creates = 0;
    int resets = 0;
    // Creation writes 42 and reset writes 0, so the value alone tells which callback touched the
    // object last.
    ObjectPool<Pooled> pool([&] { ++creates; auto p = std::make_unique<Pooled>(); p->value = 42; return p; },
                            [&](Pooled& p) { ++resets; p.value = 0; });
    auto made = pool.Get();
    EXPECT_EQ(made->value, 42);
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(resets, 0);

    pool.Dispose(std::move(made));
    EXPECT_EQ(resets, 1);
    auto reused = pool.Get();
    EXPECT_EQ(reused->value, 0);  // reset on the way in, not again on the way out
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(creates, 1);

    // A null is neither reset nor stored. The count is 0 because the one real object is still out
    // on loan in reused.
    pool.Dispose(nullptr);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(pool.CountInactive(), 0u);
}

TEST(CollectionPools, BorrowedCollectionsAreEmptyAndReused) {
    auto* list = ListPool<int>::Get();
    list->assign({1, 2, 3});
    ListPool<int>::Release(list);
    auto* again = ListPool<int>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    ListPool<int>::Release(again);

    std::unordered_set<std::string>* set = nullptr;
    {
        // Get fills in the pointer and returns a scope that gives the set back at the closing
        // brace, which is why the idle count goes from 0 to 1 there.
        auto scope = HashSetPool<std::string>::Get(set);
        set->insert("a");
        using SetPool = HashSetPool<std::string>;
        EXPECT_EQ(SetPool::Pool::IdleCount(), 0u);
    }
    using SetPool = HashSetPool<std::string>;
    EXPECT_EQ(SetPool::Pool::IdleCount(), 1u);
    auto* reusedSet = SetPool::Get();
    EXPECT_EQ(reusedSet, set);
    EXPECT_TRUE(reusedSet->empty());
    SetPool::Release(reusedSet);

    std::unordered_map<int, std::string>* map = nullptr;
    using MapPool = DictionaryPool<int, std::string>;
    auto scope = MapPool::Get(map);
    (*map)[1] = "one";
    // The scope lives on until the test ends, so its destructor must also find that the map has
    // already been given back.
    scope.Dispose();
    scope.Dispose();  // gives back exactly once
    EXPECT_EQ(MapPool::Pool::IdleCount(), 1u);
    auto* reusedMap = MapPool::Get();
    EXPECT_TRUE(reusedMap->empty());
    MapPool::Release(reusedMap);
}

TEST(SortedInsert, UpperBoundPositions) {
    struct Case {
        std::vector<int> list;
        int value;
        int expectedIndex;
    };
    // A new value goes after its equals: 3 into {1, 3, 3, 5} lands at index 3, as does 4, while 9
    // lands at index 4, the old size.
    const Case cases[] = {
        {{}, 5, 0},
        {{1, 3, 3, 5}, 3, 3},
        {{1, 3, 3, 5}, 0, 0},
        {{1, 3, 3, 5}, 9, 4},
        {{1, 3, 3, 5}, 4, 3},
    };
    for (const Case& c : cases) {
        std::vector<int> list = c.list;
        EXPECT_EQ(InsertIntoSortedList(list, c.value), c.expectedIndex) << "value " << c.value;
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        EXPECT_EQ(list[static_cast<size_t>(c.expectedIndex)], c.value);
    }
}

TEST(SortedInsert, EqualOrdersKeepInsertionOrder) {
    struct Item {
        int order;
        char tag;
    };
    std::vector<Item> list;
    auto byOrder = [](const Item& a, const Item& b) { return a.order < b.order ? -1 : (a.order > b.order ? 1 : 0); };
    // The list grows as a, ab, cab, cabd, ceabd: c moves ahead of the 5s, and e stops behind the
    // equal c.
    for (Item item : {Item{5, 'a'}, Item{5, 'b'}, Item{3, 'c'}, Item{5, 'd'}, Item{3, 'e'}})
        InsertIntoSortedList(list, item, byOrder);
    std::string tags;
    for (const Item& i : list) tags += i.tag;
    EXPECT_EQ(tags, "ceabd");
}

TEST(SortedInsert, EmptyListNeverCallsTheComparer) {
    std::vector<int> list;
    int calls = 0;
    EXPECT_EQ(InsertIntoSortedList(list, 1, [&](int, int) { ++calls; return 0; }), 0);
    EXPECT_EQ(calls, 0);
    // An absent comparer is only an error when there is something to compare with.
    int (*absent)(const int&, const int&) = nullptr;
    std::vector<int> empty;
    EXPECT_EQ(InsertIntoSortedList(empty, 1, absent), 0);
    // The insertion above left one element, so now a comparison is needed. The throw must come
    // before the list changes, which the next check confirms.
    EXPECT_THROW(InsertIntoSortedList(empty, 2, absent), Engine::NullReferenceException);
    EXPECT_EQ(empty, std::vector<int>{1});
}

TEST(SortedInsert, UniqueInsertion) {
    std::vector<int> list{1, 3, 5};
    // The odd starting value shows that a refused insertion really writes -1 instead of leaving
    // the index alone.
    int32_t index = 99;
    EXPECT_FALSE(TryInsertIntoSortedListUnique(list, 3, index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(list, (std::vector<int>{1, 3, 5}));

    EXPECT_TRUE(TryInsertIntoSortedListUnique(list, 4, index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 3, 4, 5}));

    EXPECT_TRUE(TryInsertIntoSortedListUnique(list, 0));
    EXPECT_FALSE(TryInsertIntoSortedListUnique(list, 5));
    EXPECT_EQ(list, (std::vector<int>{0, 1, 3, 4, 5}));

    // Equality decides independently of the ordering: equal keys by id, ordered by priority.
    struct Request {
        int id;
        int priority;
    };
    std::vector<Request> requests{{1, 10}, {2, 20}};
    auto byPriority = [](const Request& a, const Request& b) { return a.priority - b.priority; };
    auto sameId = [](const Request& a, const Request& b) { return a.id == b.id; };
    EXPECT_FALSE(TryInsertIntoSortedListUnique(requests, Request{2, 20}, byPriority, sameId, index));
    // Priority 15 belongs between 10 and 20, and id 3 matches neither entry, so the request is
    // accepted at index 1.
    EXPECT_TRUE(TryInsertIntoSortedListUnique(requests, Request{3, 15}, byPriority, sameId, index));
    EXPECT_EQ(index, 1);
}

} // namespace PoolsAndSortedInsertTests
