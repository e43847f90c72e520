/*
 * Checks entity ids, the two reserved entities, equality, hashing and the exception texts.
 * CreateEmpty and Build draw from one counter shared by the whole process, so the literal ids in
 * the first test hold only while nothing has created an entity before it. The thread test compares
 * no literal ids except the reserved ones and does not depend on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <unordered_set>
#include <vector>

#include "packages/entities/Entities.h"
#include "packages/entities/core/EntityExceptions.h"

namespace EntityTests {

using namespace Verrin::Entities;

namespace {
struct Marker {};
} // namespace

TEST(Entity, IdsCountUpFromTwoAndBuildTakesOne) {
    // Each test runs in a fresh process, so this is the first id of the run.
    EXPECT_EQ(Entity::CreateEmpty().ID, 2u);
    EXPECT_EQ(Entity::CreateEmpty().ID, 3u);
    BasicEntityContext context = Entity::Build();
    EXPECT_EQ(context.Entity().ID, 4u);
    EXPECT_EQ(Entity::CreateEmpty().ID, 5u);
}

TEST(Entity, ReservedValuesEqualityAndHash) {
    EXPECT_TRUE(Entity::Null.IsNull());
    EXPECT_EQ(Entity::Null.ID, 0u);
    EXPECT_EQ(Entity::World.ID, 1u);
    EXPECT_FALSE(Entity::World.IsNull());
    EXPECT_EQ(Entity(9), Entity(9));
    EXPECT_NE(Entity(9), Entity(10));
    EXPECT_TRUE(Entity(9).Equals(Entity(9)));
    EXPECT_EQ(static_cast<uint64_t>(Entity(77)), 77u);

    struct Case {
        uint64_t id;
        int32_t hash;
    };
    // The expected hashes equal the low 32 bits XOR the high 32 bits, read as signed:
    // 0x0000000100000003 gives 3 ^ 1 = 2, and 0xFFFFFFFF00000000 gives 0xFFFFFFFF, which is -1.
    const Case cases[] = {{4294967297ull, 0}, {2, 2}, {0xFFFFFFFF00000000ull, -1}, {0x0000000100000003ull, 2}};
    for (const Case& c : cases) EXPECT_EQ(Entity(c.id).GetHashCode(), c.hash) << c.id;
}

TEST(Entity, IdsStayUniqueAcrossThreads) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    std::vector<std::vector<uint64_t>> issued(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Needs no lock: the outer vector has its full size before the threads start, and each
            // thread appends to its own inner vector.
            for (int i = 0; i < kPerThread; ++i) issued[t].push_back(Entity::CreateEmpty().ID);
        });
    for (auto& th : threads) th.join();
    std::unordered_set<uint64_t> all;
    for (const auto& list : issued) all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kPerThread));
    // 0 and 1 belong to Null and World, so the counter must never hand them out.
    EXPECT_EQ(all.count(0), 0u);
    EXPECT_EQ(all.count(1), 0u);
}

TEST(Entity, ErrorMessages) {
    EXPECT_STREQ(MissingComponentException<Marker>().what(), "Couldn't get TComponent because there isn't one on this entity.");
    EXPECT_STREQ(ComponentAlreadyAddedException<Marker>().what(), "Entity already has a TComponent");
    EXPECT_STREQ(NullEntityException("Cannot get component on a null entity.").what(), "Cannot get component on a null entity.");
}

static_assert(IEntityContext<BasicEntityContext>);

} // namespace EntityTests
