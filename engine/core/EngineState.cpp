#include "engine/core/EngineState.h"

#include <algorithm>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {

struct Entry {
    TeardownRank rank;
    uint64_t order;
    void* state;
    void (*destroy)(void*) noexcept;
    void (*forget)() noexcept;
};

struct Owner {
    Owner() {
        // What tearing down calls into must outlive the owner, so it is made first.
        ObjectTable::LiveCount();
        ObjectTable::Lookup(0, 0);
        DestroyQueue::PendingCount();
        Log::AddListener(LogListener());
        JobSystem::IsInlineForTests();
        TypeRegistry::Get(TypeId());
    }
    ~Owner() {
        EngineState::Teardown();
        ended = true;
    }
    std::vector<Entry> entries;
    uint64_t next = 0;
    bool ended = false;
};

Owner& TheOwner() {
    static Owner owner;
    return owner;
}
bool g_ownerGone = false;
struct OwnerWatch {
    ~OwnerWatch() { g_ownerGone = true; }
};

} // namespace

void EngineState::CheckThread() { MainThread::Assert("Engine state"); }

void EngineState::Adopt(TeardownRank rank, void* state, void (*destroy)(void*) noexcept, void (*forget)() noexcept) {
    // After the program's end a late user gets state of its own that nobody frees.
    if (g_ownerGone) return;
    static OwnerWatch watch; // made before the owner, so it tells when the owner has gone
    Owner& owner = TheOwner();
    if (owner.ended) return;
    owner.entries.push_back({rank, owner.next++, state, destroy, forget});
}

void EngineState::Teardown() noexcept {
    if (g_ownerGone) return;
    Owner& owner = TheOwner();
    // Releasing may make or use other state: take one entry at a time, as the order says.
    while (!owner.entries.empty()) {
        auto first = std::min_element(owner.entries.begin(), owner.entries.end(), [](const Entry& a, const Entry& b) {
            if (a.rank != b.rank) return a.rank < b.rank;
            return a.order > b.order;
        });
        const Entry entry = *first;
        owner.entries.erase(first);
        // The state stays reachable while it is destroyed (its destructor may reach itself).
        entry.destroy(entry.state);
        entry.forget();
    }
}

} // namespace Engine
