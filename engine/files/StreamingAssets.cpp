/*
 * Turns an asset name into a path with the checks that zip extraction uses, then leaves the read
 * to Tasks::ReadAllBytes.
 */
#include "engine/files/StreamingAssets.h"

#include <exception>
#include <filesystem>

#include "engine/base/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/files/Folders.h"
#include "engine/files/ZipArchive.h"
#include "engine/tasks/Tasks.h"

namespace Engine {

Task<std::vector<uint8_t>> StreamingAssets::ReadAllBytes(std::string relativePath, CancellationToken token) {
    WW_ASSERT_MAIN_THREAD("StreamingAssets::ReadAllBytes");
    std::filesystem::path path;
    try {
        // The check looks at each component on disk, so a link inside the asset folder is refused
        // as well.
        path = ZipArchive::ResolveEntryPath(Folders::streamingAssetsPath(), relativePath);
    } catch (const IOException& e) {
        CompletionSource<std::vector<uint8_t>> refused;
        refused.TrySetException(std::make_exception_ptr(
            ArgumentException("The asset name '" + relativePath + "' is not a file inside the asset folder.", "relativePath")));
        // A refused name comes back as a task that has already failed, so callers handle it where
        // they handle failed reads.
        return refused.task();
    }
    return Tasks::ReadAllBytes(path.string(), std::move(token));
}

} // namespace Engine
