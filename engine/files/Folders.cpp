#include "engine/files/Folders.h"

#include <cstdlib>
#include <system_error>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {

std::filesystem::path& Configured() {
    static std::filesystem::path path;
    return path;
}

} // namespace

std::filesystem::path Folders::DefaultPersistentDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "WildWeave";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "WildWeave";
    return std::filesystem::current_path() / "PersistentData";
}

std::filesystem::path Folders::persistentDataPath() {
    std::filesystem::path path = Configured().empty() ? DefaultPersistentDataPath() : Configured();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) throw IOException("Could not create the persistent-data folder '" + path.string() + "': " + error.message());
    return path;
}

void Folders::SetPersistentDataPath(std::filesystem::path path) { Configured() = std::move(path); }

} // namespace Engine
