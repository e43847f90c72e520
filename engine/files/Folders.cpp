#include "engine/files/Folders.h"

#include <cstdlib>
#include <system_error>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {

struct FoldersState {
    std::filesystem::path configured;
};

FoldersState& F() { return EngineState::Get<FoldersState>(TeardownRank::Services); }

} // namespace

std::filesystem::path Folders::DefaultPersistentDataPath() {
    WW_ASSERT_MAIN_THREAD("Folders::DefaultPersistentDataPath");
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        const std::filesystem::path data(xdg);
        if (data.is_absolute()) return data / "WildWeave";
    }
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
    std::filesystem::path path = ConfiguredPersistentDataPath();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) throw IOException("Could not create the persistent-data folder '" + path.string() + "': " + error.message());
    return path;
}

void Folders::SetPersistentDataPath(std::filesystem::path path) {
    WW_ASSERT_MAIN_THREAD("Folders::SetPersistentDataPath");
    F().configured = std::move(path);
}

} // namespace Engine
