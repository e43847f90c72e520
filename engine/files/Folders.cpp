#include "engine/files/Folders.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {

struct FoldersState {
    std::filesystem::path configured;
    std::filesystem::path temporaryCache;
    std::filesystem::path data;
};

FoldersState& F() { return EngineState::Get<FoldersState>(TeardownRank::Services); }

std::filesystem::path Made(std::filesystem::path path, const char* what) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) throw IOException(std::string("Could not create the ") + what + " folder '" + path.string() + "': " + error.message());
    return path;
}

// The variable's value when it is an absolute path; a relative one is invalid and ignored.
bool AbsoluteFromEnvironment(const char* name, std::filesystem::path& path) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return false;
    path = value;
    return path.is_absolute();
}

} // namespace

std::filesystem::path Folders::DefaultPersistentDataPath() {
    WW_ASSERT_MAIN_THREAD("Folders::DefaultPersistentDataPath");
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (std::filesystem::path data; AbsoluteFromEnvironment("XDG_DATA_HOME", data)) return data / "WildWeave";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "WildWeave";
    return std::filesystem::current_path() / "PersistentData";
}

std::filesystem::path Folders::ConfiguredPersistentDataPath() {
    WW_ASSERT_MAIN_THREAD("Folders::ConfiguredPersistentDataPath");
    const std::filesystem::path& configured = F().configured;
    return configured.empty() ? DefaultPersistentDataPath() : configured;
}

std::filesystem::path Folders::persistentDataPath() {
    WW_ASSERT_MAIN_THREAD("Folders::persistentDataPath");
    return Made(ConfiguredPersistentDataPath(), "persistent-data");
}

void Folders::SetPersistentDataPath(std::filesystem::path path) {
    WW_ASSERT_MAIN_THREAD("Folders::SetPersistentDataPath");
    F().configured = std::move(path);
}

std::filesystem::path Folders::DefaultTemporaryCachePath() {
    WW_ASSERT_MAIN_THREAD("Folders::DefaultTemporaryCachePath");
    if (std::filesystem::path cache; AbsoluteFromEnvironment("XDG_CACHE_HOME", cache)) return cache / "WildWeave";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".cache" / "WildWeave";
    return std::filesystem::current_path() / "TemporaryCache";
}

std::filesystem::path Folders::temporaryCachePath() {
    WW_ASSERT_MAIN_THREAD("Folders::temporaryCachePath");
    const std::filesystem::path& configured = F().temporaryCache;
    return Made(configured.empty() ? DefaultTemporaryCachePath() : configured, "temporary-cache");
}

void Folders::SetTemporaryCachePath(std::filesystem::path path) {
    WW_ASSERT_MAIN_THREAD("Folders::SetTemporaryCachePath");
    F().temporaryCache = std::move(path);
}

std::filesystem::path Folders::DefaultDataPath() {
    WW_ASSERT_MAIN_THREAD("Folders::DefaultDataPath");
    return std::filesystem::current_path() / "Data";
}

std::filesystem::path Folders::dataPath() {
    WW_ASSERT_MAIN_THREAD("Folders::dataPath");
    const std::filesystem::path& configured = F().data;
    return Made(configured.empty() ? DefaultDataPath() : configured, "application-data");
}

void Folders::SetDataPath(std::filesystem::path path) {
    WW_ASSERT_MAIN_THREAD("Folders::SetDataPath");
    F().data = std::move(path);
}

} // namespace Engine
