#pragma once
// The heap the speech library allocates from. The library's search makes and frees a list node per
// active state and an entry per word ending every frame, all through its own allocation functions
// (calloc, malloc, realloc, string copy and free); this engine defines those functions, so the dynamic
// linker binds the library's calls to them, and blocks of up to 256 KiB come from size classes kept
// on free lists instead of from malloc. Once a decoder has decoded a segment, a longer one takes no
// more memory from the system than the most it holds at once, and no malloc call at all.
//
// Blocks are carved from one reserved address range (reserved, not committed: pages are touched as
// they are used) in chunks of 256 KiB, each chunk of one size class. Each thread keeps its own free
// lists; a thread that ends hands its blocks to the shared lists. Memory given back stays in the pool
// for the next decoder. Larger blocks, and all blocks once the range is used up, go to malloc as before.
//
// Thread: any; the library's calls run on the threads that use its decoders.
#include <cstddef>
#include <cstdint>

namespace Engine::Detail::LibraryHeap {

struct Counts {
    // Chunks taken from the reserved range (each 256 KiB).
    std::uint64_t chunks = 0;
    // The library's allocations of any size, those served by the pool, and those passed to malloc.
    std::uint64_t allocations = 0;
    std::uint64_t pooled = 0;
    std::uint64_t system = 0;
};

// The counts so far in this process (read without a lock: a snapshot for tests and benchmarks).
Counts Current() noexcept;

// Whether the library's allocation calls reach this heap (the dynamic linker bound them here).
bool Bound() noexcept;

} // namespace Engine::Detail::LibraryHeap
