#pragma once
// The end of a frame in the library's grammar search, defined here in place of the library's own. At
// the end of each frame (twice a frame: after the word exits and after the null arcs) the search moves
// the frame's word endings, kept in one list per graph state and left phone, to its history table. The
// library visits every one of the states x 42 phones lists and frees each, an empty one too: over the
// game's grammar some 28,000 calls a frame for the few dozen lists that hold an ending, about a third of
// the recogniser's time. This definition visits the same lists in the same order and moves the same
// entries, so the history and every text stay as they were, but it skips the empty lists.
//
// The library calls the function through the dynamic linker, so a program that links this engine binds
// its calls here (as with LibraryHeap). It reads the history's layout of the library Debian ships
// (PocketSphinx 5prealpha: the graph, the entry table, the lists by state then phone, the phone count).
//
// Thread: the thread that steps the search; the count is the calling thread's.
#include <cstdint>

namespace Engine::Detail::SearchHistory {

// The frame ends this thread's searches made through this definition (a snapshot for tests).
std::uint64_t FrameEnds() noexcept;

} // namespace Engine::Detail::SearchHistory
