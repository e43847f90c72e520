#include <gtest/gtest.h>

#include <sphinxbase/ckd_alloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/speech/SpeechModel.h"
#include "engine/speech/SpeechRecognizer.h"
#include "engine/speech/detail/LibraryHeap.h"
#include "engine/speech/testing/SpeechTesting.h"

namespace LibraryHeapTests {

using namespace Engine;
namespace Heap = Engine::Detail::LibraryHeap;

namespace {

void Fill(void* block, std::size_t bytes, unsigned char seed) {
    auto* at = static_cast<unsigned char*>(block);
    for (std::size_t i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(seed + i * 7);
}

bool Holds(const void* block, std::size_t bytes, unsigned char seed) {
    const auto* at = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < bytes; ++i)
        if (at[i] != static_cast<unsigned char>(seed + i * 7)) return false;
    return true;
}

} // namespace

TEST(LibraryHeap, TheLibrarysOwnCallsReachIt) {
    EXPECT_TRUE(Heap::Bound());
}

// Sizes on both sides of the class edges, the largest pooled block and the first that malloc takes.
TEST(LibraryHeap, BlocksKeepTheirBytesThroughGrowthAndShrinkingAcrossClasses) {
    const std::vector<std::size_t> sizes = {0, 1, 15, 16, 17, 500, 512, 513, 1024, 1025, 65536,
                                            256 * 1024 - 1, 256 * 1024, 256 * 1024 + 1, 1 << 20};
    for (const std::size_t from : sizes) {
        for (const std::size_t to : sizes) {
            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
            void* block = ckd_calloc(1, from);
            ASSERT_NE(block, nullptr);
            ASSERT_TRUE(std::all_of(static_cast<unsigned char*>(block), static_cast<unsigned char*>(block) + from,
                                    [](unsigned char b) { return b == 0; }));
            Fill(block, from, 3);
            void* moved = ckd_realloc(block, to);
            ASSERT_NE(moved, nullptr);
            EXPECT_TRUE(Holds(moved, std::min(from, to), 3));
            Fill(moved, to, 5);
            ckd_free(moved);
        }
    }
}

// A block the library got from malloc itself (its 4-d arrays, the grammar parser's strings) is freed
// through the same call; a copied string is its own block.
TEST(LibraryHeap, FreesMallocsBlocksAndCopiesStrings) {
    void* outside = std::malloc(40);
    ASSERT_NE(outside, nullptr);
    ckd_free(outside);
    ckd_free(nullptr);
    const std::string text = "make it bigger";
    char* copy = ckd_salloc(text.c_str());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, text.c_str());
    EXPECT_EQ(std::string(copy), text);
    ckd_free(copy);
}

// A thread that ends hands its free blocks back: another thread takes them instead of new chunks.
TEST(LibraryHeap, AThreadsFreedBlocksServeOthersAfterItEnds) {
    constexpr std::size_t Bytes = 200 * 1024; // one block a chunk
    std::thread([] {
        std::vector<void*> blocks;
        for (int i = 0; i < 3; ++i) blocks.push_back(ckd_malloc(Bytes));
        for (void* block : blocks) ckd_free(block);
    }).join();
    const std::uint64_t chunks = Heap::Current().chunks;
    std::vector<void*> blocks;
    for (int i = 0; i < 3; ++i) blocks.push_back(ckd_malloc(Bytes));
    EXPECT_EQ(Heap::Current().chunks, chunks);
    for (void* block : blocks) ckd_free(block);
}

// Once a decoder has decoded a segment, shorter and longer ones are decoded without a call to malloc
// from the library: its per-frame lists come from the pool and go back to it.
TEST(LibraryHeap, ASegmentOfAnyLengthTakesNothingFromTheSystemOnceWarm) {
    SpeechModel model = SpeechTest::LoadGameModel();
    SpeechRecognizer recognizer(model, 16000.0f);
    const std::vector<uint8_t> longer = SpeechTest::Speak("give me everything");
    const std::vector<uint8_t> shorter = SpeechTest::Speak("stop");
    ASSERT_EQ(SpeechTest::Recognise(recognizer, longer).sentence, "give me everything");
    ASSERT_EQ(SpeechTest::Recognise(recognizer, shorter).sentence, "stop");
    const Heap::Counts before = Heap::Current();
    EXPECT_EQ(SpeechTest::Recognise(recognizer, shorter).sentence, "stop");
    EXPECT_EQ(SpeechTest::Recognise(recognizer, longer).sentence, "give me everything");
    const Heap::Counts after = Heap::Current();
    EXPECT_EQ(after.system, before.system);
    EXPECT_EQ(after.chunks, before.chunks);
    EXPECT_GT(after.pooled, before.pooled + 10000);
}

} // namespace LibraryHeapTests
