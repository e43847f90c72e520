#include "engine/speech/detail/SearchHistory.h"

#include <sphinxbase/fsg_model.h>
#include <sphinxbase/glist.h>

#include <cstddef>
#include <cstdint>

namespace Engine::Detail::SearchHistory {

namespace {

// The library's history of word endings (its fsg_history_t).
struct LibraryHistory {
    fsg_model_t* graph;
    void* entries;
    // [state][left phone]: the frame's endings into the state, best first.
    glist_t** frameEntries;
    int phones;
};

thread_local std::uint64_t t_frameEnds = 0;

} // namespace

std::uint64_t FrameEnds() noexcept { return t_frameEnds; }

} // namespace Engine::Detail::SearchHistory

extern "C" {

// The library's table of history entries (exported by it).
int32 blkarray_list_append(void* list, void* element);

__attribute__((visibility("default"))) void fsg_history_end_frame(void* history) {
    auto* h = static_cast<Engine::Detail::SearchHistory::LibraryHistory*>(history);
    ++Engine::Detail::SearchHistory::t_frameEnds;
    const int32 states = fsg_model_n_state(h->graph);
    const std::size_t phones = h->phones > 0 ? static_cast<std::size_t>(h->phones) : 0;
    for (int32 state = 0; state < states; ++state) {
        glist_t* lists = h->frameEntries[state];
        for (std::size_t phone = 0; phone < phones; ++phone) {
            // Nearly every list is empty: look at eight at a time.
            if (phone + 8 <= phones) {
                std::uintptr_t any = 0;
                for (std::size_t i = 0; i < 8; ++i) any |= reinterpret_cast<std::uintptr_t>(lists[phone + i]);
                if (any == 0) {
                    phone += 7;
                    continue;
                }
            }
            glist_t list = lists[phone];
            if (list == nullptr) continue;
            for (gnode_t* node = list; node != nullptr; node = gnode_next(node))
                blkarray_list_append(h->entries, gnode_ptr(node));
            glist_free(list);
            lists[phone] = nullptr;
        }
    }
}

} // extern "C"
