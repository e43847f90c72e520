#include "engine/speech/detail/LibraryHeap.h"

#include <sphinxbase/glist.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Engine::Detail::LibraryHeap {

namespace HeapParts {

constexpr std::size_t ChunkBytes = std::size_t{256} << 10;
// Address room only: a decoder over the game's grammar holds some tens of megabytes of it.
constexpr std::size_t RangeBytes = std::size_t{1} << 30;
constexpr std::size_t ChunkCount = RangeBytes / ChunkBytes;
// Classes of 16-byte steps up to 512 bytes (the search's list nodes and entries), then powers of two.
constexpr std::size_t SmallStep = 16;
constexpr std::size_t SmallLimit = 512;
constexpr std::size_t SmallClasses = SmallLimit / SmallStep;
constexpr std::size_t ClassCount = SmallClasses + 9; // 1 KiB .. 256 KiB
constexpr std::size_t LargestBlock = ChunkBytes;
constexpr std::uint8_t NoClass = 0xFF;

constexpr std::size_t ClassBytes(std::size_t sizeClass) {
    return sizeClass < SmallClasses ? (sizeClass + 1) * SmallStep : std::size_t{1024} << (sizeClass - SmallClasses);
}

std::size_t ClassOf(std::size_t bytes) {
    if (bytes <= SmallLimit) return bytes == 0 ? 0 : (bytes - 1) / SmallStep;
    std::size_t sizeClass = SmallClasses;
    while (ClassBytes(sizeClass) < bytes) ++sizeClass;
    return sizeClass;
}

struct FreeBlock {
    FreeBlock* next;
};

struct Range {
    char* base = nullptr;
    std::atomic<std::size_t> nextChunk{0};
    // The size class of each chunk handed out; written before the chunk's first block is.
    std::array<std::atomic<std::uint8_t>, ChunkCount> chunkClass{};
    std::mutex sharedMutex;
    std::array<FreeBlock*, ClassCount> shared{};
    std::atomic<std::uint64_t> system{0};

    Range() {
        for (std::atomic<std::uint8_t>& c : chunkClass) c.store(NoClass, std::memory_order_relaxed);
        void* at = mmap(nullptr, RangeBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        base = at == MAP_FAILED ? nullptr : static_cast<char*>(at);
    }

    bool Owns(const void* p) const noexcept {
        return base != nullptr && reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(base) < RangeBytes;
    }

    std::size_t ClassOfBlock(const void* p) const noexcept {
        const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(base);
        return chunkClass[offset / ChunkBytes].load(std::memory_order_relaxed);
    }

    // A fresh chunk for `sizeClass`, or null when the range is used up.
    char* TakeChunk(std::size_t sizeClass) noexcept {
        if (base == nullptr) return nullptr;
        const std::size_t index = nextChunk.fetch_add(1, std::memory_order_relaxed);
        if (index >= ChunkCount) return nullptr;
        chunkClass[index].store(static_cast<std::uint8_t>(sizeClass), std::memory_order_release);
        char* chunk = base + index * ChunkBytes;
#if defined(__SANITIZE_ADDRESS__)
        // Pointers to malloc's blocks kept in the pool's are references for the leak checker.
        __lsan_register_root_region(chunk, ChunkBytes);
#endif
        return chunk;
    }
};

// Never destroyed: the library frees blocks from static destructors and thread exits in any order.
Range& TheRange() {
    static Range* range = new Range();
    return *range;
}

// A thread's free lists and the unused rest of its last chunk of each class.
struct Cache {
    std::array<FreeBlock*, ClassCount> free{};
    std::array<char*, ClassCount> bump{};
    std::array<char*, ClassCount> bumpEnd{};
    // Counted per thread: a shared counter would cost every block a locked add.
    std::uint64_t pooled = 0;
    bool registered = false;
    bool ended = false;
};

thread_local Cache t_cache;

// Hands the thread's free blocks to the shared lists when the thread ends; the unused chunk rests are
// left (at most one chunk of each class a thread).
struct CacheFlush {
    ~CacheFlush() {
        Range& range = TheRange();
        std::lock_guard lock(range.sharedMutex);
        for (std::size_t c = 0; c < ClassCount; ++c) {
            while (FreeBlock* block = t_cache.free[c]) {
                t_cache.free[c] = block->next;
                block->next = range.shared[c];
                range.shared[c] = block;
            }
        }
        t_cache.ended = true;
    }
};

thread_local CacheFlush t_flush;

void* Take(std::size_t bytes) noexcept {
    Range& range = TheRange();
    if (bytes > LargestBlock || range.base == nullptr) return nullptr;
    const std::size_t sizeClass = ClassOf(bytes);
    Cache& cache = t_cache;
    if (!cache.ended && !cache.registered) {
        cache.registered = true;
        // Its first use registers the flush at the thread's end.
        CacheFlush* volatile armed = &t_flush;
        static_cast<void>(armed);
    }
    if (!cache.ended) {
        if (FreeBlock* block = cache.free[sizeClass]) {
            cache.free[sizeClass] = block->next;
            ++cache.pooled;
            return block;
        }
    }
    {
        std::lock_guard lock(range.sharedMutex);
        if (FreeBlock* block = range.shared[sizeClass]) {
            range.shared[sizeClass] = block->next;
            // The rest of the shared list moves to this thread, which is the one allocating.
            if (!cache.ended) {
                FreeBlock* rest = block->next;
                range.shared[sizeClass] = nullptr;
                while (rest != nullptr) {
                    FreeBlock* next = rest->next;
                    rest->next = cache.free[sizeClass];
                    cache.free[sizeClass] = rest;
                    rest = next;
                }
            }
            ++cache.pooled;
            return block;
        }
    }
    const std::size_t blockBytes = ClassBytes(sizeClass);
    if (cache.ended) {
        // A thread past its end (a static destructor) takes a chunk of its own for one block.
        char* chunk = range.TakeChunk(sizeClass);
        if (chunk != nullptr) ++cache.pooled;
        return chunk;
    }
    if (cache.bump[sizeClass] == nullptr || cache.bump[sizeClass] + blockBytes > cache.bumpEnd[sizeClass]) {
        char* chunk = range.TakeChunk(sizeClass);
        if (chunk == nullptr) return nullptr;
        cache.bump[sizeClass] = chunk;
        cache.bumpEnd[sizeClass] = chunk + ChunkBytes;
    }
    char* block = cache.bump[sizeClass];
    cache.bump[sizeClass] += blockBytes;
    ++cache.pooled;
    return block;
}

void Give(void* p, std::size_t sizeClass) noexcept {
    auto* block = static_cast<FreeBlock*>(p);
    Cache& cache = t_cache;
    if (!cache.ended) {
        block->next = cache.free[sizeClass];
        cache.free[sizeClass] = block;
        return;
    }
    Range& range = TheRange();
    std::lock_guard lock(range.sharedMutex);
    block->next = range.shared[sizeClass];
    range.shared[sizeClass] = block;
}

[[noreturn]] void OutOfMemory(std::size_t bytes) noexcept {
    std::fprintf(stderr, "speech library: out of memory (%zu bytes)\n", bytes);
    std::abort();
}

void* Allocate(std::size_t bytes, bool zeroed) noexcept {
    if (void* block = Take(bytes)) {
        if (zeroed) std::memset(block, 0, bytes);
        return block;
    }
    TheRange().system.fetch_add(1, std::memory_order_relaxed);
    void* block = zeroed ? std::calloc(1, bytes == 0 ? 1 : bytes) : std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) OutOfMemory(bytes);
    return block;
}

void Release(void* p) noexcept {
    if (p == nullptr) return;
    Range& range = TheRange();
    if (range.Owns(p)) {
        Give(p, range.ClassOfBlock(p));
        return;
    }
    std::free(p);
}

void* Resize(void* p, std::size_t bytes) noexcept {
    if (p == nullptr) return Allocate(bytes, false);
    Range& range = TheRange();
    if (!range.Owns(p)) {
        // malloc's block stays malloc's.
        void* moved = std::realloc(p, bytes == 0 ? 1 : bytes);
        if (moved == nullptr) OutOfMemory(bytes);
        return moved;
    }
    const std::size_t sizeClass = range.ClassOfBlock(p);
    const std::size_t had = ClassBytes(sizeClass);
    if (bytes <= had && (sizeClass == 0 || bytes > ClassBytes(sizeClass - 1))) return p;
    void* moved = Allocate(bytes, false);
    std::memcpy(moved, p, bytes < had ? bytes : had);
    Give(p, sizeClass);
    return moved;
}

} // namespace HeapParts

