/*
 * Works out four base folders from an optional override, the environment and the running program.
 * Setters only store a path in the shared state; a getter takes that path when it is not empty and
 * otherwise computes the default anew on each call. The getters for persistent data, cache and
 * application data also create the folder, whereas the Default and Configured variants only name
 * it. Each public method asserts the main thread.
 */
#include "engine/files/Folders.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {

// An empty path means no override, so setting an empty path brings the default back.
struct FoldersState {
    std::filesystem::path configured;
    std::filesystem::path cache;
    std::filesystem::path streamingAssets;
    std::filesystem::path data;
};

// "$<name>" when it is an absolute path; empty otherwise (a relative one is invalid and ignored).
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
        std::filesystem::path path(value);
        if (path.is_absolute()) return path;
    }
    return {};
}

// Succeeds when the folder already exists, and runs on each request, so a folder removed in the
// meantime is made again. Returning the path lets a getter end with this call.
std::filesystem::path MakeFolder(const std::filesystem::path& path, const char* what) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) throw IOException(std::string("Could not create the ") + what + " folder '" + path.string() + "': " + error.message());
    return path;
}

FoldersState& F() { return EngineState::Get<FoldersState>(TeardownRank::Services); }

} // namespace

// With XDG_DATA_HOME=/data the result lies directly in /data. With the relative value "data" it is
// skipped, and HOME=/home/user leads to a folder under /home/user/.local/share. The working
// directory serves only when neither variable is usable.
std::filesystem::path Folders::DefaultPersistentDataPath() {
    WW_ASSERT_MAIN_THREAD("Folders::DefaultPersistentDataPath");
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (std::filesystem::path data = AbsoluteFromEnvironment("XDG_DATA_HOME"); !data.empty()) return data / "WildWeave";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "WildWeave";
    return std::filesystem::current_path() / "PersistentData";
}

// Answers where the data would go without touching the disk; persistentDataPath is the variant
// that creates it.
std::filesystem::path Folders::ConfiguredPersistentDataPath() {
    WW_ASSERT_MAIN_THREAD("Folders::ConfiguredPersistentDataPath");
    const std::filesystem::path& configured = F().configured;
    return configured.empty() ? DefaultPersistentDataPath() : configured;
}

std::filesystem::path Folders::persistentDataPath() {
    WW_ASSERT_MAIN_THREAD("Folders::persistentDataPath");
    return MakeFolder(ConfiguredPersistentDataPath(), "persistent-data");
}

void Folders::SetPersistentDataPath(std::filesystem::path path) {
    WW_ASSERT_MAIN_THREAD("Folders::SetPersistentDataPath");
    F().configured = std::move(path);
}

// Same order as for persistent data, but the last resort is the system's temporary folder, or /tmp
// when that cannot be determined.
std::filesystem::path Folders::DefaultTemporaryCachePath() {
    WW_ASSERT_MAIN_THREAD("Folders::DefaultTemporaryCachePath");
    if (std::filesystem::path cache = AbsoluteFromEnvironment("XDG_CACHE_HOME"); !cache.empty()) return cache / "WildWeave";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".cache" / "WildWeave";
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    return (error ? std::filesystem::path("/tmp") : temp) / "WildWeave";
}

std::filesystem::path Folders::ConfiguredTemporaryCachePath() {
    WW_ASSERT_MAIN_THREAD("Folders::ConfiguredTemporaryCachePath");
    const std::filesystem::path& configured = F().cache;
    return configured.empty() ? DefaultTemporaryCachePath() : configured;
}

std::filesystem::path Folders::temporaryCachePath() {
    WW_ASSERT_MAIN_THREAD("Folders::temporaryCachePath");
    return MakeFolder(ConfiguredTemporaryCachePath(), "temporary-cache");
}

void Folders::SetTemporaryCachePath(std::filesystem::path path) {
    WW_ASSERT_MAIN_THREAD("Folders::SetTemporaryCachePath");
    F().cache = std::move(path);
}

// On Linux /proc/self/exe links to the running executable, so /opt/game/bin/run gives
// /opt/game/bin/assets wherever the program was started from. The working directory is used only
// if the link cannot be read.
std::filesystem::path Folders::DefaultStreamingAssetsPath() {
    WW_ASSERT_MAIN_THREAD("Folders::DefaultStreamingAssetsPath");
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : program.parent_path()) / "assets";
}

// Unlike the other three getters this one creates nothing, so the returned folder may not exist.
std::filesystem::path Folders::streamingAssetsPath() {
    WW_ASSERT_MAIN_THREAD("Folders::streamingAssetsPath");
    const std::filesystem::path& configured = F().streamingAssets;
    return configured.empty() ? DefaultStreamingAssetsPath() : configured;
}

void Folders::SetStreamingAssetsPath(std::filesystem::path path) {
    WW_ASSERT_MAIN_THREAD("Folders::SetStreamingAssetsPath");
    F().streamingAssets = std::move(path);
}

std::filesystem::path Folders::DefaultDataPath() {
    WW_ASSERT_MAIN_THREAD("Folders::DefaultDataPath");
    return std::filesystem::current_path() / "Data";
}

// The default follows the working directory at the time of the call: after a change of directory,
// the next call names and creates a Data folder there unless an override is set.
std::filesystem::path Folders::dataPath() {
    WW_ASSERT_MAIN_THREAD("Folders::dataPath");
    const std::filesystem::path& configured = F().data;
    return MakeFolder(configured.empty() ? DefaultDataPath() : configured, "application-data");
}

void Folders::SetDataPath(std::filesystem::path path) {
    WW_ASSERT_MAIN_THREAD("Folders::SetDataPath");
    F().data = std::move(path);
}

} // namespace Engine
