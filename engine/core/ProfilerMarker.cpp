/*
 * Keeps one pair of atomic counters per marker name in a process-wide table and lets markers and
 * the profiler queries reach them by name. Constructing a marker finds or adds its entry under the
 * table's mutex and keeps the pointer, so beginning and ending a section touch only the atomics
 * and take no lock. Queries and resets go through the table under the same mutex.
 */
#include "engine/core/ProfilerMarker.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace Detail {
struct ProfilerMarkerCounts {
    explicit ProfilerMarkerCounts(std::string_view n) : name(n) {}
    const std::string name;
    std::atomic<int64_t> entered{0};
    std::atomic<int64_t> open{0};
};
} // namespace Detail

namespace {

using Detail::ProfilerMarkerCounts;

struct MarkerTable {
    std::mutex mutex;
    std::deque<ProfilerMarkerCounts> entries; // a deque keeps addresses stable as it grows

    // The caller must hold the mutex, since another thread may be appending. The pointer stays
    // valid after unlocking because entries are never removed.
    ProfilerMarkerCounts* Find(std::string_view name) {
        for (ProfilerMarkerCounts& e : entries)
            if (e.name == name) return &e;
        return nullptr;
    }
};

// Never destroyed: static markers of other translation units may still end sections during exit.
MarkerTable& Table() {
    static MarkerTable* table = new MarkerTable();
    return *table;
}

} // namespace

ProfilerMarker::ProfilerMarker(std::string_view name) {
    if (name.empty()) throw ArgumentException("A profiler marker needs a name.", "name");
    MarkerTable& table = Table();
    // Held across both search and insertion, so two threads constructing the same new name end up
    // sharing one entry.
    std::lock_guard lock(table.mutex);
    _counts = table.Find(name);
    if (_counts == nullptr) _counts = &table.entries.emplace_back(name);
}

const std::string& ProfilerMarker::name() const noexcept { return _counts->name; }

void ProfilerMarker::Begin() const noexcept {
    _counts->entered.fetch_add(1, std::memory_order_relaxed);
    _counts->open.fetch_add(1, std::memory_order_relaxed);
}

void ProfilerMarker::End() const {
    int64_t open = _counts->open.load(std::memory_order_relaxed);
    // The check and the decrement must be one atomic step. With open at 1 and two threads ending,
    // one exchange makes it 0; the other fails, reloads 0 and throws instead of storing -1.
    do {
        if (open <= 0)
            throw InvalidOperationException("The profiler marker \"" + _counts->name + "\" was ended without being begun.");
    } while (!_counts->open.compare_exchange_weak(open, open - 1, std::memory_order_relaxed));
}

// A scope that outlived ResetCounts() leaves the count at 0 rather than below.
void ProfilerMarker::EndNoThrow() const noexcept {
    int64_t open = _counts->open.load(std::memory_order_relaxed);
    while (open > 0 && !_counts->open.compare_exchange_weak(open, open - 1, std::memory_order_relaxed)) {
    }
}

int64_t Profiler::enteredCount(std::string_view name) {
    MarkerTable& table = Table();
    std::lock_guard lock(table.mutex);
    const ProfilerMarkerCounts* counts = table.Find(name);
    return counts != nullptr ? counts->entered.load(std::memory_order_relaxed) : 0;
}

int64_t Profiler::openCount(std::string_view name) {
    MarkerTable& table = Table();
    std::lock_guard lock(table.mutex);
    const ProfilerMarkerCounts* counts = table.Find(name);
    return counts != nullptr ? counts->open.load(std::memory_order_relaxed) : 0;
}

void Profiler::ResetCounts() {
    MarkerTable& table = Table();
    std::lock_guard lock(table.mutex);
    // The lock keeps new names out but not Begin or End, so a section still open here makes a
    // later End() throw.
    for (ProfilerMarkerCounts& e : table.entries) {
        e.entered.store(0, std::memory_order_relaxed);
        e.open.store(0, std::memory_order_relaxed);
    }
}

} // namespace Engine
