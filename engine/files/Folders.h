#pragma once
// The application's folders. The persistent-data folder holds what must outlive a run (saves,
// preferences). Its root is configurable, so tests point it at a temporary folder; by default it is
// "$XDG_DATA_HOME/WildWeave" (when that is an absolute path; a relative one is invalid and ignored), else
// "$HOME/.local/share/WildWeave", else "PersistentData" in the working folder.
//
// The temporary-cache folder holds what the game may lose between runs (developer recordings):
// "$XDG_CACHE_HOME/WildWeave" (absolute only, as above), else "$HOME/.cache/WildWeave", else
// "TemporaryCache" in the working folder. The application-data folder is where the game's own data
// lives: "Data" in the working folder, the runner's install folder. Both are configurable in the same way.
// The configured roots are engine state (EngineState, torn down with the services). Main thread only.
#include <filesystem>

namespace Engine {

class Folders {
public:
    // The folder, made (with its parents) when missing; IOException when it cannot be made.
    static std::filesystem::path persistentDataPath();
    // The same folder without making it.
    static std::filesystem::path ConfiguredPersistentDataPath();
    // An empty path goes back to the default. The folder is made when next asked for.
    static void SetPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path DefaultPersistentDataPath();

    // The temporary-cache folder, made when missing; IOException when it cannot be made.
    static std::filesystem::path temporaryCachePath();
    static void SetTemporaryCachePath(std::filesystem::path path);
    static std::filesystem::path DefaultTemporaryCachePath();

    // The application-data folder, made when missing; IOException when it cannot be made.
    static std::filesystem::path dataPath();
    static void SetDataPath(std::filesystem::path path);
    static std::filesystem::path DefaultDataPath();
};

} // namespace Engine