Counts Current() noexcept {
    HeapParts::Range& range = HeapParts::TheRange();
    Counts counts;
    counts.chunks = std::min<std::uint64_t>(range.nextChunk.load(std::memory_order_relaxed), HeapParts::ChunkCount);
    counts.system = range.system.load(std::memory_order_relaxed);
    counts.pooled = HeapParts::t_cache.pooled;
    return counts;
}

bool Bound() noexcept {
    const std::uint64_t before = Current().pooled;
    int value = 0;
    glist_t list = glist_add_ptr(nullptr, &value);
    const bool bound = Current().pooled != before;
    glist_free(list);
    return bound;
}

} // namespace Engine::Detail::LibraryHeap

// The library's allocation functions (sphinxbase's ckd_alloc.h), which it calls through the dynamic
// linker and so reaches here first. The caller's file and line are for the library's own messages.
extern "C" {

__attribute__((visibility("default"))) void* __ckd_calloc__(std::size_t count, std::size_t size, const char*, int) {
    if (size != 0 && count > SIZE_MAX / size) Engine::Detail::LibraryHeap::HeapParts::OutOfMemory(SIZE_MAX);
    return Engine::Detail::LibraryHeap::HeapParts::Allocate(count * size, true);
}

__attribute__((visibility("default"))) void* __ckd_malloc__(std::size_t size, const char*, int) {
    return Engine::Detail::LibraryHeap::HeapParts::Allocate(size, false);
}

__attribute__((visibility("default"))) void* __ckd_realloc__(void* p, std::size_t size, const char*, int) {
    return Engine::Detail::LibraryHeap::HeapParts::Resize(p, size);
}

__attribute__((visibility("default"))) char* __ckd_salloc__(const char* text, const char*, int) {
    if (text == nullptr) return nullptr;
    const std::size_t length = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(Engine::Detail::LibraryHeap::HeapParts::Allocate(length, false));
    std::memcpy(copy, text, length);
    return copy;
}

__attribute__((visibility("default"))) void ckd_free(void* p) { Engine::Detail::LibraryHeap::HeapParts::Release(p); }

} // extern "C"
