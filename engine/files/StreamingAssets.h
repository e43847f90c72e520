#pragma once
// Reads of the read-only files shipped with the application (Folders::streamingAssetsPath()), by a
// name relative to that folder, on a worker; the task ends on the main thread.
//
//     Task<std::vector<uint8_t>> read = StreamingAssets::ReadAllBytes("speech/model.zip");
//
// A name that could reach outside the folder (absolute, a ".." component, a backslash, empty) ends the
// task with ArgumentException; a file that is missing or unreadable, with IOException naming it.
// Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Engine {

class StreamingAssets {
public:
    static Task<std::vector<uint8_t>> ReadAllBytes(std::string relativePath, CancellationToken token = {});
};

} // namespace Engine
