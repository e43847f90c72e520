/*
 * Runs the same random operations on PairTable and a standard map, comparing sizes after every
 * operation and contents at the end. The fixed seed makes a failure repeatable.
 */
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "engine/physics/detail/PairTable.h"

namespace {

// Random inserts and erases against std::unordered_map; keys from a small range collide in the index,
// which is what backward-shift deletion must get right.
TEST(PairTable, MatchesAStandardMapUnderChurn) {
    Engine::Detail::PairTable<int> table;
    std::unordered_map<uint64_t, int> reference;
    std::mt19937_64 random(3);
    for (int op = 0; op < 20000; ++op) {
        // Puts the same number in both 32-bit halves: 5 becomes 0x0000000500000005. With 300
        // possible keys, inserts and erases often hit an existing entry.
        const uint64_t key = random() % 300 * 0x100000001ull;
        if (random() % 3 == 0) {
            // The key may be absent, so erase has to accept the result of a failed find.
            table.erase(table.find(key));
            reference.erase(key);
        } else {
            auto [it, inserted] = table.try_emplace(key);
            EXPECT_EQ(inserted, reference.count(key) == 0);
            if (inserted) {
                // A new entry must start at zero, even where an erased one used to be.
                EXPECT_EQ(it->second, 0);
            }
            it->second = op;
            reference[key] = op;
        }
        if (op % 997 == 0) {
            table.erase_if([](const auto& e) { return e.second % 5 == 0; });
            std::erase_if(reference, [](const auto& e) { return e.second % 5 == 0; });
        }
        ASSERT_EQ(table.size(), reference.size());
    }
    // Looks up absent keys too: an entry left unreachable by a deletion would not show in the
    // size.
    for (uint64_t k = 0; k < 300; ++k) {
        const uint64_t key = k * 0x100000001ull;
        auto it = table.find(key);
        auto ref = reference.find(key);
        ASSERT_EQ(it != table.end(), ref != reference.end()) << k;
        if (it != table.end()) {
            EXPECT_EQ(it->second, ref->second);
        }
    }
}

} // namespace
