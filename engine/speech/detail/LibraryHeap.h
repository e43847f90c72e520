#pragma once
// The heap the speech library allocates from. The library's search makes and frees a list node per
// active state and an entry per word ending every frame, all through its own allocation functions
// (calloc, malloc, realloc, string copy and free); this engine defines those functions, so the dynamic
// linker binds the library's calls to them, and blocks of up to 256 KiB come from size classes kept
// on free lists instead of from malloc. Once a decoder has decoded a segment, a longer one takes no
// more memory from the system than the most it holds at once, and no malloc call at all.
//
// Blocks are carved from one reserved address range of 1 GiB (reserved, not committed: pages are
// touched as they are used) in chunks of 256 KiB, each chunk of one size class. Each thread keeps its
// own free lists; a thread that ends hands its blocks to the shared lists. Memory given back stays in
// the pool for the next decoder. Larger blocks, and all blocks once the range is used up, go to malloc.
//
// Errors: when the system has no memory left, a message on stderr and abort (the library's own
// functions stopped the process too).
// Thread: any; the library's calls run on the threads that use its decoders.
#include <cstddef>
#include <cstdint>

namespace Engine::Detail::LibraryHeap {

struct Counts {
    // In the process: chunks taken from the reserved range (each 256 KiB), and the library's
    // allocations passed to malloc.
    std::uint64_t chunks = 0;
    std::uint64_t system = 0;
    // On the calling thread: the library's allocations served by the pool.
    std::uint64_t pooled = 0;
};

// The counts so far (read without a lock: a snapshot for tests and benchmarks).
Counts Current() noexcept;

// Whether the library's allocation calls reach this heap (the dynamic linker bound them here).
bool Bound() noexcept;

} // namespace Engine::Detail::LibraryHeap
