#pragma once
// What the fuzz targets share: a scratch folder of the process and quiet logs. Readers log every bad
// input; echoing each would slow the run to a crawl.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Fuzz {

// A fresh folder under the temporary folder, made on first use, removed at exit.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "ww-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline void QuietLogs() {
    static const bool once = [] {
        Engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)once;
}

// Plain writes and reads of a scratch file: the engine's atomic write flushes to disk, far too slow for
// thousands of runs a second.
inline void WriteScratch(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
        // The harness, not the reader: say so, so the run is not taken for a finding.
        std::fprintf(stderr, "fuzz harness: could not write %s: %s\n", path.c_str(), std::strerror(errno));
        std::abort();
    }
}
inline std::string ReadScratch(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `load` (which makes engine objects and releases those it hands out) twice and fails when the
// second run leaves engine objects behind: a dropped asset that was never destroyed. The first run may
// make what is made once per process.
template <class Load>
void ExpectNoObjectsLeft(Load&& load) {
    load();
    const std::size_t before = Engine::ObjectTable::LiveCount();
    load();
    if (Engine::ObjectTable::LiveCount() != before) std::abort();
}

inline std::string_view Text(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace Fuzz
