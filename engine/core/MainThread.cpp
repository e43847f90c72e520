#include "engine/core/MainThread.h"

#include <string>

#include "engine/base/Exceptions.h"

namespace Engine {

std::thread::id MainThread::Id() noexcept {
    static const std::thread::id id = std::this_thread::get_id();
    return id;
}

namespace {
// Fixed before main runs, so a worker can never be the first to ask.
[[maybe_unused]] const std::thread::id g_pinned = MainThread::Id();
} // namespace

void MainThread::Assert(const char* what) {
    if (!IsCurrent()) throw InvalidOperationException(std::string(what) + " can only be called from the main thread.");
}

} // namespace Engine
