#pragma once
// A test seam: called during an atomic write once the temporary file is complete and flushed, just
// before it is renamed over the target. Tests throw from it, or end the process, to stand for a write
// that is cut off at its most delicate moment.
#include <filesystem>
#include <functional>

namespace Engine::Detail {

struct FileWriteHooks {
    static void SetBeforeCommit(std::function<void(const std::filesystem::path& temporary)> hook);
    static void Clear() { SetBeforeCommit(nullptr); }
};

} // namespace Engine::Detail
